/*
 * Counts a candy once when its picture's name matches that of the tube's icon, against a count
 * held by the SpawnManager above the tube, not by the tube itself. Start finds the label, bar and
 * panel by object name. OnTriggerEnter2D filters the collision, marks the candy and lets the
 * count's answer choose: celebrate, do nothing, or update label and bar.
 */
#include "minigames/candy/tube.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "feedback/audio_manager.h"
#include "minigames/candy/candy.h"
#include "minigames/candy/spawn_manager.h"

namespace {

const eng::Sprite* PictureOf(eng::SceneObject* obj) {
  auto* r = obj ? obj->getComponent<eng::SpriteRenderer>() : nullptr;
  return r ? r->sprite : nullptr;
}

eng::SceneObject* Named(const char* name) {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->scenes().find(name) : nullptr;
}

// Enables only the Image component; the object's own active state stays as it is.
void SwitchOnImage(eng::SceneObject* obj) {
  if (auto* img = obj ? obj->getComponent<eng::Image>() : nullptr) img->setEnabled(true);
}

}  // namespace

void Tube::Start() {
  // When no such object is found, the label set in the scene stays; the two lookups below
  // overwrite their fields even with null.
  if (eng::SceneObject* count = Named("Total Count")) totalPointsText = count->getComponent<eng::Text>();
  PointsSlider = Named("Tube Fill Slider");
  winningPanel = Named("Winning Panel");
  if (!totalPointsText) eng::Log::Error("Tube: no \"Total Count\" label");
  if (!PointsSlider) eng::Log::Error("Tube: no \"Tube Fill Slider\"");
  if (!winningPanel) eng::Log::Error("Tube: no \"Winning Panel\"");
}

void Tube::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !other->gameObject().compareTag("Candy")) return;
  const eng::Sprite* candy = PictureOf(&other->gameObject());
  const eng::Sprite* mine = PictureOf(IconObject.get());
  if (!candy || !mine || candy->name() != mine->name()) return;
  if (!totalPointsText) return;
  // A candy settling in a tube (or carried out of one and into the next) enters triggers
  // again and again; it counts the first time only.
  auto* piece = other->gameObject().getComponent<Candy>();
  if (piece && piece->counted) return;

  SpawnManager* factory = gameObject().getComponentInParent<SpawnManager>();
  if (!factory || !factory->count.started()) {
    eng::Log::Error("Tube: the count \"" + totalPointsText->text + "\" is not a whole number");
    return;
  }
  // Marked only once the count is known to be running, so a candy turned away above can still
  // count on a later entry.
  if (piece) piece->counted = true;
  switch (factory->count.drop()) {
    case CandyCount::Drop::Won:
      Won();
      return;
    case CandyCount::Drop::After:
      return;  // candies still pouring after the win celebrate nothing
    case CandyCount::Drop::Counted:
      break;
  }
  totalPointsText->text = std::to_string(factory->count.left());
  // The fill image is child(0) of the slider's child(1). Each counted candy adds 0.01, so 50 of
  // them add 0.5.
  eng::SceneObject* barObj =
      PointsSlider && PointsSlider->child(1) ? PointsSlider->child(1)->child(0) : nullptr;
  if (auto* bar = barObj ? barObj->getComponent<eng::Image>() : nullptr) bar->fillAmount += 0.01f;
}

// Each part is optional: a missing panel, effect or audio manager does not stop the others.
void Tube::Won() {
  if (winningPanel) {
    SwitchOnImage(winningPanel.get());
    SwitchOnImage(winningPanel->child(0));
  }
  if (eng::SceneObject* effect = Named("Complete 1"))
    if (auto* p = effect->getComponent<eng::ParticleSystem>()) p->Play();
  if (AudioManager* a = AudioManager::instance.get()) a->Play("SceneCompleted");
}
