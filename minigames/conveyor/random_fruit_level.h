#pragma once
// The fruit section's panel: each time it is shown it draws which game the section plays
// this time (the ordinary shopping list, the packing station or the conveyor).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class RandomlyFuritLvl : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> old_Fuirt_Vege_bg;         // the ordinary section's shelf
  eng::Ref<eng::SceneObject> cart_accessories;          // the ordinary section's cart
  eng::Ref<eng::SceneObject> old_fuirt_grid_container;  // the list the store's section flow shows
  eng::Ref<eng::SceneObject> weight_counter;            // packing station root (may be empty)
  eng::Ref<eng::SceneObject> canvas_obj_weig_count;
  eng::Ref<eng::SceneObject> item_picking;  // conveyor game root
  eng::Ref<eng::SceneObject> canvas_obj_item_pick;

  // What the draw gives: 0 conveyor, 1 packing station, 2 the ordinary list.
  static constexpr int kConveyor = 0, kPacking = 1, kList = 2;

  void OnEnable() override;
  // The game a visit with these sections (in draw order) and this shopper plays at the
  // panel's n-th opening (from 1): 0 to 2, evenly spread over visits.
  static int GameOf(const std::vector<int>& sections, int shopper, int opening);

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("old_Fuirt_Vege_bg", &RandomlyFuritLvl::old_Fuirt_Vege_bg);
    b.field("cart_accessories", &RandomlyFuritLvl::cart_accessories);
    b.field("old_fuirt_grid_container", &RandomlyFuritLvl::old_fuirt_grid_container);
    b.field("weight_counter", &RandomlyFuritLvl::weight_counter);
    b.field("canvas_obj_weig_count", &RandomlyFuritLvl::canvas_obj_weig_count);
    b.field("item_picking", &RandomlyFuritLvl::item_picking);
    b.field("canvas_obj_item_pick", &RandomlyFuritLvl::canvas_obj_item_pick);
    b.method("WaitForFunction", &RandomlyFuritLvl::WaitForFunction);
  }

 private:
  int openings_ = 0;
  int DrawGame();
  void ShowList();
  // Two seconds into a mini-game: the list the section flow put up goes away again.
  void WaitForFunction();
};
