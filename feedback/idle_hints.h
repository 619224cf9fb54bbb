#pragma once
// The idle hint ladder: when the child makes no progress for a while, first the voice says
// what to do, a little later a hand points at the next thing to touch, later still the hand
// pulses and a glow marks the spot. Whoever runs the current place tells it what comes next
// through `source`; a different answer (another target or step) counts as progress and starts
// the ladder again, as does Progress(). Time is the engine's frame time only.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

// What the child should touch next. No point: nothing to hint now (a fade, an animation).
struct HintTarget {
  eng::SceneObject* point = nullptr;
  int voice = -1;  // child voice line that names the step; -1: none
  int step = 0;    // tells apart steps that point at the same object
  // The point moves on by itself (things on a belt): another object at the same step is the
  // same hint, not a step made.
  bool moving = false;
  // Seconds of waiting before the hand shows, when this step wants it sooner than the ladder
  // (a wait the child can cut short with a tap); -1: the ladder's own time.
  float pointAfter = -1;
};

class IdleHints : public eng::Component {
 public:
  enum class Stage { Quiet, Spoken, Pointing, Glowing };

  eng::Ref<eng::SceneObject> hand;  // UI picture whose pivot is the fingertip
  eng::Ref<eng::SceneObject> glow;  // UI picture centred on the target
  // The scene's own pointing hands: while one shows, it points and this hand stays away.
  std::vector<eng::Ref<eng::SceneObject>> otherHands;
  float voiceAfter = 5;
  float handAfter = 9;
  float glowAfter = 13;
  float speakAgainEvery = 10;  // once glowing, the voice comes back this often
  eng::Vec2 handOffset{0, 0};  // reference pixels from the target's centre to the fingertip

  static inline eng::Ref<IdleHints> instance;
  std::function<HintTarget()> source;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The child did something right: back to the bottom of the ladder.
  void Progress();
  // Straight to the pointing hand (after a wrong pick the hand shows what was wanted).
  void PointNow();
  // A wrong pick: the hand at once and, once the wrong sound is over, the voice line (unless
  // the child's voice is already speaking).
  void WrongPick(int voice, float after);

  Stage stage() const { return stage_; }
  float idleSeconds() const { return idle_; }
  eng::SceneObject* target() const { return current_.point; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("hand", &IdleHints::hand);
    b.field("glow", &IdleHints::glow);
    b.field("otherHands", &IdleHints::otherHands);
    b.field("voiceAfter", &IdleHints::voiceAfter);
    b.field("handAfter", &IdleHints::handAfter);
    b.field("glowAfter", &IdleHints::glowAfter);
    b.field("speakAgainEvery", &IdleHints::speakAgainEvery);
    b.field("handOffset", &IdleHints::handOffset);
    b.method("Progress", &IdleHints::Progress);
  }

 private:
  void Hide();
  void Place(eng::SceneObject& marker, eng::Vec2 screen, float scale);
  void Speak();
  bool OtherHandShown() const;

  HintTarget current_;
  eng::Ref<eng::SceneObject> currentRef_;  // reads null once the target is gone
  Stage stage_ = Stage::Quiet;
  float idle_ = 0;
  float nextSpeech_ = 0;
  int pendingVoice_ = -1;
  double pendingAt_ = 0;
};
