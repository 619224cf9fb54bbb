#pragma once
// A named moment of play ("Right Item", "List Done", "Coin") that a scene answers with effects.
// Game code only says that the moment came (EffectCue::Raise); every active cue of that name
// in the live scenes calls its bindings, so which effect, clip or show answers stays scene data
// and a scene without cues plays on unchanged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/binding.h"

class EffectCue : public eng::Component {
 public:
  std::string cueName;
  std::vector<eng::BoundCall> onCue;

  // Calls the bindings of every active cue named `name`; the number of cues that answered.
  static int Raise(std::string_view name);
  // The same for this cue alone (for buttons and animation events).
  void Fire();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("cueName", &EffectCue::cueName);
    b.field("onCue", &EffectCue::onCue);
    b.method("Fire", &EffectCue::Fire);
  }
};
