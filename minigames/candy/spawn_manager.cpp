#include "minigames/candy/spawn_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/image_tweens.h"
#include "engine/ui/text.h"
#include "feedback/audio_manager.h"
#include "feedback/tween_animation_class.h"
#include "minigames/candy/candy.h"
#include "minigames/candy/candy_parent_manager.h"
#include "minigames/minigame_fade.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ref;
using eng::SceneObject;

namespace {

constexpr float kBeltEnd = 14.5f;
const eng::Vec3 kBeltStart{-6.069999f, -2.67f, 0};
constexpr float kFullPass = 9.5f;

void DestroyChildren(SceneObject* parent) {
  if (!parent) return;
  eng::Engine& e = *eng::Engine::Current();
  for (int i = 0; i < parent->childCount(); ++i) e.destroy(parent->child(i));
}

}  // namespace

void SpawnManager::Awake() {
  candy_spawnButton = {"Candy button 1", "Candy button 2", "Candy button 3"};
  // The scene's start value, there from the moment the factory shows (its hint asks it); a
  // text that is no number is named when the factory starts.
  if (auto* label = Item_Total_Text ? Item_Total_Text->getComponent<eng::Text>() : nullptr)
    count.start(label->text);
}

void SpawnManager::OnEnable() {
  // The drinks machine shares the section's panel: its press box and its cart's drop trigger
  // stand where the candies fall, so they would stop candies in mid-air (and the press box
  // would zoom the view onto a keypad the factory hides). The factory plays instead of the
  // machine for this visit of the section.
  SelectionController* store = selectionController.get();
  if (!store) return;
  if (store->bevragesData.machineBtn) store->bevragesData.machineBtn->setEnabled(false);
  auto& sections = store->gamePlayItem.sceneItems;
  if (kBeverageSection < static_cast<int>(sections.size()) && sections[kBeverageSection].cartObj)
    for (eng::Collider2D* c : sections[kBeverageSection].cartObj->getComponents<eng::Collider2D>())
      c->setEnabled(false);
}

void SpawnManager::Start() {
  auto* label = Item_Total_Text ? Item_Total_Text->getComponent<eng::Text>() : nullptr;
  if (!label) {
    eng::Log::Error("SpawnManager: Item_Total_Text has no text label; no candies will flow");
  } else {
    if (!count.started() && !count.start(label->text)) {
      eng::Log::Error("SpawnManager: the count \"" + label->text +
                      "\" is not a whole number; no candies will flow");
      total_candies = 0;
    } else {
      total_candies = count.left();
    }
  }
  BeltMovementAnimation();
}

bool SpawnManager::CandyDue() const {
  // The tier is fixed by the count read at the start: fewer candies to sort, a slower flow.
  int every = 0;
  if (total_candies > 100 || total_candies <= 0) return false;
  if (total_candies > 75)
    every = 2;
  else if (total_candies > 50)
    every = 3;
  else if (total_candies > 25)
    every = 4;
  else
    every = 5;
  return counter % every == 0;
}

void SpawnManager::Update() {
  if (!isCandiesCheck) return;
  if (CandyDue()) SpawnCandies(indexForCandies);
  ++counter;
}

void SpawnManager::SpawnCandiesIndex(int index) { indexForCandies = index; }

void SpawnManager::SpawnCandiesBool(bool candiesBool) {
  isCandiesCheck = candiesBool;
  if (candiesBool) {
    if (AudioManager* a = AudioManager::instance.get())
      a->Play(candy_spawnButton[eng::DecorRandom().Range(0, static_cast<int>(candy_spawnButton.size()))]);
    if (candy_spawn_point) candy_spawn_point->sprite = candy_spawn_point_sprite[0];
    TweenAnimationClass::DoPunchRotation(candy_Machine.get(), {0, 0, 1.5f}, 10, 10, 0.25f, 0, -1,
                                         eng::LoopType::Yoyo, eng::Ease::Linear, nullptr);
    return;
  }
  if (candy_spawn_point) candy_spawn_point->sprite = candy_spawn_point_sprite[1];
  if (candy_Machine) {
    eng::Tween::Kill(candy_Machine);
    candy_Machine->transform().setLocalEulerAngles({0, 0, 0});
  }
}

void SpawnManager::SpawnCandies(int index) {
  if (!Candy_Perfab) return;
  if (index < 0 || index >= static_cast<int>(candySprites.size())) {
    // A flow with no kind chosen (or a kind without a picture) makes nothing.
    eng::Log::Error("SpawnManager: no candy picture for kind " + std::to_string(index));
    return;
  }
  auto* tmpl = Candy_Perfab->getComponent<Candy>();
  eng::Vec3 at = tmpl ? tmpl->spawnPoint : Candy_Perfab->transform().position();
  // The outlet pours in lanes side by side, one candy a lane in turn. Two candies made on
  // one spot push each other apart with Box2D's full force and shoot off like a fountain, so
  // a lane waits until the newest candies have left its spot.
  int lanes = std::max(1, pourLanes);
  if (static_cast<int>(lastCandy.size()) != lanes) lastCandy.assign(lanes, {});
  int lane = nextLane % lanes;
  at.x += (lane - (lanes - 1) * 0.5f) * laneSpacing;
  for (auto& recent : lastCandy) {
    SceneObject* last = recent.get();
    if (!last) continue;
    eng::Vec3 d = last->transform().position() - at;
    if (d.x * d.x + d.y * d.y < outletClearance * outletClearance) return;
  }
  nextLane = (lane + 1) % lanes;
  eng::Engine& e = *eng::Engine::Current();
  SceneObject* candy = e.instantiate(*Candy_Perfab, nullptr);
  candy->transform().setPosition(at);
  candy->transform().setLocalEulerAngles({0, 0, 0});
  candy->setParent(candy_Parent.get(), true);
  candy->setActive(true);
  if (auto* r = candy->getComponent<eng::SpriteRenderer>()) r->sprite = candySprites[index];
  candy->addComponent<eng::PolygonCollider2D>();
  if (auto* body = candy->getComponent<eng::Rigidbody2D>()) body->setVelocity({0, -pourSpeed});
  lastCandy[lane] = Ref<SceneObject>(candy);
  ++made;
}

void SpawnManager::BeltMovementAnimation() {
  if (AudioManager* a = AudioManager::instance.get()) a->Play("Conveyor belt");
  // Staggered so that five evenly spaced segments share one speed on their first pass.
  static constexpr std::array<float, 5> kFirst{9.5f, 7.6f, 5.7f, 3.8f, 1.9f};
  for (size_t i = 0; i < belts.size(); ++i) BeltMovement(belts[i].get(), kFirst[i]);
}

void SpawnManager::BeltMovement(SceneObject* _belt, float _duration) {
  if (!_belt) return;
  Ref<SpawnManager> self(this);
  Ref<SceneObject> belt(_belt);
  TweenAnimationClass::DoLocalMoveX(_belt, kBeltEnd, _duration, 0, 1, eng::LoopType::Yoyo, eng::Ease::Linear,
                                    [self, belt, _duration] {
                                      if (self && belt)
                                        self->belt_reach_call_back_func(belt.get(), _duration);
                                    });
}

void SpawnManager::belt_reach_call_back_func(SceneObject* _belt, float _duration) {
  eng::Tween::Kill(_belt);
  _belt->setActive(false);
  _belt->transform().setLocalPosition(kBeltStart);
  belt_Check_Generate_Animation(_belt, _duration);
}

void SpawnManager::belt_Check_Generate_Animation(SceneObject* _belt, float _duration) {
  // Exact comparisons: these are the only durations the conveyor uses.
  for (float d : {1.9f, 3.8f, 5.7f, 7.6f, 9.5f}) {
    if (_duration == d) {
      _belt->setActive(true);
      DestoryCandiesOfBelts(_belt);
      BeltMovement(_belt, kFullPass);
      return;
    }
  }
}

void SpawnManager::DestoryCandiesOfBelts(SceneObject* _belt) {
  OnAllTube(_belt);
  auto* manager = _belt ? _belt->getComponent<CandyParentManager>() : nullptr;
  if (manager) DestroyChildren(manager->Can_Parent.get());
}

void SpawnManager::OnAllTube(SceneObject* _belt) {
  auto* manager = _belt ? _belt->getComponent<CandyParentManager>() : nullptr;
  if (!manager) return;
  int kinds = std::min<int>(6, static_cast<int>(candySprite.size()));
  for (auto& tube : manager->tubes) {
    if (!tube) continue;
    tube->setActive(true);
    SceneObject* icon = tube->child(0) ? tube->child(0)->child(0) : nullptr;
    auto* r = icon ? icon->getComponent<eng::SpriteRenderer>() : nullptr;
    if (r && kinds > 0) r->sprite = candySprite[eng::DecorRandom().Range(0, kinds)];
  }
}

void SpawnManager::DestoryAllTube() {
  DestroyChildren(TubeParent.get());
  DestroyChildren(candy_Parent.get());
  if (eng::Engine* e = eng::Engine::Current()) DestroyChildren(e->scenes().find("Cand_Prt"));
}

void SpawnManager::OnPressingDoneButton() {
  for (auto& belt : belts) eng::Tween::Kill(belt);
  if (AudioManager* a = AudioManager::instance.get()) a->Stop("Conveyor belt");
  if (winning_panel) winning_panel->setActive(false);
  SelectionController* store = selectionController.get();
  if (!store) {
    eng::Log::Error("SpawnManager: no selectionController; cannot leave the factory");
    return;
  }
  if (kBeverageSection < static_cast<int>(store->gamePlayItem.sceneItems.size()))
    store->gamePlayItem.sceneItems[kBeverageSection].isCompleted = true;

  // The store's fade, without its arrival steps: the street's buttons stay off until the next fade.
  Ref<SelectionController> storeRef(store);
  Ref<RandomlyBevrages> draw = randomlyBevrages;
  auto covered = [storeRef, draw] {
    if (!storeRef) return;
    storeRef->SwitchScene(kStreetSection);
    if (draw && draw->candy_scene) draw->candy_scene->setActive(false);
    if (draw && draw->canvas_obj_candy_scene) draw->canvas_obj_candy_scene->setActive(false);
  };
  store->PrepareWayBack();
  LeaveThroughOwnFade(store->fadderImage.get(), covered, "SpawnManager");
}
