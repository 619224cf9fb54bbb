#pragma once
// Animation clips: keyframed tracks of an object or of its children, read from
// assets/animations/<name>.json:
//   { "length": 1.0, "wrapMode": "Loop",
//     "tracks": [ { "path": "", "property": "position", "keys": [ {"time": 0, "value": [0, 0, 0]}, ... ] },
//                 { "path": "Arm/Hand", "property": "rotation", "keys": [ {"time": 0, "value": 90} ] } ],
//     "events": [ { "time": 0.5, "function": "Ring", "arg": 2 } ] }
// Properties: "position", "scale", "rotation" (local; z degrees or [x, y, z]) and "color"
// ([r, g, b, a] or "#rrggbb") blend linearly between keys; "sprite" (a sprite name) and
// "active" (true/false) hold each key's value until the next key. Before the first key the
// first value holds, after the last the last. A path is relative to the animated object.
// Events call a method by name (engine.sendMessage) on the animated object when play passes
// their time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

class SceneObject;

enum class WrapMode { Default, Once, Loop, PingPong };
template <>
struct EnumNames<WrapMode> {
  static constexpr std::array names{"Default", "Once", "Loop", "PingPong"};
};

enum class TrackProperty { Position, Scale, Rotation, Color, Sprite, Active };

struct Keyframe {
  float time = 0;
  Vec3 vec;           // position, scale, rotation
  Color color;        // color
  std::string text;   // sprite
  bool flag = false;  // active
};

struct Track {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by time
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  Arg arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; the last key's time when the file does not say
  WrapMode wrapMode = WrapMode::Once;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;

  // Poses the object (and its children on the tracks' paths) as at `time` seconds into the clip.
  void sample(SceneObject& root, float time) const;

  // Parses a clip; throws LoadError naming the clip and the problem.
  static AnimationClip FromJson(const std::string& name, const json& j);
  // The clip assets/animations/<name>.json, loaded once and shared; null (with an error line)
  // when it is missing or malformed.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);
};

using ClipRef = std::shared_ptr<const AnimationClip>;

// Scenes name clips by their asset name.
template <>
struct FieldTraits<ClipRef> {
  static void read(const json& j, ClipRef& v, ReadContext& c);
  static json write(const ClipRef& v, WriteContext&) { return v ? json(v->name) : json(nullptr); }
};

// Where play stands in the clip at `elapsed` seconds since it started; sets `finished` when a
// Once clip has reached its end.
float WrapTime(float elapsed, float length, WrapMode mode, bool& finished);

}  // namespace eng
