/*
 * Writes the origin and target scene indices into LoadingScreen's static fields before opening the
 * loading scene, which reads them.
 */
#include "app/load_scene.h"

#include "app/loading_screen.h"
#include "engine/core/engine.h"

void LoadScene::LoadingScreenActivate(int ind) {
  auto& scenes = eng::Engine::Current()->scenes();
  LoadingScreen::perviousIndex = scenes.activeBuildIndex();
  LoadingScreen::_sceneIndex = ind;
  scenes.loadScene(std::string(kLoadingSceneName));
}
