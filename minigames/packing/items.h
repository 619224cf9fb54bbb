#pragma once
// The level's item: its three display copies, the draggable copy and the pictures in the bag.
#include <array>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

struct Items {
  std::vector<const eng::Sprite*> itemsSprites;        // still available for levels; one drawn per level
  std::vector<const eng::Sprite*> items_Sprites;       // the catalogue, in weight-table order
  std::vector<const eng::Sprite*> itemsShadowSprites;  // parallel to itemsSprites
  std::vector<eng::Vec3> item_shadow_position;         // parallel to itemsSprites
  std::array<eng::Ref<eng::SpriteRenderer>, 3> itemsObjectsInScene;
  std::array<eng::Ref<eng::SpriteRenderer>, 3> itemShadowObjectsInScene;
  eng::Ref<eng::SpriteRenderer> dragItemObjectInScene;
  std::array<eng::Ref<eng::SpriteRenderer>, 3> ShoppingBagItemInScene;  // objects hidden until filled
  std::array<eng::Vec3, 3> packingItemsStartingPosition;                // where the copies leave to
  std::array<eng::Vec3, 3> packingItemsAnimationPosition;               // where they drop in to
  eng::Ref<eng::SceneObject> drag_able_Obj;
  eng::Vec3 st_pos_dragable;
  std::array<eng::Vec3, 4> wei_Mach_Item_pos;  // bag slots 0 to 2, 3 for an over-weight drop
  eng::Vec3 loc_scal_Wei_mach_item{1, 1, 1};
  eng::Ref<eng::SceneObject> _weight_machine;
  int tempForItems = 0;  // items in the bag

  void ShowRandomlyItem(int i);
  void StartingAnimationForPackingItems();  // the level ends: the copies leave
  void EndingAnimationForPackingItems();    // the level starts: the copies drop in
  void OnTriggerItemsMovement();            // the item was dropped into the bag

  template <class B>
  static void Reflect(B& b) {
    b.field("itemsSprites", &Items::itemsSprites);
    b.field("items_Sprites", &Items::items_Sprites);
    b.field("itemsShadowSprites", &Items::itemsShadowSprites);
    b.field("item_shadow_position", &Items::item_shadow_position);
    b.field("itemsObjectsInScene", &Items::itemsObjectsInScene);
    b.field("itemShadowObjectsInScene", &Items::itemShadowObjectsInScene);
    b.field("dragItemObjectInScene", &Items::dragItemObjectInScene);
    b.field("ShoppingBagItemInScene", &Items::ShoppingBagItemInScene);
    b.field("packingItemsStartingPosition", &Items::packingItemsStartingPosition);
    b.field("packingItemsAnimationPosition", &Items::packingItemsAnimationPosition);
    b.field("drag_able_Obj", &Items::drag_able_Obj);
    b.field("st_pos_dragable", &Items::st_pos_dragable);
    b.field("wei_Mach_Item_pos", &Items::wei_Mach_Item_pos);
    b.field("loc_scal_Wei_mach_item", &Items::loc_scal_Wei_mach_item);
    b.field("_weight_machine", &Items::_weight_machine);
    b.field("tempForItems", &Items::tempForItems);
  }
};
