#pragma once
// A press relay on a sprite with a 2D collider: a press calls `methodName` by name on every
// component of `targetObject` that has it, with `parameterInt` as its argument, or with none
// when `parameterInt` is -1.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class MyButton : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> targetObject;
  std::string methodName;
  int parameterInt = -1;

  void OnPointerDown() override;
  std::string LoadProblem() const override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("targetObject", &MyButton::targetObject);
    b.field("methodName", &MyButton::methodName);
    b.field("parameterInt", &MyButton::parameterInt);
  }
};

// Sends `method` to `target` for the relay `relay`; a missing target is logged, not sent.
void RelayPress(eng::Component& relay, eng::SceneObject* target, const std::string& method,
                const eng::Arg& arg);
// What a relay's press would run into, checked at load: no target, no component of the
// target with the method, or a method that cannot take the argument. Empty when it is sound.
std::string RelayProblem(const eng::SceneObject* target, const std::string& method, const eng::Arg& arg);
