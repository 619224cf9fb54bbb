#pragma once
// The store's records: plain data the store scene fills and SelectionController owns. Field
// names are the scene's keys.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "store/shelf_pages.h"
#include "store/shopping_list.h"

// One door of the street; door 0 is the entrance.
struct Door {
  eng::Ref<eng::Collider2D> doorBtn;   // press target; its object hides while the door is open
  eng::Ref<eng::SceneObject> door1;    // left leaf
  eng::Ref<eng::SceneObject> door2;    // right leaf
  eng::Ref<eng::SceneObject> nextBtn;  // may be empty: pops up while the door is open

  template <class B>
  static void Reflect(B& b) {
    b.field("doorBtn", &Door::doorBtn);
    b.field("door1", &Door::door1);
    b.field("door2", &Door::door2);
    b.field("nextBtn", &Door::nextBtn);
  }
};

// One shopper variant: its root carries the "Walking_in" and "Walking_LeftRight" clips.
struct Characters_Custum {
  eng::Ref<eng::SceneObject> mainObj;

  template <class B>
  static void Reflect(B& b) {
    b.field("mainObj", &Characters_Custum::mainObj);
  }
};

// The selection panel shown after the walk-in and the section grid on the street.
struct MainPanelItems {
  eng::Ref<eng::SceneObject> mainPanel;         // child 0 is the board that grows in
  std::vector<eng::Ref<eng::Image>> icon;       // the panel's slots
  std::vector<const eng::Sprite*> iconSprites;  // index = store section; named "0".."6"
  eng::Ref<eng::SceneObject> grid;
  std::vector<eng::Ref<eng::Image>> gridIcon;  // pressable slots; child 0 is the tick

  template <class B>
  static void Reflect(B& b) {
    b.field("mainPanel", &MainPanelItems::mainPanel);
    b.field("icon", &MainPanelItems::icon);
    b.field("iconSprites", &MainPanelItems::iconSprites);
    b.field("grid", &MainPanelItems::grid);
    b.field("gridIcon", &MainPanelItems::gridIcon);
  }
};

// One store section (0..6) or the street (7).
struct SceneData {
  bool isCompleted = false;
  eng::Ref<eng::BoxCollider2D> myBtn;  // the section's sign on the street; may be empty
  eng::Ref<eng::SceneObject> myPanels;
  eng::Ref<eng::SceneObject> cartObj;
  eng::Ref<eng::SceneObject> gridObj;  // may be empty: no picture list
  std::vector<eng::Ref<eng::Image>> gridItems;
  std::vector<eng::Ref<eng::SceneObject>> sceneItems;
  std::vector<int> remainingObjs;
  std::vector<eng::Ref<eng::SceneObject>> demageItems;
  std::vector<eng::Ref<eng::SceneObject>> sceneOtherItems;
  eng::Ref<eng::SpriteRenderer> btnRenderer1;
  eng::Ref<eng::SpriteRenderer> btnRenderer2;
  std::vector<const eng::Sprite*> packingSprites;
  std::vector<int> requireObj;

  // The rules of this section's picture list over the two lists above.
  ShoppingList list() { return {requireObj, remainingObjs}; }
  // Which page of a two-page shelf shows (not a scene field; btnRenderer1 and 2 show it).
  ShelfPages pages;

  template <class B>
  static void Reflect(B& b) {
    b.field("isCompleted", &SceneData::isCompleted);
    b.field("myBtn", &SceneData::myBtn);
    b.field("myPanels", &SceneData::myPanels);
    b.field("cartObj", &SceneData::cartObj);
    b.field("gridObj", &SceneData::gridObj);
    b.field("gridItems", &SceneData::gridItems);
    b.field("sceneItems", &SceneData::sceneItems);
    b.field("remainingObjs", &SceneData::remainingObjs);
    b.field("demageItems", &SceneData::demageItems);
    b.field("sceneOtherItems", &SceneData::sceneOtherItems);
    b.field("btnRenderer1", &SceneData::btnRenderer1);
    b.field("btnRenderer2", &SceneData::btnRenderer2);
    b.field("packingSprites", &SceneData::packingSprites);
    b.field("requireObj", &SceneData::requireObj);
  }
};

// This visit's sections and the section table.
struct GamePlayItem {
  std::vector<int> remainingScene;    // drawn once per visit, never shortened
  std::vector<SceneData> sceneItems;  // eight entries, indexed by store section

  template <class B>
  static void Reflect(B& b) {
    b.field("remainingScene", &GamePlayItem::remainingScene);
    b.field("sceneItems", &GamePlayItem::sceneItems);
  }
};
