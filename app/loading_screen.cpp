#include "app/loading_screen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

void LoadingScreen::OnEnable() {
  // TODO(tween): kill tweens, fade music, fill the bar.
  Invoke("FirstHalfFilled", kHalfSeconds);
}

void LoadingScreen::FirstHalfFilled() {
  Invoke("LoadNextScene", kHalfSeconds);
}

void LoadingScreen::Update() {
  if (auto* g = glow.get()) {
    eng::Vec3 e = g->transform().localEulerAngles();
    e.z += speed;
    g->transform().setLocalEulerAngles(e);
  }
}

void LoadingScreen::LoadNextScene() {
  if (_sceneIndex == -1) _sceneIndex = kMenuIndex;
  eng::Engine::Current()->scenes().loadScene(_sceneIndex);
}
