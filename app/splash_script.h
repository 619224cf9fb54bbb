#pragma once
// The splash scene's own timer: keeps the screen awake, then opens the scene after the splash
// (the main menu) three seconds later, whatever the ad facade does.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class SplashScript : public eng::Component {
 public:
  static constexpr float kSplashSeconds = 3.0f;

  int Scenenumber = 1;
  eng::Ref<eng::SceneObject> cartObj;

  void Start() override;
  void Splash_loadFun();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("Scenenumber", &SplashScript::Scenenumber);
    b.field("cartObj", &SplashScript::cartObj);
    b.method("Splash_loadFun", &SplashScript::Splash_loadFun);
  }
};
