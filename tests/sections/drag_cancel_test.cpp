// A drag whose release is lost with the window (minimised, unfocused, left): the item glides
// home as after a release beside every target, and the lost release changes nothing later.
#include <SDL2/SDL.h>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "store/item_drag.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class DragCancel : public StoreScene {
 protected:
  eng::SceneObject* item = nullptr;
  ItemDrag* drag = nullptr;
  void SetUp() override {
    StoreScene::SetUp();
    RunUntil(17);
    item = engine.instantiate(*Find("Sections/Effects/Wrong Cross"), Find("Sections"));
    item->transform().setPosition({ViewX() + 1, 0, 0});
    item->transform().setLocalScale({1, 1, 1});
    item->addComponent<eng::BoxCollider2D>()->size = {1.4f, 1.4f};
    drag = item->addComponent<ItemDrag>();
  }
  eng::Vec2 Screen(eng::Vec3 world) { return eng::Camera::main()->worldToScreenPoint(world); }
};

TEST_F(DragCancel, ADragCutOffByTheWindowGlidesHome) {
  for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE}) {
    SCOPED_TRACE(static_cast<int>(what));
    eng::Vec3 home = item->transform().position();
    Pointer(eng::PointerPhase::Down, Screen(home));
    Pointer(eng::PointerPhase::Move, Screen(home + eng::Vec3{2, -1, 0}));
    ASSERT_TRUE(drag->isColide);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    eng::FeedPlatformEvent(*platform, engine, &e);
    e.window.event = what == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED;
    eng::FeedPlatformEvent(*platform, engine, &e);
    EXPECT_FALSE(drag->isColide);
    RunUntil(engine.time().time + 0.6);
    EXPECT_NEAR(item->transform().position().x, home.x, 1e-3);
    EXPECT_NEAR(item->transform().position().y, home.y, 1e-3);
    // The finger that moves on afterwards drags nothing.
    Pointer(eng::PointerPhase::Move, Screen(home + eng::Vec3{-2, 1, 0}));
    EXPECT_NEAR(item->transform().position().x, home.x, 1e-3);
  }
}

}  // namespace
