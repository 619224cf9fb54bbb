#pragma once
// The scale's two labels: the target (three times the item's weight) and the running weight,
// showing the numbers of `scale`.
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "minigames/packing/packing_scale.h"

struct WeightChecking {
  eng::Ref<eng::Text> totalWeightText;
  eng::Ref<eng::Text> currentWeightText;
  eng::Vec3 move_Up_Pos;        // an over-weight item is lifted here
  eng::Vec3 jump_Down_Positon;  // and drops here before going home
  PackingScale scale;           // the weights themselves (not a scene field)

  void GetTotalWeight();
  bool CheckWieghtEqualOrNot();
  void AnimationBeforeOverWeight(int i);  // an item landed in bag slot i
  void AnimationAfterOverWeighted();      // an over-weight item is thrown back
  // The labels show the scale's numbers.
  void ShowWeight();

  template <class B>
  static void Reflect(B& b) {
    b.field("totalWeightText", &WeightChecking::totalWeightText);
    b.field("currentWeightText", &WeightChecking::currentWeightText);
    b.field("move_Up_Pos", &WeightChecking::move_Up_Pos);
    b.field("jump_Down_Positon", &WeightChecking::jump_Down_Positon);
  }
};
