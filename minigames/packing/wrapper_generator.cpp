/*
 * Carries one plastic pack through its life and hands over to a second object, the bag on the
 * scale. GenerateWrapper slides the pack out and makes it draggable,
 * MoveObjectToWrapperMachinePosition jumps it to the scale, and the landing hides the pack and
 * shows the bag in its place. WrapperSpriteAnimation then closes the bag,
 * WrapperAnimationAfterTaskComplete slides it away and ResetWrapperOnWeightMachine prepares it for
 * another round. Progress lives in the static flags of WeightCounterStaticClass, and the tween
 * callbacks reach the generator through the controller instance.
 */
#include "minigames/packing/wrapper_generator.h"

#include "engine/animation/animation_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"
#include "minigames/packing/wrapper_drag.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::SceneObject;
using eng::SpriteMaskInteraction;
using Static = WeightCounterStaticClass;

namespace {

// Looked up when a callback runs instead of capturing this, so the callbacks test for a controller
// that is gone by the time a tween ends.
Ref<WeightCounterController> Hub() { return WeightCounterController::instance; }

}  // namespace

bool WrapperGenerator::CheckWrapperIsGeneratedOrNot() const {
  // The pack and its mask must both be active in the scene and isCodeGenerated set; if one of
  // these fails, GenerateWrapper brings the pack out.
  bool out = plasticPack && plasticPack->activeInHierarchy() && maskObject &&
             maskObject->activeInHierarchy() && Static::isCodeGenerated;
  eng::Log::Info(out ? "Wrapper is already attached for checkng" : "Wrapper is not attached for checkng");
  return out;
}

bool WrapperGenerator::CheckWrapperIsReachedOrNot() const {
  bool out = false;
  if (plasticPack && wraperObjectOnWeightMachine) {
    eng::Vec3 d = plasticPack->transform().position() - wrapperObjectPositionOnWeightMachine;
    // The squared distance saves a root: 9.99999944e-11 is about 0.00001 squared, so the pack must
    // stand within about 0.00001 units of the spot. The bag must also be showing and the pack
    // hidden, so a pack still in flight does not count as landed.
    out = d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f &&
          wraperObjectOnWeightMachine->activeInHierarchy() && !plasticPack->activeInHierarchy();
  }
  eng::Log::Info(out ? "Wrapper is reached to the Weight Machine Wrapper position"
                     : "Wrapper is not reached to the Weight Machine Wrapper position");
  return out;
}

// True means the scale is free: the bag's renderer exists and is switched off. ResetWrapperData
// switches it on and ResetWrapperOnWeightMachine off again. Without a renderer the answer is
// false, and a new pack does not become draggable.
bool WrapperGenerator::CheckWeightMachineWrapperIsOnOrOff() const {
  auto* bag = packing::RendererOf(wraperObjectOnWeightMachine.get());
  return bag && !bag->enabled();
}

void WrapperGenerator::SetIsTriggerBool(bool t) { Static::isWrapperTrigger = t; }
bool WrapperGenerator::GetIsTriggerBool() const { return Static::isWrapperTrigger; }

// The slide runs over time, so this returns while the pack is still moving. The trigger box and
// the drag are added in the end callback, once the pack is in front of the mouth.
void WrapperGenerator::GenerateWrapper() {
  if (CheckWrapperIsGeneratedOrNot()) {
    eng::Log::Info("Plastic Pack is Already generated");
    return;
  }
  SceneObject* pack = plasticPack.get();
  if (!pack) {
    eng::Log::Error("WrapperGenerator: no plasticPack to bring out");
    return;
  }
  if (auto* r = packing::RendererOf(pack)) {
    r->sortingOrder = 2;
    // Hides the part of the pack that is still behind the mouth's mask, so it seems to come out of
    // the machine.
    r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  }
  packing::Show(pack);
  packing::Show(maskObject.get());
  Ref<SceneObject> packRef(pack);
  TweenAnimationClass::DoLocalMove(pack, startingAnimationEndPosition, 0.5f, 0.3f, 1, LoopType::Restart,
                                   Ease::Linear, [packRef] {
                                     // Set before the checks below, so the slide counts as
                                     // finished even when the pack has gone or the scale is
                                     // occupied.
                                     Static::isWrapperGenerated = true;
                                     Ref<WeightCounterController> hub = Hub();
                                     if (!packRef) return;
                                     // While a bag shows on the scale the new pack comes out but
                                     // cannot be dragged, because the drag is added here and
                                     // nowhere else in this class.
                                     if (hub && hub->wrapperGenerator.CheckWeightMachineWrapperIsOnOrOff()) {
                                       packing::AddTriggerBox(*packRef);
                                       packRef->addComponent<WrapperDrag>();
                                     }
                                     eng::Tween::Kill(packRef);
                                   });
  eng::Log::Info("Plastic Pack is generated");
}

void WrapperGenerator::MoveObjectToWrapperMachinePosition() {
  // The jump needs isWrapperTrigger, which ResetWrapperData clears on landing, so another jump
  // needs the flag set again through SetIsTriggerBool.
  if (CheckWrapperIsReachedOrNot() || !Static::isWrapperTrigger) return;
  SceneObject* pack = plasticPack.get();
  if (!pack) return;
  TweenAnimationClass::DoLocalJump(
      pack, wrapperObjectPositionOnWeightMachine, 1, 1, 0.5f, 0, 1, LoopType::Restart, Ease::Linear, [] {
        eng::Log::Info("Wrapper reached to the Wrapper Machine");
        if (SceneObject* finger = eng::Engine::Current()->scenes().find("finger animation")) {
          if (auto* a = finger->getComponent<eng::AnimationPlayer>()) a->setEnabled(true);
          if (auto* r = finger->getComponent<eng::SpriteRenderer>()) r->setEnabled(true);
        }
        // These flags change even without a controller; the return below then leaves the pack
        // visible and the bag as it was.
        Static::isWrapperGenerated = false;
        Static::isWrapperTaskDone = true;
        Ref<WeightCounterController> hub = Hub();
        if (!hub) return;
        // Both calls are needed for the bag to appear: the reset enables its renderer, and Show
        // activates the object itself.
        hub->wrapperGenerator.ResetWrapperData();
        packing::Show(hub->wrapperGenerator.wraperObjectOnWeightMachine.get());
      });
}

// Swaps the pack for the bag: the pack goes back hidden to its start with the resting picture,
// ready for GenerateWrapper, while the bag's picture and open top are turned on.
void WrapperGenerator::ResetWrapperData() {
  packing::Show(plasticPack.get(), false);
  packing::Show(maskObject.get(), false);
  SetIsTriggerBool(false);
  if (SceneObject* pack = plasticPack.get()) {
    pack->transform().setLocalPosition(startPosition);
    if (auto* r = packing::RendererOf(pack)) r->sprite = currentWrapperSprite;
  }
  SceneObject* bag = wraperObjectOnWeightMachine.get();
  if (!bag) return;
  if (auto* r = packing::RendererOf(bag)) r->setEnabled(true);
  if (bag->childCount() > 3) bag->child(3)->setActive(true);
}

void WrapperGenerator::WrapperSpriteAnimation() {
  SceneObject* bag = wraperObjectOnWeightMachine.get();
  if (!bag) return;
  if (auto* r = packing::RendererOf(bag)) r->sprite = finalWrapperSprite;
  bag->transform().setLocalPosition(wrapPosImgChg);
  // Stops at three, the size of itemPosWrapperChg, or earlier when the bag has fewer children.
  // Child 3, the open top, is hidden below instead of moved.
  for (int k = 0; k < 3 && k < static_cast<int>(bag->childCount()); ++k)
    bag->child(k)->transform().setLocalPosition(itemPosWrapperChg[k]);
  if (bag->childCount() > 3) bag->child(3)->setActive(false);
}

void WrapperGenerator::WrapperAnimationAfterTaskComplete() {
  SceneObject* bag = wraperObjectOnWeightMachine.get();
  if (!bag) return;
  // The flags are reset in the end callback, so they keep their values while the bag is still
  // sliding.
  TweenAnimationClass::DoLocalMove(bag, wrapperObjectPositionOnWeightMachineAfterTaskComplte, 1, 1, 1,
                                   LoopType::Restart, Ease::Linear, [] {
                                     eng::Log::Info("Task Complete");
                                     if (Ref<WeightCounterController> hub = Hub())
                                       hub->resetWeightScene.ResetAllStaticBools();
                                   });
}

void WrapperGenerator::ResetWrapperOnWeightMachine() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (SceneObject* bag = wraperObjectOnWeightMachine.get()) {
    if (auto* r = packing::RendererOf(bag)) {
      r->setEnabled(false);
      r->sprite = machineWrapperSprite;
    }
    // Undoes the place set by WrapperSpriteAnimation: with a closed height of 1.00 the open bag
    // stands at 0.77.
    bag->transform().setLocalPosition({wrapPosImgChg.x, wrapPosImgChg.y - 0.23f, wrapPosImgChg.z});
  }
  if (hub) {
    // The scale must be emptied before ShowWeight, or the display would keep the old weight.
    hub->weightChecking.scale.empty();
    hub->weightChecking.ShowWeight();
  }
  if (hub) {
    const CodeGenerating& code = hub->codeGenerating;
    SceneObject* machine = eng::Engine::Current()->scenes().find("weight machine");
    if (SceneObject* label = code.codeObject.get()) {
      // The parent comes first because st_Pos is a local position and would mean another place
      // under the old parent. If the machine is not found, the label keeps its present parent and
      // is still moved and re-sorted.
      if (machine)
        label->setParent(machine, true);
      else
        eng::Log::Error("WrapperGenerator: no shown \"weight machine\" to put the label back into");
      label->transform().setLocalPosition(code.st_Pos);
      if (auto* r = packing::RendererOf(label)) r->sortingOrder = code.st_Ord_Layer;
    }
  }
  if (SceneObject* bag = wraperObjectOnWeightMachine.get()) {
    for (int k = 0; k < bag->childCount(); ++k) {
      bag->child(k)->setActive(false);
      // itemPosStWrapper has four places, so a fifth child would be hidden like the others but not
      // moved.
      if (k < static_cast<int>(itemPosStWrapper.size()))
        bag->child(k)->transform().setLocalPosition(itemPosStWrapper[k]);
    }
  }
}
