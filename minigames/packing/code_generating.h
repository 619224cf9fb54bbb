#pragma once
// The label machine's label: one object with its resting picture and its stuck-on picture.
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"

struct CodeGenerating {
  eng::Ref<eng::SceneObject> codeObject;  // at rest under "weight machine"
  int st_Ord_Layer = 0;                   // sorting order at rest
  int rt_Ord_Layer = 0;                   // sorting order on the bag
  eng::Vec3 st_Pos;
  eng::Vec3 gen_Code_Pos;              // where the printed label pops out to
  eng::Vec3 aft_sel_code_ani_wrapper;  // first point of its flight after the tap
  eng::Vec3 mov_to_ani_wrapper;        // on the bag
  const eng::Sprite* currentCodeSprite = nullptr;
  const eng::Sprite* rotateCodeSprite = nullptr;

  void OnPressingSelctedItemButton();      // prints the label
  void AnimationForCodeAfterGeneration();  // onto the bag, and the level's end
  // The printed label has been tapped and is on its way to the bag: it ends its level once.
  bool labelSent() const { return sent; }

  template <class B>
  static void Reflect(B& b) {
    b.field("codeObject", &CodeGenerating::codeObject);
    b.field("st_Ord_Layer", &CodeGenerating::st_Ord_Layer);
    b.field("rt_Ord_Layer", &CodeGenerating::rt_Ord_Layer);
    b.field("st_Pos", &CodeGenerating::st_Pos);
    b.field("gen_Code_Pos", &CodeGenerating::gen_Code_Pos);
    b.field("aft_sel_code_ani_wrapper", &CodeGenerating::aft_sel_code_ani_wrapper);
    b.field("mov_to_ani_wrapper", &CodeGenerating::mov_to_ani_wrapper);
    b.field("currentCodeSprite", &CodeGenerating::currentCodeSprite);
    b.field("rotateCodeSprite", &CodeGenerating::rotateCodeSprite);
  }

 private:
  bool sent = false;
  eng::Vec3 printAngles_;  // the label's turn before its print wobble
};
