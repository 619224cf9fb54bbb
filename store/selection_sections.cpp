// SelectionController: the walk to a section chosen from the grid, the fade that covers the
// screen while the store switches place, the switch itself and each section's set-up, and
// the way back to the street with the finished section ticked.
#include <algorithm>
#include <charconv>

#include "ads/ads_manager.h"
#include "app/loading_screen.h"
#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/install.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"
#include "feedback/indication_handler.h"
#include "store/selection_controller.h"
#include "store/street_answers.h"
#include "store/street_rules.h"
#include "store/visit_goodbye.h"

using eng::Ease;
using eng::Ref;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kWalkSpeed = 6;  // units per second, to a section's sign
// A section whose panel holds nothing to play yet leaves again this long after the switch,
// once the fade has cleared.
constexpr float kNothingToPlaySeconds = 4.5f;

AudioManager* Sounds() { return AudioManager::instance.get(); }

void Show(SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

eng::TweenHandle FillTo(eng::Image* image, float end, float duration) {
  return Tween::To<float>(
      image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, end,
      duration);
}

}  // namespace

SceneData* SelectionController::Section(int ind, const char* operation) {
  if (SceneData* section = eng::RecordAt(gamePlayItem.sceneItems, ind)) return section;
  eng::Log::Error(std::string(operation) + ": no store section " + std::to_string(ind) +
                  " in gamePlayItem.sceneItems (" + std::to_string(gamePlayItem.sceneItems.size()) +
                  " entries)");
  return nullptr;
}

void SelectionController::LoadSceneFromGrid() {
  if (SwitchUnderWay("LoadSceneFromGrid")) return;
  SceneObject* icon = eng::EventSystem::SelectedObject();
  auto* image = icon ? icon->getComponent<eng::Image>() : nullptr;
  int s = -1;
  if (image && image->sprite) {
    const std::string& name = image->sprite->name();
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), s);
    if (ec != std::errc() || end != name.data() + name.size()) s = -1;
  }
  SceneData* section = s >= 0 ? Section(s, "LoadSceneFromGrid") : nullptr;
  if (!section || !section->myBtn) {
    // A grid icon that names no section with a sign: the street stays as it was.
    eng::Log::Error("LoadSceneFromGrid: the pressed icon " + (icon ? icon->path() : std::string("(none)")) +
                    " names no section with a street sign");
    return;
  }
  // Refused before the walk: a walk that ends in a refused fade would leave the street with
  // its arrows, grid and signs off for good (a section entered by its sign keeps its icon).
  if (RefuseEntry(s)) return;
  if (auto* button = icon->getComponent<eng::Button>()) button->setEnabled(false);
  isBtnPressed = true;
  Show(backArrow, false);
  Show(forwardArrow, false);
  BtnStatus(false);
  Show(mainPanelItems.grid, false);

  // Within both view limits: a walk past the street's end would show the plain background.
  float t = std::clamp(section->myBtn->transform().position().x, std::min(minPoint, maxPoint), maxPoint);
  float viewX = moveObj ? moveObj->transform().position().x : 0;
  SceneObject* shopper = Shopper();
  if (shopper) {
    Vec3 scale = shopper->transform().localScale();
    shopper->transform().setLocalScale({t > viewX ? 1.0f : -1.0f, 1, scale.z});
  }
  CharacterAnimationController(true, "Walking_LeftRight");

  Ref<SelectionController> self(this);
  auto arrive = [self, s] {
    if (!self) return;
    self->ActivateFadder(s);
    self->CharacterAnimationController(false, "Walking_LeftRight");
  };
  // Shorter waits (a grown-up's choice for an older child) walk faster.
  const float speed = kWalkSpeed / GrownUpChoices::WaitShare();
  if (moveObj) {
    auto view = Tween::MoveX(moveObj, t, speed).SetSpeedBased().SetEase(Ease::Linear);
    if (!shopper) view.OnComplete(arrive);
  }
  if (shopper) Tween::MoveX(shopper, t, speed).SetSpeedBased().SetEase(Ease::Linear).OnComplete(arrive);
  if (!moveObj && !shopper) arrive();
}

bool SelectionController::SwitchUnderWay(const char* operation) const {
  // Our fade and the mini-games' own both show the fade image until they are over.
  if (!fadeRunning_ && !(fadderImage && fadderImage->gameObject().activeSelf())) return false;
  eng::Log::Info(std::string(operation) + ": a switch is under way; the press waits for the fade to end");
  return true;
}

bool SelectionController::RefuseEntry(int sceneInd) {
  SceneData* section = Section(sceneInd, "ActivateFadder");
  if (!section) return true;
  const auto& listed = gamePlayItem.remainingScene;
  if (std::find(listed.begin(), listed.end(), sceneInd) == listed.end()) {
    eng::Log::Error("Wrong Scene : Not Require");
    if (AudioManager* a = Sounds()) a->PlayVoice(eng::DecorRandom().Range(4, 6));
    WobbleSign(section->myBtn ? &section->myBtn->gameObject() : nullptr);
    return true;
  }
  if (section->isCompleted) {
    eng::Log::Error("Already Get All Item");
    if (AudioManager* a = Sounds()) a->PlayVoice(eng::DecorRandom().Range(7, 9));
    WobbleSign(section->myBtn ? &section->myBtn->gameObject() : nullptr);
    return true;
  }
  return false;
}

void SelectionController::PrepareWayBack() {
  eng::RenderSystem* rs = eng::GetRenderSystem(*eng::Engine::Current());
  if (!rs) return;
  // The way back leads to the street, whose big picture may have made room for the section's,
  // or on to the cash counter: either is made ready the same way (hidden now, so by its path),
  // the street with the grid and arrows that come back with it.
  bool toCounter = AllListedDone();
  eng::Scene* scene = eng::Engine::Current()->scenes().active();
  if (eng::SceneObject* next = scene ? scene->findPath(toCounter ? "Counter" : "Street") : nullptr)
    rs->preparePictures(*next);
  if (!toCounter)
    for (eng::SceneObject* shown : StreetControls())
      if (shown) rs->preparePictures(*shown);
}

void SelectionController::ActivateFadder(int sceneInd) {
  // One switch at a time: a second fade started under the first would switch twice and the
  // first one's end would find the street's cart gone.
  if (SwitchUnderWay("ActivateFadder")) return;
  if (sceneInd != kStreetSection) {
    if (RefuseEntry(sceneInd)) return;
    SceneData* section = Section(sceneInd, "ActivateFadder");
    if (section->myBtn) section->myBtn->gameObject().setActive(false);
    if (fadderIcon && sceneInd < static_cast<int>(fadderSprites.size()))
      fadderIcon->sprite = fadderSprites[sceneInd];
    if (AudioManager* a = Sounds()) a->Play("Click");
    recenetVisitScene = sceneInd;
    // The section's pictures are made on the worker while the fade covers the street, so the
    // switch under the fade does not stall to make them.
    if (section->myPanels)
      if (eng::RenderSystem* rs = eng::GetRenderSystem(*eng::Engine::Current()))
        rs->preparePictures(*section->myPanels);
  } else {
    PrepareWayBack();
  }

  if (!fadderImage) {
    eng::Log::Error("ActivateFadder: no fadderImage; switching without the fade");
    FadeCovered(sceneInd);
    FadeUncovered(sceneInd);
    return;
  }
  eng::Image* fade = fadderImage.get();
  fade->fillAmount = 0;
  fade->raycastTarget = true;  // the covering fade takes every press
  fade->gameObject().setActive(true);
  fadeRunning_ = true;
  isBtnPressed = true;
  Ref<SelectionController> self(this);
  Ref<eng::Image> fadeRef(fade);
  const float fadeSeconds = kFadeSeconds * GrownUpChoices::WaitShare();
  FillTo(fade, 1, fadeSeconds).OnComplete([self, fadeRef, sceneInd, fadeSeconds] {
    if (!self) return;
    self->FadeCovered(sceneInd);
    if (!fadeRef) {
      self->FadeUncovered(sceneInd);
      return;
    }
    FillTo(fadeRef.get(), 0, fadeSeconds).SetDelay(fadeSeconds).OnComplete([self, sceneInd] {
      if (self) self->FadeUncovered(sceneInd);
    });
    // Once a section starts to show through, the child may already play in it.
    if (sceneInd != kStreetSection) {
      Ref<eng::Image> still(fadeRef);
      // A tween of nothing: its only purpose is its duration, the fade's covered wait.
      Tween::To<float>(
          fadeRef.get(), [] { return 0.0f; }, [](float) {}, 1.0f, fadeSeconds)
          .OnComplete([still] {
            if (still) still->raycastTarget = false;
          });
    }
  });
}

void SelectionController::FadeCovered(int sceneInd) {
  SwitchScene(sceneInd);
  // isBtnPressed stays set until the fade is over: the street is back under the fade, and a
  // press now would start a second switch.
  LoadingScreen::adCounter += 1;
  if (LoadingScreen::adCounter % 2 == 0)
    if (AdsManager* ads = AdsManager::Live("Interstitial")) ads->ShowInterstitial();
}

void SelectionController::FadeUncovered(int sceneInd) {
  if (fadderImage) {
    fadderImage->gameObject().setActive(false);
    fadderImage->raycastTarget = true;  // the mini-games' own fade covers with it too
  }
  fadeRunning_ = false;
  isBtnPressed = false;
  AudioManager* a = Sounds();
  if (a) a->Play("SceneStart");
  if (sceneInd >= kStreetSection) {
    BtnStatus(true);
    AddItemsInCart();
  } else if (a) {
    a->PlaySelection(sceneInd);
  }
  if (sceneInd == kBeverageSection)
    if (IndicationHandler* hint = IndicationHandler::instance.get()) hint->ShowIndication(0);
  switchSceneInProgree = false;
}

bool SelectionController::AllListedDone() const {
  int listed = static_cast<int>(gamePlayItem.remainingScene.size());
  int done = 0;
  for (int s : gamePlayItem.remainingScene)
    if (s >= 0 && s < static_cast<int>(gamePlayItem.sceneItems.size()) &&
        gamePlayItem.sceneItems[s].isCompleted)
      ++done;
  return done >= listed;
}

void SelectionController::SwitchScene(int sceneInd) {
  for (SceneData& section : gamePlayItem.sceneItems) Show(section.myPanels, false);
  Show(homeButton, false);
  Vec3 p = moveObj ? moveObj->transform().position() : Vec3{};
  auto placeView = [this](Vec3 at) {
    if (moveObj) moveObj->transform().setPosition(at);
  };

  if (sceneInd == kStreetSection) {
    if (AllListedDone()) {
      placeView({0, p.y, p.z});
      placeView({0, 0, -10});
      ActivateCashCounter();
      return;
    }
    OtherItemStatus(true);
    DisableMainGridItem(activeSceneIndex);
    placeView({cameraCurrentPos, p.y, p.z});
    activeSceneIndex = kStreetSection;
    SceneSettings();
    // The grown-ups' play-time limit ends a visit here, on the street, never inside a section.
    VisitGoodbye::EndsVisitHere(Shopper());
    return;
  }

  if (!Section(sceneInd, "SwitchScene")) return;
  OtherItemStatus(false);
  cameraCurrentPos = p.x;
  placeView({0, p.y, p.z});
  activeSceneIndex = sceneInd;
  SceneSettings();
}

void SelectionController::SceneSettings() {
  const int a = activeSceneIndex;
  SceneData* section = Section(a, "SceneSettings");
  if (!section) return;
  Show(section->myPanels, true);
  Show(homeButton, true);

  if (a == kStreetSection) {
    if (CameraController* limits = moveObj ? moveObj->getComponent<CameraController>() : nullptr)
      UpdateCameraPoints(limits);
    return;
  }
  if (section->gridObj) {
    Show(section->gridObj, true);
    Show(section->gridObj->parent(), true);
    BuildShoppingList(*section, a);
    if (a == kAisleSection) {
      CameraController* limits =
          section->myPanels ? section->myPanels->getComponent<CameraController>() : nullptr;
      if (limits) {
        UpdateCameraPoints(limits);
      } else {
        eng::Log::Error(
            "SceneSettings: section 1's panel has no CameraController; the view keeps its bounds");
      }
      if (moveObj) moveObj->transform().setPosition({minPoint, 0, -10});
      if (section->cartObj && moveObj) section->cartObj->setParent(moveObj.get(), true);
    }
    for (auto& other : section->sceneOtherItems) Show(other, true);
    return;
  }
  if (a == kIceCreamSection) {
    Invoke("ActivateGrid", 4.5f);
    return;
  }
  if (!section->myPanels || section->myPanels->childCount() == 0) {
    // The section's game is not in this store yet: it counts as done, so the visit can end.
    eng::Log::Info("Section " + std::to_string(a) + " has nothing to play yet; it counts as done");
    section->isCompleted = true;
    Invoke("SceneItemCompleted", kNothingToPlaySeconds);
  }
}

void SelectionController::BuildShoppingList(SceneData& section, int a) {
  int n = eng::Random::Range(2, 5);
  if (!section.remainingObjs.empty()) return;
  int slots = static_cast<int>(section.gridItems.size());
  if (n > slots) {
    eng::Log::Error("Section " + std::to_string(a) + " has only " + std::to_string(slots) +
                    " list slots for " + std::to_string(n) + " items; listing " + std::to_string(slots));
    n = slots;
  }
  std::vector<bool> usable(section.sceneItems.size());
  for (size_t i = 0; i < usable.size(); ++i) usable[i] = static_cast<bool>(section.sceneItems[i]);
  std::string shortfall;
  std::vector<int> drawn = store::DrawDistinct(n, usable, &shortfall);
  if (!shortfall.empty())
    eng::Log::Error("Section " + std::to_string(a) + " has too few items for its list: " + shortfall);
  for (size_t i = 0; i < drawn.size(); ++i) {
    int k = drawn[i];
    section.requireObj.push_back(k);
    auto* renderer = section.sceneItems[k]->getComponent<eng::SpriteRenderer>();
    if (eng::Image* slot = section.gridItems[i].get()) {
      slot->sprite = renderer ? renderer->sprite : nullptr;
      slot->gameObject().setActive(true);
    }
  }
  section.remainingObjs = drawn;
  GenerateHintParticles();
}

std::array<eng::SceneObject*, 3> SelectionController::StreetControls() const {
  return {backArrow.get(), forwardArrow.get(), mainPanelItems.grid.get()};
}

void SelectionController::OtherItemStatus(bool status) {
  for (eng::SceneObject* shown : StreetControls()) Show(shown, status);
}

void SelectionController::DisableMainGridItem(int ind) {
  if (!eng::InRange(mainPanelItems.iconSprites, ind)) return;
  const eng::Sprite* picture = mainPanelItems.iconSprites[ind];
  for (auto& slot : mainPanelItems.gridIcon) {
    if (!slot || !slot->gameObject().activeInHierarchy() || slot->sprite != picture) continue;
    SceneObject& obj = slot->gameObject();
    if (obj.childCount() > 0) {
      SceneObject* tick = obj.child(0);
      if (!tick->activeSelf()) FlyTickIn(*tick);
      tick->setActive(true);
      streetTicks.tick(ind);
    }
    obj.setAsLastSibling();
  }
}
