#pragma once
// Keeps a UI panel inside the screen's safe area (away from notches and rounded corners). The
// safe area is read when the component is created and each time it is enabled; it is applied
// only when it changed since the last time.
#include "app/safe_area_math.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

class SafeArea : public eng::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  eng::Rect GetSafeArea() const;
  void ApplySafeArea(eng::Rect r);
  const eng::Rect& lastSafeArea() const { return LastSafeArea; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }

 private:
  eng::Ref<eng::RectTransform> Panel;
  eng::Rect LastSafeArea{0, 0, 0, 0};
  void Refresh();
};
