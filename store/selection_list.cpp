// SelectionController: the shopping list inside a shelf section (right items hop into the
// cart and tick the list, wrong ones show the red cross, damaged ones fall off), the
// section's completion, the street's cart and the two-page shelves.
#include <algorithm>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/effect_cue.h"
#include "feedback/hint_lines.h"
#include "feedback/idle_hints.h"
#include "store/selection_controller.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::SpriteRenderer;
using eng::Tween;
using eng::Vec3;

namespace {

constexpr float kCartSpread = 0.62f;      // half the width of the cart's opening
// The two pages rest 15 units apart: page 0 waits at -15 while page 1 shows at 0, and page 1 waits
// at +15 while page 0 shows.
constexpr float kPageX = 15;              // where the shelf page that is not shown waits
constexpr float kAfterWrongSound = 0.7f;  // seconds

AudioManager* Sounds() { return AudioManager::instance.get(); }

void Sfx(const char* name) {
  if (AudioManager* a = Sounds()) a->Play(name);
}

void SetColliderEnabled(SceneObject& obj, bool on) {
  if (auto* c = obj.getComponent<eng::Collider2D>()) c->setEnabled(on);
}

}  // namespace

// Handles a press on entry ind of the active section's sceneItems. The shopping list judges the
// pick first, and its answer picks the path: the red cross, or the hop into the cart with the
// matching list slot ticked. Completion is not tested here but in ItemInCart, once the hop has
// landed.
void SelectionController::ItemClicked(int ind) {
  SceneData* section = Section(activeSceneIndex, "ItemClicked");
  if (!section) return;
  SceneObject* item = eng::EntryAt(section->sceneItems, ind);
  if (!item) {
    eng::Log::Error("ItemClicked: section " + std::to_string(activeSceneIndex) + " has no item " +
                    std::to_string(ind));
    return;
  }
  // Any answer other than Wrong takes the right-item path below.
  if (section->list().pick(ind) == ShoppingList::Pick::Wrong) {
    eng::Log::Info("Not Require");
    if (wrongIcon) wrongIcon->transform().setPosition(item->transform().position());
    WrongItemClicked();
    PlaySound(2);
    // After the wrong sound, the list's line and the hand on an item the list wants.
    if (IdleHints* hints = IdleHints::instance.get())
      hints->WrongPick(hint_lines::kLookAtTheList, kAfterWrongSound);
    return;
  }

  eng::Log::Info("Require Item Clicked");
  EffectCue::Raise("Right Item");
  // The collider goes off before the hop starts, so the item stops being a target while it flies
  // and once it lies in the cart.
  SetColliderEnabled(*item, false);
  // The glow that GenerateHintParticles put under the item would otherwise travel into the cart
  // with it.
  if (auto* hint = item->getComponentInChildren<eng::ParticleSystem>()) hint->Stop();
  if (correctParticle) {
    correctParticle->transform().setPosition(item->transform().position());
    correctParticle->Play();
  }

  auto* renderer = item->getComponent<SpriteRenderer>();
  SceneObject* point = section->cartObj ? section->cartObj->find("ItemPoint") : nullptr;
  if (!point) {
    eng::Log::Error("ItemClicked: section " + std::to_string(activeSceneIndex) +
                    "'s cart has no child \"ItemPoint\"");
  } else {
    item->setParent(point, true);
    Vec3 spot = point->transform().position();
    // Landing spots vary so the items do not pile up on one point: with the point at x = 2 an item
    // lands between 1.38 and 2.62.
    float x = eng::DecorRandom().Range(spot.x - kCartSpread, spot.x + kCartSpread);
    if (renderer) renderer->sortingLayerName = "Drag";
    // The controller or the item may be destroyed before the hop ends, so the callback holds Refs
    // and tests each one on its own.
    Ref<SelectionController> self(this);
    Ref<SpriteRenderer> landed(renderer);
    Tween::Jump(item, {x, spot.y, 0}, 3, 1, 1).OnComplete([self, landed] {
      if (landed) {
        // In flight the item is drawn on the "Drag" layer; once landed it returns to "Default" and
        // shows only inside the sprite mask.
        landed->sortingLayerName = "Default";
        landed->sortingOrder = 4;
        landed->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
      }
      if (self) self->ItemInCart();
    });
  }

  const eng::Sprite* picture = renderer ? renderer->sprite : nullptr;
  // Ticked slots move to the end, so walk a snapshot of the slots in their list order.
  std::vector<Ref<eng::Image>> slots = section->gridItems;
  for (auto& slot : slots) {
    // Slots are matched by the sprite object, not by index. The loop has no break, so two slots
    // showing the same picture are both ticked.
    if (!slot || slot->sprite != picture) continue;
    SceneObject& obj = slot->gameObject();
    if (obj.childCount() > 0) obj.child(0)->setActive(true);
    obj.setAsLastSibling();
  }
  PlaySound(1);
}

void SelectionController::WrongItemClicked() {
  if (!wrongIcon) {
    eng::Log::Error("WrongItemClicked: no wrongIcon");
    return;
  }
  // A second wrong pick may come while the cross is still animating; without the kill, the earlier
  // delayed shrink would cut the new cross short. Each run grows for 0.5 s, holds until 1 s and is
  // gone at 1.2 s.
  Tween::Kill(wrongIcon);
  wrongIcon->transform().setLocalScale({0, 0, 0});
  Tween::Scale(wrongIcon, Vec3(1, 1, 0), 0.5f).SetEase(Ease::OutBounce);
  Tween::Scale(wrongIcon, Vec3(0, 0, 0), 0.2f).SetDelay(1);
}

// Here ind counts in demageItems, a separate numbering from sceneItems, and the shopping list is
// not consulted. The item jumps to a point 5 units lower (from y = 2 to y = -3) and is then
// switched off, not destroyed.
void SelectionController::DemageItemClicked(int ind) {
  SceneData* section = Section(activeSceneIndex, "DemageItemClicked");
  if (!section) return;
  SceneObject* item = eng::EntryAt(section->demageItems, ind);
  if (!item) {
    eng::Log::Error("DemageItemClicked: section " + std::to_string(activeSceneIndex) +
                    " has no damaged item " + std::to_string(ind));
    return;
  }
  SetColliderEnabled(*item, false);
  if (auto* renderer = item->getComponent<SpriteRenderer>()) renderer->sortingOrder = 5;
  Vec3 p = item->transform().position();
  Ref<SceneObject> fallen(item);
  Tween::Jump(item, {p.x, p.y - 5, 0}, 5, 1, 0.5f).OnComplete([fallen] {
    if (fallen) fallen->setActive(false);
  });
  PlaySound(0);
}

void SelectionController::PlaySound(int ind) {
  // Drawn before the audio check, so the decoration random sequence advances equally with or
  // without sound. The upper bound is exclusive, giving 1 to 99: 50 odd values and 49 even ones.
  bool odd = eng::DecorRandom().Range(1, 100) % 2 == 1;
  AudioManager* a = Sounds();
  if (!a) return;
  switch (ind) {
    case 0:
      a->Play(odd ? "ItemJump" : "WrongItemClicked");
      break;
    case 1:
      if (odd)
        a->PlayCheerSound();
      else
        a->Play("ItemPick");
      break;
    case 2:
      if (odd)
        a->PlayVoice(5);
      else
        a->Play("Galat");
      if (a->canVibrate) a->Vibrate();
      break;
    default:
      break;
  }
}

// Runs at each landing and does nothing until the list is done. With two items in the air after
// the last pick, the first landing completes the section and the second comes through here again;
// the flag keeps the cue single, and SceneItemCompleted ignores a repeat while the switch is in
// progress.
void SelectionController::ItemInCart() {
  SceneData* section = Section(activeSceneIndex, "ItemInCart");
  if (!section || !section->list().done()) return;
  if (!section->isCompleted) EffectCue::Raise("List Done");  // once: each landing item comes here
  // RefuseEntry reads this flag to turn the child away from a finished section, and AllListedDone
  // counts it to choose between the street and the cash counter.
  section->isCompleted = true;
  if (section->gridObj) {
    section->gridObj->setActive(false);
    if (SceneObject* parent = section->gridObj->parent()) parent->setActive(false);
  }
  PlayCompParticle();
  Invoke("SceneItemCompleted", 1);
}

void SelectionController::PlayCompParticle() {
  if (completedParticel.empty()) {
    eng::Log::Error("PlayCompParticle: completedParticel is empty");
    return;
  }
  int i = eng::DecorRandom().Range(0, static_cast<int>(completedParticel.size()));
  if (eng::ParticleSystem* effect = completedParticel[i].get()) effect->Play();
}

void SelectionController::SceneItemCompleted() {
  // The flag stays set until FadeUncovered clears it at the end of the fade, so repeated Invokes
  // cannot start a second switch.
  if (switchSceneInProgree) return;
  switchSceneInProgree = true;
  if (SceneData* section = Section(activeSceneIndex, "SceneItemCompleted")) {
    for (auto& other : section->sceneOtherItems)
      if (other) other->setActive(false);
    // SceneSettings hung the aisle's cart on the view so that it moves along; it must return to
    // its panel before the switch, or it would stay with the view when the panel is hidden.
    if (activeSceneIndex == kAisleSection && section->cartObj && section->myPanels)
      section->cartObj->setParent(section->myPanels.get(), true);
  }
  Sfx("SceneCompleted");
  ActivateFadder(kStreetSection);
}

// BuildShoppingList calls this after filling remainingObjs, which must come first, as one glow is
// made per index found there. Each glow becomes a child of its item, which is how ItemClicked
// finds it later.
void SelectionController::GenerateHintParticles() {
  SceneData* section = Section(activeSceneIndex, "GenerateHintParticles");
  if (!section) return;
  if (!hintParticel) {
    eng::Log::Error("GenerateHintParticles: no hintParticel");
    return;
  }
  eng::Engine& engine = *eng::Engine::Current();
  for (int ind : section->remainingObjs) {
    SceneObject* item = eng::EntryAt(section->sceneItems, ind);
    if (!item) continue;
    SceneObject* glow = engine.instantiate(hintParticel->gameObject(), item);
    if (!glow) continue;
    glow->transform().setLocalPosition({0, 0, 0});
    glow->setActive(true);
  }
}

void SelectionController::AddItemsInCart() {
  SceneObject* cart = eng::Engine::Current()->scenes().find("Cart");
  if (!cart || cart->childCount() == 0) {
    eng::Log::Error("AddItemsInCart: no active \"Cart\" with an item template as its first child");
    return;
  }
  // ActivateFadder records the last section entered in recenetVisitScene. It is used here because
  // activeSceneIndex already means the street when the fade clears there.
  if (recenetVisitScene < 0) return;  // nothing visited yet
  SceneData* section = Section(recenetVisitScene, "AddItemsInCart");
  if (!section) return;
  SceneObject* tmpl = cart->child(0);
  tmpl->setActive(false);
  eng::Engine& engine = *eng::Engine::Current();

  std::vector<Ref<SceneObject>> copies;
  // Copy i stands for requireObj[i]. A failed copy keeps its empty place in the vector, so the
  // later loop still pairs pictures correctly.
  for (size_t i = 0; i < section->requireObj.size(); ++i) copies.emplace_back(engine.instantiate(*tmpl));
  // Start height of the drop, used as a local height inside the cart: a cart at local y = 0.5
  // gives 2.5, from where each copy slides to 0 in 0.3 s.
  float y0 = cart->transform().localPosition().y + 2;
  for (auto& copy : copies) {
    if (!copy) continue;
    copy->transform().setLocalScale({0.5f, 0.5f, 0});
    copy->setParent(cart, true);
    copy->transform().setLocalPosition({eng::DecorRandom().Range(-1.0f, 1.0f), y0, 0});
  }
  tmpl->setActive(true);

  for (size_t i = 0; i < copies.size(); ++i) {
    SceneObject* copy = copies[i].get();
    if (!copy) continue;
    int k = section->requireObj[i];
    SceneObject* item = eng::EntryAt(section->sceneItems, k);
    auto* source = item ? item->getComponent<SpriteRenderer>() : nullptr;
    // The template may carry its picture on a child, sized for the cart.
    if (auto* renderer = copy->getComponentInChildren<SpriteRenderer>(true)) {
      // A missing item clears the picture, so the copy does not show the template's own.
      renderer->sprite = source ? source->sprite : nullptr;
      renderer->sortingOrder = eng::DecorRandom().Range(4, 9);
      renderer->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
    }
    Tween::LocalMoveY(copy, 0, 0.3f);
    copy->setActive(true);
  }
}

void SelectionController::ChangeSubSelection(int ind) {
  eng::Log::Info("Yes Here : " + std::to_string(ind));
  SceneData* section = Section(activeSceneIndex, "ChangeSubSelection");
  if (!section) return;
  SceneObject* shelf =
      section->myPanels && section->myPanels->childCount() > 0 ? section->myPanels->child(0) : nullptr;
  if (ind == 0 || ind == 1) {
    // Checked before pages.show is asked, so a section without two pages and two buttons leaves
    // with nothing moved and no sound.
    if (!shelf || shelf->childCount() < 2 || !section->btnRenderer1 || !section->btnRenderer2) {
      eng::Log::Error("ChangeSubSelection: section " + std::to_string(activeSceneIndex) +
                      " has no two shelf pages and two page buttons");
      return;
    }
    if (!section->pages.show(ind)) return;  // that page shows already
    eng::Transform& chosen = (ind == 0 ? section->btnRenderer1 : section->btnRenderer2)->transform();
    eng::Transform& other = (ind == 0 ? section->btnRenderer2 : section->btnRenderer1)->transform();
    chosen.setLocalScale({1, 1, 0});
    other.setLocalScale({0.8f, 0.8f, 0});
    // Both pages move 15 units in the same 0.5 s at constant speed, so they slide as one strip.
    // For ind = 1, page 0 goes from 0 to -15 while page 1 goes from 15 to 0.
    Tween::MoveX(shelf->child(0), ind == 0 ? 0 : -kPageX, 0.5f).SetEase(Ease::Linear);
    Tween::MoveX(shelf->child(1), ind == 0 ? kPageX : 0, 0.5f).SetEase(Ease::Linear);
  }
  // An ind other than 0 or 1 moves no page and only plays this sound.
  Sfx("ChangeSelection");
}
