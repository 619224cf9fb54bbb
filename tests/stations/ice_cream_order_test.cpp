// The ice-cream station's rules without a scene: which board takes a choice while boards
// fold in and out, and what the child does next at each point of the order.
#include "store/ice_cream_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Next = IceCreamOrder::Next;

TEST(IceCreamOrder, NextStepAlongTheOrder) {
  IceCreamOrder o;
  struct Step {
    const char* what;
    std::function<void(IceCreamOrder&)> act;
    Next next;
  };
  // Each boardUnfolding() returns a number that the matching boardOpen() must hand back. The steps
  // capture these by reference, since one step stores the number and a later one uses it.
  int cup = 0, flavour = 0, sprinkles = 0;
  const std::vector<Step> order = {
      {"before the first board", [](IceCreamOrder&) {}, Next::Wait},
      {"the cup board unfolds", [&](IceCreamOrder& s) { cup = s.boardUnfolding(0); }, Next::Wait},
      {"it stands open", [&](IceCreamOrder& s) { s.boardOpen(0, cup); }, Next::Cup},
      {"a cup lands", [](IceCreamOrder& s) { s.cupChosen(); }, Next::NextButton},
      {"another cup", [](IceCreamOrder& s) { s.cupChosen(); }, Next::NextButton},
      {"next: the cup board folds, the flavours unfold",
       [&](IceCreamOrder& s) {
         // Folding row 0 and unfolding row 1 happen in one step, so no board is open afterwards
         // and the child waits until boardOpen(1, flavour).
         s.nextPressed();
         s.boardFolding(0);
         flavour = s.boardUnfolding(1);
       },
       Next::Wait},
      {"the flavours stand", [&](IceCreamOrder& s) { s.boardOpen(1, flavour); }, Next::Flavour},
      {"a flavour",
       [](IceCreamOrder& s) {
         // The board folds before the choice is recorded; the next step is the lever all the same,
         // so it follows from the choice and not from an open board.
         s.boardFolding(1);
         s.flavourChosen();
       },
       Next::Lever},
      {"the lever pours", [](IceCreamOrder& s) { s.leverPulled(); }, Next::Wait},
      {"poured; the sprinkles unfold",
       [&](IceCreamOrder& s) {
         s.poured();
         sprinkles = s.boardUnfolding(2);
       },
       Next::Wait},
      {"the sprinkles stand", [&](IceCreamOrder& s) { s.boardOpen(2, sprinkles); }, Next::Sprinkles},
      {"sprinkles chosen",
       [](IceCreamOrder& s) {
         s.boardFolding(2);
         s.sprinklesChosen();
       },
       Next::SprinkleMachine},
      {"the machine runs", [](IceCreamOrder& s) { s.machineStarted(); }, Next::Done},
  };
  // All steps act on the same order, so each expectation rests on the steps before it and rows
  // can't be moved or dropped alone.
  for (const Step& st : order) {
    st.act(o);
    EXPECT_EQ(o.next(), st.next) << st.what;
  }
}

// Every case starts from a fresh order and asks about row 0, whichever row its moves touched.
TEST(IceCreamOrder, OnlyABoardThatStandsOpenTakesAChoice) {
  struct Case {
    const char* what;
    std::function<void(IceCreamOrder&)> moves;
    bool takes;
  };
  const std::vector<Case> cases = {
      {"never opened", [](IceCreamOrder&) {}, false},
      {"still unfolding", [](IceCreamOrder& o) { o.boardUnfolding(0); }, false},
      {"unfolded", [](IceCreamOrder& o) { o.boardOpen(0, o.boardUnfolding(0)); }, true},
      {"folding",
       [](IceCreamOrder& o) {
         o.boardOpen(0, o.boardUnfolding(0));
         o.boardFolding(0);
       },
       false},
      {"told to fold before its unfolding ended",
       [](IceCreamOrder& o) {
         // The fold comes between the unfolding and its end, so u is out of date when boardOpen()
         // gets it and the board stays shut. Without that check, a late end of the unfolding would
         // reopen a folding board to choices.
         int u = o.boardUnfolding(0);
         o.boardFolding(0);
         o.boardOpen(0, u);
       },
       false},
      {"unfolded again after a fold",
       [](IceCreamOrder& o) {
         o.boardOpen(0, o.boardUnfolding(0));
         o.boardFolding(0);
         // The second unfolding gives a new number, so the earlier fold does not block this
         // opening.
         o.boardOpen(0, o.boardUnfolding(0));
       },
       true},
      {"another row's board", [](IceCreamOrder& o) { o.boardOpen(1, o.boardUnfolding(1)); }, false},
      {"rows out of range are ignored", [](IceCreamOrder& o) { o.boardOpen(5, o.boardUnfolding(5)); }, false},
  };
  for (const Case& tc : cases) {
    IceCreamOrder o;
    tc.moves(o);
    EXPECT_EQ(o.takesChoice(0), tc.takes) << tc.what;
  }
  // Rows run from 0 to 2, so -1 and 3 are the nearest values outside on either side; both answer
  // false.
  IceCreamOrder o;
  EXPECT_FALSE(o.takesChoice(-1));
  EXPECT_FALSE(o.takesChoice(3));
}

}  // namespace
