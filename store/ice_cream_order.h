#pragma once
// The ice-cream station's rules as plain state: which of the three boards (cup, flavour,
// sprinkles) stands open and so takes a choice, what is chosen, and what the child does next.
// Boards bounce in and out, so "open" is what the controller reports when a board's unfolding
// ends, never a scale read back from the screen.
#include <array>
#include <cstddef>

class IceCreamOrder {
 public:
  static constexpr int kRows = 3;  // 0 cup, 1 flavour, 2 sprinkles
  enum class Next {
    Wait,             // something moves or pours; nothing to press
    Cup,              // a choice on the cup board
    NextButton,       // a cup is in place: the next button opens the flavours
    Flavour,          // a choice on the flavour board
    Lever,            // pour the flavour
    Sprinkles,        // a choice on the sprinkle board
    SprinkleMachine,  // finish it
    Done,             // the machine runs, the ice cream is packed
  };

  // Row r's board starts to unfold (the number names this unfolding), its unfolding ended,
  // it starts to fold. An unfolding that ends after the board was told to fold again counts
  // for nothing. Out-of-range rows are ignored.
  int boardUnfolding(int row);
  void boardOpen(int row, int unfolding);
  void boardFolding(int row);
  bool takesChoice(int row) const { return get(standing_, row); }

  // A cup (row 0) landed: the next button shows; the next row's board takes it away.
  void cupChosen() {
    chosen_[0] = true;
    nextShown_ = true;
  }
  void nextPressed() { nextShown_ = false; }
  void flavourChosen() { chosen_[1] = true; }
  void leverPulled() { pulled_ = true; }
  void poured() { poured_ = true; }
  void sprinklesChosen() { chosen_[2] = true; }
  void machineStarted() { machine_ = true; }

  Next next() const;

 private:
  std::array<bool, kRows> standing_{}, chosen_{};
  std::array<int, kRows> moves_{};  // each unfolding and folding of a board counts one
  bool nextShown_ = false, pulled_ = false, poured_ = false, machine_ = false;
  static void set(std::array<bool, kRows>& a, int r, bool v) {
    if (r >= 0 && r < kRows) a[static_cast<std::size_t>(r)] = v;
  }
  static bool get(const std::array<bool, kRows>& a, int r) {
    return r >= 0 && r < kRows && a[static_cast<std::size_t>(r)];
  }
};
