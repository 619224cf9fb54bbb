/*
 * Shows a random hint picture, lowers the count and, when that reaches exactly 0, celebrates and
 * makes the belt's items untouchable. The manager's Start passes 0, which draws the first hint and
 * leaves the count as it was. The hint is drawn before the label is checked, so it changes even
 * when the count cannot be kept.
 */
#include "minigames/conveyor/hint_generating.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "feedback/audio_manager.h"
#include "minigames/conveyor/item_picking_manager.h"

void HintGenerating::GenerateHintAndUpdateCount(float _tl_ct) {
  if (!_hints_Items.empty()) {
    int k = eng::DecorRandom().Range(0, static_cast<int>(_hints_Items.size()));
    auto* r = _hint_Obj ? _hint_Obj->getComponent<eng::SpriteRenderer>() : nullptr;
    if (r)
      r->sprite = _hints_Items[k];
    else
      eng::Log::Error("HintGenerating: _hint_Obj has no sprite renderer to show the hint");
    // Removed even when no renderer could show it, so a list entry is drawn at most once; with the
    // list empty, the last hint stays up.
    _hints_Items.erase(_hints_Items.begin() + k);
  }

  if (!TotalCount) {
    eng::Log::Error("HintGenerating: no TotalCount label; the count is not kept");
    return;
  }
  // The scene's start value, read once; the label then only shows the count.
  if (!count.started() && !count.start(TotalCount->text)) {
    eng::Log::Error("HintGenerating: the count \"" + TotalCount->text +
                    "\" is not a decimal number; it stays as it is");
    return;
  }
  bool won = count.take(_tl_ct);
  TotalCount->text = count.text();
  if (won) Win();
}

void HintGenerating::Win() {
  if (_winning_panel) _winning_panel->setActive(true);
  if (AudioManager* a = AudioManager::instance.get()) a->Play("SceneCompleted");
  if (eng::SceneObject* burst = eng::Engine::Current()->scenes().find("Complete 1")) {
    if (auto* p = burst->getComponent<eng::ParticleSystem>()) p->Play();
  } else {
    eng::Log::Error("HintGenerating: no shown object \"Complete 1\" to celebrate the win");
  }
  ItemPickingManager::isLevelComplete = true;
  // Only the colliders go off; the belt's tweens are left running.
  if (ItemPickingManager* m = ItemPickingManager::instance.get())
    for (auto& item : m->itemsMovements.item)
      if (auto* c = item ? item->getComponent<eng::BoxCollider2D>() : nullptr) c->setEnabled(false);
}
