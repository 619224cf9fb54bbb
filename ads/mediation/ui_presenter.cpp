/*
 * Builds the full-screen house ad and the banner as trees of UI objects under two separate roots,
 * each kept in a handle. Opening either one first removes its predecessor, so at most one of each
 * is held. Countdown updates find their children by name, so the names given while building must
 * match those looked up later. A press on the close button goes back to the mediation layer, which
 * decides what happens next.
 */
#include "ads/mediation/ui_presenter.h"

#include "ads/mediation/mediation_sdk.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/keep_clear.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mediation {
namespace {
using eng::SceneObject;
using eng::Vec2;

eng::Color ParseColor(const std::string& hex) {
  // Used unless the text has seven characters starting with '#'. For "#ff8000" the shifts give red
  // 255, green 128 and blue 0, so about 1, 0.5 and 0, with alpha fixed at 1.
  unsigned v = 0xffcc33;
  if (hex.size() == 7 && hex[0] == '#') v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
}

// The parent takes ownership of the new object; the returned pointer is only for further set-up.
SceneObject* Child(SceneObject& parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size) {
  SceneObject* o = parent.addChild(std::make_unique<SceneObject>(name));
  auto* rt = o->addComponent<eng::RectTransform>();
  rt->setAnchors(aMin, aMax);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

eng::Text* Label(SceneObject& parent, const char* name, const std::string& text, int size, Vec2 pos,
                 Vec2 box) {
  SceneObject* o = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
  auto* t = o->addComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  // Labels take no presses, so a tap on the "X" reaches the button under it.
  t->raycastTarget = false;
  return t;
}

// A root among the kept objects with a canvas above the game's own.
SceneObject* Overlay(const char* name, int order) {
  // Needs a running engine, since the pointer is used without a check.
  eng::Engine& e = *eng::Engine::Current();
  SceneObject* root = e.scenes().kept().addRoot(std::make_unique<SceneObject>(name));
  root->addComponent<eng::Canvas>()->sortingOrder = order;
  auto* rt = root->addComponent<eng::RectTransform>();
  rt->setAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  return root;
}

void Picture(SceneObject& parent, const HouseAd& ad, Vec2 pos, Vec2 size) {
  SceneObject* o = Child(parent, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* img = o->addComponent<eng::Image>();
  img->sprite = eng::Sprite::FindExisting("ads/" + ad.picture);
  img->preserveAspect = true;
  img->raycastTarget = false;
}
}  // namespace

void UiAdPresenter::openFullScreen(const HouseAd& ad, AdFormat) {
  closeFullScreen();
  SceneObject* root = Overlay("HouseAdPanel", 1000);
  SceneObject* back = Child(*root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  back->addComponent<eng::Image>()->color = ParseColor(ad.color);  // takes every press under the ad
  Picture(*root, ad, {0, 40}, {520, 420});
  Label(*root, "Title", ad.title, 56, {0, -240}, {900, 80});
  // Shares its centre with the close button, so the X appears where the number was.
  Label(*root, "Countdown", "", 40, {560, 290}, {100, 100});
  SceneObject* close = Child(*root, "AdCloseButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 290}, {96, 96});
  close->addComponent<eng::Image>()->color = {1, 1, 1, 0.9f};
  close->addComponent<eng::Button>()->addListener([] {
    // The layer is looked up at the moment of the press instead of being captured, so a press
    // after it has gone does nothing.
    if (MediationSdk* sdk = MediationSdk::Find()) sdk->pressClose();
  });
  Label(*close, "X", "X", 48, {0, 0}, {96, 96})->color = {0.3f, 0.3f, 0.3f, 1};
  // Stays hidden until setCountdown receives 0.
  close->setActive(false);
  panel_ = root;
}

// 3 shows "3" and hides the button; 0 clears the text and shows the button. A negative value
// clears the text but leaves the button hidden.
void UiAdPresenter::setCountdown(int secondsLeft) {
  SceneObject* root = panel_.get();
  if (!root) return;
  if (SceneObject* c = root->find("Countdown")) {
    c->getComponent<eng::Text>()->text = secondsLeft > 0 ? std::to_string(secondsLeft) : "";
  }
  if (SceneObject* b = root->find("AdCloseButton")) b->setActive(secondsLeft == 0);
}

void UiAdPresenter::closeFullScreen() {
  // The handle can be empty, so closing with nothing open does nothing.
  if (SceneObject* root = panel_.get()) eng::Engine::Current()->destroy(root);
  panel_.reset();
}

void UiAdPresenter::showBanner(const HouseAd& ad, BannerPosition position, eng::Rect frame) {
  hideBanner();
  // Below the full-screen panel's 1000, so an open panel covers the banner.
  SceneObject* root = Overlay("HouseAdBanner", 900);
  bool top = position == BannerPosition::TopCenter;
  // The frame is top-left based; UI anchors are y-up. Across as the frame says; up and down it
  // stands on its edge and moves off whatever the child must press, every frame.
  float y = top ? 1.0f : 0.0f;
  // The position is the strip's centre. A frame with x 320, width 640 and height 100 gives 640
  // across, and 50 below the top edge or 50 above the bottom one.
  SceneObject* strip = Child(*root, "Strip", {0, y}, {0, y},
                             {frame.x + frame.w / 2, top ? -frame.h / 2 : frame.h / 2}, {frame.w, frame.h});
  strip->addComponent<eng::Image>()->color = ParseColor(ad.color);
  strip->addComponent<eng::StaysClear>()->fromTop = top;
  eng::KeepClearOf(*strip->getComponent<eng::RectTransform>(), top);
  // For a strip 100 high, the picture's centre lies 100 from the left end and its box is 160 wide,
  // so it spans 20 to 180, with 4 free above and below.
  Picture(*strip, ad, {-frame.w / 2 + frame.h, 0}, {frame.h * 1.6f, frame.h - 8});
  Label(*strip, "Title", ad.title, 36, {0, 0}, {frame.w * 0.6f, frame.h});
  banner_ = root;
}

void UiAdPresenter::hideBanner() {
  if (SceneObject* root = banner_.get()) eng::Engine::Current()->destroy(root);
  banner_.reset();
}

}  // namespace mediation
