#pragma once
// Sends the player through the loading scene: remembers where they come from and where they
// go in LoadingScreen's run-long fields, then opens the loading scene by its name.
#include "engine/core/component.h"

class LoadScene : public eng::Component {
 public:
  static constexpr const char* kLoadingSceneName = "0.LoadingScene";

  void LoadingScreenActivate(int ind);

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.method("LoadingScreenActivate", &LoadScene::LoadingScreenActivate);
  }
};
