#pragma once
// The loading scene between the menu and the store, and between store visits: lowers the
// music, stops the other sounds, fills its bar in two halves of 2 s, asks for an interstitial
// halfway when the player comes from the store, then opens the scene that was asked for.
// The three static fields are the only state that travels between scenes.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

class LoadingScreen : public eng::Component {
 public:
  static constexpr float kHalfSeconds = 2.0f;
  static constexpr float kMusicFadeSeconds = 1.0f;
  static constexpr int kStoreIndex = 3;
  static constexpr int kMenuIndex = 1;

  eng::Ref<eng::Image> fillBar;
  eng::Ref<eng::SceneObject> glow;
  float speed = -1;
  static inline int perviousIndex = -1;
  static inline int _sceneIndex = -1;
  static inline int adCounter = 1;
  bool canShowAd = false;

  void OnEnable() override;
  void Update() override;
  void LoadNextScene();

  // The music's volume after a pass that requests `sceneIndex`.
  static float MusicVolumeFor(int sceneIndex) { return sceneIndex == 0 ? 1.0f : 0.3f; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("fillBar", &LoadingScreen::fillBar);
    b.field("glow", &LoadingScreen::glow);
    b.field("speed", &LoadingScreen::speed);
    b.staticField("perviousIndex", &LoadingScreen::perviousIndex);
    b.staticField("_sceneIndex", &LoadingScreen::_sceneIndex);
    b.staticField("adCounter", &LoadingScreen::adCounter);
    b.field("canShowAd", &LoadingScreen::canShowAd);
    b.method("LoadNextScene", &LoadingScreen::LoadNextScene);
  }

 private:
  void FirstHalfFilled();
  void FillTo(float amount, void (LoadingScreen::*then)());
};
