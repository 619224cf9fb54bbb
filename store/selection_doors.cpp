// SelectionController: the street's doors, which slide open and close again by themselves,
// and the draw of the visit's sections onto the selection panel and the section grid.
#include <algorithm>

#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "store/selection_controller.h"
#include "store/store_sounds.h"
#include "store/street_rules.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {
// Keeps the object's own z scale while x and y go to 1.
Vec3 UnitScale(SceneObject& obj) { return {1, 1, obj.transform().localScale().z}; }

}  // namespace

// Slides the two leaves apart and hands their closed positions to DoorBackPosition, which brings
// them back. Leaves at x -1 and 1 with an offset of 2 go to -3 and 3, and later return to -1 and
// 1.
void SelectionController::DoorClick(int ind) {
  eng::Log::Info("Door Click : " + std::to_string(ind));
  if (!eng::InRange(doorDetails, ind) || !doorDetails[ind].door1 || !doorDetails[ind].door2) {
    eng::Log::Error("Door " + std::to_string(ind) + " has no two leaves in doorDetails");
    return;
  }
  Door& door = doorDetails[ind];
  // The button stays hidden until the door has closed again. A click during the slide would record
  // half-open positions as the closed ones.
  if (door.doorBtn) door.doorBtn->gameObject().setActive(false);
  Vec3 p1 = door.door1->transform().localPosition();
  Vec3 p2 = door.door2->transform().localPosition();
  float d = store::DoorOffset(ind);
  Tween::LocalMoveX(door.door1, p1.x - d, 1);
  Tween::LocalMoveX(door.door2, p2.x + d, 1);
  if (door.nextBtn) {
    door.nextBtn->setActive(true);
    Tween::Scale(door.nextBtn, UnitScale(*door.nextBtn), 0.5f).SetEase(Ease::InBounce);
    Sfx("ButtonActive");
  }
  StartCoroutine(DoorBackPosition(ind, p1.xy(), p2.xy()));
  Sfx("Door");
}

// Waits 5 s from the click, of which the opening takes the first, then closes in 1 s. The
// positions are passed in because the leaves no longer stand at them.
eng::Routine SelectionController::DoorBackPosition(int ind, eng::Vec2 pos1, eng::Vec2 pos2) {
  co_await eng::WaitForSeconds(5);
  if (!eng::InRange(doorDetails, ind)) co_return;
  Door& door = doorDetails[ind];
  Tween::LocalMoveX(door.door1, pos1.x, 1);
  // The button returns only when the second leaf has finished closing, about 6 s after the click.
  Ref<eng::Collider2D> button = door.doorBtn;
  Tween::LocalMoveX(door.door2, pos2.x, 1).OnComplete([button] {
    if (button) button->gameObject().setActive(true);
  });
  if (door.nextBtn) {
    Ref<SceneObject> next = door.nextBtn;
    // The next button is switched off after it has shrunk, so the shrinking is seen, and the next
    // opening grows it from zero.
    Tween::Scale(next, Vec3(0, 0, next->transform().localScale().z), 0.5f).OnComplete([next] {
      if (next) next->setActive(false);
    });
    Sfx("ButtonActive");
  }
}

// Draws the visit's sections, shows their icons and stores them in remainingScene, from which the
// cash counter later builds its bill. The drawn number is lowered twice if needed: 6 with 5
// distinct icons and 4 slots becomes 5, then 4.
void SelectionController::ActivateRandomSelection() {
  MainPanelItems& m = mainPanelItems;
  int n = eng::Random::Range(4, 7);

  // Only the first entry of each picture counts: the grid reads a section back from its icon.
  std::vector<bool> usable(m.iconSprites.size(), false);
  // An entry is usable if it is set and the search from the front finds it at its own index. Icons
  // A, B, A give true, true, false.
  for (size_t s = 0; s < m.iconSprites.size(); ++s)
    usable[s] =
        m.iconSprites[s] && std::find(m.iconSprites.begin(), m.iconSprites.begin() + static_cast<long>(s),
                                      m.iconSprites[s]) == m.iconSprites.begin() + static_cast<long>(s);
  int distinct = static_cast<int>(std::count(usable.begin(), usable.end(), true));
  if (n > distinct) {
    eng::Log::Error("Section draw: " + std::to_string(n) + " sections drawn but only " +
                    std::to_string(distinct) + " distinct icon sprites; drawing " + std::to_string(distinct));
    n = distinct;
  }
  // Each drawn section fills the same index in both lists, so the shorter list sets the limit.
  int slots = static_cast<int>(std::min(m.icon.size(), m.gridIcon.size()));
  if (n > slots) {
    eng::Log::Error("Section draw: " + std::to_string(n) + " sections drawn but only " +
                    std::to_string(slots) + " icon slots in the panel and the grid; drawing " +
                    std::to_string(slots));
    n = slots;
  }

  std::vector<int> drawn = store::DrawDistinct(n, usable);
  // Slots are filled in draw order: i is the slot, while drawn[i] is the section whose icon it
  // shows.
  for (size_t i = 0; i < drawn.size(); ++i) {
    const eng::Sprite* sprite = m.iconSprites[drawn[i]];
    for (eng::Image* slot : {m.icon[i].get(), m.gridIcon[i].get()}) {
      if (!slot) continue;
      slot->sprite = sprite;
      slot->gameObject().setActive(true);
    }
  }

  if (m.mainPanel) {
    m.mainPanel->setActive(true);
    if (m.mainPanel->childCount() > 0) {
      Ref<SelectionController> self(this);
      int count = static_cast<int>(drawn.size());
      // The icons pop up only once the board has unfolded, each 0.1 s after the one before, so the
      // fourth waits 0.3 s.
      Tween::ScaleY(m.mainPanel->child(0), 1, 0.5f).SetEase(Ease::OutElastic).OnComplete([self, count] {
        if (!self) return;
        for (int i = 0; i < count; ++i)
          if (eng::Image* icon = self->mainPanelItems.icon[i].get())
            self->ScallingEffect(&icon->gameObject(), 0.1f, static_cast<float>(i) * 0.1f);
      });
    }
  }
  gamePlayItem.remainingScene = drawn;
  StartCoroutine(DisableSelection());
}

void SelectionController::ScallingEffect(SceneObject* tempObj, float _time, float delay) {
  if (!tempObj) return;
  Tween::Scale(tempObj, UnitScale(*tempObj), _time).SetDelay(delay).SetEase(Ease::InElastic);
}

eng::Routine SelectionController::DisableSelection() {
  // The board stays 3 s, or until a tap hurries it along.
  const double due = eng::Time::Now() + 3;
  Ref<SelectionController> self(this);
  co_await eng::WaitUntil(
      [self, due] { return !self || self->boardHurried_ || eng::Time::Now() + eng::kTimeEpsilon >= due; });
  walkInStep_ = 5;
  // The grid replaces the board before the buttons are switched on.
  if (mainPanelItems.mainPanel) mainPanelItems.mainPanel->setActive(false);
  if (mainPanelItems.grid) mainPanelItems.grid->setActive(true);
  BtnStatus(true);
}
