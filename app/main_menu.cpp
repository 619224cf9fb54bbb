/*
 * Drives the main menu from button calls and a look at the back key in each update. Start rolls in
 * the cart and sets off two blink loops that keep rescheduling themselves. For the switches the
 * picture is the state: ShowRealSwitchStates sets it from what is really in force when the panel
 * opens, and a press reads it back, flips it and passes the new state to SettingFuntionality,
 * which stores and applies it.
 */
#include "app/main_menu.h"

#include <iterator>

#include "app/grown_ups_page.h"
#include "app/links.h"
#include "app/load_scene.h"
#include "app/parental_gate.h"
#include "engine/animation/animation_player.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"

void MainMenu::Start() {
  if (cartObj) {
    // The move ends three seconds later, so the callback keeps a handle and looks the cart up
    // again; a cart that is gone by then is skipped.
    eng::Ref<eng::SceneObject> cart = cartObj;
    eng::Tween::LocalMoveX(cartObj, kCartX, kCartSeconds).SetEase(eng::Ease::OutBounce).OnComplete([cart] {
      auto* c = cart.get();
      if (auto* anim = c ? c->getComponent<eng::AnimationPlayer>() : nullptr) anim->Play();
    });
  }
  BlinkingMale();
  BlinkingFemale();
}

// One press of the back key closes one layer, tried from the top down: gate, foreign cover,
// grown-ups page, settings, exit question. Each branch returns, or a single press would close
// several at once.
void MainMenu::Update() {
  eng::Engine& engine = *eng::Engine::Current();
  if (!engine.input().keyPressedThisFrame(eng::Key::Escape)) return;
  ParentalGate* gate = ParentalGate::Current();
  if (gate && gate->asking()) {
    engine.input().takeKey(eng::Key::Escape);
    gate->Close();  // the gate sits above everything: back leaves it first
    return;
  }
  // Whatever covers the menu (an ad, the age dialog: things kept across scenes) has the key;
  // the exit question under it stays as it is.
  eng::UISystem* ui = eng::UISystem::Get();
  // The middle of the screen stands for the whole of it: if the topmost graphic there belongs to
  // another scene, the menu counts as covered. The return comes before takeKey, so the press is
  // left for that cover.
  eng::Vec2 middle{eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
  eng::Graphic* top = ui ? ui->raycast(middle) : nullptr;
  if (top && top->gameObject().scene() != gameObject().scene()) return;
  if (!engine.input().takeKey(eng::Key::Escape)) return;
  if (auto* page = gameObject().getComponent<GrownUpsPage>(); page && page->shown()) {
    page->Close();
    return;
  }
  if (auto* s = settingPanel.get(); s && s->activeInHierarchy()) {
    s->setActive(false);
    return;
  }
  // The back key toggles the exit question: pressed again, it is the answer "stay".
  if (auto* e = exitPanel.get()) e->setActive(!e->activeInHierarchy());
}

float MainMenu::BlinkStep(eng::Image* eyes) {
  if (!eyes) return 1.0f;
  eng::SceneObject& o = eyes->gameObject();
  if (o.activeSelf()) {
    o.setActive(false);
    return eng::DecorRandom().Range(1.0f, 1.5f);
  }
  o.setActive(true);
  return eng::DecorRandom().Range(0.3f, 0.5f);
}

void MainMenu::BlinkingMale() {
  tempTime1 = BlinkStep(maleEyes.get());
  // Schedules itself by name, so renaming the method means changing this string too.
  Invoke("BlinkingMale", tempTime1);
}

void MainMenu::BlinkingFemale() {
  tempTime2 = BlinkStep(femaleEyes.get());
  Invoke("BlinkingFemale", tempTime2);
}

void MainMenu::PlayClick() {
  if (auto* am = AudioManager::instance.get())
    am->Play("Click");
  else
    eng::Log::Info("No sound registry: Click not played");
}

void MainMenu::PlayBtnClicked() {
  if (auto* am = AudioManager::instance.get())
    am->PlayVoice(0);
  else
    eng::Log::Info("No sound registry: voice line 0 not played");
  if (auto* loader = gameObject().getComponent<LoadScene>())
    loader->LoadingScreenActivate(kStoreScene);
  else
    eng::Log::Error("MainMenu on " + gameObject().path() + " has no LoadScene beside it");
}

void MainMenu::SettingBtnClicked() {
  // Comes before the panel shows, since a press takes the picture as the current state.
  ShowRealSwitchStates();
  if (auto* s = settingPanel.get()) s->setActive(true);
  PlayClick();
}

void MainMenu::ShowRealSwitchStates() {
  // The menu is loaded afresh each time while the sound registry and the listener live on:
  // the pictures follow what is really playing, not the scene's first state.
  AudioManager* am = AudioManager::instance.get();
  eng::AudioSource* music = am && !am->sounds.empty() ? am->sounds[0].source.get() : nullptr;
  // The order is that of the switch numbers. Without a sound registry music counts as off and
  // vibration as on; with a listener volume of 0.5 that gives off, on, on.
  const bool on[] = {music && music->isPlaying(), eng::AudioListener::volume() > 0, !am || am->canVibrate};
  for (size_t i = 0; i < settingItems.settingBtns.size() && i < std::size(on); ++i) {
    SettingBtn& btn = settingItems.settingBtns[i];
    if (auto* img = btn.buttonRenderer.get()) img->sprite = on[i] ? btn.btnActive : btn.btnDeactive;
  }
}

bool MainMenu::SwitchIsOn(int ind) const {
  if (!eng::InRange(settingItems.settingBtns, ind)) return false;
  const SettingBtn& btn = settingItems.settingBtns[static_cast<size_t>(ind)];
  auto* img = btn.buttonRenderer.get();
  return img && img->sprite == btn.btnActive;
}

void MainMenu::SettingPanelBtnClicked(int ind) {
  if (!eng::InRange(settingItems.settingBtns, ind)) {
    eng::Log::Error("Setting switch " + std::to_string(ind) + " does not exist");
    return;
  }
  SettingBtn& btn = settingItems.settingBtns[static_cast<size_t>(ind)];
  // Read before the picture changes on the next line. A switch that was on gets its "off" picture,
  // and SettingFuntionality receives false.
  bool wasOn = SwitchIsOn(ind);
  if (auto* img = btn.buttonRenderer.get()) img->sprite = wasOn ? btn.btnDeactive : btn.btnActive;
  SettingFuntionality(ind, !wasOn);
  PlayClick();
}

void MainMenu::SettingFuntionality(int ind, bool status) {
  AudioManager* am = AudioManager::instance.get();
  // Remembered for the next start, even where nothing here can apply it now.
  constexpr Choice kRemembered[] = {Choice::Music, Choice::Sound, Choice::Vibration};
  if (ind >= 0 && ind < static_cast<int>(std::size(kRemembered)))
    GrownUpChoices::Set(kRemembered[ind], status ? 1 : 0);
  switch (ind) {
    case 0: {
      eng::AudioSource* music = am && !am->sounds.empty() ? am->sounds[0].source.get() : nullptr;
      if (!music) {
        eng::Log::Info("No music to switch");
        return;
      }
      if (status)
        music->play();
      else
        music->stop();
      break;
    }
    // This case does not look at status: the new state reaches the listener through
    // GrownUpChoices, so the choice has to be stored before this point.
    case 1:
      // On is the grown-ups' sound volume (full unless they chose less).
      eng::AudioListener::setVolume(GrownUpChoices::ListenerVolume());
      break;
    case 2:
      if (!am) {
        eng::Log::Info("No sound registry: vibration switch not applied");
        return;
      }
      am->canVibrate = status;
      // Follows the assignment so that the call already runs under the new setting.
      am->Vibrate();
      break;
    default:
      break;
  }
}

void MainMenu::CloseSettingPanel() {
  if (auto* s = settingPanel.get()) s->setActive(false);
  PlayClick();
}

void MainMenu::YesExit() { eng::Device::Quit(); }

void MainMenu::NoExit() {
  if (auto* e = exitPanel.get()) e->setActive(false);
}

void MainMenu::OpenPolicy() {
  // With no link from the settings nothing is opened, but the click still sounds.
  if (auto link = applinks::LinkFromSettings(applinks::kPrivacyPageLink)) ParentalGate::Open(*link);
  PlayClick();
}

void MainMenu::RateGame() {
  if (auto address = applinks::RateGameAddress(eng::Settings::GetString(applinks::kRateGameLink),
                                               eng::Settings::ApplicationIdentifier()))
    ParentalGate::Open(*address);
  PlayClick();
}

void MainMenu::moreGames() {
  if (auto link = applinks::LinkFromSettings(applinks::kMoreGamesLink)) ParentalGate::Open(*link);
  PlayClick();
}
