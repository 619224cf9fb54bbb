/*
 * Fills one type registry by handing it to each feature's own register function in turn; only
 * DemoTicker is added directly. A new component type belongs in its feature's function, and a new
 * feature needs its call here.
 */
#include "app/register_game.h"

#include "ads/cross_promo/register_cross_promo.h"
#include "ads/register_ads.h"
#include "app/demo_ticker.h"
#include "app/register_app.h"
#include "feedback/register_feedback_audio.h"
#include "feedback/register_feedback_particles.h"
#include "feedback/register_feedback_tweens.h"
#include "minigames/register_minigames.h"
#include "store/register_counter.h"
#include "store/register_sections.h"
#include "store/register_store.h"

void RegisterGame(eng::TypeRegistry& types) {
  types.add<DemoTicker>("DemoTicker");
  RegisterFeedbackAudio(types);
  RegisterFeedbackTweens(types);
  RegisterFeedbackParticles(types);
  RegisterAds(types);
  RegisterCrossPromo(types);
  RegisterApp(types);
  RegisterStore(types);
  RegisterSections(types);
  RegisterCounter(types);
  RegisterMinigames(types);
}
