#include "feedback/idle_hints.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "feedback/audio_manager.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kBobPerSecond = 1.6f;    // the pointing hand's nod
constexpr float kPulsePerSecond = 1.2f;  // the glow's breath
}  // namespace

void IdleHints::Awake() { instance = this; }

void IdleHints::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void IdleHints::Progress() {
  idle_ = 0;
  stage_ = Stage::Quiet;
  Hide();
}

void IdleHints::PointNow() {
  if (idle_ < handAfter) idle_ = handAfter;
  // The wrong pick has its own sound and line; the ladder's voice waits for the next round.
  nextSpeech_ = glowAfter + speakAgainEvery;
  if (stage_ == Stage::Quiet) stage_ = Stage::Spoken;
}

void IdleHints::WrongPick(int voice, float after) {
  PointNow();
  pendingVoice_ = voice;
  pendingAt_ = eng::Time::Now() + after;
}

void IdleHints::Hide() {
  if (hand) hand->setActive(false);
  if (glow) glow->setActive(false);
}

bool IdleHints::OtherHandShown() const {
  for (const auto& other : otherHands)
    if (other && other->activeInHierarchy()) return true;
  return false;
}

void IdleHints::Speak() {
  if (current_.voice < 0) return;
  if (AudioManager* a = AudioManager::instance.get()) a->PlayVoice(current_.voice);
}

void IdleHints::Place(eng::SceneObject& marker, eng::Vec2 screen, float scale) {
  auto* rt = marker.getComponent<eng::RectTransform>();
  eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return;
  float k = canvas->scaleFactor();
  if (k <= 0) return;
  // Canvas units grow upwards from the lower-left corner; screen points grow down from the top.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {screen.x / k, (eng::Canvas::ScreenSize().y - screen.y) / k};
  eng::Vec3 s = marker.transform().localScale();
  marker.transform().setLocalScale({scale, scale, s.z});
  marker.setActive(true);
}

void IdleHints::Update() {
  eng::Engine* engine = eng::Engine::Current();
  if (pendingVoice_ >= 0 && eng::Time::Now() + eng::kTimeEpsilon >= pendingAt_) {
    AudioManager* a = AudioManager::instance.get();
    eng::AudioSource* voice = a ? a->childVoiceSource.get() : nullptr;
    if (a && !(voice && voice->isPlaying())) a->PlayVoice(pendingVoice_);
    pendingVoice_ = -1;
  }
  HintTarget next = source ? source() : HintTarget{};
  // A target that went away, or a new one, is a step made (or a place left): start again.
  bool sameHint = next.step == current_.step && next.voice == current_.voice &&
                  (next.point == current_.point || (next.moving && current_.moving && next.point));
  if (!sameHint || (current_.point && !currentRef_ && !next.moving)) {
    current_ = next;
    currentRef_ = next.point;
    Progress();
  } else if (next.point != current_.point) {
    current_ = next;  // the same hint on the next thing along the belt
    currentRef_ = next.point;
  }
  if (!currentRef_) return;
  // A finger on the glass is a child at work (dragging the bag, holding a button).
  if (engine->input().pointerHeld()) return;

  idle_ += eng::Time::DeltaTime();
  if (stage_ == Stage::Quiet && idle_ >= voiceAfter) {
    stage_ = Stage::Spoken;
    nextSpeech_ = glowAfter + speakAgainEvery;
    Speak();
  }
  const float pointAt = current_.pointAfter >= 0 ? current_.pointAfter : handAfter;
  if (stage_ == Stage::Quiet && idle_ >= pointAt) nextSpeech_ = glowAfter + speakAgainEvery;
  if ((stage_ == Stage::Quiet || stage_ == Stage::Spoken) && idle_ >= pointAt) stage_ = Stage::Pointing;
  if (stage_ == Stage::Pointing && idle_ >= glowAfter) stage_ = Stage::Glowing;
  if (stage_ == Stage::Glowing && idle_ >= nextSpeech_) {
    nextSpeech_ += speakAgainEvery;
    Speak();
  }
  if (stage_ == Stage::Quiet || stage_ == Stage::Spoken) return;

  auto* locator = engine->service<eng::ScreenLocator>();
  auto at = locator ? locator->screenCenter(*currentRef_) : std::nullopt;
  if (!at) {
    Hide();
    return;
  }
  float t = idle_ - pointAt;
  float nod = std::sin(t * kTwoPi * kBobPerSecond);
  bool glowing = stage_ == Stage::Glowing;
  if (hand && OtherHandShown()) {
    hand->setActive(false);
  } else if (hand) {
    // From below, pointing up; near the bottom edge from above, pointing down.
    bool fromAbove = at->y > eng::Canvas::ScreenSize().y * 0.6f;
    eng::Vec2 offset = fromAbove ? handOffset * -1.0f : handOffset;
    eng::Vec2 tip = *at + offset * (1.0f + 0.12f * nod);
    eng::Vec3 e = hand->transform().localEulerAngles();
    hand->transform().setLocalEulerAngles({e.x, e.y, fromAbove ? 180.0f : 0.0f});
    Place(*hand, tip, glowing ? 1.0f + 0.15f * std::fabs(nod) : 1.0f);
  }
  if (glow) {
    if (glowing) {
      float breath = 0.5f + 0.5f * std::sin((idle_ - glowAfter) * kTwoPi * kPulsePerSecond);
      Place(*glow, *at, 0.85f + 0.3f * breath);
    } else {
      glow->setActive(false);
    }
  }
}
