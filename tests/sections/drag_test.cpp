// The drag helpers on the real store scene's view: a drop beside any target glides home in
// 0.5 s with its collider off on the way; a drop target takes an item over and calls the
// item's named store method once, after the hop into its landing spot.
#include <SDL2/SDL.h>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "store/item_collision.h"
#include "store/item_drag.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class Drag : public StoreScene {
 protected:
  eng::SceneObject* item = nullptr;
  ItemDrag* drag = nullptr;
  void SetUp() override {
    StoreScene::SetUp();
    RunUntil(17);
    eng::SceneObject* root = Find("Sections");
    item = engine.instantiate(*Find("Sections/Effects/Wrong Cross"), root);
    item->setName("Dragged");
    item->transform().setPosition({ViewX() + 1, 0, 0});
    item->transform().setLocalScale({1, 1, 1});
    item->transform().setEulerAngles({0, 0, 30});
    item->addComponent<eng::BoxCollider2D>()->size = {1.4f, 1.4f};
    drag = item->addComponent<ItemDrag>();
  }
  eng::Vec2 Screen(eng::Vec3 world) { return eng::Camera::main()->worldToScreenPoint(world); }
};

TEST_F(Drag, ADropBesideTargetsGlidesHomeAndCannotBeCaught) {
  eng::Vec3 home = item->transform().position();
  Pointer(eng::PointerPhase::Down, Screen(home));
  EXPECT_TRUE(drag->isColide);
  EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->sortingLayerName, "Drag");
  EXPECT_NEAR(item->transform().eulerAngles().z, 0, 1e-3);  // upright while held
  Pointer(eng::PointerPhase::Move, Screen(home + eng::Vec3{2, -1, 0}));
  EXPECT_NEAR(item->transform().position().x, home.x + 2, 0.02);
  Pointer(eng::PointerPhase::Up, Screen(home + eng::Vec3{2, -1, 0}));
  EXPECT_FALSE(item->getComponent<eng::Collider2D>()->enabled());
  RunUntil(engine.time().time + 0.45);
  EXPECT_FALSE(item->getComponent<eng::Collider2D>()->enabled());
  RunUntil(engine.time().time + 0.1);
  EXPECT_TRUE(item->getComponent<eng::Collider2D>()->enabled());
  EXPECT_NEAR(item->transform().position().x, home.x, 1e-3);
  EXPECT_NEAR(item->transform().eulerAngles().z, 30, 1e-2);
  EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->sortingLayerName, "Default");
  // A later press keeps the first home.
  Pointer(eng::PointerPhase::Down, Screen(home));
  Pointer(eng::PointerPhase::Up, Screen(home));
  EXPECT_EQ(drag->originalPosition, home);
}

TEST_F(Drag, ATargetTakesTheItemOverAndCallsItsMethodOnce) {
  SelectionController& c = controller();
  c.completedParticel.clear();  // so each call of the method leaves one log line
  eng::SceneObject* target = Find("Sections");
  auto* collision = target->addComponent<ItemCollision>();
  eng::SceneObject* spot = engine.instantiate(*Find("Sections/Effects/Wrong Cross"), target);
  spot->transform().setPosition({ViewX() - 2, -1, 0});
  drag->myParentAfterCollision = spot;
  drag->methodAfterCollision = "PlayCompParticle";
  Pointer(eng::PointerPhase::Down, Screen(item->transform().position()));
  collision->OnTriggerEnter2D(item->getComponent<eng::Collider2D>());
  EXPECT_TRUE(log.contains("Sections Trigger With Dragged"));
  EXPECT_FALSE(item->getComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(item->parent(), spot);
  // Releasing the finger now does nothing: the item no longer glides home.
  Pointer(eng::PointerPhase::Up, Screen(item->transform().position()));
  RunUntil(engine.time().time + 0.9);
  EXPECT_EQ(log.count("completedParticel is empty"), 0);
  EXPECT_EQ(item->getComponent<ItemDrag>(), nullptr);
  RunUntil(engine.time().time + 0.2);
  EXPECT_EQ(log.count("completedParticel is empty"), 1);
  EXPECT_NEAR(item->transform().position().y, -1, 1e-3);
  EXPECT_LE(std::abs(item->transform().position().x - spot->transform().position().x),
            ItemCollision::kSpread + 1e-3);
  EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->maskInteraction,
            eng::SpriteMaskInteraction::VisibleInsideMask);
  RunUntil(engine.time().time + 2);
  EXPECT_EQ(log.count("completedParticel is empty"), 1);
}

// A drag whose release is lost with the window (minimised, hidden, unfocused, left): the item
// glides home as after a release beside every target, and the finger moving on drags nothing.
TEST_F(Drag, ADragCutOffByTheWindowGlidesHome) {
  for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST,
                     SDL_WINDOWEVENT_LEAVE}) {
    SCOPED_TRACE(static_cast<int>(what));
    eng::Vec3 home = item->transform().position();
    Pointer(eng::PointerPhase::Down, Screen(home));
    Pointer(eng::PointerPhase::Move, Screen(home + eng::Vec3{2, -1, 0}));
    ASSERT_TRUE(drag->isColide);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    eng::FeedPlatformEvent(*platform, engine, &e);
    e.window.event =
        what == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED;
    eng::FeedPlatformEvent(*platform, engine, &e);
    EXPECT_FALSE(drag->isColide);
    RunUntil(engine.time().time + 0.6);
    EXPECT_NEAR(item->transform().position().x, home.x, 1e-3);
    EXPECT_NEAR(item->transform().position().y, home.y, 1e-3);
    Pointer(eng::PointerPhase::Move, Screen(home + eng::Vec3{-2, 1, 0}));
    EXPECT_NEAR(item->transform().position().x, home.x, 1e-3);
  }
}

}  // namespace
