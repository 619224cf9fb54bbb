/*
 * Fires the active cues of one name, those of the active scene before those of the kept one. Each
 * reference is read again just before its turn, so a cue destroyed by an earlier one's bindings is
 * skipped and not counted.
 */
#include "feedback/effect_cue.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {

void Collect(eng::Scene& scene, std::string_view name, std::vector<eng::Ref<EffectCue>>& out) {
  for (const auto& root : scene.roots())
    for (EffectCue* cue : root->getComponentsInChildren<EffectCue>(false))
      if (cue->isActiveAndEnabled() && cue->cueName == name) out.emplace_back(cue);
}

}  // namespace

int EffectCue::Raise(std::string_view name) {
  eng::Engine* engine = eng::Engine::Current();
  // No running engine counts as no cue answering.
  if (!engine) return 0;
  // Gathered first: a binding may show, hide or destroy cues.
  std::vector<eng::Ref<EffectCue>> cues;
  if (eng::Scene* active = engine->scenes().active()) Collect(*active, name, cues);
  Collect(engine->scenes().kept(), name, cues);
  int answered = 0;
  for (auto& cue : cues)
    if (EffectCue* c = cue.get()) {
      c->Fire();
      ++answered;
    }
  return answered;
}

void EffectCue::Fire() {
  eng::Log::Info("Effect cue : " + cueName);
  eng::InvokeBindings(onCue);
}
