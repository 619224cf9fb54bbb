#pragma once
// The street's arithmetic as plain functions, so it can be checked without a scene: the
// view's walking step, which arrows are usable, the camera limits from a background, the
// door leaves' offsets and the draw of a visit's sections.
#include <string>
#include <vector>

namespace store {

// One walking step of the view towards its bound: the step that would cross it stops on it
// (the view never shows past the street's end, not even for a frame); a view already past it
// is put on it.
float StepViewBack(float x, float minPoint, float dt, float speed);
float StepViewForward(float x, float maxPoint, float dt, float speed);

// The shopper's walking step towards a limit (its parent's space): the step that would
// cross the limit stops on it; a shopper already past it stays where it is.
float StepShopperBack(float localX, float dt, float speed, float lowLimit);
float StepShopperForward(float localX, float dt, float speed, float highLimit);

struct ArrowImages {
  bool back = true;
  bool forward = true;
  bool operator==(const ArrowImages&) const = default;
};
// At or left of minPoint only forward is usable, at or right of maxPoint only back.
ArrowImages ArrowAvailability(float viewX, float minPoint, float maxPoint);

struct CameraLimits {
  float minimum = 0;
  float maximum = 0;
};
// halfWidth = orthographic size x aspect; the limits keep the view inside a background whose
// pivot (bgX) sits at its horizontal centre. A background narrower than the view gives
// minimum > maximum, left as it is.
CameraLimits ComputeCameraLimits(float orthographicSize, float screenWidth, float screenHeight, float bgX,
                                 float bgWorldWidth);

// How far each leaf of a door slides: the entrance (0) is narrower than the others.
float DoorOffset(int doorIndex);

// Draws `wanted` distinct indices out of [0, usable.size()), redrawing until an index is new
// and usable. When fewer usable indices exist than wanted, draws all of them instead and
// writes the shortfall into `shortfall` (empty otherwise), so the draw always finishes.
std::vector<int> DrawDistinct(int wanted, const std::vector<bool>& usable, std::string* shortfall = nullptr);

}  // namespace store
