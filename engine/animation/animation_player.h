#pragma once
// Legacy clip player: a list of clips by name and a current (default) clip. Plays the current
// clip on enable when playAutomatically is set. Play() restarts the current clip; Play(name)
// makes the named clip current and plays it; Stop() ends play and leaves the pose as it is.
// The wrap mode, unless Default, overrides each clip's own.
#include <string>
#include <vector>

#include "engine/animation/clip_playback.h"
#include "engine/core/component.h"

namespace eng {

class AnimationPlayer : public Component {
 public:
  ClipRef clip;
  std::vector<ClipRef> clips;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  void Play();
  bool Play(const std::string& clipName);  // false (with an error line) for an unknown name
  // Play(name) for scene bindings and messages, which call methods that return nothing.
  void PlayClip(const std::string& clipName) { Play(clipName); }
  void Stop();
  bool isPlaying() const { return playback_.playing(); }
  bool isPlaying(const std::string& clipName) const;
  float time() const { return playback_.elapsed(); }

  void OnEnable() override;
  void OnDisable() override;
  ~AnimationPlayer() override;
  void tick(float dt) { playback_.advance(*this, dt); }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("clip", &AnimationPlayer::clip);
    b.field("clips", &AnimationPlayer::clips);
    b.field("playAutomatically", &AnimationPlayer::playAutomatically);
    b.field("wrapMode", &AnimationPlayer::wrapMode);
    b.method("Play", static_cast<void (AnimationPlayer::*)()>(&AnimationPlayer::Play));
    b.method("PlayClip", &AnimationPlayer::PlayClip);
    b.method("Stop", &AnimationPlayer::Stop);
  }

 private:
  ClipPlayback playback_;
};

// Plays its clip round and round while enabled (a belt's motion), at `speed` times its pace.
// A clip marked PingPong swings back and forth; any other loops.
class Animator : public Component {
 public:
  ClipRef clip;
  float speed = 1;

  void OnEnable() override;
  void OnDisable() override;
  ~Animator() override;
  void tick(float dt);
  float time() const { return playback_.elapsed(); }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("clip", &Animator::clip);
    b.field("speed", &Animator::speed);
  }

 private:
  ClipPlayback playback_;
};

}  // namespace eng
