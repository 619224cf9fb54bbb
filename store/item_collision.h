#pragma once
// A drop target: a dragged item (ItemDrag) whose collider enters this object's trigger is
// taken over for good. It stops dragging, hops into its landing spot when it names one, and
// then the item's named method of the store's SelectionController is called.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class ItemCollision : public eng::Component {
 public:
  static constexpr float kSpread = 0.62f;  // half the width of the landing spot

  void OnTriggerEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }

 private:
  eng::Ref<eng::SceneObject> tempObj;
  eng::Ref<eng::SceneObject> tempParent;
  std::string methodName;
};
