#pragma once
// The child voice lines that name what to do next (lines of assets/voice/child.txt, by index).
namespace hint_lines {

enum : int {
  kLookAtTheList = 4,  // "Not this one. Look at the list!"
  kPickShop = 20,
  kFindList = 21,
  kTapMachine = 22,
  kTypeNumber = 23,
  kDrinkToCart = 24,
  kMakeIceCream = 25,
  kHoldCandy = 26,
  kPickFruit = 27,
  kBagToScale = 28,
  kLabelKey = 29,
  kTapBelt = 30,
  kTakeCoin = 31,
  kFruitToBag = 32,
  kTakeBag = 33,
};

}  // namespace hint_lines
