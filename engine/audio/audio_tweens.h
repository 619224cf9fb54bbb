#pragma once
// Volume fades of audio sources through the tweening library. The source owns the tween:
// Tween::Kill(source) stops it, and it ends silently if the source goes.
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

namespace eng {

// Fades the source's volume to `end` (0..1) over `duration` seconds.
inline TweenHandle DOFade(AudioSource* source, float end, float duration) {
  return Tween::To<float>(
      source, [source] { return source->volume; }, [source](float v) { source->volume = v; }, end, duration);
}

}  // namespace eng
