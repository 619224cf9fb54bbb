#pragma once
// The menu after the play-time limit said goodbye today: a picture of the shop asleep covers
// the menu and takes every tap, until the next day or until a grown-up passes the gate from
// its small button.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class GoodbyeCover : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> cover;

  void Awake() override;
  void AskGrownUp();
  bool waiting() const;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("cover", &GoodbyeCover::cover);
    b.method("AskGrownUp", &GoodbyeCover::AskGrownUp);
  }
};
