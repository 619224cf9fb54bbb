/*
 * Turns each tween call into a tweener object and hands it to the current TweenManager, which
 * gives back the handle. Transform calls choose a property (world or local position, scale, Euler
 * angles) as a template argument and go through Start, which checks the manager and the target
 * before building anything. Value tweens run through To make similar checks but work on a getter
 * and a setter instead of a transform. The kill and count calls pass straight to the manager. The
 * one piece of state kept here is the calm flag, which punches and shakes read as they are
 * started.
 */
#include "engine/tween/tween.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/tween/jump_tweener.h"
#include "engine/tween/path_tweener.h"
#include "engine/tween/transform_tweeners.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace eng {
namespace {

// For calls that start a tween: a missing manager is logged here, and the caller returns an empty
// handle. Kill and the counts ask TweenManager::Current() themselves, so they stay silent without
// one.
TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) Log::Error("Tween: the tween module is not installed; the tween was not started");
  return m;
}

// `make` runs at most once, before Start returns, and only after both checks pass. That is why the
// callers' lambdas may capture their parameters by reference.
template <class Make>
TweenHandle Start(SceneObject* obj, float duration, Make make) {
  TweenManager* m = Manager();
  if (!m) return {};
  if (!obj) {
    Log::Error("Tween: no target object given; the tween was not started");
    return {};
  }
  // The tweeners built here keep a reference to this transform, so it has to outlive them. Their
  // constructors don't read the property; the start value is taken in the tweener's start().
  return m->add(obj, make(obj->transform()), duration);
}

// With `shortest`, a turn from 350 to 10 degrees runs from 350 up to 370 instead of back through
// 340 degrees, and the last step sets 10.
template <class Of>
TweenHandle Vec3Tween(TweenObject t, Vec3 end, float duration, bool shortest = false) {
  return Start(t.obj, duration,
               [&](Transform& tr) { return std::make_unique<Vec3Tweener<Of>>(tr, end, shortest); });
}

// `axis` is 0 for x, 1 for y and 2 for z.
template <class Of>
TweenHandle AxisTween(TweenObject t, int axis, float end, float duration, bool shortest = false) {
  return Start(t.obj, duration,
               [&](Transform& tr) { return std::make_unique<AxisTweener<Of>>(tr, axis, end, shortest); });
}

// Shared by the whole process and read only when a punch or shake is started, so changing it
// leaves running tweens as they are. Moves, turns, scales and jumps ignore it.
bool g_calm = false;

// The offsets are made only once the tween can start, so a refused shake draws no random numbers.
// Calm, a punch or a shake is a wait of its length: what follows it still follows on time.
template <class Of, class Offsets>
TweenHandle PathTween(TweenObject t, float duration, Offsets offsets) {
  // Still goes through Start, so a missing manager or target is refused just as it is when not
  // calm.
  if (g_calm) return Start(t.obj, duration, [](Transform&) { return std::make_unique<WaitTweener>(); });
  return Start(t.obj, duration,
               [&](Transform& tr) { return std::make_unique<PathTweener<Of>>(tr, offsets()); });
}

}  // namespace

void Tween::SetCalm(bool calm) { g_calm = calm; }
bool Tween::Calm() { return g_calm; }

TweenHandle Tween::Move(TweenObject t, Vec3 end, float d) { return Vec3Tween<WorldPositionOf>(t, end, d); }
TweenHandle Tween::MoveX(TweenObject t, float end, float d) {
  return AxisTween<WorldPositionOf>(t, 0, end, d);
}
TweenHandle Tween::MoveY(TweenObject t, float end, float d) {
  return AxisTween<WorldPositionOf>(t, 1, end, d);
}
TweenHandle Tween::MoveZ(TweenObject t, float end, float d) {
  return AxisTween<WorldPositionOf>(t, 2, end, d);
}
TweenHandle Tween::LocalMove(TweenObject t, Vec3 end, float d) {
  return Vec3Tween<LocalPositionOf>(t, end, d);
}
TweenHandle Tween::LocalMoveX(TweenObject t, float end, float d) {
  return AxisTween<LocalPositionOf>(t, 0, end, d);
}
TweenHandle Tween::LocalMoveY(TweenObject t, float end, float d) {
  return AxisTween<LocalPositionOf>(t, 1, end, d);
}
TweenHandle Tween::LocalMoveZ(TweenObject t, float end, float d) {
  return AxisTween<LocalPositionOf>(t, 2, end, d);
}

TweenHandle Tween::Scale(TweenObject t, Vec3 end, float d) { return Vec3Tween<LocalScaleOf>(t, end, d); }
TweenHandle Tween::Scale(TweenObject t, float s, float d) { return Vec3Tween<LocalScaleOf>(t, {s, s, s}, d); }
TweenHandle Tween::ScaleX(TweenObject t, float end, float d) { return AxisTween<LocalScaleOf>(t, 0, end, d); }
TweenHandle Tween::ScaleY(TweenObject t, float end, float d) { return AxisTween<LocalScaleOf>(t, 1, end, d); }
TweenHandle Tween::ScaleZ(TweenObject t, float end, float d) { return AxisTween<LocalScaleOf>(t, 2, end, d); }

TweenHandle Tween::Rotate(TweenObject t, Vec3 end, float d, bool shortest) {
  return Vec3Tween<WorldEulerOf>(t, end, d, shortest);
}
TweenHandle Tween::LocalRotate(TweenObject t, Vec3 end, float d, bool shortest) {
  return Vec3Tween<LocalEulerOf>(t, end, d, shortest);
}
TweenHandle Tween::RotateZ(TweenObject t, float end, float d, bool shortest) {
  return AxisTween<WorldEulerOf>(t, 2, end, d, shortest);
}
TweenHandle Tween::LocalRotateZ(TweenObject t, float end, float d, bool shortest) {
  return AxisTween<LocalEulerOf>(t, 2, end, d, shortest);
}

// Each hop peaks halfway through its share of the eased time. With power 2 and 2 jumps, eased
// progress 0.25 is the middle of the first hop: 2 * 4 * 0.5 * 0.5 lifts y by 2. Fewer than 1 jump
// counts as 1.
TweenHandle Tween::Jump(TweenObject t, Vec3 end, float power, int jumps, float d) {
  return Start(t.obj, d, [&](Transform& tr) {
    return std::make_unique<JumpTweener<WorldPositionOf>>(tr, end, power, jumps);
  });
}
TweenHandle Tween::LocalJump(TweenObject t, Vec3 end, float power, int jumps, float d) {
  return Start(t.obj, d, [&](Transform& tr) {
    return std::make_unique<JumpTweener<LocalPositionOf>>(tr, end, power, jumps);
  });
}

// A punch writes its start value plus an offset on each update, all three axes at once, so another
// tween of the same local position running beside it gets overwritten rather than added to.
TweenHandle Tween::PunchPosition(TweenObject t, Vec3 punch, float d, int vibrato, float elasticity) {
  return PathTween<LocalPositionOf>(t, d, [&] { return PunchOffsets(punch, d, vibrato, elasticity); });
}
TweenHandle Tween::PunchRotation(TweenObject t, Vec3 punch, float d, int vibrato, float elasticity) {
  return PathTween<LocalEulerOf>(t, d, [&] { return PunchOffsets(punch, d, vibrato, elasticity); });
}
TweenHandle Tween::PunchScale(TweenObject t, Vec3 punch, float d, int vibrato, float elasticity) {
  return PathTween<LocalScaleOf>(t, d, [&] { return PunchOffsets(punch, d, vibrato, elasticity); });
}

// The duration comes before the strength here, unlike in the punches; in the overload with a
// single float strength, swapping the two still compiles.
TweenHandle Tween::ShakePosition(TweenObject t, float d, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return PathTween<LocalPositionOf>(t, d,
                                    [&] { return ShakeOffsets(strength, d, vibrato, randomness, fadeOut); });
}
TweenHandle Tween::ShakePosition(TweenObject t, float d, float s, int vibrato, float randomness,
                                 bool fadeOut) {
  return ShakePosition(t, d, Vec3{s, s, 0}, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(TweenObject t, float d, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return PathTween<LocalEulerOf>(t, d,
                                 [&] { return ShakeOffsets(strength, d, vibrato, randomness, fadeOut); });
}
TweenHandle Tween::ShakeRotation(TweenObject t, float d, float s, int vibrato, float randomness,
                                 bool fadeOut) {
  // A single strength turns the object about z only.
  return ShakeRotation(t, d, Vec3{0, 0, s}, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(TweenObject t, float d, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
  return PathTween<LocalScaleOf>(t, d,
                                 [&] { return ShakeOffsets(strength, d, vibrato, randomness, fadeOut); });
}
TweenHandle Tween::ShakeScale(TweenObject t, float d, float s, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vec3{s, s, s}, vibrato, randomness, fadeOut);
}

// type_identity_t keeps the getter and setter out of deduction, so T comes from `end` alone and
// plain lambdas convert to the std::function parameters.
template <class T>
TweenHandle Tween::To(Object* target, std::function<std::type_identity_t<T>()> getter,
                      std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
  TweenManager* m = Manager();
  if (!m) return {};
  if (!target || !getter || !setter) {
    Log::Error("Tween: a value tween needs a target, a getter and a setter; it was not started");
    return {};
  }
  // The tweener owns both functions from here on, so whatever they capture by reference must live
  // as long as it does.
  return m->add(target, std::make_unique<ValueTweener<T>>(std::move(getter), std::move(setter), end),
                duration);
}

// The template's body is visible only in this source file, so these three types are the ones other
// files can link against. An `end` of plain 1 deduces int and fails to link; 1.0f works.
template TweenHandle Tween::To<float>(Object*, std::function<float()>, std::function<void(float)>, float,
                                      float);
template TweenHandle Tween::To<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template TweenHandle Tween::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color,
                                      float);

// Without a manager nothing can be running, so 0 is the true answer here and in the counts below.
int Tween::Kill(const Object* target) {
  TweenManager* m = TweenManager::Current();
  return m ? m->kill(target) : 0;
}
int Tween::KillAll() {
  TweenManager* m = TweenManager::Current();
  return m ? m->killAll() : 0;
}
int Tween::Count(const Object* target) {
  TweenManager* m = TweenManager::Current();
  return m ? m->count(target) : 0;
}
int Tween::ActiveCount() {
  TweenManager* m = TweenManager::Current();
  return m ? m->activeCount() : 0;
}

}  // namespace eng
