// SelectionController: the drinks section's vending machine. Pressing the machine zooms in on
// its keypad; the child types the number printed under a drink on the list and presses enter.
// A right number sends that drink through the machine to its exit, where it is dragged into
// the cart; a wrong one turns the number red with a "wrong" sound and a buzz.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/hint_lines.h"
#include "feedback/idle_hints.h"
#include "feedback/indication_handler.h"
#include "store/item_drag.h"
#include "store/selection_controller.h"
#include "store/store_sounds.h"

using eng::Ref;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {

constexpr float kMachineSeconds = 0.8f;
constexpr float kHoldPastRest = 0.05f;
const Vec3 kMachineZoomed{2.5f, 1, 0}, kMachineZoomedScale{0.8f, 0.8f, 0};
const Vec3 kMachineRest{1.99f, 1.2f, 0}, kMachineRestScale{0.3f, 0.3f, 0};
constexpr float kDrinkSpeed = 3;  // units per second on the way to the exit
// Inside the resting machine a drink is small; out of it, it grows to a size a small hand
// can grab and an eye can read in the cart (about 100 reference pixels).
constexpr float kDrinkOutSize = 1.4f;  // world units, the picture's longer side
constexpr float kDrinkGrowSeconds = 0.25f;
const eng::Color kWrongRed{1, 0, 0, 1};

void Show(const Ref<SceneObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}

IndicationHandler* Hints() { return IndicationHandler::instance.get(); }

}  // namespace

void SelectionController::MachineBtnClicked() {
  eng::Camera* view = eng::Camera::main();
  tempCamera = view ? view->gameObject().getComponent<eng::CameraZoom>() : nullptr;
  if (!tempCamera)
    eng::Log::Error("MachineBtnClicked: the main camera has no CameraZoom; the view does not zoom");
  // A zoom-out still under way would otherwise keep winning over the zoom-in.
  zoomOut = false;
  moveCamera = true;
  zoomIn = true;

  BevragesData& b = bevragesData;
  SceneObject* machine = b.machineBtn ? b.machineBtn->gameObject().parent() : nullptr;
  if (machine) {
    Tween::Kill(machine);
    Tween::Move(machine, kMachineZoomed, kMachineSeconds);
    Ref<SceneObject> hint = b.indicationText1;
    Tween::Scale(machine, kMachineZoomedScale, kMachineSeconds).OnComplete([hint] { Show(hint, true); });
  } else {
    eng::Log::Error("MachineBtnClicked: bevragesData.machineBtn has no machine as its parent");
  }
  if (b.machineBtn) b.machineBtn->setEnabled(false);
  InputBtnStatus(true);
  Sfx("MachineBtn");
  Sfx("ZoomEffect");
  if (IndicationHandler* h = Hints()) h->HideIndicator();
}

void SelectionController::InputBtnStatus(bool status) {
  for (auto& key : bevragesData.inputBtns)
    if (key) key->setEnabled(status);
}

void SelectionController::AmountEnter(int ind) {
  BevragesData& b = bevragesData;
  eng::Text* display = b.enterAmountText.get();
  if (!display) {
    eng::Log::Error("AmountEnter: bevragesData has no enterAmountText");
    return;
  }
  const bool wasRefused = drinksKeypad.refused();
  DrinksKeypad::Press press = drinksKeypad.press(ind);
  if (press == DrinksKeypad::Press::NoSuchKey) {
    eng::Log::Error("AmountEnter: no key " + std::to_string(ind) + " (digits 0 to 9, 101 erase, 102 enter)");
    return;
  }
  // A refused number stays red until the next key, whatever the key, wipes it.
  if (wasRefused) display->color = eng::Color::white();
  display->text = drinksKeypad.entry();

  if (press == DrinksKeypad::Press::Entered) {
    int c = drinksKeypad.number() - 1;
    SceneData* section = Section(activeSceneIndex, "AmountEnter");
    bool right = false;
    if (section) {
      ShoppingList list = section->list();
      right = list.wants(c) && eng::EntryAt(section->sceneItems, c);
      if (right) list.pick(c);
    }
    if (right) {
      SendDrinkOut(*section, c);
    } else {
      eng::Log::Info("Not Require");
      drinksKeypad.refuse();
      display->color = kWrongRed;
      Sfx("Galat");
      AudioManager* a = AudioManager::instance.get();
      if (a && a->canVibrate) a->Vibrate();
      // The voice asks for the drink's number again; the hand shows the key that clears it.
      if (IdleHints* hints = IdleHints::instance.get()) hints->WrongPick(hint_lines::kTypeNumber, 0.7f);
    }
    Show(b.indicationText2, false);
  } else {
    Sfx("MachineBtn");
    // Erase leaves the enter hint as it is.
    if (press == DrinksKeypad::Press::Typed) Show(b.indicationText2, true);
  }
  Show(b.indicationText1, false);
}

void SelectionController::SendDrinkOut(SceneData& section, int c) {
  BevragesData& b = bevragesData;
  SceneObject* drink = section.sceneItems[c].get();
  auto* renderer = drink->getComponent<eng::SpriteRenderer>();
  if (renderer) {
    // Hidden behind the machine's front on its way down, seen again in the exit.
    renderer->maskInteraction = eng::SpriteMaskInteraction::VisibleOutsideMask;
    renderer->sortingOrder = 2;
  }
  if (auto* sparkle = drink->getComponentInChildren<eng::ParticleSystem>()) sparkle->Stop();
  Ref<SelectionController> self(this);
  Ref<SceneObject> out(drink);
  Ref<eng::SpriteRenderer> drawn(renderer);
  auto draggable = [self, out, drawn] {
    if (!self || !out) return;
    const float side =
        drawn && drawn->sprite ? std::max(drawn->sprite->worldSize().x, drawn->sprite->worldSize().y) : 0;
    const Vec3 world = out->transform().lossyScale();
    const float now = side * std::max(std::abs(world.x), std::abs(world.y));
    if (now > 0 && now < kDrinkOutSize)
      Tween::Scale(out, out->transform().localScale() * (kDrinkOutSize / now), kDrinkGrowSeconds);
    self->ItemOut(out.get());
  };
  // The drink rides inside the machine, which shrinks back to rest over the next 0.8 s. A drink
  // with a short way arrives before the machine stops and would be carried off the exit (and
  // the hand) by it, so it is held on the exit until the machine rests, and only then dragged.
  const double machineRests = eng::Engine::Current()->time().time + kMachineSeconds;
  Vec3 exit = b.machineExitPoint ? b.machineExitPoint->transform().position() : drink->transform().position();
  auto arrived = [out, drawn, draggable, machineRests, exit] {
    if (drawn) drawn->maskInteraction = eng::SpriteMaskInteraction::None;
    double left = machineRests - eng::Engine::Current()->time().time;
    if (!out || left <= 0) return draggable();
    // One frame past the machine's last step, so its final move is undone too.
    Tween::Move(out, exit, static_cast<float>(left) + kHoldPastRest)
        .SetEase(eng::Ease::Linear)
        .OnComplete(draggable);
  };
  if (b.machineExitPoint) {
    Tween::Move(drink, exit, kDrinkSpeed).SetSpeedBased().OnComplete(arrived);
  } else {
    eng::Log::Error("AmountEnter: bevragesData has no machineExitPoint; the drink comes out where it stands");
    arrived();
  }
  Tween::Rotate(drink, Vec3(0, 0, 90), 1);

  // Tick the drink's picture on the list, as a right tap on a shelf does.
  const eng::Sprite* picture = renderer ? renderer->sprite : nullptr;
  std::vector<Ref<eng::Image>> slots = section.gridItems;
  for (auto& slot : slots) {
    if (!slot || slot->sprite != picture) continue;
    SceneObject& obj = slot->gameObject();
    if (obj.childCount() > 0) obj.child(0)->setActive(true);
    obj.setAsLastSibling();
  }

  drinksKeypad.accept();
  if (b.enterAmountText) b.enterAmountText->text = drinksKeypad.entry();
  InputBtnStatus(false);
  // A right number typed before the zoom-in has finished still zooms out.
  zoomIn = false;
  zoomOut = true;
  moveCamera = true;
  if (tempCamera) {
    SceneObject& view = tempCamera->gameObject();
    Tween::Kill(&view);
    Tween::Move(view, Vec3(0, 0, -10), 1);
  }
  if (SceneObject* machine = b.machineBtn ? b.machineBtn->gameObject().parent() : nullptr) {
    Tween::Kill(machine);
    Tween::Move(machine, kMachineRest, kMachineSeconds);
    Tween::Scale(machine, kMachineRestScale, kMachineSeconds);
  }
  Sfx("ZoomEffect");
}

void SelectionController::ItemOut(SceneObject* outObj) {
  if (!outObj) return;
  eng::Log::Info("Item Out :" + outObj->name());
  auto* box = outObj->addComponent<eng::BoxCollider2D>();
  // Sized to the picture, a little larger, so small fingers catch it.
  if (auto* renderer = outObj->getComponent<eng::SpriteRenderer>(); renderer && renderer->sprite)
    box->size = renderer->sprite->worldSize() * 1.4f;
  auto* drag = outObj->addComponent<ItemDrag>();
  drag->myParentAfterCollision = bevragesData.cartPoint;
  drag->methodAfterCollision = "CheckCollectItemStatus";
  if (IndicationHandler* h = Hints()) h->ShowIndication(1);
}

void SelectionController::CheckCollectItemStatus() {
  SceneData* section = Section(activeSceneIndex, "CheckCollectItemStatus");
  if (!section) return;
  if (!section->remainingObjs.empty()) {
    if (bevragesData.machineBtn) bevragesData.machineBtn->setEnabled(true);
    if (IndicationHandler* h = Hints()) h->ShowIndication(0);
    return;
  }
  section->isCompleted = true;
  if (section->gridObj) {
    section->gridObj->setActive(false);
    if (SceneObject* parent = section->gridObj->parent()) parent->setActive(false);
  }
  if (IndicationHandler* h = Hints()) h->HideIndicator();
  PlayCompParticle();
  Invoke("SceneItemCompleted", 1);
}
