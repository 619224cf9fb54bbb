/*
 * Turns clip JSON into keyframe tracks, poses objects from them and maps elapsed play time to a
 * place in the clip. Load fetches the text and hands the parsed JSON to FromJson, whose checks
 * leave a track with at least one key, sorted by time. ClipPlayback then calls WrapTime to get a
 * local time and passes it to sample, which relies on that non-empty, ordered list and writes
 * straight to transforms and renderers. Loaded clips are const and shared, so play state lives in
 * the caller.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/animation/render_bridge.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene_object.h"

namespace eng {

namespace {

TrackProperty ParseProperty(const std::string& p, ReadContext& c) {
  static const std::map<std::string, TrackProperty> names{
      {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
      {"rotation", TrackProperty::Rotation}, {"color", TrackProperty::Color},
      {"sprite", TrackProperty::Sprite},     {"active", TrackProperty::Active}};
  auto it = names.find(p);
  // fail throws, which is what keeps the end iterator from being dereferenced on the next line.
  if (it == names.end()) c.fail("unknown property \"" + p + "\"");
  return it->second;
}

void ReadKey(const json& v, TrackProperty p, Keyframe& k, ReadContext& c) {
  switch (p) {
    case TrackProperty::Rotation:
      if (v.is_number()) {
        k.vec = {0, 0, v.get<float>()};
        return;
      }
      // A bare number is a turn about z, so 90 becomes (0, 0, 90); other forms are read as a
      // vector, like a position.
      [[fallthrough]];
    case TrackProperty::Position:
      FieldTraits<Vec3>::read(v, k.vec, c);
      return;
    case TrackProperty::Scale:
      if (v.is_number()) {
        k.vec = {v.get<float>(), v.get<float>(), v.get<float>()};
        return;
      }
      // A flat scale must keep z at 1, not the 0 that would squash depth. It is set again after
      // the read for a two-element list, whatever the reader left in z: [2, 3] gives (2, 3, 1).
      k.vec.z = 1;
      FieldTraits<Vec3>::read(v, k.vec, c);
      if (v.size() == 2) k.vec.z = 1;
      return;
    case TrackProperty::Color:
      FieldTraits<Color>::read(v, k.color, c);
      return;
    case TrackProperty::Sprite:
      FieldTraits<std::string>::read(v, k.text, c);
      return;
    case TrackProperty::Active:
      FieldTraits<bool>::read(v, k.flag, c);
      return;
  }
}

Arg ReadArg(const json& j) {
  if (j.is_boolean()) return j.get<bool>();
  // is_number is also true for integers, so this test has to come first: 2 stays an int while 2.5
  // becomes a float. Null, lists and objects fall through to an empty Arg.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

// The pair of keys around t and how far t is between them.
const Keyframe& Around(const std::vector<Keyframe>& keys, float t, const Keyframe*& next, float& f) {
  next = nullptr;
  f = 0;
  if (t <= keys.front().time) return keys.front();
  // Stops at the first key later than t, so a t exactly on a key starts from that key. With keys
  // at 1 and 3, t = 1.5 gives f = 0.25. With keys at 0, 1, 1 and 2, t = 1 picks the second of the
  // pair, which makes two keys at one time an instant jump.
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    if (t < keys[i + 1].time) {
      next = &keys[i + 1];
      float span = keys[i + 1].time - keys[i].time;
      f = span > 0 ? (t - keys[i].time) / span : 0;
      return keys[i];
    }
  return keys.back();
}

}  // namespace

AnimationClip AnimationClip::FromJson(const std::string& name, const json& j) {
  AnimationClip clip;
  clip.name = name;
  ReadContext c;
  c.file = "animations/" + name + ".json";
  if (!j.is_object()) c.fail("a clip is one JSON object");
  // Unknown top-level keys are refused so that a misspelt one is reported, not ignored; "comment"
  // is accepted and dropped.
  for (auto& [k, v] : j.items())
    if (k != "length" && k != "wrapMode" && k != "tracks" && k != "events" && k != "comment")
      c.fail("unknown key \"" + k + "\"");
  // Latest key time over all tracks, used as the default length. Events do not extend it, and it
  // stays 0 without tracks.
  float lastKey = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) c.fail("\"tracks\" must be a list");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      const json& tj = j["tracks"][i];
      c.field = "tracks[" + std::to_string(i) + "]";
      if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string() ||
          !tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
        c.fail("a track needs a \"property\" and a list of \"keys\"");
      Track t;
      t.path = tj.value("path", "");
      t.property = ParseProperty(tj["property"].get<std::string>(), c);
      for (auto& kj : tj["keys"]) {
        if (!kj.is_object() || !kj.contains("time") || !kj["time"].is_number() || !kj.contains("value"))
          c.fail("a key needs a \"time\" and a \"value\"");
        Keyframe k;
        k.time = kj["time"].get<float>();
        ReadKey(kj["value"], t.property, k, c);
        t.keys.push_back(std::move(k));
        lastKey = std::max(lastKey, t.keys.back().time);
      }
      // Around needs time order. The sort is stable so that keys sharing a time keep their file
      // order, which decides the values before and after a jump.
      std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
      clip.tracks.push_back(std::move(t));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) c.fail("\"events\" must be a list");
    for (auto& ej : j["events"]) {
      c.field = "events";
      if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !ej.contains("function") ||
          !ej["function"].is_string())
        c.fail("an event needs a \"time\" and a \"function\"");
      clip.events.push_back({ej["time"].get<float>(), ej["function"].get<std::string>(),
                             ej.contains("arg") ? ReadArg(ej["arg"]) : Arg{}});
    }
  }
  c.field = "length";
  clip.length = lastKey;
  if (j.contains("length")) FieldTraits<float>::read(j["length"], clip.length, c);
  c.field = "wrapMode";
  if (j.contains("wrapMode")) FieldTraits<WrapMode>::read(j["wrapMode"], clip.wrapMode, c);
  // A loaded clip ends up with a concrete mode, because ClipPlayback::start falls back on it when
  // the player's own mode is Default.
  if (clip.wrapMode == WrapMode::Default) clip.wrapMode = WrapMode::Once;
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  // Weak references share a clip only while someone holds it; after the last holder lets go, the
  // next Load reads the file again. Failures are not remembered either, so a later call retries.
  static std::map<std::string, std::weak_ptr<const AnimationClip>> cache;
  if (auto live = cache[name].lock()) return live;
  std::string path = Paths::FindAsset("animations/" + name + ".json");
  std::string text;
  if (path.empty() || !Paths::ReadFile(path, text)) {
    Log::Error("Animation clip " + name + " not found");
    return nullptr;
  }
  json j;
  std::string error;
  if (!ParseJsonWithin(text, JsonLimits::Small(), true, j, error)) {
    Log::Error("Animation clip " + name + " is damaged: " + error);
    return nullptr;
  }
  // FromJson reports bad content by throwing; here that becomes a log line and null, the same
  // result as for a missing file.
  try {
    auto clip = std::make_shared<const AnimationClip>(FromJson(name, j));
    cache[name] = clip;
    return clip;
  } catch (const std::exception& e) {
    Log::Error(std::string("Animation clip ") + name + " is damaged: " + e.what());
    return nullptr;
  }
}

void FieldTraits<ClipRef>::read(const json& j, ClipRef& v, ReadContext& c) {
  v = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) c.fail(std::string("expected a clip name, got ") + JsonTypeName(j));
  v = AnimationClip::Load(j.get<std::string>());
  // A clip named in a scene but not loadable fails the read, unlike a missing sound, which is only
  // logged.
  if (!v) c.fail("no animation clip \"" + j.get<std::string>() + "\"");
}

void AnimationClip::sample(SceneObject& root, float time) const {
  for (const Track& t : tracks) {
    SceneObject* o = t.path.empty() ? &root : root.find(t.path);
    if (!o) continue;  // a child that is gone is skipped, as the rest still animates
    const Keyframe* next = nullptr;
    float f = 0;
    const Keyframe& k = Around(t.keys, time, next, f);
    Transform& tr = o->transform();
    // Worked out for all properties but used only by the three vector ones. Rotation blends the
    // angles as plain numbers, so 350 to 10 passes through 180 and does not take the short way
    // round.
    Vec3 v = next ? Lerp(k.vec, next->vec, f) : k.vec;
    switch (t.property) {
      case TrackProperty::Position:
        tr.setLocalPosition(v);
        break;
      case TrackProperty::Scale:
        tr.setLocalScale(v);
        break;
      case TrackProperty::Rotation:
        tr.setLocalEulerAngles(v);
        break;
      case TrackProperty::Color:
        SetRendererColor(*o, next ? Lerp(k.color, next->color, f) : k.color);
        break;
      case TrackProperty::Sprite:
        // Held, not blended: k is the key at or before the time, and next is ignored.
        SetRendererSprite(*o, k.text);
        break;
      case TrackProperty::Active:
        // sample runs on each advance, so the state is touched only when it differs.
        if (o->activeSelf() != k.flag) o->setActive(k.flag);
        break;
    }
  }
}

float WrapTime(float elapsed, float length, WrapMode mode, bool& finished) {
  finished = false;
  // Keeps a zero length out of fmod, which would give NaN. A Once clip finishes immediately, while
  // Loop and PingPong stay at 0 and go on playing.
  if (length <= 0) {
    finished = mode == WrapMode::Once || mode == WrapMode::Default;
    return 0;
  }
  switch (mode) {
    case WrapMode::Loop:
      return std::fmod(std::max(elapsed, 0.0f), length);
    case WrapMode::PingPong: {
      // One period is there and back. With length 2, elapsed 3 gives u = 3 and so 1 on the way
      // back; elapsed 5 gives u = 1, going forward again. Negative time is clamped because fmod
      // keeps the sign.
      float u = std::fmod(std::max(elapsed, 0.0f), 2 * length);
      return u <= length ? u : 2 * length - u;
    }
    case WrapMode::Default:
    case WrapMode::Once:
      break;
  }
  if (elapsed >= length) {
    finished = true;
    return length;
  }
  return std::max(elapsed, 0.0f);
}

}  // namespace eng
