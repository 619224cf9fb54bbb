/*
 * Does the work behind the reflection templates that needs no template: finding fields, methods
 * and types by name, fitting call arguments, and moving JSON into and out of members. Readers
 * return no status; they report a problem through ReadContext::fail, which throws LoadError, so
 * one bad value ends the read. The context carries the file, object and field for that message,
 * and ReadRecordFields extends the field name as it descends into nested records.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/scene_object.h"

namespace eng {

// Empty parts are left out with their separator: file "a.json", object "Door" and field "speed"
// give "a.json: Door: speed", and without an object "a.json: speed".
std::string ReadContext::where() const {
  std::string w = file;
  if (!objectPath.empty()) w += ": " + objectPath;
  if (!field.empty()) w += ": " + field;
  return w;
}

void ReadContext::fail(const std::string& problem) const { throw LoadError(where() + ": " + problem); }

// The result points into the fields vector, so it holds only as long as that vector does not
// change.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Sorted because the hash map yields its keys in no fixed order.
std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : byName_) n.push_back(k);
  std::sort(n.begin(), n.end());
  return n;
}

// On success `out` holds exactly the alternative of `want`, which the std::get calls in the
// TypeBuilder wrappers rely on. On failure `out` is left as it was. A missing argument becomes
// zero, empty text or false. Int and float convert into each other, but strings and booleans
// convert to no other kind.
bool ConvertArg(const Arg& in, ArgKind want, Arg& out) {
  switch (want) {
    case ArgKind::None:
      out = std::monostate{};
      return true;  // an argument the method does not take is dropped, as button bindings do
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      // The cast cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
      if (auto* f = std::get_if<float>(&in)) return out = static_cast<int>(*f), true;
      if (std::holds_alternative<std::monostate>(in)) return out = 0, true;
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
      if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
      if (std::holds_alternative<std::monostate>(in)) return out = 0.0f, true;
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
      if (std::holds_alternative<std::monostate>(in)) return out = std::string(), true;
      return false;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
      if (std::holds_alternative<std::monostate>(in)) return out = false, true;
      return false;
  }
  return false;
}

std::string ArgToString(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  if (auto* s = std::get_if<std::string>(&a)) return "\"" + *s + "\"";
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return "(none)";
}

const char* JsonTypeName(const json& j) { return j.type_name(); }

float FloatField(const json& j, ReadContext& c) {
  if (!j.is_number()) c.fail(std::string("expected a number, got ") + JsonTypeName(j));
  double d = j.get<double>();
  // Written as a negation so that NaN fails too. A number like 1e39 fits a double but not a float,
  // and is refused before the cast.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) c.fail("number out of range");
  return static_cast<float>(d);
}

// `out` needs room for maxCount floats. A shorter list leaves the remaining ones untouched, so the
// caller sets their defaults first.
void ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    c.fail("expected a list of " + std::to_string(minCount) +
           (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.fail("expected numbers in the list");
    out[i] = FloatField(j[i], c);
  }
}

void FieldTraits<Color>::read(const json& j, Color& v, ReadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // The length check lets through only #rrggbb and #rrggbbaa. "#ffcc00" fills three values and
    // leaves a at 255, giving 1, 0.8, 0, 1. Any other length leaves n at 0 and fails below.
    if (s.size() == 7 || s.size() == 9) n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
    if (n < 3) c.fail("expected a colour like \"#ffcc00\" or [r, g, b, a]");
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  v.a = 1;
  // Writes through the address of r, so Color must keep r, g, b and a side by side in that order.
  // A list of three keeps the alpha of 1 set above.
  ReadFloats(j, &v.r, 3, 4, c);
}

// Gives null for an index out of range, including the -1 that SplitComponentIndex returns for no
// index.
Component* ComponentAt(SceneObject* obj, int index) {
  if (index < 0 || index >= static_cast<int>(obj->components().size())) return nullptr;
  return obj->components()[static_cast<size_t>(index)].get();
}

// "Door@2" returns 2 and cuts `ref` to "Door". The last @ counts, so "a@b@1" leaves "a@b". Without
// a number after it, the result is -1 and `ref` stays whole.
int SplitComponentIndex(std::string& ref) {
  size_t at = ref.rfind('@');
  if (at == std::string::npos) return -1;
  int index = -1;
  try {
    index = std::stoi(ref.substr(at + 1));
  } catch (...) {
    return -1;
  }
  ref = ref.substr(0, at);
  return index;
}

// Fields absent from the JSON keep their present values, while an unknown key stops the load, so a
// misspelt name is noticed. Inside field "price" the key "amount" is reported as "price.amount".
// The outer name is put back afterwards for the caller's later messages.
void ReadRecordFields(const TypeInfo& info, void* self, const json& j, ReadContext& c) {
  if (!j.is_object()) c.fail(std::string("expected an object, got ") + JsonTypeName(j));
  std::string field = c.field;
  for (auto& [k, v] : j.items()) {
    c.field = field + "." + k;
    const FieldInfo* f = info.findField(k);
    if (!f) c.fail("unknown field");
    f->read(self, v, c);
  }
  c.field = field;
}

// Static fields are written as well; their writers ignore `self`.
json WriteRecordFields(const TypeInfo& info, const void* self, WriteContext& w) {
  json o = json::object();
  for (auto& f : info.fields) o[f.name] = f.write(self, w);
  return o;
}

}  // namespace eng
