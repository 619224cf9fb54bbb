/*
 * Checks how sprites are found by name, sized, and placed in the world and on the screen. Names
 * resolve in the picture folder that Rig adds, so a Rig comes first even where no scene is loaded.
 * The bounds test swaps the sprite on a live renderer and reads the bounds again, so they must
 * follow the current sprite.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_util.h"

using namespace rendertest;

TEST(Sprite, NamesFindPicturesWithTheirSizesAndMissingOnesKeepTheirName) {
  Rig rig(false);
  const eng::Sprite* red = eng::Sprite::Find("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name(), "red");
  EXPECT_EQ(red->size(), (eng::Vec2{100, 100}));
  // 100 pixels make one world unit here.
  EXPECT_EQ(red->worldSize(), (eng::Vec2{1, 1}));
  // The same pointer comes back for a repeated name.
  EXPECT_EQ(eng::Sprite::Find("red"), red);
  EXPECT_EQ(eng::Sprite::Find("lefthalf")->size(), (eng::Vec2{200, 100}));  // from the view box

  eng::LogCapture log;
  // The silent lookup has to come before Find, whose own "not found" message would spoil the
  // check.
  EXPECT_EQ(eng::Sprite::FindExisting("no such picture"), nullptr);
  EXPECT_FALSE(log.contains("not found"));
  const eng::Sprite* missing = eng::Sprite::Find("no picture 3");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->name(), "no picture 3");  // code that reads sprite names still works
  EXPECT_TRUE(missing->missing());
  EXPECT_TRUE(log.contains("Sprite \"no picture 3\" not found"));
  EXPECT_EQ(eng::Sprite::FromBytes("junk", "not a picture"), nullptr);
  EXPECT_TRUE(log.contains("Sprite \"junk\": the bytes are not a picture"));
}

TEST(Sprite, RendererBoundsFollowPivotScaleAndRotation) {
  Rig rig(false);
  rig.load("render/picture.json");
  auto* blue = rig.find("Blue")->getComponent<eng::SpriteRenderer>();
  eng::Bounds b = blue->bounds();
  EXPECT_NEAR(b.center.x, 4, 1e-5f);
  EXPECT_NEAR(b.size.x, 2, 1e-5f);
  EXPECT_NEAR(b.size.y, 1, 1e-5f);
  auto* turned = rig.find("Turned")->getComponent<eng::SpriteRenderer>();
  // Bounds are axis-aligned: a unit square turned by 45 degrees needs a box about 1.414 wide.
  EXPECT_NEAR(turned->bounds().size.x, std::sqrt(2.0f), 1e-4f);
  // 200 pixels at 100 per unit make it 2 units high, so from a bottom pivot at y 2 it reaches y 4.
  const eng::Sprite* pivoted = eng::Sprite::Solid("low pivot", {100, 200}, eng::Color::red(), 100, {0.5f, 0});
  blue->sprite = pivoted;
  EXPECT_NEAR(blue->bounds().min().y, 2, 1e-5f);  // the pivot at the bottom sits at the position
  EXPECT_NEAR(blue->bounds().max().y, 4, 1e-5f);
  // The screen locator finds a world object's picture.
  auto at = rig.system().screenCenter(*rig.find("Red"));
  ASSERT_TRUE(at.has_value());
  // One unit is 72 pixels about the centre (640, 360), and screen y grows downwards: world (-4, 2)
  // comes out at (352, 216).
  EXPECT_NEAR(at->x, 640 - 4 * 72, 1e-3f);
  EXPECT_NEAR(at->y, 360 - 2 * 72, 1e-3f);
}
