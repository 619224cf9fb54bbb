#include "minigames/conveyor/pick_progress.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

void PickProgress::Start() {
  if (slots.size() < cartSlots.size())
    eng::Log::Error("PickProgress: " + std::to_string(slots.size()) + " slots for " +
                    std::to_string(cartSlots.size()) + " cart slots; the later picks are not shown");
  // Empty until picked: the slot's frame (its parent) shows, the picture does not.
  for (auto& s : slots)
    if (s) s->gameObject().setActive(false);
}

void PickProgress::Update() {
  for (auto& cart : cartSlots) {
    const eng::SpriteRenderer* r = cart.get();
    if (!r || !r->enabled()) continue;
    if (std::find(counted_.begin(), counted_.end(), r) != counted_.end()) continue;
    counted_.push_back(r);
    Fill(r->sprite);
  }
}

void PickProgress::Fill(const eng::Sprite* picture) {
  size_t k = counted_.size() - 1;
  if (k >= slots.size() || !slots[k]) return;
  eng::Image* slot = slots[k].get();
  slot->sprite = picture;
  slot->gameObject().setActive(true);
  // Pops in, so the eye goes from the cart to the row.
  slot->gameObject().transform().setLocalScale({0.2f, 0.2f, 1});
  eng::Tween::Scale(&slot->gameObject(), eng::Vec3(1, 1, 1), 0.35f).SetEase(eng::Ease::OutBack);
}
