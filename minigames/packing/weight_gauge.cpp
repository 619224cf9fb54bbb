/*
 * Turns the two weight labels into a fill or needle position and a colour. Start places the mark
 * once and draws the first state; Update then rereads the label texts, scales their ratio so that
 * the target lands at markAt, and passes it to Show, which drives whichever of bar and needle is
 * set.
 */
#include "minigames/packing/weight_gauge.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "minigames/packing/packing_helpers.h"

namespace {

std::optional<int> Number(const eng::Text* label) {
  return label ? packing::WholeNumber(label->text) : std::nullopt;
}

}  // namespace

void WeightGauge::Start() {
  markAt = std::clamp(markAt, 0.05f, 1.0f);
  if (bar && bar->fillMethod == eng::FillMethod::Radial360) {
    eng::Log::Error("WeightGauge: the bar fills radially; it is shown filling upward instead");
    bar->fillMethod = eng::FillMethod::Vertical;
  }
  // The mark stands where a full target fills the bar to, along the way the bar fills; on a
  // dial its arm points where the needle will stand at the target.
  if (mark && needle) {
    eng::Vec3 e = mark->transform().localEulerAngles();
    // With the default angles and markAt at 0.75 this is 80 - 160 * 0.75 = -40 degrees.
    mark->transform().setLocalEulerAngles({e.x, e.y, angleAt(markAt)});
  } else if (mark && bar) {
    bool up = bar->fillMethod == eng::FillMethod::Vertical;
    float& from = up ? mark->anchorMin.y : mark->anchorMin.x;
    float& to = up ? mark->anchorMax.y : mark->anchorMax.x;
    // Both anchors meet at one point: 0.75 for fill origin 0, 0.25 when the bar fills from the
    // other end.
    from = to = bar->fillOrigin == 0 ? markAt : 1 - markAt;
  }
  Update();
}

void WeightGauge::Show(float share, eng::Color c) {
  shown_ = std::clamp(share, 0.0f, 1.0f);
  if (bar) {
    bar->fillAmount = shown_;
    bar->color = c;
  }
  if (needle) {
    eng::Vec3 e = needle->transform().localEulerAngles();
    needle->transform().setLocalEulerAngles({e.x, e.y, angleAt(shown_)});
    if (auto* look = needle->gameObject().getComponent<eng::Image>()) look->color = c;
  }
}

void WeightGauge::Update() {
  if (!bar && !needle) return;
  std::optional<int> current = Number(currentWeight.get()), target = Number(targetWeight.get());
  if (!current || !target) {
    // Logged once per unbroken run of unreadable labels; a readable pair arms it again.
    if (!warned_)
      eng::Log::Error("WeightGauge: the weight labels do not both hold whole numbers; the gauge stays empty");
    warned_ = true;
    Show(0, below);
    return;
  }
  warned_ = false;
  if (*target <= 0) {
    // No item drawn yet: nothing to aim at.
    Show(0, below);
    return;
  }
  // With a target of 180 and markAt at 0.75, a weight of 60 shows at 0.25 and 240 at 1, where
  // Show's clamp holds anything heavier.
  float share = static_cast<float>(*current) / static_cast<float>(*target);
  Show(share * markAt, *current < *target ? below : *current == *target ? reached : over);
}
