#pragma once
// The scale's two labels: the target (three times the item's weight) and the running weight.
#include "engine/core/math.h"
#include "engine/ui/text.h"

struct WeightChecking {
  eng::Ref<eng::Text> totalWeightText;
  eng::Ref<eng::Text> currentWeightText;
  eng::Vec3 move_Up_Pos;        // an over-weight item is lifted here
  eng::Vec3 jump_Down_Positon;  // and drops here before going home

  void GetTotalWeight();
  bool CheckWieghtEqualOrNot();
  void AnimationBeforeOverWeight(int i);  // an item landed in bag slot i
  void AnimationAfterOverWeighted();      // an over-weight item is thrown back

  template <class B>
  static void Reflect(B& b) {
    b.field("totalWeightText", &WeightChecking::totalWeightText);
    b.field("currentWeightText", &WeightChecking::currentWeightText);
    b.field("move_Up_Pos", &WeightChecking::move_Up_Pos);
    b.field("jump_Down_Positon", &WeightChecking::jump_Down_Positon);
  }
};
