/*
 * Each preset turns its arguments into one library tween and passes the resulting handle to
 * Settle, which applies the common settings. The presets differ only in the factory they call and
 * in how they reorder their parameters for it. No handle is returned or kept, so callers reach a
 * running tween through its object. The object, duration and loop count go to the library as
 * given.
 */
#include "feedback/tween_animation_class.h"

#include <utility>

#include "engine/tween/tween.h"

namespace ClassForAnimation {
namespace {

using eng::Tween;
using eng::TweenHandle;

// The settings every preset applies, in the same order.
void Settle(TweenHandle tween, float delay, int loop, LoopType loopType, Ease easeType,
            OnComplete onComplete) {
  tween.SetEase(easeType);
  tween.SetDelay(delay);
  tween.SetLoops(loop, loopType);
  // Settle owns its by-value copy of the action, so moving it on spares a copy of whatever the
  // function captured. An empty function is handed on as well.
  tween.OnComplete(std::move(onComplete));
}

}  // namespace

void TweenAnimationClass::DoMove(SceneObject* o, Vec3 p, float d, float delay, int loop, LoopType lt, Ease e,
                                 OnComplete c) {
  // The factory takes only the object, end and duration; everything else arrives through Settle.
  // It never touches c, so the order in which the arguments are evaluated does not matter.
  Settle(Tween::Move(o, p, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoMoveX(SceneObject* o, float x, float d, float delay, int loop, LoopType lt,
                                  Ease e, OnComplete c) {
  Settle(Tween::MoveX(o, x, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoMoveY(SceneObject* o, float y, float d, float delay, int loop, LoopType lt,
                                  Ease e, OnComplete c) {
  Settle(Tween::MoveY(o, y, d), delay, loop, lt, e, std::move(c));
}
// The end point is in the parent's space: x 2 under an unrotated, unscaled parent at x 5 is world
// x 7, where DoMove would go to world x 2.
void TweenAnimationClass::DoLocalMove(SceneObject* o, Vec3 p, float d, float delay, int loop, LoopType lt,
                                      Ease e, OnComplete c) {
  Settle(Tween::LocalMove(o, p, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoLocalMoveX(SceneObject* o, float x, float d, float delay, int loop, LoopType lt,
                                       Ease e, OnComplete c) {
  Settle(Tween::LocalMoveX(o, x, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoLocalMoveY(SceneObject* o, float y, float d, float delay, int loop, LoopType lt,
                                       Ease e, OnComplete c) {
  Settle(Tween::LocalMoveY(o, y, d), delay, loop, lt, e, std::move(c));
}
// The end scale is absolute, not a factor: an object at scale 2 given 1.5 shrinks to 1.5.
void TweenAnimationClass::DoScale(SceneObject* o, Vec3 s, float d, float delay, int loop, LoopType lt, Ease e,
                                  OnComplete c) {
  Settle(Tween::Scale(o, s, d), delay, loop, lt, e, std::move(c));
}
// Driving one axis changes the proportions: (1, 1, 1) with x 2 ends at (2, 1, 1) if nothing else
// scales the object.
void TweenAnimationClass::DoScaleX(SceneObject* o, float x, float d, float delay, int loop, LoopType lt,
                                   Ease e, OnComplete c) {
  Settle(Tween::ScaleX(o, x, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoScaleY(SceneObject* o, float y, float d, float delay, int loop, LoopType lt,
                                   Ease e, OnComplete c) {
  Settle(Tween::ScaleY(o, y, d), delay, loop, lt, e, std::move(c));
}

// The library takes (end, power, jumps, duration): the presets' own order is kept at the call site.
void TweenAnimationClass::DoJump(SceneObject* o, Vec3 p, float jumpPower, int numberJumps, float d,
                                 float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  // jumpPower and numberJumps convert to each other silently, so swapping them would still
  // compile: power 1.5 with 3 jumps would become power 3 with 1 jump.
  Settle(Tween::Jump(o, p, jumpPower, numberJumps, d), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoLocalJump(SceneObject* o, Vec3 p, float jumpPower, int numberJumps, float d,
                                      float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  Settle(Tween::LocalJump(o, p, jumpPower, numberJumps, d), delay, loop, lt, e, std::move(c));
}

// The library takes (punch, duration, vibrato, elasticity).
void TweenAnimationClass::DoPunchPositions(SceneObject* o, Vec3 punch, float elasticity, int vibrato, float d,
                                           float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  // Elasticity and duration trade places around vibrato: a preset call with 0.5, 10, 2 reaches the
  // library as 2, 10, 0.5. Both are floats, so the compiler would not catch a mix-up.
  Settle(Tween::PunchPosition(o, punch, d, vibrato, elasticity), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoPunchRotation(SceneObject* o, Vec3 punch, float elasticity, int vibrato, float d,
                                          float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  Settle(Tween::PunchRotation(o, punch, d, vibrato, elasticity), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoPunchScale(SceneObject* o, Vec3 punch, float elasticity, int vibrato, float d,
                                       float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  Settle(Tween::PunchScale(o, punch, d, vibrato, elasticity), delay, loop, lt, e, std::move(c));
}

// The library takes (duration, strength, vibrato, randomness, fade-out).
void TweenAnimationClass::DoShakePosition(SceneObject* o, float strenght, float randomnes, int vibrato,
                                          float d, float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  // All four numbers change order: strenght 0.3, randomnes 90, vibrato 10 and d 1 go out as 1,
  // 0.3, 10, 90.
  Settle(Tween::ShakePosition(o, d, strenght, vibrato, randomnes, true), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoShakeRotation(SceneObject* o, float strenght, float randomnes, int vibrato,
                                          float d, float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  Settle(Tween::ShakeRotation(o, d, strenght, vibrato, randomnes, true), delay, loop, lt, e, std::move(c));
}
void TweenAnimationClass::DoShakeScale(SceneObject* o, float strenght, float randomnes, int vibrato, float d,
                                       float delay, int loop, LoopType lt, Ease e, OnComplete c) {
  // Fade-out is fixed to true in all three shakes, so callers have no parameter for it.
  Settle(Tween::ShakeScale(o, d, strenght, vibrato, randomnes, true), delay, loop, lt, e, std::move(c));
}

}  // namespace ClassForAnimation
