/*
 * Start schedules Splash_loadFun by its reflected name; that call hides cartObj when it is set,
 * then loads scene Scenenumber.
 */
#include "app/splash_script.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"

void SplashScript::Start() {
  eng::Device::SetSleepTimeout(eng::Device::kNeverSleep);
  Invoke("Splash_loadFun", kSplashSeconds);
}

void SplashScript::Splash_loadFun() {
  if (auto* cart = cartObj.get()) cart->setActive(false);
  eng::Engine::Current()->scenes().loadScene(Scenenumber);
}
