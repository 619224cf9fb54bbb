#pragma once
// The tune of the scene it sits in: when the scene starts, the sound registry's music (entry 0)
// changes to this clip, the menu's calm waltz or the street's walk. A tune already playing
// plays on (visit after visit), and music switched off stays off with the new tune ready.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

class SceneMusic : public eng::Component {
 public:
  eng::AudioClipRef clip;

  void Start() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("clip", &SceneMusic::clip);
  }
};
