// SelectionController: the ice-cream station of store section 4. Three rows of choices (cup,
// flavour, sprinkles) open one after another; the lever pours the flavour into the cup, which
// hops to the side table; the sprinkle machine finishes it, and the ice cream is boxed with a
// celebration before the fade back to the street.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_steps.h"
#include "feedback/audio_manager.h"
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

constexpr int kRows = 3;  // cup, flavour, sprinkles
constexpr float kGridSeconds = 0.5f;

// Hints are optional here and below: without an IndicationHandler the station works on silently.
void HideIndicators() {
  if (IndicationHandler* hint = IndicationHandler::instance.get()) hint->HideIndicator();
}

void ShowIndicator(int ind) {
  if (IndicationHandler* hint = IndicationHandler::instance.get()) hint->ShowIndication(ind);
}

void Show(SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

// The collider decides whether an object takes taps, so this arms or disarms the lever and the
// sprinkle machine.
void SetColliderEnabled(SceneObject* obj, bool on) {
  if (!obj) return;
  if (auto* c = obj->getComponent<eng::Collider2D>()) c->setEnabled(on);
}

// A row's grid folds shut and is hidden once it is flat.
void CloseGrid(SceneObject* grid, IceCreamOrder& order, int row) {
  order.boardFolding(row);
  if (!grid) return;
  Ref<SceneObject> ref(grid);
  Tween::ScaleY(grid, 0, kGridSeconds).SetEase(Ease::InBounce).OnComplete([ref] {
    if (ref) ref->setActive(false);
  });
}

// The board stands open, and takes choices, once its unfolding ends.
void OpenGrid(SceneObject* grid, float delay, Ref<SelectionController> store, int row) {
  const int unfolding = store ? store->iceCreamOrder.boardUnfolding(row) : -1;
  if (!grid) return;
  grid->setActive(true);
  Tween::ScaleY(grid, 1, kGridSeconds)
      .SetEase(Ease::OutBounce)
      .SetDelay(delay)
      .OnComplete([store, row, unfolding] {
        if (store) store->iceCreamOrder.boardOpen(row, unfolding);
      });
}

Vec3 At(SceneObject* obj) { return obj ? obj->transform().position() : Vec3{}; }

}  // namespace

void SelectionController::ActivateGrid() {
  const int g = gridInd;
  auto& rows = icecreamDetails.selectionDetails;
  if (static_cast<int>(rows.size()) < kRows) {
    eng::Log::Error("ActivateGrid: icecreamDetails.selectionDetails has " + std::to_string(rows.size()) +
                    " rows; the ice-cream station needs " + std::to_string(kRows));
    return;
  }
  if (g < 0 || g >= kRows) {
    eng::Log::Error("ActivateGrid: every ice-cream row is already open (gridInd " + std::to_string(g) + ")");
    return;
  }
  if (g == 0) {
    OpenGrid(rows[0].gridObj.get(), 0, this, 0);
  } else {
    CloseGrid(rows[g - 1].gridObj.get(), iceCreamOrder, g - 1);
    OpenGrid(rows[g].gridObj.get(), 0.6f, this, g);
  }
  currentActiveGrid = g;
  Show(icecreamDetails.nextBtn.get(), false);
  iceCreamOrder.nextPressed();
  gridInd = g + 1;
  Sfx("Grid");
  Invoke("CustumIndicator", 0.7f);
}

void SelectionController::CustumIndicator() { ShowIndicator(2); }

void SelectionController::GridBtnClicked(int ind) {
  HideIndicators();
  auto& rows = icecreamDetails.selectionDetails;
  const int r = currentActiveGrid;
  if (!eng::InRange(rows, r) || r >= kRows) {
    eng::Log::Error("GridBtnClicked: no ice-cream row " + std::to_string(r) + " is open");
    return;
  }
  SubitemsData& row = rows[r];
  // A flavour or sprinkles chosen arm their machine and fold the board; a second tap on the
  // folding board changes the child's mind: it replaces the choice, the machine stays armed.
  SceneObject* board = row.gridObj.get();
  SceneObject* machine = r == 1   ? icecreamDetails.leverBtn.get()
                         : r == 2 ? icecreamDetails.sprinkleMachineBtn.get()
                                  : nullptr;
  auto* armed = machine ? machine->getComponent<eng::Collider2D>() : nullptr;
  const bool changing = armed && armed->enabled() && board && board->activeInHierarchy();
  // Otherwise a board takes choices only while it stands open (a row without a board waits for
  // nothing).
  if (!changing && board && !(board->activeInHierarchy() && iceCreamOrder.takesChoice(r))) {
    // Every board's buttons call this one method: a tap on the cup board as it folds away
    // would otherwise count as a flavour the child never saw.
    eng::Log::Info("Ice cream: the board of row " + std::to_string(r) +
                   " is still moving; the tap is no choice");
    return;
  }
  if (!eng::InRange(row.itemSprites, ind)) {
    eng::Log::Error("GridBtnClicked: row " + std::to_string(r) + " has no choice " + std::to_string(ind));
    return;
  }
  const eng::Sprite* picture = row.itemSprites[ind];
  SpriteRenderer* shown = row.itemRenderer.get();
  if (!shown) {
    eng::Log::Error("GridBtnClicked: row " + std::to_string(r) + " has no itemRenderer");
    return;
  }

  if (r == 0) {
    if (shown->sprite == picture) return;
    Ref<SpriteRenderer> cup(shown);
    SceneObject* temp = icecreamDetails.tempCup.get();
    if (temp) {
      Vec3 target = shown->transform().position();
      temp->transform().setPosition({target.x, target.y - 5, 0});
      if (auto* look = temp->getComponent<SpriteRenderer>()) look->sprite = picture;
      temp->setActive(true);
      Ref<SceneObject> tempRef(temp);
      Tween::Jump(temp, target, 3, 1, 0.3f).OnComplete([cup, tempRef, picture] {
        if (cup) {
          cup->setEnabled(true);
          cup->sprite = picture;
        }
        if (tempRef) tempRef->setActive(false);
      });
    } else {
      // Without the flying cup the choice still lands, at once.
      eng::Log::Error("GridBtnClicked: no tempCup; the cup is placed without its flight");
      shown->setEnabled(true);
      shown->sprite = picture;
    }
    Show(icecreamDetails.nextBtn.get(), true);
    iceCreamOrder.cupChosen();
    Sfx("Click");
    return;
  }

  if (r == 1) {
    SetColliderEnabled(icecreamDetails.leverBtn.get(), true);
    if (!changing) CloseGrid(row.gridObj.get(), iceCreamOrder, r);
    iceCreamOrder.flavourChosen();
    if (SceneObject* stream = icecreamDetails.pouringAnim.get()) {
      auto* look = stream->getComponent<SpriteRenderer>();
      if (look && ind < static_cast<int>(icecreamDetails.pouringSprites.size()))
        look->sprite = icecreamDetails.pouringSprites[ind];
      else
        eng::Log::Error("GridBtnClicked: no pouring stream for flavour " + std::to_string(ind));
    }
    ShowIndicator(3);
  } else {
    SetColliderEnabled(icecreamDetails.sprinkleMachineBtn.get(), true);
    if (!changing) CloseGrid(row.gridObj.get(), iceCreamOrder, r);
    iceCreamOrder.sprinklesChosen();
    ShowIndicator(4);
  }
  // The choice stays hidden until its machine adds it.
  shown->setEnabled(false);
  shown->sprite = picture;
  Sfx("Grid");
  Sfx("Click");
}

void SelectionController::LeverBtnClicked() {
  auto& rows = icecreamDetails.selectionDetails;
  SceneObject* lever = icecreamDetails.leverBtn.get();
  if (static_cast<int>(rows.size()) < kRows || !rows[1].itemRenderer || !lever) {
    eng::Log::Error("LeverBtnClicked: the ice-cream station lacks its lever or its scoop");
    return;
  }
  SetColliderEnabled(lever, false);
  iceCreamOrder.leverPulled();
  Tween::Rotate(lever, {0, 0, -90}, 0.3f);
  Show(icecreamDetails.pouringAnim.get(), true);
  SpriteRenderer* scoop = rows[1].itemRenderer.get();
  scoop->setEnabled(true);

  Ref<SelectionController> self(this);
  Tween::Scale(scoop->gameObject(), Vec3{1, 1, 0}, 2).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([self] {
    if (!self) return;
    self->iceCreamOrder.poured();
    IcecreamData& d = self->icecreamDetails;
    StopSfx("iceMachine");
    StopSfx("IcecreamFilling");
    Show(d.pouringAnim.get(), false);
    if (d.leverBtn) Tween::Rotate(d.leverBtn, {0, 0, 0}, 0.3f);
    if (SpriteRenderer* cup = d.selectionDetails[0].itemRenderer.get())
      Tween::Jump(cup->gameObject(), At(d.sideTableCup.get()), 3, 1, 0.5f);
    self->ActivateGrid();
  });
  Sfx("iceMachine");
  Sfx("IcecreamFilling");
  HideIndicators();
}

void SelectionController::SprinkleMachineClicked() {
  auto& rows = icecreamDetails.selectionDetails;
  SceneObject* machine = icecreamDetails.sprinkleMachineBtn.get();
  if (static_cast<int>(rows.size()) < kRows || !rows[2].itemRenderer || !machine) {
    eng::Log::Error(
        "SprinkleMachineClicked: the ice-cream station lacks its sprinkle machine or its sprinkles");
    return;
  }
  SetColliderEnabled(machine, false);
  iceCreamOrder.machineStarted();
  Tween::ShakeScale(machine, 0.5f, Vec3{0.8f, 1, 1}, 10, 90, true);
  if (machine->childCount() > 0)
    if (auto* spray = machine->child(0)->getComponent<eng::ParticleSystem>()) spray->Play();

  SpriteRenderer* sprinkles = rows[2].itemRenderer.get();
  sprinkles->setEnabled(true);
  Ref<SelectionController> self(this);
  using Next = eng::TweenSteps::Next;
  // The waits are tweens of this object's own x, which shows nothing.
  auto wait = [self](float x, float seconds) {
    return [self, x, seconds](Next next) {
      if (self) Tween::MoveX(self->gameObject(), x, seconds).OnComplete(std::move(next));
    };
  };
  auto lid = std::make_shared<Ref<SceneObject>>();  // found when the box is shown, closed at the end
  eng::TweenSteps(this)
      // The sprinkles fade in on the ice cream.
      .then([sprinkles](Next next) {
        eng::TweenFade(*sprinkles, 1, 2).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(std::move(next));
      })
      .then(wait(1, 0.5f))
      // The box jumps in with a celebration.
      .then([self](Next next) {
        IcecreamData& d = self->icecreamDetails;
        Show(d.packingPanel.get(), true);
        if (d.packingBox) Tween::Jump(d.packingBox, {0, 0, 0}, 3, 1, 1);
        Sfx("Celebration");
        self->PlayCompParticle();
        next();
      })
      .then(wait(0, 0.5f))
      // The lid hops off.
      .then([self, lid](Next next) {
        IcecreamData& d = self->icecreamDetails;
        SceneObject* box = d.packingBox.get();
        SceneObject* top = box && box->childCount() > 1 ? box->child(1) : nullptr;
        if (!top || !d.packingCup) {
          eng::Log::Error(
              "SprinkleMachineClicked: no packing box with a lid, or no packingCup; section 4 ends unpacked");
          if (SceneData* section = self->Section(kIceCreamSection, "SprinkleMachineClicked"))
            section->isCompleted = true;
          self->ActivateFadder(kStreetSection);
          return;
        }
        *lid = top;
        Tween::Jump(top, {-3, -1, 0}, 3, 1, 1).OnComplete(std::move(next));
      })
      // The finished ice cream, as chosen, jumps into the box.
      .then([self](Next next) {
        IcecreamData& d = self->icecreamDetails;
        Sfx("ItemJump");
        SceneObject* packed = d.packingCup.get();
        if (!packed) return;
        const auto& rows = d.selectionDetails;
        auto pictureOf = [&rows](int r) {
          return rows[r].itemRenderer ? rows[r].itemRenderer->sprite : nullptr;
        };
        if (auto* look = packed->getComponent<SpriteRenderer>()) look->sprite = pictureOf(0);
        for (int k = 0; k < 2 && k < packed->childCount(); ++k)
          if (auto* look = packed->child(k)->getComponent<SpriteRenderer>()) look->sprite = pictureOf(k + 1);
        packed->setActive(true);
        if (rows[0].itemRenderer) rows[0].itemRenderer->gameObject().setActive(false);
        Tween::Jump(packed, {0, -0.25f, 0}, 3, 1, 1).OnComplete(std::move(next));
      })
      // The lid goes back on.
      .then([lid](Next next) {
        Sfx("ItemPick");
        if (*lid)
          Tween::Jump(*lid, {0, 0.45f, 0}, 3, 1, 1).OnComplete(std::move(next));
        else
          next();
      })
      // The section is done: a party, and after 2 s the way back to the street.
      .then([self, wait](Next next) {
        Sfx("Celebration");
        if (SceneData* section = self->Section(kIceCreamSection, "SprinkleMachineClicked"))
          section->isCompleted = true;
        self->PlayCompParticle();
        wait(self->transform().position().x, 2)(std::move(next));
      })
      .then([self](Next) {
        Sfx("SceneCompleted");
        self->PlayCompParticle();
        if (self->switchSceneInProgree) return;
        self->switchSceneInProgree = true;
        self->ActivateFadder(kStreetSection);
      })
      .run();
  Sfx("Sprinkles");
  HideIndicators();
}
