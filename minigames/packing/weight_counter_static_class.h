#pragma once
// The packing station's shared state: the flags its three machines hand each other and the
// catalogue's weights. Lives for the whole run; only the end of a level resets the flags.
#include <array>

struct WeightCounterStaticClass {
  static inline bool isWrapperGenerated = false;     // a pack is out of the wrapping machine, waiting
  static inline bool isWrapperTrigger = false;       // the dragged pack has touched the scale
  static inline bool isWrapperTaskDone = false;      // the open bag stands on the scale
  static inline bool isCodeGenerated = false;        // this level's label is printed
  static inline bool isWieghtEqual = false;          // the current weight has reached the target
  static inline int itemsLenghtOnWeightMachine = 2;  // highest bag slot; more items is over weight
  static inline int cur_sel_Item = -1;               // catalogue index of this level's item
  static inline std::array<int, 8> item_Weight{60, 50, 90, 120, 130, 150, 100, 170};
  static constexpr int kLevelsAfterFirst = 2;
  static inline int total_Lvl = kLevelsAfterFirst;  // levels still to play after the current one

  // The end of a level: every flag down, no item chosen.
  static void ResetFlags() {
    isWrapperGenerated = isWrapperTrigger = isWrapperTaskDone = isCodeGenerated = isWieghtEqual = false;
    cur_sel_Item = -1;
  }
};
