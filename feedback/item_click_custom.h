#pragma once
// A press relay that always passes its integer (-1 too) and can pulse the pressed sprite:
// scale (1.1, 1.1, 1) at once, back to (1, 1, 1) 0.2 s later. Pulses are independent, so a
// second press within 0.2 s starts a second one and the first to end restores unit scale.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

class ItemClickCustum : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> targetObject;
  std::string methodName;
  int parameterInt = -1;
  bool canScale = false;

  void OnPointerDown() override;
  std::string LoadProblem() const override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("targetObject", &ItemClickCustum::targetObject);
    b.field("methodName", &ItemClickCustum::methodName);
    b.field("parameterInt", &ItemClickCustum::parameterInt);
    b.field("canScale", &ItemClickCustum::canScale);
  }

 private:
  eng::Routine PressPulse();
};
