// The cash counter on the real store scene: the street's walk-in is played, then every drawn
// section is marked complete with a chosen list and the street switch starts the counter.
// Items are tapped and the coin is collected with presses on screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/load_scene.h"
#include "app/loading_screen.h"
#include "engine/animation/animation_player.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "feedback/audio_manager.h"
#include "feedback/celebration.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

// What the shopper is to buy in one section: `items` are indices into that section's `sceneItems`,
// in the order they are billed.
struct Listed {
  int section;
  std::vector<int> items;
};

class Counter : public StoreScene {
 protected:
  void SetUp() override {
    Load(1);
    RunUntil(17);  // the walk-in, the panel and the grid are over
  }

  // Every drawn section complete with these lists, then the return to the street.
  void StartCounter(const std::vector<int>& drawn, const std::vector<Listed>& lists) {
    SelectionController& c = controller();
    c.gamePlayItem.remainingScene = drawn;
    // Marks the sections as done without playing them.
    for (int s : drawn) c.gamePlayItem.sceneItems[s].isCompleted = true;
    for (const Listed& l : lists) c.gamePlayItem.sceneItems[l.section].requireObj = l.items;
    c.SwitchScene(7);
    // The moments in the tests are measured from this switch.
    start = engine.time().time;
  }

  // Presses and releases at the point where the object is on screen now, so a moving object has to
  // be at rest first.
  void Tap(eng::SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
  }
  // Steps until the test holds, at most `seconds`; true when it held.
  template <class F>
  bool StepUntil(F test, double seconds) {
    // Simulated time, not real time; the limit keeps a condition that never holds from hanging the
    // test.
    double end = engine.time().time + seconds;
    while (!test() && engine.time().time < end) engine.step(kFrame);
    // Tested once more, as the last step may have fulfilled it just when time ran out.
    return test();
  }

  CounterSceneData& data() { return controller().counterSceneData; }
  // Gives null for a missing item or one without a renderer, so a comparison fails instead of
  // crashing. It must also work for items that are still hidden.
  static const eng::Sprite* PictureOf(eng::SceneObject* item) {
    auto* r = item ? item->getComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
    return r ? r->sprite : nullptr;
  }
  // The picture as it hangs in the section, to compare with what the counter bills.
  const eng::Sprite* ShelfPicture(int section, int k) {
    return controller()
        .gamePlayItem.sceneItems[section]
        .sceneItems[k]
        ->getComponent<eng::SpriteRenderer>()
        ->sprite;
  }
  eng::AudioSource* VoiceSource() { return AudioManager::instance->childVoiceSource.get(); }
  // `at` throws on an index outside the list.
  eng::AudioClipRef VoiceClip(int i) { return AudioManager::instance->childVoiceClip.at(i); }
  eng::SceneObject* ActiveCart() {
    // The shopper is picked at random among the characters, so it is looked up by the controller's
    // choice.
    eng::SceneObject* shopper = controller()._character.at(controller().randomChar).mainObj.get();
    return shopper->find("Cart");
  }

  double start = 0;
};

TEST_F(Counter, BillsEveryListedItemInOrderWithPricesTotalAndVoices) {
  SelectionController& c = controller();
  // 2 + 4 + 3 items; the ice-cream station (4) has no list; the fruit section bills bags.
  StartCounter({2, 4, 6, 3}, {{2, {3, 0}}, {6, {1, 4, 2, 0}}, {3, {5, 1, 7}}});
  const std::vector<const eng::Sprite*> packed = c.gamePlayItem.sceneItems[6].packingSprites;
  // The expected list below indexes into these sprites.
  ASSERT_FALSE(packed.empty());
  // Sections follow the order in which they were drawn, 2, 4, 6, 3, and items follow their lists.
  // Section 4 adds nothing, and section 6 shows its packed sprites in place of the shelf pictures.
  std::vector<const eng::Sprite*> expected = {ShelfPicture(2, 3), ShelfPicture(2, 0), packed[1],
                                              packed[4],          packed[2],          packed[0],
                                              ShelfPicture(3, 5), ShelfPicture(3, 1), ShelfPicture(3, 7)};

  EXPECT_TRUE(data().counterPanel->activeSelf());
  eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
  EXPECT_EQ(shopper->parent(), data().counterPanel.get());
  EXPECT_FLOAT_EQ(shopper->transform().position().x, -12);
  EXPECT_FLOAT_EQ(shopper->transform().localScale().x, 1.5f);
  // 3.45 and 3.55 enclose the arrival at 3.5 s: nothing may be there before it, everything after.
  RunUntil(start + 3.45);
  EXPECT_EQ(data().itemGeneratePoint->childCount(), 0)
      << "nothing is billed before the shopper stands at the till";
  RunUntil(start + 3.55);
  EXPECT_FLOAT_EQ(shopper->transform().position().x, -5.5f);

  // All nine spawned: one rides, eight wait hidden in billing order.
  ASSERT_TRUE(c.tempObj);
  // The riding item has left the generating point, so eight of the nine remain.
  ASSERT_EQ(data().itemGeneratePoint->childCount(), 8);
  std::vector<const eng::Sprite*> billed = {PictureOf(c.tempObj.get())};
  for (int i = 0; i < 8; ++i) {
    eng::SceneObject* waiting = data().itemGeneratePoint->child(i);
    EXPECT_FALSE(waiting->activeSelf());
    billed.push_back(PictureOf(waiting));
  }
  EXPECT_EQ(billed, expected);

  eng::SceneObject* cart = ActiveCart();
  ASSERT_NE(cart, nullptr);
  // The cart may have children of its own, so the end is checked as a difference.
  int cartBefore = cart->childCount();
  int sum = 0;
  eng::SceneObject* hand = data().counterPanel->find("Counter Hand");  // hidden: not found from the scene
  ASSERT_NE(hand, nullptr);
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE("item " + std::to_string(n + 1));
    ASSERT_TRUE(c.tempObj);
    // Kept in a local, because `c.tempObj` moves on to the next item while this one is still
    // followed.
    eng::SceneObject* item = c.tempObj.get();
    auto* tap = item->getComponent<eng::Collider2D>();
    EXPECT_TRUE(data().beltAnim->enabled());
    EXPECT_FALSE(tap->enabled()) << "a riding item does not answer a tap";
    // Cleared so that a clip seen on arrival was set by this arrival and is not left from an
    // earlier one.
    VoiceSource()->clip = nullptr;
    // The collider is switched on when the item stops, which makes it the sign of arrival.
    ASSERT_TRUE(StepUntil([&] { return tap->enabled(); }, 1.1));
    EXPECT_FLOAT_EQ(item->transform().position().x, -3.5f);
    EXPECT_FALSE(data().beltAnim->enabled());
    EXPECT_TRUE(hand->activeSelf());
    // With n from 0 to 8, the remainder is 0 for 0, 3 and 6.
    EXPECT_EQ(VoiceSource()->clip == VoiceClip(18), n % 3 == 0) << "voice 18 on the 1st, 4th, 7th arrival";

    double tapped = engine.time().time;
    Tap(item->child(0));
    // Comes while the first tap is being handled; the running sum and the cart count would show an
    // item billed twice.
    Tap(item->child(0));  // the second tap is not an item of its own
    EXPECT_FALSE(tap->enabled());
    EXPECT_FALSE(hand->activeSelf());
    // Just past the half second that the move to the scanner takes.
    RunUntil(tapped + 0.52);
    eng::Vec3 at = item->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, -2.19, 1e-3);
    EXPECT_TRUE(data().scanRay->gameObject().getComponent<eng::AnimationPlayer>()->isPlaying());
    // The ray is already running, but the price is not shown yet.
    EXPECT_EQ(data().amountText->text, "");
    RunUntil(tapped + 1.55);
    // Random from 5 to 9, both included, so the total is summed along the way rather than written
    // down.
    int price = c.randomPrice;
    EXPECT_GE(price, 5);
    EXPECT_LE(price, 9);
    sum += price;
    EXPECT_EQ(data().amountText->text, std::to_string(price) + "$");
    EXPECT_EQ(data().totalText->text, std::to_string(sum) + "$");
    // The item belongs to the cart from here on, which is why its landing place below is a local
    // position.
    EXPECT_EQ(item->parent(), cart);
    // One second later it has landed in the cart at full size.
    RunUntil(tapped + 2.55);
    EXPECT_NEAR(item->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(item->transform().localPosition().y, 0.25, 1e-4);
    EXPECT_EQ(item->getComponentInChildren<eng::SpriteRenderer>()->sortingOrder, 8);
    EXPECT_EQ(data().amountText->text, "") << "the price goes when the item lands";
  }
  // The controller's own total has to agree with the sum of the prices shown.
  EXPECT_EQ(c.amount, sum);
  EXPECT_EQ(cart->childCount(), cartBefore + 9);
  EXPECT_EQ(data().itemGeneratePoint->childCount(), 0);
  // The coin and the gate appear only after the last item.
  EXPECT_TRUE(data().coinPrefab->activeSelf());
  EXPECT_TRUE(data().machineGate->activeSelf());
}

TEST_F(Counter, NothingToBillShowsTheCoinThenTheVisitRestartsThroughTheLoadingScreen) {
  SelectionController& c = controller();
  // Two sections were drawn but neither gets a list, so the bill is empty.
  StartCounter({4, 0}, {});
  eng::SceneObject* coin = data().coinPrefab.get();
  // The same arrival at 3.5 s as with a full bill, but here it leads straight to the coin.
  RunUntil(start + 3.45);
  EXPECT_FALSE(coin->activeSelf());
  RunUntil(start + 3.55);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_TRUE(data().machineGate->activeSelf());
  EXPECT_FALSE(c.tempObj);
  EXPECT_FALSE(data().beltAnim->enabled());
  // By now the coin has grown to full size and can be tapped.
  RunUntil(start + 4.1);
  EXPECT_NEAR(coin->transform().localScale().x, 1, 1e-4);

  double tapped = engine.time().time;
  Tap(coin->child(0));
  EXPECT_FALSE(coin->getComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(VoiceSource()->clip, VoiceClip(19));
  EXPECT_TRUE(coin->getComponent<eng::AnimationPlayer>()->isPlaying());
  // Neither a second press nor a second call starts a second ending.
  VoiceSource()->clip = nullptr;
  Tap(coin->child(0));
  // Calls the ending directly, past the collider that is now off, so the controller itself has to
  // refuse it.
  c.CoinCollected();
  // A second ending would have set the voice clip again.
  EXPECT_EQ(VoiceSource()->clip, nullptr);

  eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
  // 1.45 and 1.55 enclose the moment, 1.5 s after the tap, when the coin and the gate go.
  RunUntil(tapped + 1.45);
  EXPECT_TRUE(coin->activeSelf());
  RunUntil(tapped + 1.55);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_FALSE(data().machineGate->activeSelf());
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 3);
  // The shopper is still on the way out. The pointer is usable only here, before the scene is
  // replaced.
  EXPECT_LT(shopper->transform().position().x, 10);
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeName() == LoadScene::kLoadingSceneName; }, 1.1));
  double loading = engine.time().time;
  // 1.5 s of waiting and 1 s of walking out.
  EXPECT_NEAR(loading - tapped, 2.5, 0.05);
  // The same scene is both the one left and the one to load, so the visit starts over.
  EXPECT_EQ(LoadingScreen::perviousIndex, 3);
  EXPECT_EQ(LoadingScreen::_sceneIndex, 3);

  // The loading screen asks for an interstitial at its half (no facade in this run: skipped).
  const std::string request = "No AdsManager in this scene, Interstitial skipped";
  // 1.9 and 2.1 enclose the half of the 4 s the loading screen stays.
  RunUntil(loading + 1.9);
  EXPECT_FALSE(log.contains(request));
  RunUntil(loading + 2.1);
  EXPECT_TRUE(log.contains(request));
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeBuildIndex() == 3; }, 2.2));
  EXPECT_NEAR(engine.time().time - loading, 4, 0.1);
  EXPECT_EQ(controller().amount, 0) << "a fresh visit";
}

// The coin ends the visit with a party before the loading screen: balloons float up, confetti
// bursts, a cheer plays and the shopper hops on the spot; the walk-out and the reload keep
// their times.
TEST_F(Counter, TheCoinThrowsAPartyThenTheNextVisitStarts) {
  // An empty bill is the shortest way to the coin.
  SelectionController& c = controller();
  StartCounter({4, 0}, {});
  RunUntil(start + 4.1);
  eng::SceneObject* coin = data().coinPrefab.get();
  ASSERT_TRUE(coin->activeSelf());
  auto* party = Find("Counter/Party")->getComponent<Celebration>();
  ASSERT_NE(party, nullptr);
  ASSERT_GE(party->balloons.size(), 4u);
  ASSERT_FALSE(party->effects.empty());
  for (auto& b : party->balloons) EXPECT_FALSE(b->activeSelf()) << "no balloon before the coin";
  std::vector<float> restY;
  // Resting heights, taken before the tap, in the order of the balloons.
  for (auto& b : party->balloons) restY.push_back(b->transform().position().y);
  // The party knows its cheer only by name, so the source is looked up in the sound registry.
  eng::AudioSource* cheer = nullptr;
  for (Sound& s : AudioManager::instance->sounds)
    if (s.name == party->cheer) cheer = s.source.get();
  ASSERT_NE(cheer, nullptr) << "the cheer \"" << party->cheer << "\" is a sound of the registry";

  eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
  // Copied by value before the tap: the hop changes the transform, and it must come back to
  // exactly this.
  const eng::Vec3 shopperRest = shopper->transform().localPosition();
  const eng::Vec3 shopperScale = shopper->transform().localScale();
  double tapped = engine.time().time;
  Tap(coin->child(0));
  EXPECT_TRUE(party->playing());
  EXPECT_TRUE(cheer->isPlaying());
  for (auto& e : party->effects) EXPECT_TRUE(e->isPlaying()) << e->gameObject().path();

  float highest = shopperRest.y;
  bool squashed = false;
  // Looks at every frame up to the end of the wait, since a hop or a squash seen at one chosen
  // moment could be missed.
  while (engine.time().time < tapped + 1.5) {
    engine.step(kFrame);
    highest = std::max(highest, shopper->transform().localPosition().y);
    // Once set it stays set; 0.02 is the smallest change of scale that counts as a squash.
    squashed |= std::abs(shopper->transform().localScale().y - shopperScale.y) > 0.02f;
  }
  EXPECT_GT(highest, shopperRest.y + 0.3f) << "the shopper hops";
  EXPECT_TRUE(squashed) << "and squashes";
  // Back at rest when the walk-out starts: feet on the floor, the counter's scale.
  EXPECT_NEAR(shopper->transform().localPosition().y, shopperRest.y, 1e-3);
  EXPECT_NEAR(shopper->transform().localScale().x, shopperScale.x, 1e-3);
  EXPECT_NEAR(shopper->transform().localScale().y, shopperScale.y, 1e-3);
  for (size_t k = 0; k < party->balloons.size(); ++k) {
    eng::SceneObject* b = party->balloons[k].get();
    EXPECT_TRUE(b->activeSelf());
    // Measured against each balloon's own start, as they need not begin at one height.
    EXPECT_GT(b->transform().position().y, restY[k] + 2) << "balloon " << k << " floats up";
  }

  // From here on the old scene is gone, and `party`, `shopper` and `coin` must not be used.
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeName() == LoadScene::kLoadingSceneName; }, 1.2));
  EXPECT_NEAR(engine.time().time - tapped, 2.5, 0.05) << "the party fits the wait and the walk-out";
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeBuildIndex() == 3; }, 4.2));
  eng::SceneObject* nextParty = engine.scenes().active()->findPath("Counter/Party");  // the counter is hidden
  ASSERT_NE(nextParty, nullptr);
  auto* next = nextParty->getComponent<Celebration>();
  ASSERT_NE(next, nullptr);
  // The reloaded scene has a Celebration of its own, which must not carry over that it was
  // playing.
  EXPECT_FALSE(next->playing());
  for (auto& b : next->balloons) EXPECT_FALSE(b->activeSelf()) << "a fresh visit starts without the party";
}

}  // namespace
