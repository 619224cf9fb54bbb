/*
 * Runs the loading scene as a chain of tweens: OnEnable fills the bar to one half, FirstHalfFilled
 * then sends it to full, and LoadNextScene opens the target. FillTo carries both steps. The static
 * _sceneIndex has to be set before the scene is enabled, because the music's target volume is
 * worked out from it at once.
 */
#include "app/loading_screen.h"

#include "ads/ads_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"

void LoadingScreen::OnEnable() {
  eng::Tween::KillAll();  // nothing of the previous scene keeps moving (or completes) here
  AudioManager* am = AudioManager::instance.get();
  eng::AudioSource* music = am && !am->sounds.empty() ? am->sounds[0].source.get() : nullptr;
  if (music)
    eng::Tween::To<float>(
        music, [music] { return music->volume; }, [music](float v) { music->volume = v; },
        MusicVolumeFor(_sceneIndex), kMusicFadeSeconds);
  else
    eng::Log::Info("No sound registry: music volume left as it is");
  FillTo(0.5f, &LoadingScreen::FirstHalfFilled);
  if (am) am->KillAllSounds();
}

void LoadingScreen::FillTo(float amount, void (LoadingScreen::*then)()) {
  eng::Image* bar = fillBar.get();
  // The tween outlives this call, so it holds a handle: if the component is gone at completion,
  // the chain just ends.
  eng::Ref<LoadingScreen> self = this;
  auto next = [self, then] {
    if (auto* s = self.get()) (s->*then)();
  };
  if (!bar) {
    // Without a bar the timing still holds: the scene must not get stuck here.
    eng::Log::Error("LoadingScreen has no fillBar");
    // Moves no value; it runs for its completion alone. WaitShare scales the time: a share of 0.5
    // makes each half 1 s.
    eng::Tween::To<float>(
        this, [] { return 0.0f; }, [](float) {}, 1.0f, kHalfSeconds * GrownUpChoices::WaitShare())
        .SetEase(eng::Ease::Linear)
        .OnComplete(next);
    return;
  }
  eng::Tween::To<float>(
      bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, amount,
      kHalfSeconds * GrownUpChoices::WaitShare())
      .SetEase(eng::Ease::Linear)
      .OnComplete(next);
}

void LoadingScreen::FirstHalfFilled() {
  if (perviousIndex == kStoreIndex)
    if (AdsManager* ads = AdsManager::Live("Interstitial")) ads->ShowInterstitial();
  FillTo(1.0f, &LoadingScreen::LoadNextScene);
}

void LoadingScreen::Update() {
  if (auto* g = glow.get()) {
    eng::Vec3 e = g->transform().localEulerAngles();
    e.z += speed;
    g->transform().setLocalEulerAngles(e);
  }
}

void LoadingScreen::LoadNextScene() {
  // -1 is the starting value, left when no scene was requested.
  if (_sceneIndex == -1) _sceneIndex = kMenuIndex;
  eng::Engine::Current()->scenes().loadScene(_sceneIndex);
}
