#pragma once
// The wrapping machine: the plastic pack that slides out of its mouth, jumps onto the scale as
// the open bag, and the bag's closing, leaving and reset at the end of a level.
#include <array>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

struct WrapperGenerator {
  eng::Ref<eng::SceneObject> plasticPack;
  eng::Vec3 startPosition;                      // inside the machine, hidden
  eng::Vec3 startingAnimationEndPosition;       // in front of the mouth
  eng::Ref<eng::SceneObject> fingerObj;         // points at the machine's button
  eng::Ref<eng::SceneObject> dragFingerObject;  // shown while the pack is dragged
  eng::Ref<eng::SceneObject> maskObject;        // the mouth; the resting pack shows only outside it
  eng::Ref<eng::SceneObject> wraperObjectOnWeightMachine;  // the bag: children 0-2 pictures, 3 open top
  eng::Vec3 wrapperObjectPositionOnWeightMachine;
  eng::Vec3 wrapperObjectPositionOnWeightMachineAfterTaskComplte;
  const eng::Sprite* machineWrapperSprite = nullptr;  // the open bag
  const eng::Sprite* currentWrapperSprite = nullptr;  // the resting pack
  const eng::Sprite* finalWrapperSprite = nullptr;    // the closed bag
  eng::Vec3 wrapPosImgChg;                            // the closed bag's place; open it stands 0.23 lower
  std::array<eng::Vec3, 3> itemPosWrapperChg;         // bag pictures when closed
  std::array<eng::Vec3, 4> itemPosStWrapper;          // bag children after a reset

  void GenerateWrapper();
  void MoveObjectToWrapperMachinePosition();
  void SetIsTriggerBool(bool t);
  bool GetIsTriggerBool() const;
  void ResetWrapperData();
  void ResetWrapperOnWeightMachine();
  void WrapperAnimationAfterTaskComplete();
  void WrapperSpriteAnimation();

  template <class B>
  static void Reflect(B& b) {
    b.field("plasticPack", &WrapperGenerator::plasticPack);
    b.field("startPosition", &WrapperGenerator::startPosition);
    b.field("startingAnimationEndPosition", &WrapperGenerator::startingAnimationEndPosition);
    b.field("fingerObj", &WrapperGenerator::fingerObj);
    b.field("dragFingerObject", &WrapperGenerator::dragFingerObject);
    b.field("maskObject", &WrapperGenerator::maskObject);
    b.field("wraperObjectOnWeightMachine", &WrapperGenerator::wraperObjectOnWeightMachine);
    b.field("wrapperObjectPositionOnWeightMachine", &WrapperGenerator::wrapperObjectPositionOnWeightMachine);
    b.field("wrapperObjectPositionOnWeightMachineAfterTaskComplte",
            &WrapperGenerator::wrapperObjectPositionOnWeightMachineAfterTaskComplte);
    b.field("machineWrapperSprite", &WrapperGenerator::machineWrapperSprite);
    b.field("currentWrapperSprite", &WrapperGenerator::currentWrapperSprite);
    b.field("finalWrapperSprite", &WrapperGenerator::finalWrapperSprite);
    b.field("wrapPosImgChg", &WrapperGenerator::wrapPosImgChg);
    b.field("itemPosWrapperChg", &WrapperGenerator::itemPosWrapperChg);
    b.field("itemPosStWrapper", &WrapperGenerator::itemPosStWrapper);
  }

 private:
  bool CheckWrapperIsGeneratedOrNot() const;
  bool CheckWrapperIsReachedOrNot() const;
  bool CheckWeightMachineWrapperIsOnOrOff() const;
};
