/*
 * Sends the balloons up with tweens, restarts the particle effects and plays the cheer. Awake must
 * come before Play, which reads the resting places it recorded.
 */
#include "feedback/celebration.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"

using eng::Tween;

void Celebration::Awake() {
  rest_.clear();
  // An empty slot still gets an entry, so rest_[k] always belongs to balloons[k].
  for (auto& b : balloons) rest_.push_back(b ? b->transform().localPosition() : eng::Vec3{});
}

void Celebration::Play() {
  playing_ = true;
  for (size_t k = 0; k < balloons.size(); ++k) {
    eng::SceneObject* b = balloons[k].get();
    if (!b) continue;
    // Tweens left from an earlier party would go on moving the balloon after it is put back.
    Tween::Kill(b);
    eng::Vec3 start = rest_[k];
    b->transform().setLocalPosition(start);
    b->transform().setLocalEulerAngles({0, 0, 0});
    b->setActive(true);
    float delay = stagger * static_cast<float>(k);
    Tween::LocalMoveY(b, start.y + rise, riseSeconds).SetDelay(delay).SetEase(eng::Ease::InOutSine);
    // Neighbours sway opposite ways, so the bunch does not move as one block; no random draw.
    float side = k % 2 == 0 ? sway : -sway;
    // Three or four swings share the time of the rise: with 2.6 seconds, balloon 0 takes about
    // 0.87 per swing and balloon 1 takes 0.65.
    int swings = 3 + static_cast<int>(k % 2);
    Tween::LocalMoveX(b, start.x + side, riseSeconds / static_cast<float>(swings))
        .SetDelay(delay)
        .SetLoops(swings, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
    Tween::LocalRotateZ(b, side > 0 ? -8.0f : 8.0f, riseSeconds / static_cast<float>(swings))
        .SetDelay(delay)
        .SetLoops(swings, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
  }
  for (auto& e : effects) {
    if (e) e->Restart();
  }
  if (!cheer.empty()) {
    if (AudioManager* a = AudioManager::instance.get()) a->Play(cheer);
  }
  eng::Log::Info("Celebration : " + gameObject().name());
}
