#include "minigames/conveyor/random_fruit_level.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "store/selection_controller.h"

namespace {

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Show(eng::SceneObject* obj) {
  if (obj) obj->setActive(true);
}

}  // namespace

void RandomlyFuritLvl::OnEnable() {
  switch (DrawGame()) {
    case kConveyor:
      Show(item_picking);
      Invoke("WaitForFunction", 2);
      Show(canvas_obj_item_pick);
      return;
    case kPacking:
      if (weight_counter) {
        Show(weight_counter);
        Invoke("WaitForFunction", 2);
        Show(canvas_obj_weig_count);
        return;
      }
      // A scene without its packing station still leaves the child a game: the list.
      eng::Log::Error(
          "RandomlyFuritLvl: no weight_counter (the packing station); the fruit section plays its list");
      ShowList();
      return;
    default:
      ShowList();
      return;
  }
}

void RandomlyFuritLvl::ShowList() {
  Show(old_Fuirt_Vege_bg);
  Show(cart_accessories);
}

void RandomlyFuritLvl::WaitForFunction() {
  eng::SceneObject* grid = old_fuirt_grid_container.get();
  if (!grid || !grid->activeInHierarchy()) return;
  grid->setActive(false);
  if (grid->childCount() > 5) grid->child(5)->setActive(false);
}

int RandomlyFuritLvl::DrawGame() {
  // Not from the game's shared random stream: every draw taken from it here would shift what
  // the rest of the visit (the section's list, the later sections, the counter's prices) gets,
  // so a seed would replay differently depending on this section. The visit's own draws so far
  // (its sections in order and its shopper) seed the choice instead: the same seed still
  // gives the same game.
  ++openings_;
  eng::SceneObject* storeObj = eng::Engine::Current()->scenes().find("Store");
  auto* store = storeObj ? storeObj->getComponent<SelectionController>() : nullptr;
  if (!store) {
    eng::Log::Error("RandomlyFuritLvl: no store controller \"Store\" to seed the draw from");
    return GameOf({}, 0, openings_);
  }
  return GameOf(store->gamePlayItem.remainingScene, store->randomChar, openings_);
}

int RandomlyFuritLvl::GameOf(const std::vector<int>& sections, int shopper, int opening) {
  uint64_t h = 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(opening);
  for (int s : sections) h = Mix(h ^ static_cast<uint64_t>(s + 1));
  h = Mix(h ^ static_cast<uint64_t>(shopper + 101));
  return static_cast<int>(Mix(h) % 3);
}
