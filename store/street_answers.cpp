/*
 * Plays two tweened answers on the street: a sign's shake and a tick's flight into its place. Both
 * drop the tweens already running on their target, set a starting pose at once and then animate
 * back to rest. Their completion callbacks hold a Ref and test it, because the object may be gone
 * by the time the tween ends.
 */
#include "store/street_answers.h"

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {

constexpr float kWobbleDegrees = 14;
constexpr float kWobbleSeconds = 0.7f;

constexpr float kTickFlightDelay = 2.9f;
constexpr float kTickFlightSeconds = 0.7f;
constexpr float kTickFlightRise = 280;  // reference pixels above its place
constexpr float kTickFlightScale = 2.6f;

}  // namespace

void WobbleSign(SceneObject* sign) {
  if (!sign || !sign->activeInHierarchy()) return;
  // Killed before the reset, or the earlier punch would go on writing its own angles over the
  // upright pose.
  Tween::Kill(sign);
  sign->transform().setLocalEulerAngles({0, 0, 0});
  Ref<SceneObject> still(sign);
  Tween::PunchRotation(sign, Vec3(0, 0, kWobbleDegrees), kWobbleSeconds, 6, 0.8f).OnComplete([still] {
    if (still) still->transform().setLocalEulerAngles({0, 0, 0});
  });
}

void FlyTickIn(SceneObject& tick) {
  auto* rt = tick.getComponent<eng::RectTransform>();
  if (!rt) return;
  Tween::Kill(&tick);
  Tween::Kill(rt);
  float home = rt->anchoredPosition.y;
  auto* image = tick.getComponent<eng::Image>();
  bool pressable = image && image->raycastTarget;
  if (image) image->raycastTarget = false;
  // The raised, enlarged pose is set now and held through the delay. With home at 40 the tick
  // waits at 320, starts down after 2.9 s and lands at 3.6 s.
  rt->anchoredPosition.y = home + kTickFlightRise;
  tick.transform().setLocalScale({kTickFlightScale, kTickFlightScale, 1});
  Tween::To<float>(
      rt, [rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, home,
      kTickFlightSeconds)
      .SetDelay(kTickFlightDelay)
      .SetEase(Ease::InQuad);
  Ref<eng::Image> picture(image);
  Tween::Scale(&tick, Vec3(1, 1, 1), kTickFlightSeconds)
      .SetDelay(kTickFlightDelay)
      .SetEase(Ease::OutBack)
      .OnComplete([picture, pressable] {
        // Puts back the value found at the start, so a picture that took no presses before does
        // not begin to.
        if (picture) picture->raycastTarget = pressable;
      });
}
