/*
 * Turns the device's safe area into anchors on this object's RectTransform, skipping the work
 * while the rectangle equals the last one recorded. Awake must find the panel before its Refresh,
 * because ApplySafeArea records the rectangle even without a panel.
 */
#include "app/safe_area.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"

void SafeArea::Awake() {
  Panel = gameObject().getComponent<eng::RectTransform>();
  if (!Panel) eng::Log::Error("SafeArea on " + gameObject().path() + " has no RectTransform to fit");
  Refresh();
}

void SafeArea::OnEnable() { Refresh(); }

eng::Rect SafeArea::GetSafeArea() const { return eng::Device::SafeArea(); }

void SafeArea::Refresh() {
  eng::Rect r = GetSafeArea();
  if (r != LastSafeArea) ApplySafeArea(r);
}

void SafeArea::ApplySafeArea(eng::Rect r) {
  LastSafeArea = r;
  auto* panel = Panel.get();
  if (!panel) return;
  eng::Vec2 screen{static_cast<float>(eng::Device::ScreenWidth()),
                   static_cast<float>(eng::Device::ScreenHeight())};
  // On a 1000-pixel-wide screen, x 50 and width 900 give anchors 0.05 to 0.95.
  SafeAreaAnchors a = AnchorsForSafeArea(r, screen);
  panel->setAnchors(a.min, a.max);
}
