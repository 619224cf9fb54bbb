// SelectionController: the cash counter at the end of a visit. The shopper walks up, every
// listed item rides the belt and waits for the child's tap, hops over the scanner (price and
// total shown), then into the shopper's cart; the coin at the till ends the visit through the
// loading screen.
#include <cmath>
#include <string>

#include "app/load_scene.h"
#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/effect_cue.h"
#include "feedback/indication_handler.h"
#include "store/selection_controller.h"
#include "store/store_sounds.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::SpriteRenderer;
using eng::Tween;
using eng::Vec3;

namespace {

// Shopper and belt positions are world x values, used by setPosition and MoveX: the shopper starts
// at -12, walks to -5.5 and finally leaves towards 10, while items stop at -3.5.
constexpr float kShopperStartX = -12;
constexpr float kShopperScale = 1.5f;
constexpr float kShopperCounterX = -5.5f;
constexpr float kShopperLeaveX = 10;
constexpr float kBeltStopX = -3.5f;
const Vec3 kScannerPoint{0, -2.19f, 0};
constexpr float kCartSpread = 0.63f;  // half the width the items land across in the cart
constexpr int kStoreBuildIndex = 3;
constexpr int kArrivedIndicator = 5;
// The shopper's happy dance while the coin's party plays: hops on the spot with a squash and
// stretch, over exactly the wait before the walk-out, so it ends on the floor at rest.
constexpr float kCoinWaitSeconds = 1.5f;
// Three hops in 1.5 s give 0.5 s a hop, or 0.25 s each for the way up and the way down.
constexpr int kHops = 3;
constexpr float kHopHeight = 0.55f;

eng::Collider2D* ColliderOf(SceneObject* obj) { return obj ? obj->getComponent<eng::Collider2D>() : nullptr; }

// The item's picture may sit on a child, sized by the template.
SpriteRenderer* PictureOf(SceneObject* obj) {
  // A renderer on the object itself wins; the children are searched only when it has none.
  if (!obj) return nullptr;
  if (auto* r = obj->getComponent<SpriteRenderer>()) return r;
  return obj->getComponentInChildren<SpriteRenderer>(true);
}

void SetText(const Ref<eng::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// The resting height is read once, at the start. The yoyo runs 2 * 3 = 6 legs of 0.25 s, an even
// number, so the last leg comes down to that height after 1.5 s. An odd loop count would leave the
// shopper in the air.
void HappyDance(SceneObject* shopper) {
  if (!shopper) return;
  float hop = kCoinWaitSeconds / kHops;
  float y = shopper->transform().localPosition().y;
  // Up fast, a float at the top, down fast: each half hop eases out, and the yoyo mirrors it.
  Tween::LocalMoveY(shopper, y + kHopHeight, hop / 2)
      .SetLoops(2 * kHops, eng::LoopType::Yoyo)
      .SetEase(Ease::OutQuad);
  // The x part takes the sign of the current scale, so a shopper mirrored to -1.5 gets -0.12 and
  // is stretched in the same sense as one at 1.5.
  Vec3 squash(0.12f * std::copysign(1.0f, shopper->transform().localScale().x), -0.14f, 0);
  Tween::PunchScale(shopper, squash, kCoinWaitSeconds, 4, 0.6f);
}

}  // namespace

// Starts the whole counter sequence. Without a panel nothing starts, since the shopper is parented
// to it and the items come only after the walk-in.
void SelectionController::ActivateCashCounter() {
  if (!counterSceneData.counterPanel) {
    eng::Log::Error("ActivateCashCounter: counterSceneData has no counterPanel");
    return;
  }
  counterSceneData.counterPanel->setActive(true);
  StartCoroutine(InitItemForCounter());
}

// Holds the shopper off to the left for 2.5 s, walks them in for 1 s, then fills the belt, so the
// first item sets off about 3.5 s after the counter opens. A missing shopper is logged but the
// waits and the billing still run.
eng::Routine SelectionController::InitItemForCounter() {
  Ref<SceneObject> shopper(Shopper());
  if (!shopper)
    eng::Log::Error("InitItemForCounter: no shopper " + std::to_string(randomChar) + " to walk in");
  if (shopper) {
    // The parent is set first, so the world position and the local scale that follow are applied
    // under the counter panel.
    shopper->setParent(counterSceneData.counterPanel.get(), true);
    shopper->transform().setPosition({kShopperStartX, 0, 0});
    shopper->transform().setLocalScale({kShopperScale, kShopperScale, 0});
  }
  co_await eng::WaitForSeconds(2.5f);
  if (shopper) Tween::MoveX(shopper, kShopperCounterX, 1);
  co_await eng::WaitForSeconds(1);
  CalculateTotalItems();
}

// Turns the sections left in remainingScene into billing lines, creates one belt item per usable
// line, then tells billing how many there are and sends the first one off. Later items are started
// by ItemDone, not from here.
void SelectionController::CalculateTotalItems() {
  const auto& sections = gamePlayItem.sceneItems;
  auto listOf = [&sections](int s) { return eng::InRange(sections, s) ? &sections[s].requireObj : nullptr; };
  for (const BillingOrder::Line& line : BillingOrder::Of(gamePlayItem.remainingScene, listOf)) {
    const int s = line.section, k = line.item;
    if (k == BillingOrder::kNoSection) {
      eng::Log::Error("CalculateTotalItems: no store section " + std::to_string(s));
      continue;
    }
    const SceneData& section = sections[s];
    const eng::Sprite* picture = nullptr;
    // Packing sprites take over for the whole section once it has any: an item index beyond them
    // gets no picture, and the section's scene items are not tried instead.
    if (!section.packingSprites.empty()) {
      if (k >= 0 && k < static_cast<int>(section.packingSprites.size())) picture = section.packingSprites[k];
    } else if (k >= 0 && k < static_cast<int>(section.sceneItems.size())) {
      if (SpriteRenderer* r = PictureOf(section.sceneItems[k].get())) picture = r->sprite;
    }
    // The item is still created without a picture, so it is scanned and priced like the others.
    if (!picture)
      eng::Log::Error("CalculateTotalItems: section " + std::to_string(s) + " has no picture for item " +
                      std::to_string(k) + "; billed without one");
    GenerateItemForBilling(picture);
  }
  SceneObject* point = counterSceneData.itemGeneratePoint.get();
  // The count comes from the objects under the generate point, not from the order's lines. With
  // five lines, one of them naming no section, and an empty point to begin with, four items are
  // loaded.
  billing.load(point ? point->childCount() : 0);
  NextObj();
}

// The new item becomes a child of the generate point, and those children are the queue that
// NextObj takes from.
void SelectionController::GenerateItemForBilling(const eng::Sprite* objSprite) {
  SceneObject* point = counterSceneData.itemGeneratePoint.get();
  if (!point || !counterSceneData.itemPrefab) {
    eng::Log::Error("GenerateItemForBilling: counterSceneData needs itemGeneratePoint and itemPrefab");
    return;
  }
  SceneObject* item = eng::Engine::Current()->instantiate(*counterSceneData.itemPrefab, point);
  if (!item) return;
  item->transform().setPosition(point->transform().position());
  item->transform().setLocalEulerAngles({0, 0, 0});
  if (SpriteRenderer* r = PictureOf(item)) r->sprite = objSprite;
}

// Sends one item down the belt, or brings out the coin when billing has no more. It runs once when
// the belt is filled and again each time a scanned item has been dealt with.
void SelectionController::NextObj() {
  CounterSceneData& c = counterSceneData;
  SceneObject* point = c.itemGeneratePoint.get();
  // This also guards point->child(0) below: with no point or no children, the emptied billing has
  // to send the method into the coin branch, which returns first.
  if (!point || point->childCount() == 0) billing.load(0);  // nothing left on the belt, whatever was loaded
  if (!billing.next()) {
    if (c.coinPrefab) {
      c.coinPrefab->setActive(true);
      Tween::Scale(c.coinPrefab, Vec3(1, 1, 0), 0.5f).SetEase(Ease::OutBounce);
    } else {
      eng::Log::Error("NextObj: counterSceneData has no coinPrefab");
    }
    if (c.machineGate) c.machineGate->setActive(true);
    Sfx("CoinCollect");
    return;
  }

  if (c.beltAnim) c.beltAnim->setEnabled(true);
  SceneObject* item = point->child(0);
  // ItemDone works on tempObj, so it must name the item now on the belt before a tap can come.
  tempObj = item;
  item->setActive(true);
  // Leaving the generate point is what shortens the queue. Without billingItems the item goes to
  // the point's own parent, which still takes it out of the count.
  item->setParent(c.billingItems ? c.billingItems.get() : point->parent(), true);
  Ref<SelectionController> self(this);
  Ref<SceneObject> arrived(item);
  // The callback runs a second later, so it holds Refs and checks them, as the controller or the
  // item may be gone by then.
  Tween::MoveX(item, kBeltStopX, 1).OnComplete([self, arrived] {
    if (!self) return;
    if (self->counterSceneData.beltAnim) self->counterSceneData.beltAnim->setEnabled(false);
    StopSfx("iceMachine");
    if (self->billing.arrived(self->tempSoundCount)) Voice(18);
    // Only an item that has arrived answers a tap.
    if (eng::Collider2D* tap = ColliderOf(arrived.get())) tap->setEnabled(true);
    if (IndicationHandler::instance) IndicationHandler::instance->ShowIndication(kArrivedIndicator);
  });
  Sfx("iceMachine");
}

// Carries a tapped item through a chain of tweens: 0.5 s to the scanner, 1 s of scanning, the
// price, 1 s into the cart, then NextObj. Each stage starts the next from its completion callback,
// so a stage that never completes holds up the visit.
void SelectionController::ItemDone() {
  Ref<SceneObject> item = tempObj;
  if (!item) {
    eng::Log::Error("ItemDone: no item on the belt");
    return;
  }
  // billing must accept the scan before anything changes, so a tap at the wrong moment leaves the
  // item, the price and the indicator as they were.
  if (!billing.scan()) {
    eng::Log::Info("ItemDone: the item is not waiting at the end of the belt");
    return;
  }
  if (eng::Collider2D* tap = ColliderOf(item.get())) tap->setEnabled(false);
  if (IndicationHandler::instance) IndicationHandler::instance->HideIndicator();

  Ref<SelectionController> self(this);
  Tween::Jump(item, kScannerPoint, 2, 1, 0.5f).OnComplete([self, item] {
    if (!self) return;
    eng::SpriteRenderer* ray = self->counterSceneData.scanRay.get();
    if (auto* anim = ray ? ray->gameObject().getComponent<eng::AnimationPlayer>() : nullptr) anim->Play();
    // This tween on the controller's own object serves as a one second timer between the ray and
    // the price.
    Tween::MoveX(self->gameObject(), 1, 1).OnComplete([self, item] {
      if (!self) return;
      SelectionController& c = *self;
      Sfx("Scan");
      c.randomPrice = eng::Random::Range(5, 10);
      SetText(c.counterSceneData.amountText, std::to_string(c.randomPrice) + "$");
      // The total is raised before it is shown: 12$ so far and a price of 7$ display as 7$ and
      // 19$.
      c.amount += c.randomPrice;
      SetText(c.counterSceneData.totalText, std::to_string(c.amount) + "$");
      eng::Log::Info("Counter : " + std::to_string(c.randomPrice) + "$, total " + std::to_string(c.amount) +
                     "$");

      // Both endings use this step, the hop into the cart and the missing cart, so the next item
      // or the coin follows either way.
      auto landed = [self] {
        if (!self) return;
        Sfx("ItemPick");
        SetText(self->counterSceneData.amountText, "");
        self->NextObj();
      };
      SceneObject* cart = eng::Engine::Current()->scenes().find("Cart");
      if (!cart || !item) {
        eng::Log::Error("ItemDone: no shown \"Cart\" for the scanned item");
        // The price is already in the total here; the item is just hidden and the queue moves on.
        if (item) item->setActive(false);
        landed();
        return;
      }
      // The item has to join the cart before the jump, because LocalJump aims at a point in the
      // parent's space.
      item->setParent(cart, true);
      Tween::Scale(item, Vec3(1, 1, 0), 1);
      if (SpriteRenderer* r = PictureOf(item.get())) r->sortingOrder = 8;
      float x = eng::DecorRandom().Range(-kCartSpread, kCartSpread);
      Tween::LocalJump(item, {x, 0.25f, 0}, 2.5f, 1, 1).OnComplete(landed);
    });
  });
}

// Needs the coin that NextObj shows when the belt is empty. It pays, celebrates, waits for the
// dance to end, then walks the shopper out and opens the loading screen.
void SelectionController::CoinCollected() {
  SceneObject* coin = counterSceneData.coinPrefab.get();
  if (!coin || !coin->activeInHierarchy()) {
    eng::Log::Error("CoinCollected: the coin is not shown");
    return;
  }
  if (!billing.pay()) return;  // collected already
  if (eng::Collider2D* tap = ColliderOf(coin)) tap->setEnabled(false);
  if (auto* anim = coin->getComponent<eng::AnimationPlayer>()) anim->Play();
  EffectCue::Raise("Coin");
  Sfx("CoinCollect");
  Voice(19);
  HappyDance(Shopper());

  Ref<SelectionController> self(this);
  // The wait uses the same constant as the dance, so the walk-out starts as the last hop lands.
  Tween::MoveX(gameObject(), 1, kCoinWaitSeconds).OnComplete([self] {
    if (!self) return;
    CounterSceneData& c = self->counterSceneData;
    if (c.machineGate) c.machineGate->setActive(false);
    if (c.coinPrefab) c.coinPrefab->setActive(false);
    Ref<SceneObject> shopper(self->Shopper());
    auto leave = [self] {
      if (!self) return;
      if (auto* loader = self->gameObject().getComponent<LoadScene>()) {
        loader->LoadingScreenActivate(kStoreBuildIndex);
      } else {
        eng::Log::Error("CoinCollected: no LoadScene on " + self->gameObject().path() +
                        "; the visit cannot restart");
      }
    };
    // With no shopper to walk out, the loading screen opens at once instead of after the 1 s walk.
    if (!shopper) {
      leave();
      return;
    }
    Tween::MoveX(shopper, kShopperLeaveX, 1).OnComplete(leave);
  });
}
