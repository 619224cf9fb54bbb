#pragma once
// A belt segment: candies that touch it ride under its Can_Parent; its tubes get new pictures
// each time it starts a pass.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class CandyParentManager : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Can_Parent;
  std::vector<eng::Ref<eng::SceneObject>> tubes;

  void OnTriggerEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("Can_Parent", &CandyParentManager::Can_Parent);
    b.field("tubes", &CandyParentManager::tubes);
  }
};
