// The layout of the real store: every sign and door lies within the view's walking range,
// the street picture reaches past both view limits, and in no section (nor on the street at
// any view position) does one thing that takes a press lie under another.
#include <set>
#include <sstream>

#include "engine/render/sprite_renderer.h"
#include "minigames/candy/random_beverages.h"
#include "press_targets.h"
#include "store_scene.h"

using namespace storetest;

namespace {

std::string Lines(const std::vector<std::string>& v) {
  std::ostringstream out;
  for (const auto& s : v) out << "\n  " << s;
  return out.str();
}

class StoreLayout : public StoreScene {
 protected:
  // The overlaps seen with the view anywhere from `from` to `to` (world x).
  std::vector<std::string> OverlapsAlong(float from, float to) {
    eng::SceneObject* view = Find("Main Camera");
    eng::Vec3 keep = view->transform().position();
    std::vector<std::string> all;
    for (float x = from;; x += 0.25f) {
      view->transform().setPosition({std::min(x, to), keep.y, keep.z});
      for (auto& line : Overlaps(PressTargets(engine))) all.push_back(line);
      if (x >= to) break;
    }
    view->transform().setPosition(keep);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }
};

TEST_F(StoreLayout, SignsAndDoorsLieWithinTheWalkAndTheStreetPictureCoversTheView) {
  SelectionController& c = controller();
  const float halfView = 5.0f * 1280.0f / 720.0f;
  for (const char* group : {"Street/Signs", "Street/Doors"})
    for (auto& item : Find(group)->children()) {
      float x = item->transform().position().x;
      EXPECT_GE(x, c.minPoint - 1e-3f) << item->path();
      EXPECT_LE(x, c.maxPoint + 1e-3f) << item->path();
    }
  eng::Bounds street = Find("Street/Background")->getComponent<eng::SpriteRenderer>()->bounds();
  EXPECT_LE(street.min().x, c.minPoint - halfView + 1e-3f);
  EXPECT_GE(street.max().x, c.maxPoint + halfView - 1e-3f);
}

TEST_F(StoreLayout, NothingThatTakesAPressLiesUnderAnother) {
  SelectionController& c = controller();
  RunUntil(17);  // walk-in over, the grid and the arrows up
  ASSERT_TRUE(c.mainPanelItems.grid->activeSelf());
  // The grid as full as it gets.
  for (auto& slot : c.mainPanelItems.gridIcon) slot->gameObject().setActive(true);
  ASSERT_GE(PressTargets(engine).size(), 10u) << "arrows, home, six icons, signs and doors in view";
  EXPECT_EQ(OverlapsAlong(c.minPoint, c.maxPoint), std::vector<std::string>{})
      << "on the street:" << Lines(OverlapsAlong(c.minPoint, c.maxPoint));

  // The drinks section tosses between its machine and the candy factory as it opens; this
  // looks at the machine whatever the seed's toss.
  if (auto* chooser = Find("Sections")->find("Section 0")->getComponent<RandomlyBevrages>())
    chooser->candyFactoryReady = false;
  for (int s = 0; s <= 6; ++s) {
    SCOPED_TRACE("section " + std::to_string(s));
    c.SwitchScene(s);
    RunUntil(engine.time().time + 0.5);
    SceneData& section = c.gamePlayItem.sceneItems[s];
    for (auto& slot : section.gridItems)
      if (slot) slot->gameObject().setActive(true);  // a list of four
    std::vector<std::string> found =
        s == 1 ? OverlapsAlong(c.minPoint, c.maxPoint) : Overlaps(PressTargets(engine));
    EXPECT_EQ(found, std::vector<std::string>{}) << "in section " << s << ":" << Lines(found);
    c.SwitchScene(7);
    RunUntil(engine.time().time + 0.1);
  }
}

// Every section's sign stands over a shop front of its own, whose window shows that section's
// goods in front of the street picture; each door's button sits high on its leaves, above the
// shopper's head, so the shopper standing at a door never hides it.
TEST_F(StoreLayout, EveryShopHasASignAWindowOfItsGoodsAndDoorButtonsAboveTheShopper) {
  SelectionController& c = controller();
  RunUntil(17);
  auto bounds = [](eng::SceneObject* o) {
    auto* sr = o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
    return sr && sr->sprite ? sr->bounds() : eng::Bounds{};
  };
  for (auto& sign : Find("Street/Signs")->children()) {
    SCOPED_TRACE(sign->path());
    std::string section = sign->find("Icon")->getComponent<eng::SpriteRenderer>()->sprite->name();
    eng::SceneObject* window = Find("Street/Windows/Window " + section);
    ASSERT_NE(window, nullptr) << "a window for the section's shop";
    EXPECT_NEAR(window->transform().position().x, sign->transform().position().x, 0.05f) << "under its sign";
    EXPECT_LT(window->transform().position().y, sign->transform().position().y - 1.2f);
    // The section's own goods: what its shelves or machine hold (the ice-cream parlour has none).
    std::set<std::string> own;
    for (auto& item : c.gamePlayItem.sceneItems[std::stoi(section)].sceneItems)
      if (auto* sr = item ? item->getComponent<eng::SpriteRenderer>() : nullptr; sr && sr->sprite)
        own.insert(sr->sprite->name());
    int goods = 0;
    for (auto& g : window->children()) {
      auto* sr = g->getComponent<eng::SpriteRenderer>();
      ASSERT_TRUE(sr && sr->sprite && g->activeInHierarchy()) << g->path();
      EXPECT_GT(sr->sortingOrder,
                Find("Street/Background")->getComponent<eng::SpriteRenderer>()->sortingOrder);
      EXPECT_GT(sr->bounds().size.y, 0.6f) << g->path() << " is big enough to read";
      if (!own.empty()) {
        EXPECT_TRUE(own.count(sr->sprite->name())) << sr->sprite->name() << " is sold there";
      }
      ++goods;
    }
    EXPECT_GE(goods, 3);
  }

  eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
  float head = -1e9f;
  for (auto* sr : shopper->getComponentsInChildren<eng::SpriteRenderer>())
    if (sr->sprite && sr->gameObject().name() != "Picture") head = std::max(head, sr->bounds().max().y);
  for (auto& door : Find("Street/Doors")->children()) {
    eng::Bounds button = bounds(door->find("Button"));
    EXPECT_GT(button.min().y, head) << door->path() << "'s button is above the shopper's head";
    EXPECT_LT(button.max().y, bounds(door.get()).max().y) << "and on the door";
  }
}

}  // namespace
