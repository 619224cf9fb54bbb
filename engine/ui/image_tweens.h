#pragma once
// Tweens of a UI image's fill amount and colour (the store's fade tweens its fill 0 -> 1 and
// back). The image's object owns them; a destroyed image ends them harmlessly.
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace eng {

inline TweenHandle TweenFillAmount(Image& img, float end, float duration) {
  Ref<Image> r(&img);
  return Tween::To<float>(
      &img.gameObject(), [r] { return r ? r->fillAmount : 0.0f; },
      [r](float v) {
        if (r) r->fillAmount = v;
      },
      end, duration);
}

inline TweenHandle TweenFade(Image& img, float endAlpha, float duration) {
  Ref<Image> r(&img);
  return Tween::To<float>(
      &img.gameObject(), [r] { return r ? r->color.a : 0.0f; },
      [r](float a) {
        if (r) r->color.a = a;
      },
      endAlpha, duration);
}

}  // namespace eng
