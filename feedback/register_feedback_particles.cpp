/*
 * Adds three component types to the caller's registry, each under a string equal to its class
 * name.
 */
#include "feedback/register_feedback_particles.h"

#include "feedback/celebration.h"
#include "feedback/effect_cue.h"
#include "feedback/tovrin_particle.h"

void RegisterFeedbackParticles(eng::TypeRegistry& types) {
  types.add<TovrinParticle>("TovrinParticle");
  types.add<EffectCue>("EffectCue");
  types.add<Celebration>("Celebration");
}
