// How the store's screens look, read from real rendered frames of the store scene: the wall
// around the home button is plain wall in every station, the fade never leaves a thin sliver
// across the screen, and the shelves show big items on every row.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "feedback/idle_hints.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

using Rgb = std::array<int, 3>;

class ScreenLook : public StoreScene {
 protected:
  void SetUp() override {
    Load(3);
    RunUntil(17);
    // Every section listed, so each can be switched to straight away.
    controller().gamePlayItem.remainingScene = {0, 1, 2, 3, 4, 5, 6};
    for (int s = 0; s < 7; ++s)
      if (eng::SceneObject* panel = controller().gamePlayItem.sceneItems[s].myPanels.get())
        for (auto& ch : panel->children()) asLoaded.push_back({ch.get(), ch->activeSelf()});
  }
  // The sections' parts as the scene has them: a visit opens each panel once, from this state.
  std::vector<std::pair<eng::SceneObject*, bool>> asLoaded;

  void Draw() { eng::GetRenderSystem(engine)->renderFrame(); }
  Rgb Pixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    EXPECT_TRUE(eng::GetRenderDevice(engine)->readPixel(x, y, p));
    return {p[0], p[1], p[2]};
  }
  static bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
  }
  bool Shown(const std::string& path) {
    eng::SceneObject* o = engine.scenes().find(path);
    return o && o->activeInHierarchy();
  }

  // Opens the section (again and again, for the stations that draw their game on opening)
  // until `game` shows; an empty `game` takes the first opening. Each opening starts from the
  // panel's parts as the scene has them, as on a visit's one opening.
  bool Open(int section, const std::string& game) {
    SelectionController& c = controller();
    for (int tries = 0; tries < 12; ++tries) {
      for (auto& [part, on] : asLoaded) part->setActive(on);
      c.SwitchScene(section);
      RunUntil(engine.time().time + 1.5);
      if (game.empty() || Shown(game)) return true;
      c.SwitchScene(7);
      RunUntil(engine.time().time + 0.5);
    }
    return false;
  }
};

// The room's own pictures must keep clear of the home button: a shape drawn just around it
// reads as a second button, or as the button's shadow. Every colour in a ring round the
// button must also be found on the same rows of wall further along.
TEST_F(ScreenLook, TheHomeButtonStandsOnPlainWallInEveryStation) {
  const std::vector<std::pair<int, std::string>> stations = {
      {0, "Sections/Section 0/Machine"},
      {0, "Sections/Section 0/Candy Factory"},
      {1, ""},
      {2, ""},
      {3, ""},
      {4, ""},
      {5, ""},
      {6, "Sections/Section 6/Shelf"},
      {6, "Sections/Section 6/Conveyor"},
      {6, "Sections/Section 6/Packing Station"},
  };
  for (const auto& [section, game] : stations) {
    SCOPED_TRACE("section " + std::to_string(section) + " " + game);
    ASSERT_TRUE(Open(section, game)) << "the station never showed";
    ASSERT_TRUE(Shown("Canvas/Home Button"));
    Draw();
    const eng::Vec2 c = ScreenPoint(engine, Find("Canvas/Home Button"));
    const int top = std::max(0, int(c.y) - 80), bottom = int(c.y) + 80;
    // The wall's colours, in steps of 8 per channel; a ring pixel matches a neighbouring step.
    auto key = [](int r, int g, int b) { return (r << 16) | (g << 8) | b; };
    std::set<int> wall;
    for (int y = top; y <= bottom; ++y)
      for (int x = 240; x <= 400; ++x) {
        Rgb p = Pixel(x, y);
        wall.insert(key(p[0] / 8, p[1] / 8, p[2] / 8));
      }
    auto onWall = [&](const Rgb& p) {
      for (int dr = -1; dr <= 1; ++dr)
        for (int dg = -1; dg <= 1; ++dg)
          for (int db = -1; db <= 1; ++db)
            if (wall.count(key(p[0] / 8 + dr, p[1] / 8 + dg, p[2] / 8 + db))) return true;
      return false;
    };
    int odd = 0, ring = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = std::max(0, int(c.x) - 80); x <= int(c.x) + 80; ++x) {
        float d = std::hypot(x - c.x, y - c.y);
        if (d < 54 || d > 80) continue;
        ++ring;
        if (!onWall(Pixel(x, y))) ++odd;
      }
    // A few edge pixels may blend differently; a stray shape brings hundreds.
    EXPECT_LT(odd, ring / 100) << odd << " of " << ring << " pixels round the home button are not wall";
  }
}

// The fade, frame by frame after a real tap on the grid: below its icon no row may show a
// thin run of the fade's colour with the scene on both sides (a sliver that reads as a line).
TEST_F(ScreenLook, TheFadeLeavesNoLineBelowItsIcon) {
  const Rgb fade{0x97, 0x75, 0xfa};
  eng::SceneObject* slot = Find("Canvas/Section Grid/Slot 0");
  eng::Vec2 p = ScreenPoint(engine, slot);
  Pointer(eng::PointerPhase::Down, p);
  Pointer(eng::PointerPhase::Up, p);
  eng::SceneObject* shade = &controller().fadderImage->gameObject();
  for (int i = 0; i < 60 * 10 && !shade->activeSelf(); ++i) engine.step(kFrame);
  ASSERT_TRUE(shade->activeSelf()) << "the fade never started";
  eng::Image* image = controller().fadderImage.get();
  int frames = 0;
  for (; shade->activeSelf(); engine.step(kFrame)) {
    // A wipe leaves its slivers when nearly open; the rest of the way is looked at now and then.
    if (++frames % 6 != 0 && image->fillAmount > 0.25f) continue;
    Draw();
    for (int y = 500; y < 720; y += 6) {
      int run = 0;
      bool fromEdge = true;
      for (int x = 440; x < 840; ++x) {
        if (Near(Pixel(x, y), fade, 12)) {
          ++run;
          continue;
        }
        EXPECT_FALSE(run > 0 && run < 40 && !fromEdge)
            << "a " << run << " px sliver of the fade at row " << y << " after " << frames << " frames";
        if (run > 0 && run < 40 && !fromEdge) return;
        run = 0;
        fromEdge = false;
      }
    }
  }
  EXPECT_GT(frames, 300) << "the fade was not shown for its 6 s";
}

// Every shelf row holds items, and every item shows at a size a small child can see and hit:
// its drawn pixels (the frame with it less the frame without it) span about 110 px.
TEST_F(ScreenLook, ShelfItemsAreBigAndEveryRowIsStocked) {
  const std::vector<std::pair<int, std::string>> shelves = {
      {2, "Sections/Section 2/Shelf"},
      {3, "Sections/Section 3/Shelf Pages/Page 0"},
      {5, "Sections/Section 5/Shelf"},
      {6, "Sections/Section 6/Shelf"},
  };
  for (const auto& [section, shelfPath] : shelves) {
    SCOPED_TRACE(shelfPath);
    ASSERT_TRUE(Open(section, shelfPath));
    eng::SceneObject* shelf = Find(shelfPath);
    std::map<int, int> perRow;  // row (by its height on the screen) -> items
    for (auto& child : shelf->children()) {
      eng::SceneObject* item = child.get();
      auto* sr = item->getComponent<eng::SpriteRenderer>();
      if (!item->activeSelf() || !sr || !sr->sprite) continue;
      SCOPED_TRACE(item->name());
      eng::Vec2 at = ScreenPoint(engine, item);
      Draw();
      const int x0 = int(at.x) - 90, y0 = int(at.y) - 90;
      std::vector<Rgb> with;
      for (int y = y0; y < y0 + 180; ++y)
        for (int x = x0; x < x0 + 180; ++x) with.push_back(Pixel(x, y));
      item->setActive(false);
      Draw();
      int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
      for (int y = y0, k = 0; y < y0 + 180; ++y)
        for (int x = x0; x < x0 + 180; ++x, ++k)
          if (!Near(with[k], Pixel(x, y), 8)) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
          }
      item->setActive(true);
      ASSERT_GE(maxX, 0) << "nothing drawn";
      int side = std::max(maxX - minX, maxY - minY) + 1;
      EXPECT_GE(side, 100) << "drawn " << (maxX - minX + 1) << " x " << (maxY - minY + 1) << " px";
      EXPECT_LE(side, 130);
      ++perRow[int(std::lround(at.y / 40))];
    }
    EXPECT_EQ(perRow.size(), 3u) << "the shelf's three rows are not all stocked";
    for (auto& [row, n] : perRow) EXPECT_GE(n, 2) << "row at y " << row * 40 << " holds only " << n;
  }
}

// The idle hint's glow (the ladder's last step) stands out on every backdrop: round the whole
// ring some of it differs plainly in lightness from what lies under it, on the street and in
// every station, wherever it is put.
TEST_F(ScreenLook, TheIdleGlowIsPlainOnEveryBackdrop) {
  auto lightness = [](const Rgb& p) { return (0.30f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255; };
  eng::SceneObject* glow = IdleHints::instance->glow.get();
  ASSERT_NE(glow, nullptr);
  auto* rt = glow->getComponent<eng::RectTransform>();
  const std::vector<std::pair<int, std::string>> stations = {
      {7, ""},
      {0, "Sections/Section 0/Machine"},
      {0, "Sections/Section 0/Candy Factory"},
      {1, ""},
      {2, ""},
      {3, ""},
      {4, ""},
      {5, ""},
      {6, "Sections/Section 6/Shelf"},
      {6, "Sections/Section 6/Conveyor"},
      {6, "Sections/Section 6/Packing Station"},
  };
  for (const auto& [section, game] : stations) {
    SCOPED_TRACE("section " + std::to_string(section) + " " + game);
    if (section != 7) {
      ASSERT_TRUE(Open(section, game)) << "the station never showed";
    }
    for (eng::Vec2 at : {eng::Vec2{320, 360}, eng::Vec2{640, 250}, eng::Vec2{960, 470}}) {
      glow->setActive(false);
      Draw();
      std::vector<Rgb> under;
      const int rays = 24;
      auto sample = [&](int ray, int r) {
        float a = 6.2831853f * static_cast<float>(ray) / rays;
        return Pixel(int(at.x + std::cos(a) * r), int(at.y + std::sin(a) * r));
      };
      for (int ray = 0; ray < rays; ++ray)
        for (int r = 50; r <= 90; r += 2) under.push_back(sample(ray, r));
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = {at.x, 720 - at.y};
      glow->transform().setLocalScale({1, 1, 1});
      glow->setActive(true);
      Draw();
      int plain = 0;
      for (int ray = 0, k = 0; ray < rays; ++ray) {
        float best = 0;
        for (int r = 50; r <= 90; r += 2, ++k)
          best = std::max(best, std::fabs(lightness(sample(ray, r)) - lightness(under[size_t(k)])));
        plain += best >= 0.35f;
      }
      EXPECT_EQ(plain, rays) << "at " << at.x << ", " << at.y << ": " << plain << " of " << rays
                             << " directions show the ring plainly";
    }
    glow->setActive(false);
    if (section != 7) {
      controller().SwitchScene(7);
      RunUntil(engine.time().time + 0.5);
    }
  }
}

// The cart aisle's four shelf units are full: three goods on each of the top two rows (now and
// then a damaged one among them), and closed boxes of stock on the bottom row, where the list and
// the cart ride over them as the view scrolls (so the boxes take no press).
TEST_F(ScreenLook, TheCartAislesShelvesAreFull) {
  ASSERT_TRUE(Open(1, ""));
  std::map<std::pair<int, int>, int> goods, stock;  // (unit, row) -> pictures shown there
  auto count = [](eng::SceneObject* group, std::map<std::pair<int, int>, int>& into, bool pressable) {
    for (auto& child : group->children()) {
      auto* sr = child->getComponent<eng::SpriteRenderer>();
      if (!child->activeSelf() || !sr || !sr->sprite) continue;
      EXPECT_EQ(child->getComponent<eng::Collider2D>() != nullptr, pressable) << child->path();
      eng::Vec3 at = child->transform().position();
      ++into[{int(std::floor(at.x / 10)), int(std::lround(at.y))}];
    }
  };
  count(Find("Sections/Section 1/Shelf"), goods, true);
  ASSERT_NE(Find("Sections/Section 1/Stock"), nullptr) << "no stock on the bottom rows";
  count(Find("Sections/Section 1/Stock"), stock, false);
  for (int unit = -2; unit <= 1; ++unit) {
    SCOPED_TRACE("shelf unit " + std::to_string(unit));
    EXPECT_EQ((goods[{unit, 3}]), 3) << "top row";
    EXPECT_EQ((goods[{unit, 0}]), 3) << "middle row";
    EXPECT_EQ((stock[{unit, -2}]), 3) << "bottom row";
  }
}

}  // namespace
