/*
 * Turns a press on a sprite into a call by name on another object, and lets the same call be
 * checked at load. MyButton builds its argument alike in both places, so LoadProblem tests just
 * what OnPointerDown would send; a change to one belongs in the other.
 */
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

std::string RelayProblem(const eng::SceneObject* target, const std::string& method, const eng::Arg& arg) {
  if (!target) return "press relay has no target object for \"" + method + "\"";
  bool named = false;
  for (auto& c : target->components()) {
    const eng::MethodInfo* m = c->type() ? c->type()->findMethod(method) : nullptr;
    if (!m) continue;
    named = true;
    eng::Arg converted;
    // One component that can take the argument is enough; a mismatch on the others is reported
    // only when none fits.
    if (eng::ConvertArg(arg, m->kind, converted)) return {};
  }
  if (named)
    return "press relay's method \"" + method + "\" on " + target->path() + " cannot take the argument " +
           eng::ArgToString(arg);
  return "press relay's method \"" + method + "\" has no receiver on " + target->path();
}

void MyButton::OnPointerDown() {
  if (PressBlockedByUI()) return;
  // Since -1 means no argument here, a method that needs the number -1 itself cannot be served by
  // this relay.
  RelayPress(*this, targetObject.get(), methodName, parameterInt == -1 ? eng::Arg{} : eng::Arg{parameterInt});
}

std::string MyButton::LoadProblem() const {
  return RelayProblem(targetObject.get(), methodName,
                      parameterInt == -1 ? eng::Arg{} : eng::Arg{parameterInt});
}
