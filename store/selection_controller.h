#pragma once
// The store scene's one controller: every record of the store and the visit's state. Its
// operations live in a file per concern (selection_walking.cpp, selection_doors.cpp, ...);
// this header is the whole class.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/pointer.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "store/billing_order.h"
#include "store/camera_controller.h"
#include "store/drinks_keypad.h"
#include "store/ice_cream_order.h"
#include "store/section_numbers.h"
#include "store/station_records.h"
#include "store/store_records.h"
#include "store/street_ticks.h"

class SelectionController : public eng::Component {
 public:
  // Fields in the order the store's model lists them; scene data and visit state alike.
  std::vector<Door> doorDetails;
  std::vector<eng::Ref<eng::AnimationPlayer>> lightBlinkingAnim;
  std::vector<eng::Ref<eng::SceneObject>> utilityItemJumping;
  float movingSpeed = 1;
  eng::Ref<eng::SceneObject> moveObj;  // the view, kept at z = -10
  bool moveBack = false, moveForward = false;
  bool moveBack_Local = false, moveForward_Local = false;
  std::vector<Characters_Custum> _character;
  int randomChar = 0;
  float charMoveSpeed = 1;
  MainPanelItems mainPanelItems;
  GamePlayItem gamePlayItem;
  int activeSceneIndex = 0;
  float cameraCurrentPos = 0;
  IcecreamData icecreamDetails;
  bool moveCamera = false, zoomIn = false, zoomOut = false;
  eng::Ref<eng::SceneObject> homeButton;
  BevragesData bevragesData;
  CounterSceneData counterSceneData;
  eng::Ref<eng::Image> fadderImage;  // its first child spins while it is shown
  eng::Ref<eng::Image> fadderIcon;
  eng::Ref<eng::SceneObject> wrongIcon;
  std::vector<const eng::Sprite*> fadderSprites;
  eng::Ref<eng::ParticleSystem> hintParticel;
  eng::Ref<eng::ParticleSystem> correctParticle;
  std::vector<eng::Ref<eng::ParticleSystem>> completedParticel;
  float fedderRotateSpeed = 0.1f;  // degrees per physics step
  eng::Ref<eng::SceneObject> backArrow, forwardArrow;
  float minPoint = 0, maxPoint = 0;
  bool isBtnPressed = false;
  int recenetVisitScene = -1;
  bool switchSceneInProgree = false;
  int currentActiveGrid = 0, gridInd = 0;
  eng::Ref<eng::CameraZoom> tempCamera;
  int amount = 0;
  int tempSoundCount = 2;
  eng::Ref<eng::SceneObject> tempObj;
  int randomPrice = 0;

  // The stations' rules as plain state (not scene fields): what the child has done so far,
  // asked by the operations below, the hints and the tests.
  DrinksKeypad drinksKeypad;
  IceCreamOrder iceCreamOrder;
  BillingOrder billing;
  StreetTicks streetTicks;

  // Engine steps: the start-up and walk-in before the first frame, the walking step every
  // physics step.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Walking hub.
  void BtnStatus(bool _status);
  void PlayLightAnimation();
  void ItemJumping();
  void ChangeCameraSize();
  void BackBtnPressed(bool status);
  void ForwardBtnPressed(bool status);
  void BackBtnPressed_Local(bool status);
  void ForwardBtnPressed_local(bool status);
  void CharacterAnimationController(bool status, const std::string& clipName);
  void UpdateCameraPoints(CameraController* cameraScript);

  // Doors and the visit's sections.
  void DoorClick(int ind);

  // Sections and transitions
  void LoadSceneFromGrid();
  void ActivateFadder(int sceneInd);
  // Has what the way back from a section shows (the street or the counter) made on the worker
  // while a fade covers the screen; the mini-games' own fades call it too.
  void PrepareWayBack();
  void SwitchScene(int sceneInd);
  // Shopping list and cart (reached by name from press relays, drop targets and timed calls)
  void ItemClicked(int ind);
  void DemageItemClicked(int ind);
  void WrongItemClicked();
  void PlaySound(int ind);
  void ItemInCart();
  void PlayCompParticle();
  void SceneItemCompleted();
  void GenerateHintParticles();
  void AddItemsInCart();
  void ChangeSubSelection(int ind);
  // End of sections, shopping list and cart
  // Ice-cream station (reached by name: the section's timed call, press relays, the next button)
  void ActivateGrid();
  void CustumIndicator();
  void GridBtnClicked(int ind);
  void LeverBtnClicked();
  void SprinkleMachineClicked();
  // End of ice-cream station
  // Beverage machine (reached by name: the machine's and the keys' press relays, the cart's drop target)
  void MachineBtnClicked();
  void InputBtnStatus(bool status);
  void AmountEnter(int ind);
  void ItemOut(eng::SceneObject* outObj);
  void CheckCollectItemStatus();
  // End of beverage machine
  // Cash counter
  void ActivateCashCounter();
  eng::Routine InitItemForCounter();
  void CalculateTotalItems();
  void GenerateItemForBilling(const eng::Sprite* objSprite);
  void NextObj();
  void ItemDone();
  void CoinCollected();
  // End of cash counter

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("doorDetails", &SelectionController::doorDetails);
    b.field("lightBlinkingAnim", &SelectionController::lightBlinkingAnim);
    b.field("utilityItemJumping", &SelectionController::utilityItemJumping);
    b.field("movingSpeed", &SelectionController::movingSpeed);
    b.field("moveObj", &SelectionController::moveObj);
    b.field("moveBack", &SelectionController::moveBack);
    b.field("moveForward", &SelectionController::moveForward);
    b.field("moveBack_Local", &SelectionController::moveBack_Local);
    b.field("moveForward_Local", &SelectionController::moveForward_Local);
    b.field("_character", &SelectionController::_character);
    b.field("randomChar", &SelectionController::randomChar);
    b.field("charMoveSpeed", &SelectionController::charMoveSpeed);
    b.field("mainPanelItems", &SelectionController::mainPanelItems);
    b.field("gamePlayItem", &SelectionController::gamePlayItem);
    b.field("activeSceneIndex", &SelectionController::activeSceneIndex);
    b.field("cameraCurrentPos", &SelectionController::cameraCurrentPos);
    b.field("icecreamDetails", &SelectionController::icecreamDetails);
    b.field("moveCamera", &SelectionController::moveCamera);
    b.field("zoomIn", &SelectionController::zoomIn);
    b.field("zoomOut", &SelectionController::zoomOut);
    b.field("homeButton", &SelectionController::homeButton);
    b.field("bevragesData", &SelectionController::bevragesData);
    b.field("counterSceneData", &SelectionController::counterSceneData);
    b.field("fadderImage", &SelectionController::fadderImage);
    b.field("fadderIcon", &SelectionController::fadderIcon);
    b.field("wrongIcon", &SelectionController::wrongIcon);
    b.field("fadderSprites", &SelectionController::fadderSprites);
    b.field("hintParticel", &SelectionController::hintParticel);
    b.field("correctParticle", &SelectionController::correctParticle);
    b.field("completedParticel", &SelectionController::completedParticel);
    b.field("fedderRotateSpeed", &SelectionController::fedderRotateSpeed);
    b.field("backArrow", &SelectionController::backArrow);
    b.field("forwardArrow", &SelectionController::forwardArrow);
    b.field("minPoint", &SelectionController::minPoint);
    b.field("maxPoint", &SelectionController::maxPoint);
    b.field("isBtnPressed", &SelectionController::isBtnPressed);
    b.field("recenetVisitScene", &SelectionController::recenetVisitScene);
    b.field("switchSceneInProgree", &SelectionController::switchSceneInProgree);
    b.field("currentActiveGrid", &SelectionController::currentActiveGrid);
    b.field("gridInd", &SelectionController::gridInd);
    b.field("tempCamera", &SelectionController::tempCamera);
    b.field("amount", &SelectionController::amount);
    b.field("tempSoundCount", &SelectionController::tempSoundCount);
    b.field("tempObj", &SelectionController::tempObj);
    b.field("randomPrice", &SelectionController::randomPrice);
    b.method("BtnStatus", &SelectionController::BtnStatus);
    b.method("PlayLightAnimation", &SelectionController::PlayLightAnimation);
    b.method("ItemJumping", &SelectionController::ItemJumping);
    b.method("BackBtnPressed", &SelectionController::BackBtnPressed);
    b.method("ForwardBtnPressed", &SelectionController::ForwardBtnPressed);
    b.method("BackBtnPressed_Local", &SelectionController::BackBtnPressed_Local);
    b.method("ForwardBtnPressed_local", &SelectionController::ForwardBtnPressed_local);
    b.method("DoorClick", &SelectionController::DoorClick);
    // Sections and transitions; shopping list and cart
    b.method("LoadSceneFromGrid", &SelectionController::LoadSceneFromGrid);
    b.method("ActivateFadder", &SelectionController::ActivateFadder);
    b.method("SwitchScene", &SelectionController::SwitchScene);
    b.method("ItemClicked", &SelectionController::ItemClicked);
    b.method("DemageItemClicked", &SelectionController::DemageItemClicked);
    b.method("WrongItemClicked", &SelectionController::WrongItemClicked);
    b.method("PlaySound", &SelectionController::PlaySound);
    b.method("ItemInCart", &SelectionController::ItemInCart);
    b.method("PlayCompParticle", &SelectionController::PlayCompParticle);
    b.method("SceneItemCompleted", &SelectionController::SceneItemCompleted);
    b.method("GenerateHintParticles", &SelectionController::GenerateHintParticles);
    b.method("AddItemsInCart", &SelectionController::AddItemsInCart);
    b.method("ChangeSubSelection", &SelectionController::ChangeSubSelection);
    // End of sections, shopping list and cart
    // Ice-cream station
    b.method("ActivateGrid", &SelectionController::ActivateGrid);
    b.method("CustumIndicator", &SelectionController::CustumIndicator);
    b.method("GridBtnClicked", &SelectionController::GridBtnClicked);
    b.method("LeverBtnClicked", &SelectionController::LeverBtnClicked);
    b.method("SprinkleMachineClicked", &SelectionController::SprinkleMachineClicked);
    // End of ice-cream station
    // Beverage machine
    b.method("MachineBtnClicked", &SelectionController::MachineBtnClicked);
    b.method("InputBtnStatus", &SelectionController::InputBtnStatus);
    b.method("AmountEnter", &SelectionController::AmountEnter);
    b.method("CheckCollectItemStatus", &SelectionController::CheckCollectItemStatus);
    // End of beverage machine
    // Cash counter
    b.method("ActivateCashCounter", &SelectionController::ActivateCashCounter);
    b.method("NextObj", &SelectionController::NextObj);
    b.method("ItemDone", &SelectionController::ItemDone);
    b.method("CoinCollected", &SelectionController::CoinCollected);
    // End of cash counter
  }

 public:
  // The shopper is still walking in and nobody has tapped to hurry it.
  bool WalkingIn() const { return walkInStep_ < 4 && !walkInHurried_; }

 private:
  void InitItems();
  void WalkIn(int step);
  void HurryWalkIn();
  // Counts presses anywhere on the screen (it takes none), for the walk-in's hurry; a press
  // that a button takes (home, a banner) is that button's only.
  struct TapWatch : eng::PointerHandler {
    long downs = 0;
    bool handlePointer(const eng::PointerEvent& e) override;
  };
  TapWatch tapWatch_;
  bool tapWatchOn_ = false;
  long tapsSeen_ = 0;
  int walkInStep_ = 0;  // 0..3 walking in, 4 the board, 5 done
  bool walkInHurried_ = false, boardHurried_ = false;
  eng::TweenHandle walkInTween_;
  // The walk-in's waits: tweens of this object's own world y, which shows nothing.
  void WaitOnOwnObject(float seconds, std::function<void()> then);
  eng::SceneObject* Shopper() const;
  void MoveView(bool back);

  eng::Routine DoorBackPosition(int ind, eng::Vec2 pos1, eng::Vec2 pos2);
  void ActivateRandomSelection();
  void ScallingEffect(eng::SceneObject* tempObj, float _time, float delay);
  eng::Routine DisableSelection();

  // Sections and transitions
  void SceneSettings();
  void OtherItemStatus(bool status);
  // What the street shows beside its picture and goes with it: the arrows and the section grid.
  std::array<eng::SceneObject*, 3> StreetControls() const;
  void DisableMainGridItem(int ind);
  void FadeCovered(int sceneInd);
  void FadeUncovered(int sceneInd);
  void BuildShoppingList(SceneData& section, int a);
  SceneData* Section(int ind, const char* operation);
  // A listed, unfinished section may be entered; otherwise logs and speaks the refusal.
  bool RefuseEntry(int sceneInd);
  // Every section on today's list is done: the way back leads to the cash counter.
  bool AllListedDone() const;
  // True (and logged) while a fade of the store or of a mini-game runs.
  bool SwitchUnderWay(const char* operation) const;
  bool fadeRunning_ = false;
  // End of sections and transitions
  // Beverage machine: a right number sends drink c of the section to the exit
  void SendDrinkOut(SceneData& section, int c);
  // End of beverage machine
};
