#pragma once
// One conveyor item: a press on the hint's picture lifts a copy that follows the finger and,
// on release, jumps into the cart slot with that picture; any other picture wobbles.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/conveyor/drag.h"

class ItemPickUps : public Drag {
 public:
  eng::Ref<eng::SceneObject> HintImageObject;  // the hint picture's object
  eng::Ref<eng::SceneObject> cur_sel_object;   // this item's own object
  eng::Ref<eng::SceneObject> shopping_Cart;
  std::vector<eng::Ref<eng::SpriteRenderer>> ShoppingCartItems;  // slots, renderers off until filled
  std::vector<eng::Vec3> ShoppingCartItemPosition;               // world landing point of each slot

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  bool dragging() const { return isDragging; }
  eng::SceneObject* copy() const { return spawnObject.get(); }

  template <class B>
  static void Reflect(B& b) {
    Drag::Reflect(b);
    b.field("HintImageObject", &ItemPickUps::HintImageObject);
    b.field("cur_sel_object", &ItemPickUps::cur_sel_object);
    b.field("shopping_Cart", &ItemPickUps::shopping_Cart);
    b.field("ShoppingCartItems", &ItemPickUps::ShoppingCartItems);
    b.field("ShoppingCartItemPosition", &ItemPickUps::ShoppingCartItemPosition);
  }

 private:
  bool isDragging = false;
  bool sameSelection = false;
  eng::Ref<eng::SceneObject> spawnObject;

  void Sam_Item_Selection();
  void FillSlot(int i);
};
