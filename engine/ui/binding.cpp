/*
 * Converts a binding's fixed argument to and from JSON, and runs lists of bound calls by sending
 * each method name to its target's components. A call that cannot be delivered is logged and the
 * rest still run.
 */
#include "engine/ui/binding.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

void FieldTraits<BindingArgument>::read(const json& j, BindingArgument& v, ReadContext& c) {
  if (j.is_null())
    v.value = std::monostate{};
  else if (j.is_boolean())
    v.value = j.get<bool>();
  else if (j.is_number_integer())
    v.value = j.get<int>();
  else if (j.is_number())
    v.value = j.get<float>();
  else if (j.is_string())
    v.value = j.get<std::string>();
  else
    c.fail(std::string("expected a number, text or true/false argument, got ") + JsonTypeName(j));
}

json FieldTraits<BindingArgument>::write(const BindingArgument& v, WriteContext&) {
  return std::visit(
      [](auto&& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else
          return x;
      },
      v.value);
}

void InvokeBindings(const std::vector<BoundCall>& calls, const Arg& dynamic) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  // A copy: a call may change the list (a button that rebinds itself).
  std::vector<BoundCall> list = calls;
  for (const BoundCall& call : list) {
    // Looked up just before each call, because an earlier call in the list may have destroyed this
    // target.
    SceneObject* target = call.target.get();
    if (!target) {
      Log::Error("Binding " + call.method + ": its target is gone");
      continue;
    }
    // An argument stored with the binding wins over the one the event supplies.
    const Arg& arg = call.argument.given() ? call.argument.value : dynamic;
    bool has = false;
    for (auto& c : target->components())
      if (c->type() && c->type()->findMethod(call.method)) has = true;
    // SetActive belongs to the scene object, so it is handled here, but only if no component has a
    // method of that name.
    if (!has && call.method == "SetActive") {
      Arg b;
      if (ConvertArg(arg, ArgKind::Bool, b))
        target->setActive(std::get<bool>(b));
      else
        Log::Error("Binding SetActive on " + target->path() + " needs true or false");
      continue;
    }
    engine->sendMessage(target, call.method, arg);
  }
}

}  // namespace eng
