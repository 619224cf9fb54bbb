#pragma once
// Scene bindings of buttons and sliders: each call names a target object and a method, found
// by name on the target's components (as a message is sent), with an optional fixed argument:
//   "onClick": [{"target": "Canvas/Panel", "method": "LoadSceneFromGrid"},
//               {"target": "Store", "method": "SwitchScene", "argument": 7}]
// The method "SetActive" with a true/false argument shows or hides the target itself when no
// component of it has such a method.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/handle.h"

namespace eng {

class SceneObject;

// An optional argument as a scene writes it: a number, text or true/false; absent is none.
struct BindingArgument {
  Arg value;
  bool given() const { return value.index() != 0; }
};
template <>
struct FieldTraits<BindingArgument> {
  static void read(const json& j, BindingArgument& v, ReadContext& c);
  static json write(const BindingArgument& v, WriteContext& w);
};

struct BoundCall {
  Ref<SceneObject> target;
  std::string method;
  BindingArgument argument;
  template <class B>
  static void Reflect(B& b) {
    b.field("target", &BoundCall::target);
    b.field("method", &BoundCall::method);
    b.field("argument", &BoundCall::argument);
  }
};

// Calls every bound call in order; `dynamic` is passed where a call has no fixed argument
// (a slider's value). A target that is gone or has no such method gives an error line.
void InvokeBindings(const std::vector<BoundCall>& calls, const Arg& dynamic = {});

}  // namespace eng
