#pragma once
// A tube on a belt segment: a candy of the tube's own picture that drops in counts one down on
// the factory's count (SpawnManager::count, the factory above it) and fills the bar; one more
// after the count reached 0 lights the winning panel.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

class Tube : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> IconObject;
  eng::Ref<eng::Text> totalPointsText;
  eng::Ref<eng::SceneObject> PointsSlider;
  eng::Ref<eng::SceneObject> winningPanel;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("IconObject", &Tube::IconObject);
    b.field("totalPointsText", &Tube::totalPointsText);
    b.field("PointsSlider", &Tube::PointsSlider);
    b.field("winningPanel", &Tube::winningPanel);
  }

 private:
  void Won();
};
