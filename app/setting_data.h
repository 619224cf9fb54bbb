#pragma once
// The menu's on/off switches. A switch is on exactly when its button shows the "on" picture;
// what it switches is also remembered for the next start (GrownUpChoices).
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

struct SettingBtn {
  std::string btnName;  // for the scene author only
  eng::Ref<eng::Image> buttonRenderer;
  const eng::Sprite* btnActive = nullptr;
  const eng::Sprite* btnDeactive = nullptr;

  template <class B>
  static void Reflect(B& b) {
    b.field("btnName", &SettingBtn::btnName);
    b.field("buttonRenderer", &SettingBtn::buttonRenderer);
    b.field("btnActive", &SettingBtn::btnActive);
    b.field("btnDeactive", &SettingBtn::btnDeactive);
  }
};

// Indexed by switch number: 0 music, 1 sound, 2 vibration.
struct SettingData {
  std::vector<SettingBtn> settingBtns;

  template <class B>
  static void Reflect(B& b) {
    b.field("settingBtns", &SettingData::settingBtns);
  }
};
