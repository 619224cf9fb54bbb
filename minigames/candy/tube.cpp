#include "minigames/candy/tube.h"

#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "feedback/audio_manager.h"
#include "minigames/candy/candy.h"

namespace {

const eng::Sprite* PictureOf(eng::SceneObject* obj) {
  auto* r = obj ? obj->getComponent<eng::SpriteRenderer>() : nullptr;
  return r ? r->sprite : nullptr;
}

eng::SceneObject* Named(const char* name) {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->scenes().find(name) : nullptr;
}

void SwitchOnImage(eng::SceneObject* obj) {
  if (auto* img = obj ? obj->getComponent<eng::Image>() : nullptr) img->setEnabled(true);
}

}  // namespace

void Tube::Start() {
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

  const std::string& text = totalPointsText->text;
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) {
    eng::Log::Error("Tube: the count \"" + text + "\" is not a whole number");
    return;
  }
  if (piece) piece->counted = true;
  if (n == 0) {
    // The panel lit is the factory won: candies still pouring after it celebrate nothing.
    auto* lit = winningPanel ? winningPanel->getComponent<eng::Image>() : nullptr;
    if (!lit || !lit->enabled()) Won();
    return;
  }
  totalPointsText->text = std::to_string(n - 1);
  eng::SceneObject* barObj =
      PointsSlider && PointsSlider->child(1) ? PointsSlider->child(1)->child(0) : nullptr;
  if (auto* bar = barObj ? barObj->getComponent<eng::Image>() : nullptr) bar->fillAmount += 0.01f;
}

void Tube::Won() {
  if (winningPanel) {
    SwitchOnImage(winningPanel.get());
    SwitchOnImage(winningPanel->child(0));
  }
  if (eng::SceneObject* effect = Named("Complete 1"))
    if (auto* p = effect->getComponent<eng::ParticleSystem>()) p->Play();
  if (AudioManager* a = AudioManager::instance.get()) a->Play("SceneCompleted");
}
