#include "app/splash_script.h"

#include "engine/core/engine.h"

void SplashScript::Start() {
  // TODO(device): keep the screen awake once the device service lands.
  Invoke("Splash_loadFun", kSplashSeconds);
}

void SplashScript::Splash_loadFun() {
  if (auto* cart = cartObj.get()) cart->setActive(false);
  eng::Engine::Current()->scenes().loadScene(Scenenumber);
}
