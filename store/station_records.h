/*
 * Gathers what the store's ice cream, beverage and cash counter stations need from the scene:
 * objects, renderers, colliders, texts and sprites, as plain records without logic. A visitor
 * handed to Reflect receives each text key together with the member it belongs to, and that is the
 * link between scene data and fields. The ice-cream record nests a list of choice rows, and that
 * row type brings its own Reflect. Sprites are plain pointers the records do not release, so they
 * must stay alive for as long as a record uses them.
 */
#pragma once
// Records of the stations inside the store's sections (ice cream, beverages, cash counter),
// held by SelectionController and filled by the scene.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

// One row of ice-cream choices: 0 cup, 1 flavour, 2 sprinkles.
struct SubitemsData {
  std::string itemName;                // a label for whoever edits the scene
  eng::Ref<eng::SceneObject> gridObj;  // y scale 0 while closed
  eng::Ref<eng::SpriteRenderer> itemRenderer;
  std::vector<const eng::Sprite*> itemSprites;

  // B can be any visitor with a field(name, member pointer) call. The string is the key used in
  // scene data: changing it cuts existing data off from the field, while renaming the member alone
  // only needs the pointer here to follow.
  template <class B>
  static void Reflect(B& b) {
    b.field("itemName", &SubitemsData::itemName);
    b.field("gridObj", &SubitemsData::gridObj);
    b.field("itemRenderer", &SubitemsData::itemRenderer);
    b.field("itemSprites", &SubitemsData::itemSprites);
  }
};

struct IcecreamData {
  std::string sceneName;  // a label for whoever edits the scene
  // The position carries the meaning (0 cup, 1 flavour, 2 sprinkles), so a row inserted in front
  // shifts the role of each row behind it.
  std::vector<SubitemsData> selectionDetails;
  eng::Ref<eng::SceneObject> tempCup;
  eng::Ref<eng::SceneObject> leverBtn;
  eng::Ref<eng::SceneObject> sideTableCup;
  eng::Ref<eng::SceneObject> sprinkleMachineBtn;
  eng::Ref<eng::SceneObject> nextBtn;
  eng::Ref<eng::SceneObject> packingPanel;
  eng::Ref<eng::SceneObject> packingBox;
  eng::Ref<eng::SceneObject> packingCup;
  eng::Ref<eng::SceneObject> pouringAnim;
  std::vector<const eng::Sprite*> pouringSprites;

  // selectionDetails is a list of records, not of references, so its element type needs a Reflect
  // of its own for the visitor to go down into.
  template <class B>
  static void Reflect(B& b) {
    b.field("sceneName", &IcecreamData::sceneName);
    b.field("selectionDetails", &IcecreamData::selectionDetails);
    b.field("tempCup", &IcecreamData::tempCup);
    b.field("leverBtn", &IcecreamData::leverBtn);
    b.field("sideTableCup", &IcecreamData::sideTableCup);
    b.field("sprinkleMachineBtn", &IcecreamData::sprinkleMachineBtn);
    b.field("nextBtn", &IcecreamData::nextBtn);
    b.field("packingPanel", &IcecreamData::packingPanel);
    b.field("packingBox", &IcecreamData::packingBox);
    b.field("packingCup", &IcecreamData::packingCup);
    b.field("pouringAnim", &IcecreamData::pouringAnim);
    b.field("pouringSprites", &IcecreamData::pouringSprites);
  }
};

struct BevragesData {
  eng::Ref<eng::Text> enterAmountText;
  eng::Ref<eng::SceneObject> machineExitPoint;  // a transform: where a drink comes out
  eng::Ref<eng::SceneObject> cartPoint;         // a transform: landing spot in the cart
  eng::Ref<eng::BoxCollider2D> machineBtn;
  // The Ref type fixes the collider shape: these take polygon colliders while machineBtn takes a
  // box, so swapping a shape in the scene means changing the type here too.
  std::vector<eng::Ref<eng::PolygonCollider2D>> inputBtns;
  eng::Ref<eng::SceneObject> indicationText1;
  eng::Ref<eng::SceneObject> indicationText2;

  template <class B>
  static void Reflect(B& b) {
    b.field("enterAmountText", &BevragesData::enterAmountText);
    b.field("machineExitPoint", &BevragesData::machineExitPoint);
    b.field("cartPoint", &BevragesData::cartPoint);
    b.field("machineBtn", &BevragesData::machineBtn);
    b.field("inputBtns", &BevragesData::inputBtns);
    b.field("indicationText1", &BevragesData::indicationText1);
    b.field("indicationText2", &BevragesData::indicationText2);
  }
};

struct CounterSceneData {
  eng::Ref<eng::SceneObject> counterPanel;
  eng::Ref<eng::Animator> beltAnim;
  // An item's parent tells its stage: under this transform it waits, under billingItems it is on
  // the belt.
  eng::Ref<eng::SceneObject> itemGeneratePoint;  // a transform: parent of waiting items
  eng::Ref<eng::SceneObject> billingItems;       // a transform: parent of the item on the belt
  eng::Ref<eng::SceneObject> itemPrefab;
  eng::Ref<eng::SpriteRenderer> scanRay;
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::Text> totalText;
  eng::Ref<eng::SceneObject> coinPrefab;
  eng::Ref<eng::SceneObject> machineGate;

  // A member added to the struct has to be listed here as well, or the visitor never hears of it.
  template <class B>
  static void Reflect(B& b) {
    b.field("counterPanel", &CounterSceneData::counterPanel);
    b.field("beltAnim", &CounterSceneData::beltAnim);
    b.field("itemGeneratePoint", &CounterSceneData::itemGeneratePoint);
    b.field("billingItems", &CounterSceneData::billingItems);
    b.field("itemPrefab", &CounterSceneData::itemPrefab);
    b.field("scanRay", &CounterSceneData::scanRay);
    b.field("amountText", &CounterSceneData::amountText);
    b.field("totalText", &CounterSceneData::totalText);
    b.field("coinPrefab", &CounterSceneData::coinPrefab);
    b.field("machineGate", &CounterSceneData::machineGate);
  }
};
