// SelectionController: the start of a visit (the walk-in), the walking step, the ambient
// loops, the view-zoom loop and the shopper's walking animation.
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/install.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"
#include "store/hint_targets.h"
#include "store/section_numbers.h"
#include "store/selection_controller.h"
#include "store/store_sounds.h"
#include "store/street_rules.h"
#include "store/visit_goodbye.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {
constexpr float kHopPeriodSeconds = 2.3f;

void SetImageOn(SceneObject* arrow, bool on) {
  if (!arrow) return;
  if (auto* image = arrow->getComponent<eng::Image>()) image->setEnabled(on);
}

}  // namespace

SceneObject* SelectionController::Shopper() const {
  return eng::InRange(_character, randomChar) ? _character[randomChar].mainObj.get() : nullptr;
}

void SelectionController::Start() {
  eng::Engine::Current()->input().multiTouchEnabled = false;
  if (CameraController* limits = moveObj ? moveObj->getComponent<CameraController>() : nullptr) {
    UpdateCameraPoints(limits);
  } else {
    eng::Log::Error(
        "SelectionController: the view (moveObj) has no CameraController; the walk keeps minPoint " +
        std::to_string(minPoint) + " and maxPoint " + std::to_string(maxPoint));
  }
  eng::Engine::Current()->addPointerHandler(&tapWatch_, -200);  // sees every press first
  tapWatchOn_ = true;
  InitItems();
  Voice(1);
  // The fade's and the board's big pictures are made on the worker now, so neither the first fade
  // nor the board at the end of the walk-in stalls to make them.
  if (eng::RenderSystem* rs = eng::GetRenderSystem(*eng::Engine::Current())) {
    if (fadderImage) rs->preparePictures(fadderImage->gameObject());
    if (mainPanelItems.mainPanel) rs->preparePictures(*mainPanelItems.mainPanel);
  }
}

void SelectionController::OnDestroy() {
  if (tapWatchOn_) eng::Engine::Current()->removePointerHandler(&tapWatch_);
  tapWatchOn_ = false;
}

void SelectionController::WaitOnOwnObject(float seconds, std::function<void()> then) {
  Tween::MoveY(gameObject(), 1, seconds).OnComplete(std::move(then));
}

void SelectionController::InitItems() {
  BtnStatus(false);
  if (_character.empty()) {
    eng::Log::Error("SelectionController: no shopper variant in _character; the walk-in cannot run");
    return;
  }
  randomChar = eng::Random::Range(0, static_cast<int>(_character.size()));
  if (SceneObject* shopper = Shopper()) shopper->setActive(true);

  WalkIn(0);
  PlayLightAnimation();
  ItemJumping();
}

// The walk-in, one step at a time: the pan to the entrance, the door, the walk through it, a
// breath, then the board of the visit's sections. A tap hurries the steps still to come
// (no waits, moves jumped to their end), so the child lands on the same street sooner.
void SelectionController::WalkIn(int step) {
  Ref<SelectionController> self(this);
  auto next = [self, step] {
    if (self) self->WalkIn(step + 1);
  };
  walkInStep_ = step;
  switch (step) {
    case 0:
      if (walkInHurried_) {
        if (moveObj) moveObj->transform().setPosition({minPoint, moveObj->transform().position().y, -10});
        return next();
      }
      walkInTween_ = Tween::MoveX(moveObj, minPoint, 10).SetEase(Ease::Linear).OnComplete(next);
      return;
    case 1:
      DoorClick(0);
      if (walkInHurried_) return next();
      walkInTween_ = Tween::MoveY(gameObject(), 1, 1.5f).OnComplete(next);
      return;
    case 2: {
      SceneObject* shopper = Shopper();
      if (!shopper) return;
      float z = shopper->transform().localScale().z;
      if (walkInHurried_) {
        shopper->transform().setLocalScale({1, 1, z});
        Vec3 lp = shopper->transform().localPosition();
        shopper->transform().setLocalPosition({lp.x, -1.4f, lp.z});
        return next();
      }
      CharacterAnimationController(true, "Walking_in");
      Tween::Scale(shopper, Vec3(1, 1, z), 1).SetEase(Ease::Linear);
      walkInTween_ = Tween::LocalMoveY(shopper, -1.4f, 1).SetEase(Ease::Linear).OnComplete(next);
      return;
    }
    case 3:
      CharacterAnimationController(false, "");
      Voice(eng::DecorRandom().Range(2, 4));
      if (walkInHurried_) return next();
      walkInTween_ = Tween::MoveY(gameObject(), 1, 0.5f).OnComplete(next);
      return;
    case 4:
      if (VisitGoodbye::EndsVisitHere(Shopper())) return;  // the play-time limit: no new list
      ActivateRandomSelection();
      if (SceneObject* s = Shopper()) {
        if (s->childCount() >= 2) {
          s->child(0)->setActive(false);
          s->child(1)->setActive(true);
        } else {
          eng::Log::Error("SelectionController: shopper " + s->path() + " needs two children");
        }
      }
      if (backArrow) backArrow->setActive(true);
      if (forwardArrow) forwardArrow->setActive(true);
      return;
    default:
      return;
  }
}

bool SelectionController::TapWatch::handlePointer(const eng::PointerEvent& e) {
  if (e.phase != eng::PointerPhase::Down) return false;
  eng::UISystem* ui = eng::UISystem::Get();
  if (!ui || !ui->pressableAt(e.screen)) ++downs;
  return false;
}

void SelectionController::HurryWalkIn() {
  if (walkInStep_ > 4 || walkInHurried_) return;
  eng::Log::Info("Walk-in hurried by a tap");
  walkInHurried_ = true;
  // The step under way is cut short: its moves jump to their end and the next step runs now.
  if (walkInStep_ < 4) {
    walkInTween_.Kill();
    if (walkInStep_ == 2)
      if (SceneObject* shopper = Shopper()) Tween::Kill(shopper);
    // A wait is skipped to the step after it; a move is redone as its end state.
    bool waiting = walkInStep_ == 1 || walkInStep_ == 3;
    WalkIn(waiting ? walkInStep_ + 1 : walkInStep_);
  }
}

void SelectionController::Update() {
  // The idle hints ask this store what comes next (they may be built after this controller).
  if (IdleHints* hints = IdleHints::instance.get(); hints && !hints->source) {
    Ref<SelectionController> self(this);
    hints->source = [self] { return self ? NextHint(*self) : HintTarget{}; };
  }
  // A tap during the walk-in hurries it; one during the board turns it into the grid.
  if (tapWatch_.downs == tapsSeen_) return;
  tapsSeen_ = tapWatch_.downs;
  // A press on a walking arrow walks; the board stays while the child strolls.
  if (moveBack || moveForward) return;
  if (walkInStep_ < 4) {
    HurryWalkIn();
  } else if (walkInStep_ == 4) {
    boardHurried_ = true;
  }
}

void SelectionController::MoveView(bool back) {
  if (!moveObj) return;
  float dt = eng::Time::FixedDeltaTime();
  Vec3 p = moveObj->transform().position();
  float x = back ? store::StepViewBack(p.x, minPoint, dt, movingSpeed)
                 : store::StepViewForward(p.x, maxPoint, dt, movingSpeed);
  moveObj->transform().setPosition({x, p.y, -10});
}

void SelectionController::FixedUpdate() {
  const float dt = eng::Time::FixedDeltaTime();
  for (bool back : {true, false}) {
    if (!(back ? moveBack : moveForward)) continue;
    if (isBtnPressed) return;
    MoveView(back);
    if (SceneObject* shopper = Shopper()) {
      Vec3 lp = shopper->transform().localPosition();
      // The shopper stays within the view's range (world units), so it never walks out of sight.
      float limitX = back ? minPoint : maxPoint;
      if (SceneObject* parent = shopper->parent())
        limitX = parent->transform().inverseTransformPoint({limitX, 0, 0}).x;
      float x = back ? store::StepShopperBack(lp.x, dt, charMoveSpeed, limitX)
                     : store::StepShopperForward(lp.x, dt, charMoveSpeed, limitX);
      shopper->transform().setLocalPosition({x, lp.y, 0});
      Vec3 s = shopper->transform().localScale();
      shopper->transform().setLocalScale({back ? -1.0f : 1.0f, 1, s.z});
    }
  }
  if (moveBack_Local) MoveView(true);
  if (moveForward_Local) MoveView(false);
  if (moveCamera) ChangeCameraSize();
  if (fadderImage && fadderImage->gameObject().activeInHierarchy() &&
      fadderImage->gameObject().childCount() > 0) {
    eng::Transform& spinner = fadderImage->gameObject().child(0)->transform();
    Vec3 e = spinner.localEulerAngles();
    spinner.setLocalEulerAngles({e.x, e.y, e.z + fedderRotateSpeed});
  }
  if (moveObj) {
    store::ArrowImages on = store::ArrowAvailability(moveObj->transform().position().x, minPoint, maxPoint);
    SetImageOn(backArrow, on.back);
    SetImageOn(forwardArrow, on.forward);
    // The cart aisle walks the same view with arrows of its own, which switch off alike.
    if (activeSceneIndex == kAisleSection && kAisleSection < static_cast<int>(gamePlayItem.sceneItems.size()))
      if (SceneObject* aisle = gamePlayItem.sceneItems[kAisleSection].myPanels.get()) {
        SetImageOn(aisle->find("Section Canvas/Aisle Back"), on.back);
        SetImageOn(aisle->find("Section Canvas/Aisle Forward"), on.forward);
      }
  }
}

void SelectionController::BtnStatus(bool _status) {
  for (SceneData& section : gamePlayItem.sceneItems)
    if (section.myBtn) section.myBtn->setEnabled(_status);
}

void SelectionController::PlayLightAnimation() {
  if (lightBlinkingAnim.empty()) {
    eng::Log::Error("SelectionController: lightBlinkingAnim is empty; no light blinks");
    return;
  }
  int i = eng::DecorRandom().Range(0, static_cast<int>(lightBlinkingAnim.size()));
  // Reduced motion: no flashing lights (the draw is made all the same, so a seed replays).
  if (eng::AnimationPlayer* light = lightBlinkingAnim[i].get();
      light && !GrownUpChoices::On(Choice::ReducedMotion))
    light->Play();
  Invoke("PlayLightAnimation", 6);
}

void SelectionController::ItemJumping() {
  if (utilityItemJumping.empty()) {
    eng::Log::Error("SelectionController: utilityItemJumping is empty; nothing hops");
    return;
  }
  int i = eng::DecorRandom().Range(0, static_cast<int>(utilityItemJumping.size()));
  Ref<SceneObject> item = utilityItemJumping[i];
  // A hop every 2.3 s on a fixed period, counted from this hop's start (a gone decoration
  // skips its turn; the loop goes on).
  Invoke("ItemJumping", kHopPeriodSeconds);
  if (!item) return;
  float y0 = item->transform().position().y;
  Tween::MoveY(item, y0 + 0.5f, 0.3f).SetEase(Ease::OutBounce).OnComplete([item, y0] {
    if (item) Tween::MoveY(item, y0, 0.3f);
  });
}

void SelectionController::ChangeCameraSize() {
  if (!tempCamera) {
    eng::Log::Error("SelectionController: the zoom loop runs without tempCamera; stopped");
    moveCamera = false;
    return;
  }
  float dt = eng::Time::FixedDeltaTime();
  float z = tempCamera->zoomFactor;
  if (zoomIn) {
    z += dt;
    if (z >= 1.6f) {
      tempCamera->zoomFactor = 1.6f;
      moveCamera = false;
      zoomIn = false;
      Tween::Move(moveObj, Vec3(-0.27f, 1.08f, -10), 1);
    } else {
      tempCamera->zoomFactor = z;
    }
  } else if (zoomOut) {
    z -= dt;
    if (z <= 1) {
      zoomOut = false;
      moveCamera = false;
      tempCamera->zoomFactor = 1;
    } else {
      tempCamera->zoomFactor = z;
    }
  }
}

void SelectionController::BackBtnPressed(bool status) {
  if (isBtnPressed) return;
  moveBack = status;
  CharacterAnimationController(status, "Walking_LeftRight");
}

void SelectionController::ForwardBtnPressed(bool status) {
  if (isBtnPressed) return;
  moveForward = status;
  CharacterAnimationController(status, "Walking_LeftRight");
}

void SelectionController::BackBtnPressed_Local(bool status) { moveBack_Local = status; }
void SelectionController::ForwardBtnPressed_local(bool status) { moveForward_Local = status; }

void SelectionController::CharacterAnimationController(bool status, const std::string& clipName) {
  SceneObject* shopper = Shopper();
  eng::AnimationPlayer* anim = shopper ? shopper->getComponent<eng::AnimationPlayer>() : nullptr;
  if (!anim) return;
  if (!status) {
    anim->Stop();
    return;
  }
  anim->Play(clipName);
}

void SelectionController::UpdateCameraPoints(CameraController* cameraScript) {
  if (!cameraScript) return;
  minPoint = cameraScript->minimum_CameraX;
  maxPoint = cameraScript->maximum_CameraX;
}
