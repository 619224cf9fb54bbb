/*
 * Checks how images fill and keep their aspect and how text is drawn. Tests build their own Rig,
 * change a component's fields and read the result back, either as geometry (filledArea, drawnRect)
 * or as pixels. Pixels reflect a change only once rig.draw() has run again, so a draw sits between
 * the change and the reading. The closing test leaves the fill amount to the tween module and
 * steps the engine by hand.
 */
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_test_util.h"

using namespace uitest;

TEST(Fill, AmountsCoverTheirShareForEachMethod) {
  Rig rig;
  auto* img = rig.find("Canvas/Panel/Corner")->getComponent<eng::Image>();
  struct Case {
    eng::FillMethod method;
    float amount;
    float area;
  };
  // Amounts outside 0..1 count as the nearer end: 1.5 covers the whole area, -1 none. In the
  // radial rows an eighth of a turn on the 80x80 square cuts off a triangle of 40 * 40 / 2 = 800
  // out of 6400, which is 0.125.
  const Case cases[] = {
      {eng::FillMethod::Horizontal, 0.3f, 0.3f},    {eng::FillMethod::Vertical, 0.6f, 0.6f},
      {eng::FillMethod::Horizontal, 0, 0},          {eng::FillMethod::Vertical, 1.5f, 1},
      {eng::FillMethod::Radial360, 0.125f, 0.125f}, {eng::FillMethod::Radial360, 0.25f, 0.25f},
      {eng::FillMethod::Radial360, 0.5f, 0.5f},     {eng::FillMethod::Radial360, 0.75f, 0.75f},
      {eng::FillMethod::Radial360, 1, 1},           {eng::FillMethod::Radial360, -1, 0},
  };
  // Radial shares equal angle shares on a square at the eighths.
  rig.find("Canvas/Panel/Corner")->getComponent<eng::RectTransform>()->sizeDelta = {80, 80};
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    EXPECT_NEAR(img->filledArea(), c.area, 1e-4f) << int(c.method) << " " << c.amount;
  }
}

TEST(Fill, RadialFadeCoversTheScreenClockwiseFromTheBottom) {
  Rig rig;
  eng::SceneObject* fadeObj = rig.find("Canvas")->find("Fade");  // hidden objects are found from a parent
  fadeObj->setActive(true);
  auto* fade = fadeObj->getComponent<eng::Image>();
  struct Case {
    float amount;
    bool bottomLeft, topLeft, topRight, bottomRight;
  };
  // The sample points lie well inside their quarters, away from the borders through the centre
  // (640, 360), where rounding could tip a pixel either way.
  const Case cases[] = {{0, false, false, false, false},
                        {0.25f, true, false, false, false},
                        {0.5f, true, true, false, false},
                        {0.75f, true, true, true, false},
                        {1, true, true, true, true}};
  for (const Case& c : cases) {
    fade->fillAmount = c.amount;
    rig.draw();
    auto blue = [&](int x, int y) { return rig.pixel(x, y) == std::array<int, 3>{0, 0, 255}; };
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(blue(300, 560), c.bottomLeft);
    EXPECT_EQ(blue(300, 160), c.topLeft);
    EXPECT_EQ(blue(980, 160), c.topRight);
    EXPECT_EQ(blue(980, 520), c.bottomRight);
  }
  // Half of a 1280 wide screen puts the edge at x 640: 600 is covered, 680 is not.
  fade->fillMethod = eng::FillMethod::Horizontal;
  fade->fillAmount = 0.5f;
  rig.draw();
  EXPECT_EQ(rig.pixel(600, 100), (std::array<int, 3>{0, 0, 255}));
  EXPECT_NE(rig.pixel(680, 100), (std::array<int, 3>{0, 0, 255}));
}

TEST(Fill, PreserveAspectFitsThePicture) {
  Rig rig;
  auto* img = rig.find("Canvas/Panel/Corner")->getComponent<eng::Image>();
  img->sprite = eng::Sprite::Find("lefthalf");  // 2:1 into a 100x50 box: fits exactly
  img->preserveAspect = true;
  EXPECT_EQ(img->drawnRect().w, 100);
  img->sprite = eng::Sprite::Find("red");  // 1:1: 50x50, centred
  eng::Rect r = img->drawnRect();
  EXPECT_EQ(r.w, 50);
  EXPECT_EQ(r.h, 50);
  // The box's left edge is at -100. The picture leaves 100 - 50 = 50 units of width spare, and
  // centring puts 25 of them on the left.
  EXPECT_EQ(r.x, -100 + 25);
}

TEST(Texts, DrawInTheirColourInsideTheirRectangleAtTheirAlignment) {
  Rig rig;
  ASSERT_FALSE(eng::Text::FontFile().empty());
  auto* label = rig.find("Canvas/LabelBack/Label")->getComponent<eng::Text>();
  // The label's box: x 20..420, screen y 620..700.
  auto darkColumns = [&] {
    rig.draw();
    int first = -1, last = -1, outside = 0;
    // With columns in the outer loop, the first hit is the leftmost dark column and the latest hit
    // the rightmost. Both stay -1 if nothing dark is found.
    for (int x = 0; x < 480; x += 2)
      for (int y = 610; y < 710; y += 2) {
        auto p = rig.pixel(x, y);
        bool dark = p[0] < 80 && p[1] < 80 && p[2] < 80;
        bool inBox = x >= 20 && x < 420 && y >= 620 && y < 700;
        if (dark && inBox) {
          if (first < 0) first = x;
          last = x;
        }
        if (!inBox && p[0] > 200 && p[1] > 200) ++outside;  // no white box outside it
      }
    EXPECT_EQ(outside, 0);
    return std::pair{first, last};
  };
  auto [l0, l1] = darkColumns();
  ASSERT_GE(l0, 0) << "no text drawn";
  EXPECT_LT(l0, 40);
  EXPECT_GT(l1 - l0, 80);  // five letters at 48 units
  label->alignment = eng::TextAnchor::MiddleRight;
  auto [r0, r1] = darkColumns();
  EXPECT_GT(r1, 390);
  // The same text keeps its width; the slack of 4 allows for sampling every second column.
  EXPECT_NEAR(r1 - r0, l1 - l0, 4);
  label->text = "";
  auto [e0, e1] = darkColumns();
  EXPECT_EQ(e0, -1);
  EXPECT_GT(label->fontSize, 0);
  (void)e1;
}

#include "engine/tween/install.h"
#include "engine/ui/image_tweens.h"

TEST(Fill, FillAmountTweenRunsOverItsDurationAndStopsWithTheObject) {
  Rig rig;
  eng::InstallTween(*rig.engine);
  eng::SceneObject* fadeObj = rig.find("Canvas")->find("Fade");
  fadeObj->setActive(true);
  auto* fade = fadeObj->getComponent<eng::Image>();
  fade->fillAmount = 0;
  eng::TweenFillAmount(*fade, 1, 2);
  // 60 frames make 1 s of the 2 s, so the amount must be under way, whatever the easing. The 70
  // frames after that reach about 2.17 s, past the end.
  for (int i = 0; i < 60; ++i) rig.engine->step(1 / 60.0f);
  EXPECT_GT(fade->fillAmount, 0.05f);
  EXPECT_LT(fade->fillAmount, 0.95f);
  for (int i = 0; i < 70; ++i) rig.engine->step(1 / 60.0f);
  EXPECT_FLOAT_EQ(fade->fillAmount, 1);
  eng::TweenFillAmount(*fade, 0, 2);
  rig.engine->destroy(fadeObj);
  for (int i = 0; i < 5; ++i) rig.engine->step(1 / 60.0f);  // no use of the gone image
}
