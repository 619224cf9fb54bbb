// A press off the shown screen (past its edge, or in the bars beside an odd-shaped window)
// touches nothing, not even a world object that lies there beyond the view.
#include "app_test_support.h"
#include "store/selection_controller.h"

namespace {

class OffscreenPress : public GameRun {};

TEST_F(OffscreenPress, AShopSignBeyondTheScreenEdgeIsNotPressed) {
  Start(3);
  Seconds(17);  // walked in; the street at its left end
  auto* store = Find("Store")->getComponent<SelectionController>();
  auto* locator = engine.service<eng::ScreenLocator>();
  // A sign past the right edge of the view, of a section on this visit's list.
  std::optional<eng::Vec2> beyond;
  for (int s : store->gamePlayItem.remainingScene) {
    auto* sign = store->gamePlayItem.sceneItems[size_t(s)].myBtn.get();
    if (!sign) continue;
    auto p = locator->screenCenter(sign->gameObject());
    if (p && p->x > 1290 && p->y > 0 && p->y < 720) beyond = p;
  }
  ASSERT_TRUE(beyond.has_value()) << "no listed sign beyond the right edge to press";
  for (eng::Vec2 p : {*beyond, eng::Vec2{beyond->x - 1280 * 2, beyond->y}}) {
    Press(p);
    Release(p);
  }
  Seconds(0.5);
  EXPECT_FALSE(Shown("Canvas/Fade")) << "an unseen sign started a section";

  // A sign on the screen still takes its press.
  for (int s : store->gamePlayItem.remainingScene) {
    auto* sign = store->gamePlayItem.sceneItems[size_t(s)].myBtn.get();
    auto p = sign ? locator->screenCenter(sign->gameObject()) : std::nullopt;
    if (!p || p->x < 40 || p->x > 1240) continue;
    Press(*p);
    Release(*p);
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Fade")) << "the sign of section " << s << " on the screen did not start it";
    break;
  }
}

}  // namespace
