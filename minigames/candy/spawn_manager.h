#pragma once
// The candy factory's controller: the endless conveyor of five belt segments, the machine
// that drops candies while a candy button is held, and the done button back to the street.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/candy/candy_count.h"
#include "minigames/candy/random_beverages.h"
#include "store/selection_controller.h"

class SpawnManager : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Candy_Perfab;
  eng::Ref<eng::SceneObject> candy_Parent;
  eng::Ref<eng::SceneObject> candy_Machine;
  eng::Ref<eng::SpriteRenderer> candy_spawn_point;
  std::array<const eng::Sprite*, 2> candy_spawn_point_sprite{};
  std::vector<const eng::Sprite*> candySprites;
  std::array<eng::Ref<eng::SceneObject>, 5> belts;
  eng::Ref<eng::SceneObject> TubeParent;
  eng::Ref<eng::SceneObject> tube_perfab;
  std::vector<const eng::Sprite*> candySprite;
  eng::Ref<eng::SceneObject> winning_panel;
  eng::Ref<SelectionController> selectionController;
  eng::Ref<RandomlyBevrages> randomlyBevrages;
  eng::Ref<eng::SceneObject> Item_Total_Text;
  // The pour: candies leave the outlet downwards at pourSpeed (units a second) in pourLanes
  // lanes laneSpacing apart (units, wider than a candy); a lane's next candy comes once the
  // newest candies are outletClearance (units) away from its spot.
  float pourSpeed = 10;
  int pourLanes = 2;
  float laneSpacing = 0.45f;
  float outletClearance = 0.42f;
  // The candies still to sort (not a scene field): the tubes count on it, the label shows it.
  CandyCount count;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void SpawnCandiesIndex(int index);
  void SpawnCandiesBool(bool candiesBool);
  void OnPressingDoneButton();
  void BeltMovementAnimation();
  void DestoryCandiesOfBelts(eng::SceneObject* _belt);
  void OnAllTube(eng::SceneObject* _belt);
  void DestoryAllTube();

  // Read-only views of the private state, for tests and the scene dump.
  bool flowing() const { return isCandiesCheck; }
  int candyKind() const { return indexForCandies; }
  int frameCounter() const { return counter; }
  int totalCandies() const { return total_candies; }
  int candiesMade() const { return made; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("Candy_Perfab", &SpawnManager::Candy_Perfab);
    b.field("candy_Parent", &SpawnManager::candy_Parent);
    b.field("candy_Machine", &SpawnManager::candy_Machine);
    b.field("candy_spawn_point", &SpawnManager::candy_spawn_point);
    b.field("candy_spawn_point_sprite", &SpawnManager::candy_spawn_point_sprite);
    b.field("candySprites", &SpawnManager::candySprites);
    b.field("belts", &SpawnManager::belts);
    b.field("TubeParent", &SpawnManager::TubeParent);
    b.field("tube_perfab", &SpawnManager::tube_perfab);
    b.field("candySprite", &SpawnManager::candySprite);
    b.field("winning_panel", &SpawnManager::winning_panel);
    b.field("selectionController", &SpawnManager::selectionController);
    b.field("randomlyBevrages", &SpawnManager::randomlyBevrages);
    b.field("Item_Total_Text", &SpawnManager::Item_Total_Text);
    b.field("pourSpeed", &SpawnManager::pourSpeed);
    b.field("pourLanes", &SpawnManager::pourLanes);
    b.field("laneSpacing", &SpawnManager::laneSpacing);
    b.field("outletClearance", &SpawnManager::outletClearance);
    b.method("SpawnCandiesIndex", &SpawnManager::SpawnCandiesIndex);
    b.method("SpawnCandiesBool", &SpawnManager::SpawnCandiesBool);
    b.method("OnPressingDoneButton", &SpawnManager::OnPressingDoneButton);
    b.method("BeltMovementAnimation", &SpawnManager::BeltMovementAnimation);
    b.method("DestoryAllTube", &SpawnManager::DestoryAllTube);
  }

 private:
  bool isCandiesCheck = false;
  int indexForCandies = -1;
  int counter = 0;
  int total_candies = 0;
  std::vector<std::string> candy_spawnButton;
  std::vector<eng::Ref<eng::SceneObject>> lastCandy;  // the newest candy of each lane
  int nextLane = 0;
  int made = 0;  // candies made since the start

  bool CandyDue() const;
  void SpawnCandies(int index);
  void BeltMovement(eng::SceneObject* _belt, float _duration);
  void belt_reach_call_back_func(eng::SceneObject* _belt, float _duration);
  void belt_Check_Generate_Animation(eng::SceneObject* _belt, float _duration);
};
