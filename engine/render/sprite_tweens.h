#pragma once
// Tweens of a sprite renderer's colour and alpha. The sprite's object owns them, so killing
// the object's tweens stops these too; a destroyed renderer ends them harmlessly.
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace eng {

inline TweenHandle TweenColor(SpriteRenderer& sr, Color end, float duration) {
  Ref<SpriteRenderer> r(&sr);
  return Tween::To<Color>(
      &sr.gameObject(), [r] { return r ? r->color : Color{}; },
      [r](Color c) {
        if (r) r->color = c;
      },
      end, duration);
}

inline TweenHandle TweenFade(SpriteRenderer& sr, float endAlpha, float duration) {
  Ref<SpriteRenderer> r(&sr);
  return Tween::To<float>(
      &sr.gameObject(), [r] { return r ? r->color.a : 0.0f; },
      [r](float a) {
        if (r) r->color.a = a;
      },
      endAlpha, duration);
}

}  // namespace eng
