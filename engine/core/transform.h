#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Rendering is 2D: rotation about z turns, and rotations about x or y foreshorten the object
// by their cosine (180 degrees about y mirrors it), which is what an orthographic view shows.
#include "engine/core/math.h"

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  // Euler angles in degrees.
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  // Product of the scales up the hierarchy (mirroring from rotations included).
  Vec3 lossyScale() const;

  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{};
};

}  // namespace eng
