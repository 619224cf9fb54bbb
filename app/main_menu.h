#pragma once
// The main menu: the title picture comes alive (the cart rolls in, the two characters blink),
// Play goes to the store through the loading screen, the settings panel switches music, sound
// and vibration (remembered for the next start), the back key closes the settings or asks before quitting,
// and three buttons open the privacy page, the game's store listing and the maker's other games (each through
// the parental gate).
#include "app/setting_data.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

class MainMenu : public eng::Component {
 public:
  static constexpr float kCartX = -320;
  static constexpr float kCartSeconds = 3;
  static constexpr int kStoreScene = 3;

  eng::Ref<eng::SceneObject> cartObj;
  eng::Ref<eng::Image> maleEyes;
  eng::Ref<eng::Image> femaleEyes;
  eng::Ref<eng::SceneObject> exitPanel;
  eng::Ref<eng::SceneObject> settingPanel;
  SettingData settingItems;

  void Start() override;
  void Update() override;

  void PlayBtnClicked();
  void SettingBtnClicked();
  void SettingPanelBtnClicked(int ind);
  void CloseSettingPanel();
  void YesExit();
  void NoExit();
  void OpenPolicy();
  void RateGame();
  void moreGames();

  // Whether switch `ind` shows its "on" picture.
  bool SwitchIsOn(int ind) const;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("cartObj", &MainMenu::cartObj);
    b.field("maleEyes", &MainMenu::maleEyes);
    b.field("femaleEyes", &MainMenu::femaleEyes);
    b.field("exitPanel", &MainMenu::exitPanel);
    b.field("settingPanel", &MainMenu::settingPanel);
    b.field("settingItems", &MainMenu::settingItems);
    b.method("PlayBtnClicked", &MainMenu::PlayBtnClicked);
    b.method("SettingBtnClicked", &MainMenu::SettingBtnClicked);
    b.method("SettingPanelBtnClicked", &MainMenu::SettingPanelBtnClicked);
    b.method("CloseSettingPanel", &MainMenu::CloseSettingPanel);
    b.method("YesExit", &MainMenu::YesExit);
    b.method("NoExit", &MainMenu::NoExit);
    b.method("OpenPolicy", &MainMenu::OpenPolicy);
    b.method("RateGame", &MainMenu::RateGame);
    b.method("moreGames", &MainMenu::moreGames);
    b.method("BlinkingMale", &MainMenu::BlinkingMale);
    b.method("BlinkingFemale", &MainMenu::BlinkingFemale);
  }

 private:
  float tempTime1 = 0;
  float tempTime2 = 0;
  void SettingFuntionality(int ind, bool status);
  void ShowRealSwitchStates();
  void BlinkingMale();
  void BlinkingFemale();
  // One blink step of a character: returns the delay drawn for the next step.
  static float BlinkStep(eng::Image* eyes);
  static void PlayClick();
};
