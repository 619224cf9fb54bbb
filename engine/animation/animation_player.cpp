/*
 * Drives two components that each own a ClipPlayback and differ in how they start it. Both join
 * the AnimationSystem's list when enabled and leave it when disabled or destroyed, since the list
 * holds raw pointers; the system's frame then calls their tick.
 */
#include "engine/animation/animation_player.h"

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {
namespace {
void Register(Component* c) {
  if (AnimationSystem* s = AnimationSystem::Current())
    s->add(c);
  else
    Log::Error("Animation on " + c->gameObject().name() + " needs InstallAnimation");
}
void Unregister(Component* c) {
  if (AnimationSystem* s = AnimationSystem::Current()) s->remove(c);
}
}  // namespace

void AnimationPlayer::Play() {
  if (!clip) {
    Log::Error("AnimationPlayer on " + gameObject().name() + " has no clip to play");
    return;
  }
  playback_.start(clip, wrapMode);
}

bool AnimationPlayer::Play(const std::string& clipName) {
  // The current clip is tried first, then the list in order, so the first of several clips with
  // the same name wins.
  ClipRef found = clip && clip->name == clipName ? clip : nullptr;
  for (auto& c : clips)
    if (!found && c && c->name == clipName) found = c;
  if (!found) {
    Log::Error("AnimationPlayer on " + gameObject().name() + " has no clip " + clipName);
    return false;
  }
  clip = found;
  playback_.start(clip, wrapMode);
  return true;
}

void AnimationPlayer::Stop() { playback_.stop(); }

bool AnimationPlayer::isPlaying(const std::string& clipName) const {
  return playback_.playing() && playback_.clip() && playback_.clip()->name == clipName;
}

void AnimationPlayer::OnEnable() {
  Register(this);
  // Disabling does not stop playback, so a clip caught midway resumes here; one that had finished
  // or been stopped starts over.
  if (playAutomatically && clip && !playback_.playing()) Play();
}
void AnimationPlayer::OnDisable() { Unregister(this); }
AnimationPlayer::~AnimationPlayer() { Unregister(this); }

void Animator::OnEnable() {
  Register(this);
  // The same clip carries on from where it was after a re-enable. Passing an explicit mode
  // overrides the clip's own, so one marked Once loops here.
  if (clip && playback_.clip() != clip)
    playback_.start(clip, clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop);
}
void Animator::OnDisable() { Unregister(this); }
Animator::~Animator() { Unregister(this); }

void Animator::tick(float dt) {
  if (clip && playback_.clip() != clip)  // code gave it another clip
    playback_.start(clip, clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop);
  playback_.advance(*this, dt * speed);
}

}  // namespace eng
