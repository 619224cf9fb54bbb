// The drinks section's vending machine on the real store scene: pressed on screen, zoomed,
// typed on its keys, every listed drink dragged into the cart until the section is done and
// the store is back on the street; then the keypad's rules one entry at a time.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "feedback/indication_handler.h"
#include "minigames/candy/random_beverages.h"
#include "store/item_drag.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

const eng::Color kRed{1, 0, 0, 1};
constexpr float kPixelsPerUnit = 72;  // the 720 px reference screen shows 10 units at zoom 1

class BeverageMachine : public StoreScene {
 protected:
  void SetUp() override {
    static const unsigned long long seed = SeedWhere([](const DrawnVisit& v) { return v.has(0); });
    Load(seed);  // a visit that lists the drinks section (0)
    RunUntil(17);
    SelectionController& c = controller();
    ASSERT_NE(std::find(c.gamePlayItem.remainingScene.begin(), c.gamePlayItem.remainingScene.end(), 0),
              c.gamePlayItem.remainingScene.end());
    // The section tosses between this machine and the candy factory as it opens.
    if (auto* chooser = Find("Sections")->find("Section 0")->getComponent<RandomlyBevrages>())
      chooser->candyFactoryReady = false;
    c.ActivateFadder(0);  // as a press on the street's drinks sign does
    RunUntil(engine.time().time + 6.1);
    ASSERT_EQ(c.activeSceneIndex, 0);
  }
  SceneData& Drinks() { return controller().gamePlayItem.sceneItems[0]; }
  BevragesData& Machine() { return controller().bevragesData; }
  eng::SceneObject* MachineRoot() { return Machine().machineBtn->gameObject().parent(); }
  eng::Text& Display() { return *Machine().enterAmountText; }
  bool Hint(int ind) { return IndicationHandler::instance->indications.at(ind)->activeSelf(); }
  void Tap(eng::SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
  }
  void Key(const std::string& name) { Tap(Find("Sections/Section 0/Machine/Keypad/Key " + name)); }
  bool KeysOn() {
    for (auto& key : Machine().inputBtns)
      if (!key->enabled()) return false;
    return true;
  }
  void Zoom() {
    Tap(&Machine().machineBtn->gameObject());
    RunUntil(engine.time().time + 1.8);
  }
  // The first drink (index) that is not on the list any more or never was.
  int NotWanted() {
    auto& r = Drinks().remainingObjs;
    int i = 0;
    while (std::find(r.begin(), r.end(), i) != r.end()) ++i;
    return i;
  }
};

TEST_F(BeverageMachine, EveryListedDrinkThroughTheKeypadIntoTheCartThenBackToTheStreet) {
  SelectionController& c = controller();
  SceneData& s = Drinks();
  std::vector<int> wanted = s.remainingObjs;
  ASSERT_GE(wanted.size(), 2u);
  EXPECT_TRUE(Hint(0)) << "indicator 0 points at the machine on arrival";
  EXPECT_FALSE(KeysOn());
  eng::CameraZoom* zoom = Find("Main Camera")->getComponent<eng::CameraZoom>();

  for (size_t k = 0; k < wanted.size(); ++k) {
    Tap(&Machine().machineBtn->gameObject());
    EXPECT_FALSE(Machine().machineBtn->enabled());
    EXPECT_TRUE(KeysOn());
    EXPECT_FALSE(Hint(0));
    RunUntil(engine.time().time + 0.85);
    EXPECT_NEAR(MachineRoot()->transform().localScale().x, 0.8f, 1e-3);
    EXPECT_TRUE(Machine().indicationText1->activeSelf());
    RunUntil(engine.time().time + 1.0);
    EXPECT_FLOAT_EQ(zoom->zoomFactor, 1.6f);
    EXPECT_NEAR(ViewX(), -0.27f, 1e-3);

    if (k == 0) {
      // A drink that is not on the list: red, the wrong sound's buzz, the keypad stays armed.
      Key(std::to_string(NotWanted() + 1));
      EXPECT_TRUE(Machine().indicationText2->activeSelf());
      EXPECT_FALSE(Machine().indicationText1->activeSelf());
      Key("Enter");
      EXPECT_EQ(log.count("Not Require"), 1);
      EXPECT_TRUE(log.contains("Vibrate"));
      EXPECT_EQ(Display().color, kRed);
      EXPECT_FALSE(Machine().indicationText2->activeSelf());
      EXPECT_TRUE(KeysOn());
      EXPECT_EQ(s.remainingObjs, wanted);
    }

    int drink = wanted[k];
    eng::SceneObject* obj = s.sceneItems[drink].get();
    Key(std::to_string(drink + 1));
    EXPECT_EQ(Display().text, std::to_string(drink + 1)) << "the key wiped the red number first";
    EXPECT_EQ(Display().color, eng::Color::white());
    Key("Enter");
    EXPECT_EQ(Display().text, "");
    EXPECT_FALSE(KeysOn()) << "no second drink until this one is in the cart";
    EXPECT_EQ(std::find(s.remainingObjs.begin(), s.remainingObjs.end(), drink), s.remainingObjs.end());
    EXPECT_TRUE(s.gridItems[k]->gameObject().child(0)->activeSelf()) << "its picture is ticked at once";
    EXPECT_EQ(obj->getComponent<eng::SpriteRenderer>()->maskInteraction,
              eng::SpriteMaskInteraction::VisibleOutsideMask);

    // The drink travels to the exit at 3 units per second while the view zooms back out.
    while (!log.contains("Item Out :" + obj->name())) {
      ASSERT_LT(engine.time().time, 200) << "the drink never reached the exit";
      engine.step(kFrame);
    }
    eng::Vec3 exit = Machine().machineExitPoint->transform().position();
    EXPECT_NEAR(obj->transform().position().x, exit.x, 0.1);
    EXPECT_NEAR(obj->transform().position().y, exit.y, 0.1);
    EXPECT_EQ(obj->getComponent<eng::SpriteRenderer>()->maskInteraction, eng::SpriteMaskInteraction::None);
    ASSERT_NE(obj->getComponent<ItemDrag>(), nullptr);
    EXPECT_EQ(obj->getComponent<ItemDrag>()->methodAfterCollision, "CheckCollectItemStatus");
    EXPECT_TRUE(Hint(1));
    RunUntil(engine.time().time + 1.0);
    EXPECT_FLOAT_EQ(zoom->zoomFactor, 1);
    EXPECT_NEAR(ViewX(), 0, 1e-3);
    EXPECT_NEAR(MachineRoot()->transform().position().x, 1.99f, 1e-3);
    EXPECT_NEAR(MachineRoot()->transform().localScale().x, 0.3f, 1e-3);
    // Out of the small resting machine the drink is big enough to grab and to see.
    auto* drawn = obj->getComponent<eng::SpriteRenderer>();
    const eng::Vec3 outSize = drawn->bounds().size * kPixelsPerUnit;
    EXPECT_GE(std::max(outSize.x, outSize.y), 90)
        << "the drink at the exit is " << outSize.x << " x " << outSize.y << " px";

    // Dropped beside the cart it glides back; dragged onto the cart it hops in.
    eng::Vec2 from = ScreenPoint(engine, obj);
    eng::Vec3 home = obj->transform().position();
    Pointer(eng::PointerPhase::Down, from);
    Pointer(eng::PointerPhase::Move, from + eng::Vec2{-200, 0});
    Pointer(eng::PointerPhase::Up, from + eng::Vec2{-200, 0});
    RunUntil(engine.time().time + 0.6);
    EXPECT_NEAR(obj->transform().position().x, home.x, 1e-3);
    EXPECT_NEAR(obj->transform().position().y, home.y, 1e-3);
    Pointer(eng::PointerPhase::Down, from);
    Pointer(eng::PointerPhase::Move, ScreenPoint(engine, s.cartObj.get()));
    RunUntil(engine.time().time + 0.1);
    Pointer(eng::PointerPhase::Up, ScreenPoint(engine, s.cartObj.get()));
    EXPECT_EQ(obj->parent(), Machine().cartPoint.get());
    RunUntil(engine.time().time + 1.05);
    // In the cart it keeps its size and stands up out of the basket, not hidden behind its bars.
    const eng::Bounds inCart = drawn->bounds();
    EXPECT_GE(std::max(inCart.size.x, inCart.size.y) * kPixelsPerUnit, 90);
    EXPECT_GT(inCart.max().y, s.cartObj->getComponent<eng::SpriteRenderer>()->bounds().max().y - 0.1f)
        << "the drink's top is below the cart's rim";
    if (k + 1 < wanted.size()) {
      EXPECT_TRUE(Machine().machineBtn->enabled()) << "press the machine for the next drink";
      EXPECT_TRUE(Hint(0));
    }
  }

  // The last drink in the cart: the list closes, 1 s later the fade back to the street.
  EXPECT_TRUE(s.isCompleted);
  std::cout << "[ drinks machine ] seed 4: finished " << engine.time().time - 17
            << " s after the sign's press" << std::endl;
  EXPECT_FALSE(s.gridObj->activeSelf());
  EXPECT_FALSE(s.gridObj->parent()->activeSelf());
  EXPECT_FALSE(Hint(0));
  EXPECT_FALSE(c.fadderImage->gameObject().activeSelf());
  RunUntil(engine.time().time + 1.0);
  EXPECT_TRUE(c.fadderImage->gameObject().activeSelf());
  RunUntil(engine.time().time + 6.2);
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_FALSE(s.myPanels->activeSelf());
}

// Every drink comes to rest on the exit, where the hand points, whatever the machine's own
// shrink does meanwhile; the short way of drink 6 (Tropical Drink, on this seed's list) ends
// before the machine stops. From the hand's spot each drink is dragged into the cart.
TEST_F(BeverageMachine, EveryDrinkRestsWhereTheHandPointsAndIsDraggedFromThere) {
  SceneData& s = Drinks();
  std::vector<int> wanted = s.remainingObjs;
  ASSERT_NE(std::find(wanted.begin(), wanted.end(), 5), wanted.end()) << "the list has drink 6";
  eng::Vec3 exit = Machine().machineExitPoint->transform().position();
  eng::SceneObject* hand = IndicationHandler::instance->indications.at(1).get();
  for (int drink : wanted) {
    eng::SceneObject* obj = s.sceneItems[drink].get();
    Zoom();
    Key(std::to_string(drink + 1));
    Key("Enter");
    RunUntil(engine.time().time + 4);  // the way out, the machine back at rest
    ASSERT_NEAR(MachineRoot()->transform().localScale().x, 0.3f, 1e-4);
    EXPECT_NEAR(obj->transform().position().x, exit.x, 0.02) << obj->name();
    EXPECT_NEAR(obj->transform().position().y, exit.y, 0.02) << obj->name();
    ASSERT_TRUE(Hint(1));
    EXPECT_NEAR(hand->transform().position().x, exit.x, 0.05) << "the hand points up at the exit";
    // A drag from the exit, where the hand points, lands in the cart.
    Pointer(eng::PointerPhase::Down, eng::Camera::main()->worldToScreenPoint(exit));
    Pointer(eng::PointerPhase::Move, ScreenPoint(engine, s.cartObj.get()));
    RunUntil(engine.time().time + 0.1);
    Pointer(eng::PointerPhase::Up, ScreenPoint(engine, s.cartObj.get()));
    EXPECT_EQ(obj->parent(), Machine().cartPoint.get()) << obj->name();
    RunUntil(engine.time().time + 1.05);
  }
  EXPECT_TRUE(s.isCompleted);
}

TEST_F(BeverageMachine, KeypadEntries) {
  SelectionController& c = controller();
  SceneData& s = Drinks();
  Zoom();
  ASSERT_TRUE(KeysOn());
  const int want = s.remainingObjs.front() + 1;
  const std::string wantText = std::to_string(want);
  struct Case {
    const char* what;
    std::vector<int> keys;  // digits, 101 erase, 102 enter
    std::string text;       // the display afterwards
    bool red;
    int wrongs;  // "Not Require" lines it adds
  };
  const std::vector<Case> cases = {
      {"enter on an empty display is wrong", {102}, "", true, 1},
      {"enter again right after a wrong entry reads an empty display", {102, 102}, "", true, 2},
      {"a digit after a wrong entry starts a fresh number", {9, 102, 4}, "4", false, 1},
      {"erase after a wrong entry just clears the red number", {9, 102, 101}, "", false, 1},
      {"erase drops the last digit", {1, 2, 101}, "1", false, 0},
      {"erase on an empty display does nothing more", {101, 101}, "", false, 0},
      {"0 is no drink", {0, 102}, "0", true, 1},
      {"a long entry stops at six digits", {1, 2, 3, 4, 5, 6, 7, 8}, "123456", false, 0},
      {"six digits are no drink either", {9, 9, 9, 9, 9, 9, 102}, "999999", true, 1},
  };
  for (const Case& tc : cases) {
    c.drinksKeypad.clear();  // the display only shows the keypad's entry
    Display().text.clear();
    Display().color = eng::Color::white();
    int before = log.count("Not Require");
    for (int k : tc.keys) c.AmountEnter(k);
    EXPECT_EQ(Display().text, tc.text) << tc.what;
    EXPECT_EQ(Display().color == kRed, tc.red) << tc.what;
    EXPECT_EQ(log.count("Not Require") - before, tc.wrongs) << tc.what;
    EXPECT_TRUE(KeysOn()) << tc.what;
    EXPECT_EQ(s.remainingObjs.front() + 1, want) << tc.what;
  }

  // Erase never touches the enter hint; any key hides the keypad hint.
  c.drinksKeypad.clear();
  Display().text.clear();
  Display().color = eng::Color::white();
  c.AmountEnter(3);
  ASSERT_TRUE(Machine().indicationText2->activeSelf());
  Machine().indicationText1->setActive(true);
  c.AmountEnter(101);
  c.AmountEnter(101);
  EXPECT_TRUE(Machine().indicationText2->activeSelf());
  EXPECT_FALSE(Machine().indicationText1->activeSelf());

  // Leading zeros are read away: 0, 0, n, enter takes drink n.
  size_t left = s.remainingObjs.size();
  c.AmountEnter(0);
  c.AmountEnter(0);
  c.AmountEnter(want);
  c.AmountEnter(102);
  EXPECT_EQ(s.remainingObjs.size(), left - 1);
  EXPECT_FALSE(KeysOn());
  EXPECT_TRUE(c.zoomOut);

  // The same number again, once the keypad is armed for the next drink, is a drink already taken.
  RunUntil(engine.time().time + 3);
  c.MachineBtnClicked();  // the machine's own press waits for the drink to reach the cart
  RunUntil(engine.time().time + 1.8);
  int before = log.count("Not Require");
  for (char d : wantText) c.AmountEnter(d - '0');
  c.AmountEnter(102);
  EXPECT_EQ(log.count("Not Require"), before + 1);
  EXPECT_EQ(s.remainingObjs.size(), left - 1);

  // A key that the keypad does not have is refused with a log line.
  c.AmountEnter(55);
  EXPECT_TRUE(log.contains("AmountEnter: no key 55"));
}

TEST_F(BeverageMachine, ARightNumberTypedBeforeTheZoomHasEndedStillZoomsOut) {
  SelectionController& c = controller();
  Tap(&Machine().machineBtn->gameObject());
  RunUntil(engine.time().time + 0.2);
  int want = Drinks().remainingObjs.front() + 1;
  c.AmountEnter(want);
  c.AmountEnter(102);
  RunUntil(engine.time().time + 2.5);
  EXPECT_FALSE(c.moveCamera);
  EXPECT_FLOAT_EQ(Find("Main Camera")->getComponent<eng::CameraZoom>()->zoomFactor, 1);
  EXPECT_NEAR(ViewX(), 0, 1e-3);
  EXPECT_NEAR(MachineRoot()->transform().localScale().x, 0.3f, 1e-3);
}

// While the view zooms in and once it has, the typed number stands whole on the machine's dark
// display (not half below it on the cream panel), and the picture list keeps clear of the
// keys: a child types as soon as the keys come on.
TEST_F(BeverageMachine, TheZoomingKeypadShowsTheNumberOnTheDisplayAndTheListClearOfTheKeys) {
  Tap(&Machine().machineBtn->gameObject());
  RunUntil(engine.time().time + 0.3);
  Key("1");
  ASSERT_EQ(Display().text, "1");
  // The display in the machine's picture (1350 x 1400 px, 100 a unit, drawn by "Body"): its
  // dark glass spans 720..1100 x 310..470 px.
  eng::SceneObject* body = Find("Sections/Section 0/Machine/Body");
  eng::Camera* cam = eng::Camera::main();
  auto onScreen = [&](float px, float py) {
    eng::Vec2 w = body->transform().worldMatrix().apply({(px - 675) / 100, (700 - py) / 100});
    return cam->worldToScreenPoint({w.x, w.y, 0});
  };
  auto* text = Display().gameObject().getComponent<eng::RectTransform>();
  auto* board = Find("Sections/Section 0/Section Canvas/List Board")->getComponent<eng::RectTransform>();
  int offGlass = 0, covered = 0;
  for (double end = engine.time().time + 2; engine.time().time < end;) {
    engine.step(kFrame);
    eng::Vec2 g0 = onScreen(720, 310), g1 = onScreen(1100, 470);
    auto q = text->screenCorners();
    eng::Vec2 mid = (q[0] + q[2]) * 0.5f;
    offGlass += !(mid.x > g0.x && mid.x < g1.x && mid.y > g0.y && mid.y < g1.y &&
                  q[2].y - q[0].y <= (g1.y - g0.y) * 1.05f);
    auto b = board->screenCorners();
    for (auto& key : Machine().inputBtns) {
      eng::Bounds kb = key->gameObject().getComponent<eng::SpriteRenderer>()->bounds();
      eng::Vec2 k0 = cam->worldToScreenPoint({kb.min().x, kb.max().y, 0});
      eng::Vec2 k1 = cam->worldToScreenPoint({kb.max().x, kb.min().y, 0});
      covered += !(k1.x <= b[0].x || k0.x >= b[2].x || k1.y <= b[0].y || k0.y >= b[2].y);
    }
  }
  EXPECT_EQ(offGlass, 0) << "frames with the number off the display";
  EXPECT_EQ(covered, 0) << "keys under the list, frame by frame";
}
}  // namespace
