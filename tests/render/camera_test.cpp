/*
 * Checks the camera's conversions between 1280 x 720 screen pixels and world units, and which
 * camera counts as the main one. Both tests load the same scene and change its objects directly,
 * with no engine step called before the checks, so the camera has to answer from the current
 * state.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "render_test_util.h"

using namespace rendertest;

TEST(Camera, ScreenAndWorldRoundTripUnderZoom) {
  Rig rig(false);
  rig.load("render/sorting.json");
  eng::SceneObject* obj = rig.find("Camera");
  auto* cam = eng::Camera::main();
  ASSERT_EQ(cam, obj->getComponent<eng::Camera>());
  auto* zoom = obj->addComponent<eng::CameraZoom>();
  struct Case {
    float zoom;
    eng::Vec3 camPos;
  };
  for (Case c : {Case{1, {0, 0, -10}}, Case{1.6f, {-0.27f, 1.08f, -10}}, Case{0.5f, {12, -3, -10}},
                 Case{3, {0, 0, -10}}}) {
    zoom->zoomFactor = c.zoom;
    obj->transform().setPosition(c.camPos);
    // Zoom divides the half height: 5 units at zoom 1, 3.125 at 1.6, 10 at 0.5.
    float half = 5 / c.zoom;
    EXPECT_NEAR(cam->viewHalfHeight(), half, 1e-5f);
    // The centre of the screen is the camera; the top-left corner is half a view away.
    eng::Vec3 centre = cam->screenToWorldPoint({640, 360});
    EXPECT_NEAR(centre.x, c.camPos.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.camPos.y, 1e-4f);
    // The result lies on the z = 0 plane, not at the camera's z of -10.
    EXPECT_EQ(centre.z, 0);
    eng::Vec3 tl = cam->screenToWorldPoint({0, 0});
    EXPECT_NEAR(tl.x, c.camPos.x - half * 16 / 9.0f, 1e-3f);
    // Screen y grows downwards but world y upwards, so the top edge adds the half height.
    EXPECT_NEAR(tl.y, c.camPos.y + half, 1e-3f);
    for (eng::Vec2 s : {eng::Vec2{0, 0}, eng::Vec2{1280, 720}, eng::Vec2{123.5f, 611}}) {
      eng::Vec2 back = cam->worldToScreenPoint(cam->screenToWorldPoint(s));
      EXPECT_NEAR(back.x, s.x, 1e-2f);
      EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
  }
}

TEST(Camera, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  Rig rig(false);
  rig.load("render/sorting.json");
  eng::SceneObject* other = rig.find("SameA");
  auto* second = other->addComponent<eng::Camera>();
  EXPECT_NE(eng::Camera::main(), second);
  // Switching off the object must drop its camera as surely as disabling the component does below.
  rig.find("Camera")->setActive(false);
  EXPECT_EQ(eng::Camera::main(), second);
  second->setEnabled(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}
