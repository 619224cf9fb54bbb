#pragma once
// The conveyor game's count as pictures for a child who cannot read it: a row of empty slots
// under the count board, one per pick the win needs, each filled with the fruit just put in
// the cart. It watches the cart's slots come on, so the picking code knows nothing of it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

class PickProgress : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> cartSlots;  // the cart's slots, shown as they fill
  std::vector<eng::Ref<eng::Image>> slots;               // the row's pictures, filled left to right

  void Start() override;
  void Update() override;

  // Slots of the row showing a picture.
  int filled() const { return static_cast<int>(counted_.size()); }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("cartSlots", &PickProgress::cartSlots);
    b.field("slots", &PickProgress::slots);
  }

 private:
  std::vector<const eng::SpriteRenderer*> counted_;  // cart slots already shown in the row
  void Fill(const eng::Sprite* picture);
};
