#pragma once
// The tweening library's front door. Every call starts one tween and returns its handle for
// setting it up (see tween_handle.h):
//
//   Tween::LocalMoveX(belt, 14.5f, 9.5f).SetEase(Ease::Linear).OnComplete([this] { Reset(); });
//   Tween::Jump(item, {0, -2.19f, 0}, 2, 1, 0.5f);
//   Tween::Kill(item);            // stops every tween of item, completion actions do not run
//
// Defaults: one pass, no delay, easing out-quad (kDefaultEase), no completion action.
// The tweens of transforms belong to the scene object, so Kill(obj) and Kill(obj->transform())
// stop them. When the target is destroyed its tweens stop silently, and no completion action
// runs for a destroyed target. Tweens advance once per frame after the components' Update.
//
// Other modules tween their own values through the generic form: a getter, a setter and the
// component (or object) they belong to, so the tween stops with it and Kill(component) stops it.
// The getter and setter are called only while the target is alive, so capturing the target's
// raw pointer in them is safe:
//
//   inline TweenHandle DOFade(SpriteRenderer* r, float alpha, float duration) {
//     return Tween::To<float>(r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha,
//     duration);
//   }
//
// Values can be float, Vec3 or Color (colours move per channel, alpha included).
#include <functional>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_handle.h"

namespace eng {

// The scene object whose transform a tween moves; given as a pointer, a reference, its
// transform or a Ref.
struct TweenObject {
  SceneObject* obj;
  TweenObject(SceneObject* o) : obj(o) {}
  TweenObject(SceneObject& o) : obj(&o) {}
  TweenObject(Transform& t) : obj(&t.gameObject()) {}
  TweenObject(const Ref<SceneObject>& r) : obj(r.get()) {}
};

class Tween {
 public:
  // World position, whole or one axis (the other axes are left as they are at each step).
  static TweenHandle Move(TweenObject target, Vec3 end, float duration);
  static TweenHandle MoveX(TweenObject target, float end, float duration);
  static TweenHandle MoveY(TweenObject target, float end, float duration);
  static TweenHandle MoveZ(TweenObject target, float end, float duration);
  static TweenHandle LocalMove(TweenObject target, Vec3 end, float duration);
  static TweenHandle LocalMoveX(TweenObject target, float end, float duration);
  static TweenHandle LocalMoveY(TweenObject target, float end, float duration);
  static TweenHandle LocalMoveZ(TweenObject target, float end, float duration);

  // Local scale.
  static TweenHandle Scale(TweenObject target, Vec3 end, float duration);
  static TweenHandle Scale(TweenObject target, float uniform, float duration);
  static TweenHandle ScaleX(TweenObject target, float end, float duration);
  static TweenHandle ScaleY(TweenObject target, float end, float duration);
  static TweenHandle ScaleZ(TweenObject target, float end, float duration);

  // Euler angles in degrees, world or local. Without shortestWay the numbers are interpolated
  // as they are (0 to 360 turns once); with it each axis turns at most 180 degrees.
  static TweenHandle Rotate(TweenObject target, Vec3 end, float duration, bool shortestWay = false);
  static TweenHandle LocalRotate(TweenObject target, Vec3 end, float duration, bool shortestWay = false);
  static TweenHandle RotateZ(TweenObject target, float end, float duration, bool shortestWay = false);
  static TweenHandle LocalRotateZ(TweenObject target, float end, float duration, bool shortestWay = false);

  // Hops to `end` (world or local position) `jumps` times, each `power` units high; it stands
  // exactly on `end` when the tween ends.
  static TweenHandle Jump(TweenObject target, Vec3 end, float power, int jumps, float duration);
  static TweenHandle LocalJump(TweenObject target, Vec3 end, float power, int jumps, float duration);

  // Punches: out by `punch` and back in shrinking swings (local position, local euler angles,
  // local scale). `vibrato` is swings per second, `elasticity` (0..1) how far a swing goes
  // past the start. They end on the value they started from.
  static TweenHandle PunchPosition(TweenObject target, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
  static TweenHandle PunchRotation(TweenObject target, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
  static TweenHandle PunchScale(TweenObject target, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);

  // Shakes: random offsets up to `strength` per axis, `vibrato` per second, `randomness`
  // 0..180 degrees, shrinking with fadeOut; they end on the start value. A single strength
  // shakes position in x and y (z only orders drawing), rotation about z, and scale on all axes.
  static TweenHandle ShakePosition(TweenObject target, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakePosition(TweenObject target, float duration, float strength = 1, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeRotation(TweenObject target, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeRotation(TweenObject target, float duration, float strength = 90, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeScale(TweenObject target, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeScale(TweenObject target, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

  // Calm motion (a player who asked for reduced motion): punches and shakes move nothing and
  // only take their time, so their completion actions run as usual.
  static void SetCalm(bool calm);
  static bool Calm();

  // Any float, Vec3 or Color through a getter and a setter; `target` owns the tween.
  template <class T>
  static TweenHandle To(Object* target, std::function<std::type_identity_t<T>()> getter,
                        std::function<void(std::type_identity_t<T>)> setter, T end, float duration);

  // Stops the tweens of a target without completing them; returns how many stopped.
  static int Kill(const Object* target);
  static int Kill(Transform& t) { return Kill(&t.gameObject()); }
  static int Kill(const Ref<SceneObject>& r) { return Kill(r.get()); }
  static int KillAll();
  // Running tweens of a target (those whose target is still alive).
  static int Count(const Object* target);
  static int ActiveCount();
};

extern template TweenHandle Tween::To<float>(Object*, std::function<float()>, std::function<void(float)>,
                                             float, float);
extern template TweenHandle Tween::To<Vec3>(Object*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                                            float);
extern template TweenHandle Tween::To<Color>(Object*, std::function<Color()>, std::function<void(Color)>,
                                             Color, float);

}  // namespace eng
