/*
 * Registers the UI component types by name, then creates one UISystem and hooks it into the engine
 * for updates, lookups, pointer input and drawing.
 */
#include "engine/ui/install.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/keep_clear.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_pin.h"
#include "engine/ui/zoom_aside.h"

namespace eng {

void InstallUI(Engine& engine) {
  engine.types()
      .add<RectTransform>("RectTransform")
      .add<ScreenAnchors>("ScreenAnchors")
      .add<KeepClear>("KeepClear")
      .add<StaysClear>("StaysClear")
      .add<Canvas>("Canvas")
      .add<Image>("Image")
      .add<Text>("Text")
      .add<Button>("Button")
      .add<Slider>("Slider")
      .add<EventSystem>("EventSystem")
      .add<WorldPin>("WorldPin")
      .add<ZoomAside>("ZoomAside");
  auto ui = std::make_unique<UISystem>(engine);
  // Taken before the move below empties `ui`; the later registrations and the overlay lambda all
  // use this pointer.
  UISystem* raw = ui.get();
  // Looked up before `raw` is registered as ScreenLocator, or the UISystem could become its own
  // fallback.
  ui->setFallbackLocator(engine.service<ScreenLocator>());
  engine.addSystem(std::move(ui), 90);
  engine.setService<UISystem>(raw);
  engine.setService<ScreenLocator>(raw);
  engine.addPointerHandler(raw, 0);
  // The render service must be registered before this call, or the UI gets no drawing hooks.
  if (RenderSystem* rs = engine.service<RenderSystem>()) {
    rs->addOverlay([raw](Draw2D& d) { raw->draw(d); });
    rs->addPictureFinder(
        [](SceneObject& root, float ps, bool hiddenToo, std::vector<RenderSystem::Picture>& out) {
          // Size is scaled by ps: a 100x50 image at ps 2 reports 200x100.
          for (Image* im : root.getComponentsInChildren<Image>(hiddenToo))
            if (im->sprite) out.push_back({im->sprite, im->screenSize() * ps});
        });
  }
}

}  // namespace eng
