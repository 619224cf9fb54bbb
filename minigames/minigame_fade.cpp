/*
 * Chains fill, callback, pause, unfill and hide on one image, each step started by the completion
 * before it.
 */
#include "minigames/minigame_fade.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/image_tweens.h"

namespace {
constexpr float kFadeSeconds = 2;
}

void LeaveThroughOwnFade(eng::Image* fade, const std::function<void()>& covered, const char* who) {
  if (!fade) {
    eng::Log::Error(std::string(who) + ": no fadderImage; leaving without the fade");
    covered();
    return;
  }
  fade->fillAmount = 0;
  fade->gameObject().setActive(true);
  eng::Ref<eng::Image> fadeRef(fade);
  eng::TweenFillAmount(*fade, 1, kFadeSeconds).OnComplete([covered, fadeRef] {
    covered();
    // The callback may take the image down with its section, so the reference is tested again.
    // Otherwise emptying starts at 4 s and ends at 6 s.
    if (!fadeRef) return;
    eng::TweenFillAmount(*fadeRef, 0, kFadeSeconds).SetDelay(kFadeSeconds).OnComplete([fadeRef] {
      if (fadeRef) fadeRef->gameObject().setActive(false);
    });
  });
}
