#pragma once
// The game's tween presets: each starts one tween of a scene object's transform and then sets,
// in this order, its easing, start delay, loops and completion action. A caller that must stop
// one kills the tweens of the object (eng::Tween::Kill(obj)).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace eng {
class SceneObject;
}

namespace ClassForAnimation {

using eng::Ease;
using eng::LoopType;
using eng::SceneObject;
using eng::Vec3;
using OnComplete = std::function<void()>;

// Only the static presets are used; scenes may still carry the component, which does nothing.
class TweenAnimationClass : public eng::Component {
 public:
  // World position, world x, world y.
  static void DoMove(SceneObject* targetObject, Vec3 targetPosition, float duration, float delay, int loop,
                     LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoMoveX(SceneObject* targetObject, float targetPoint, float duration, float delay, int loop,
                      LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoMoveY(SceneObject* targetObject, float targetPoint, float duration, float delay, int loop,
                      LoopType loopType, Ease easeType, OnComplete onComplete);
  // Local position, local x, local y.
  static void DoLocalMove(SceneObject* targetObject, Vec3 targetPosition, float duration, float delay,
                          int loop, LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoLocalMoveX(SceneObject* targetObject, float targetPoint, float duration, float delay,
                           int loop, LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoLocalMoveY(SceneObject* targetObject, float targetPoint, float duration, float delay,
                           int loop, LoopType loopType, Ease easeType, OnComplete onComplete);
  // Local scale (targetPosition is the end scale), local scale x, local scale y.
  static void DoScale(SceneObject* targetObject, Vec3 targetPosition, float duration, float delay, int loop,
                      LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoScaleX(SceneObject* targetObject, float targetPoint, float duration, float delay, int loop,
                       LoopType loopType, Ease easeType, OnComplete onComplete);
  static void DoScaleY(SceneObject* targetObject, float targetPoint, float duration, float delay, int loop,
                       LoopType loopType, Ease easeType, OnComplete onComplete);
  // numberJumps hops of height jumpPower to a world (DoJump) or local (DoLocalJump) point.
  static void DoJump(SceneObject* targetObject, Vec3 targetPosition, float jumpPower, int numberJumps,
                     float duration, float delay, int loop, LoopType loopType, Ease easeType,
                     OnComplete onComplete);
  static void DoLocalJump(SceneObject* targetObject, Vec3 targetPosition, float jumpPower, int numberJumps,
                          float duration, float delay, int loop, LoopType loopType, Ease easeType,
                          OnComplete onComplete);
  // Punches: targetPosition is the punch vector (degrees for rotation).
  static void DoPunchPositions(SceneObject* targetObject, Vec3 targetPosition, float elasticity, int vibrato,
                               float duration, float delay, int loop, LoopType loopType, Ease easeType,
                               OnComplete onComplete);
  static void DoPunchRotation(SceneObject* targetObject, Vec3 targetPosition, float elasticity, int vibrato,
                              float duration, float delay, int loop, LoopType loopType, Ease easeType,
                              OnComplete onComplete);
  static void DoPunchScale(SceneObject* targetObject, Vec3 targetPosition, float elasticity, int vibrato,
                           float duration, float delay, int loop, LoopType loopType, Ease easeType,
                           OnComplete onComplete);
  // Shakes with one strength for every axis, fading out.
  static void DoShakePosition(SceneObject* targetObject, float strenght, float randomnes, int vibrato,
                              float duration, float delay, int loop, LoopType loopType, Ease easeType,
                              OnComplete onComplete);
  static void DoShakeRotation(SceneObject* targetObject, float strenght, float randomnes, int vibrato,
                              float duration, float delay, int loop, LoopType loopType, Ease easeType,
                              OnComplete onComplete);
  static void DoShakeScale(SceneObject* targetObject, float strenght, float randomnes, int vibrato,
                           float duration, float delay, int loop, LoopType loopType, Ease easeType,
                           OnComplete onComplete);
};

}  // namespace ClassForAnimation
