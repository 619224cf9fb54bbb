/*
 * Counts play time until an arrival on the street finds the limit reached, then runs the goodbye
 * in two timed calls, first the picture and wave, then the menu. The static entry point finds the
 * component through current_, which Awake must have set. Once saying_ is true, counting stops and
 * no second goodbye can begin.
 */
#include "store/visit_goodbye.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"
#include "feedback/play_time_limit.h"

namespace {
constexpr float kWaveDegrees = 12;
constexpr float kWaveSeconds = 0.35f;  // one swing
constexpr int kWaveSwings = 12;        // back and forth, then still
}  // namespace

bool VisitGoodbye::EndsVisitHere(eng::SceneObject* shopper) {
  VisitGoodbye* me = current_.get();
  if (!me || me->saying_ || !PlayTimeLimit::Reached()) return false;
  me->saying_ = true;
  me->shopper_ = shopper;
  PlayTimeLimit::MarkGoodbye();
  eng::Log::Info("Play-time limit reached: goodbye on the street");
  me->Invoke("ShowGoodbye", me->showAfter * GrownUpChoices::WaitShare());
  return true;
}

void VisitGoodbye::Awake() {
  current_ = this;
  if (auto* p = panel.get()) p->setActive(false);
}

void VisitGoodbye::Update() {
  if (!saying_) PlayTimeLimit::Count(eng::Time::DeltaTime());
}

void VisitGoodbye::ShowGoodbye() {
  if (auto* p = panel.get()) p->setActive(true);
  // A wave is a slow rock from side to side: calm enough for reduced motion too.
  for (eng::SceneObject* waving : {shopper_.get(), hand.get()}) {
    if (!waving) continue;
    // An even number of yoyo swings ends at the starting angle, after 12 x 0.35 = 4.2 s, within
    // the default 6 s before the menu.
    eng::Tween::LocalRotateZ(waving, kWaveDegrees, kWaveSeconds)
        .SetLoops(kWaveSwings, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
  }
  if (AudioManager* am = AudioManager::instance.get()) {
    // Comes before Play, or the door sound would be cut too.
    am->KillAllSounds();
    am->Play("Door");
  }
  Invoke("ToTheMenu", goodbyeSeconds);
}

void VisitGoodbye::ToTheMenu() {
  eng::Log::Info("Goodbye: to the menu");
  eng::Engine::Current()->scenes().loadScene(kMenuScene);
}
