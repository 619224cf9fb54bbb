/*
 * Derives world values by walking up the owner's parents on each call; nothing is cached, so a
 * moved parent shows at once. World x and y go through matrices, while z and the angles are plain
 * sums up the chain, which the setters undo by subtracting the parent's total.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace eng {

Affine2 Transform::localMatrix() const {
  // A turn about y narrows x and a turn about x narrows y: 60 degrees halves the size, 180 mirrors
  // it.
  float fx = std::cos(localEuler_.y * kDeg2Rad);
  float fy = std::cos(localEuler_.x * kDeg2Rad);
  return Affine2::TRS(localPosition_.xy(), localEuler_.z, {localScale_.x * fx, localScale_.y * fy});
}

Affine2 Transform::worldMatrix() const {
  Affine2 m = localMatrix();
  // Each parent multiplies from the left, so the object's own matrix acts on a point first.
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Affine2 m = worldMatrix();
  float z = localPosition_.z;
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) z += p->transform().localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::setPosition(Vec3 p) {
  SceneObject* parent = owner_.parent();
  if (!parent) {
    localPosition_ = p;
    return;
  }
  Vec3 pp = parent->transform().position();
  Vec2 local = parent->transform().worldMatrix().inverse().apply(p.xy());
  // Scale does not touch z: world z 5 under a parent at 2 is stored as 3.
  localPosition_ = {local.x, local.y, p.z - pp.z};
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) e += p->transform().localEuler_;
  return e;
}

void Transform::setEulerAngles(Vec3 e) {
  SceneObject* parent = owner_.parent();
  localEuler_ = parent ? e - parent->transform().eulerAngles() : e;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec2 w = worldMatrix().apply(local.xy());
  return {w.x, w.y, position().z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec2 l = worldMatrix().inverse().apply(world.xy());
  return {l.x, l.y, world.z - position().z};
}

}  // namespace eng
