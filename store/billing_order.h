#pragma once
// The cash counter's billing as plain state: which items are billed and in what order, where
// the item on the belt is (riding, waiting for the child's tap, being scanned), the running
// total, the arrivals that bring the voice, and the coin. The belt, the scanner, the cart and
// the till only show it. The total and the arrival count stay the controller's scene fields
// (`amount`, `tempSoundCount`: scenes set them and dumps show them).
#include <functional>
#include <vector>

class BillingOrder {
 public:
  struct Line {
    int section = 0;
    int item = 0;  // an index into the section's items, or kNoSection
    bool operator==(const Line&) const = default;
  };
  static constexpr int kNoSection = -1;
  // For each drawn section in the order drawn, each item its list asks for, in list order.
  // `listOf` gives a section's list, or null for a section the store does not have: that
  // section is one line with item kNoSection, so the caller can name it where it stands.
  static std::vector<Line> Of(const std::vector<int>& drawn,
                              const std::function<const std::vector<int>*(int)>& listOf);

  enum class Stage {
    WalkingIn,  // nothing on the belt yet
    Riding,     // an item rides to the end of the belt
    Waiting,    // it has arrived and waits for the child's tap
    Scanning,   // tapped: over the scanner and into the cart
    Coin,       // the belt is empty: the coin waits at the till
    Paid,       // the coin is collected
  };

  // The belt is loaded with this many items (the counter's walk-in is over).
  void load(int items);
  // The next item onto the belt: true, or false when none is left and the coin comes up.
  bool next();
  // The item on the belt has reached the end: counts the arrival; true when the voice is
  // due (each time the count reaches a multiple of 3).
  bool arrived(int& arrivals);
  // The child's tap on the item at the end of the belt: false unless one waits there.
  bool scan();
  // The child's tap on the coin: false unless it waits.
  bool pay();

  Stage stage() const { return stage_; }
  int left() const { return left_; }  // items not yet on the belt

 private:
  Stage stage_ = Stage::WalkingIn;
  int left_ = 0;
};
