#include "feedback/my_button.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "feedback/press_guard.h"

void RelayPress(eng::Component& relay, eng::SceneObject* target, const std::string& method,
                const eng::Arg& arg) {
  if (!target) {
    eng::Log::Error(relay.gameObject().path() + ": press relay has no target object for \"" + method + "\"");
    return;
  }
  // The engine logs its own error when no component of the target has the method.
  eng::Engine::Current()->sendMessage(target, method, arg);
}

void MyButton::OnPointerDown() {
  if (PressBlockedByUI()) return;
  RelayPress(*this, targetObject.get(), methodName, parameterInt == -1 ? eng::Arg{} : eng::Arg{parameterInt});
}
