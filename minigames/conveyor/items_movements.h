#pragma once
// The conveyor: seven items ride up the belt without end, each taking a new picture when it
// starts again at the bottom.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

struct ItemsMovements {
  std::vector<eng::Ref<eng::SceneObject>> item;   // exactly seven
  std::vector<const eng::Sprite*> _Item_Sprites;  // at least two
  int perv_item = 0;                              // the picture drawn last, shared by all items

  // The component whose life bounds the belt's tween completions (the manager).
  eng::Ref<eng::Component> owner;

  static constexpr float kTopY = 4.54f;
  static constexpr float kBottomY = -7.99f;
  static constexpr float kTopScale = 0.6099257f;
  static constexpr float kPassSeconds = 10.5f;
  // An item below this local y still has seconds of the visible belt ahead of it.
  static constexpr float kStillComingY = 1.0f;

  void ItemsController();
  void itemsMovement(eng::SceneObject* _item, float _duration);

  template <class B>
  static void Reflect(B& b) {
    b.field("item", &ItemsMovements::item);
    b.field("_Item_Sprites", &ItemsMovements::_Item_Sprites);
    b.field("perv_item", &ItemsMovements::perv_item);
  }

 private:
  void item_reach_call_back_func(eng::SceneObject* _item, float _duration);
  void RandomItem(eng::SceneObject* _item, float _duration);
  void Item_Check_Generate_Animation(eng::SceneObject* _item, float _duration);
  // The index in _Item_Sprites of the wanted picture when no other pickable item below
  // kStillComingY shows it; else -1.
  int WantedMissing(const eng::SceneObject* _item) const;
};
