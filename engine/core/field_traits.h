/*
 * Converts scene field types to and from JSON by choosing a FieldTraits specialization at compile
 * time. Lists and arrays hand their elements to the specialization of the element type, and
 * records go through ReadRecordFields and WriteRecordFields, so nested data is handled by
 * recursion. Reading has two stages: plain values are stored at once, while a non-empty Ref only
 * queues a fix-up in the ReadContext, to be run later with a Resolver. A field must therefore stay
 * at the same address until its fix-up has run.
 */
#pragma once
// How each kind of field is read from a scene file and written back (dumps, copies).
#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

const char* JsonTypeName(const json& j);
// A number of a file as a float; numbers past a float's range fail (converting them is undefined).
float FloatField(const json& j, ReadContext& c);

template <>
struct FieldTraits<bool> {
  static void read(const json& j, bool& v, ReadContext& c) {
    if (!j.is_boolean()) c.fail(std::string("expected true or false, got ") + JsonTypeName(j));
    v = j.get<bool>();
  }
  static json write(bool v, WriteContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const json& j, T& v, ReadContext& c) {
    if (!j.is_number_integer()) c.fail(std::string("expected a whole number, got ") + JsonTypeName(j));
    // The parser stores non-negative numbers as unsigned and negative ones as signed, so each kind
    // is compared in its own 64-bit type. For uint8_t, 300 fails because 300 <= 255 is false, and
    // -1 fails because -1 >= 0 is false. An unsigned T skips the signed upper bound, since a
    // 64-bit unsigned maximum would become -1 as a long long.
    bool fits =
        j.is_number_unsigned()
            ? j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
            : j.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                  (std::is_unsigned_v<T> ||
                   j.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max()));
    if (!fits) c.fail("whole number out of range");
    v = j.get<T>();
  }
  static json write(T v, WriteContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  // The value passes through a float even when T is double, so 0.1 is stored as about
  // 0.10000000149.
  static void read(const json& j, T& v, ReadContext& c) { v = FloatField(j, c); }
  static json write(T v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static void read(const json& j, std::string& v, ReadContext& c) {
    if (!j.is_string()) c.fail(std::string("expected a text, got ") + JsonTypeName(j));
    v = j.get<std::string>();
  }
  static json write(const std::string& v, WriteContext&) { return v; }
};

// Reads [x, y] / [x, y, z] / [r, g, b(, a)] arrays of numbers.
void ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c);

template <>
struct FieldTraits<Vec2> {
  // ReadFloats gets only the address of x, which makes the member order of Vec2 part of the file
  // format. Vec3 and Rect depend on their member order in the same way.
  static void read(const json& j, Vec2& v, ReadContext& c) { ReadFloats(j, &v.x, 2, 2, c); }
  static json write(Vec2 v, WriteContext&) { return json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
  static void read(const json& j, Vec3& v, ReadContext& c) {
    // A two-number array carries no z, so [4, 5] gives z = 0 instead of keeping the field's
    // earlier value.
    v.z = 0;
    ReadFloats(j, &v.x, 2, 3, c);
  }
  static json write(Vec3 v, WriteContext&) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Color> {
  static void read(const json& j, Color& v, ReadContext& c);  // also "#rrggbb" / "#rrggbbaa"
  static json write(Color v, WriteContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldTraits<Rect> {
  static void read(const json& j, Rect& v, ReadContext& c) { ReadFloats(j, &v.x, 4, 4, c); }
  static json write(Rect v, WriteContext&) { return json::array({v.x, v.y, v.w, v.h}); }
};

// Enums: scenes write the value's name when the enum declares names, or its number.
//   template <> struct EnumNames<BannerPosition> { static constexpr std::array names{"Top", "Bottom"}; };
template <class E>
struct EnumNames;
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const json& j, E& v, ReadContext& c) {
    if constexpr (HasEnumNames<E>::value) {
      if (j.is_string()) {
        const auto& names = EnumNames<E>::names;
        // The position in names becomes the enumerator's value, so the enum has to count up from 0
        // without gaps: with names "Top" and "Bottom", the text "Bottom" matches at i = 1 and
        // becomes value 1.
        for (size_t i = 0; i < names.size(); ++i)
          if (j.get<std::string>() == names[i]) {
            v = static_cast<E>(i);
            return;
          }
        c.fail("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    if (!j.is_number_integer())
      c.fail(std::string("expected a value name or number, got ") + JsonTypeName(j));
    // With names, a number must index them, so negatives and anything from names.size() up fail.
    // Without names the limit is 2^30 either way, which keeps the get<int> below in range.
    if constexpr (HasEnumNames<E>::value) {
      if (!j.is_number_unsigned() || j.get<unsigned long long>() >= EnumNames<E>::names.size())
        c.fail("value out of range");
    } else if (j.is_number_unsigned() ? j.get<unsigned long long>() > 1u << 30
                                      : j.get<long long>() < -(1ll << 30) || j.get<long long>() > 1ll << 30) {
      c.fail("value out of range");
    }
    v = static_cast<E>(j.get<int>());
  }
  static json write(E v, WriteContext&) {
    if constexpr (HasEnumNames<E>::value) {
      // A negative value turns into a huge size_t here and so takes the numeric route below, as
      // does a value past the last name.
      size_t i = static_cast<size_t>(v);
      if (i < EnumNames<E>::names.size()) return EnumNames<E>::names[i];
    }
    return static_cast<int>(v);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(const json& j, std::vector<T>& v, ReadContext& c) {
    if (!j.is_array()) c.fail(std::string("expected a list, got ") + JsonTypeName(j));
    // Sized first: fix-ups keep the addresses of the elements until the scene is built.
    v.clear();
    v.resize(j.size());
    // Reading an element overwrites c.field, so the base name is kept and put back at the end.
    // Element 2 of "items" is reported as items[2], and a list inside it as items[2][0].
    std::string field = c.field;
    for (size_t i = 0; i < j.size(); ++i) {
      c.field = field + "[" + std::to_string(i) + "]";
      FieldTraits<T>::read(j[i], v[i], c);
    }
    c.field = field;
  }
  static json write(const std::vector<T>& v, WriteContext& w) {
    // Starts as an array so that an empty vector is written as [] and not as null, which read
    // would reject.
    json a = json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::write(e, w));
    return a;
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static void read(const json& j, std::array<T, N>& v, ReadContext& c) {
    if (!j.is_array() || j.size() != N) c.fail("expected a list of " + std::to_string(N));
    std::string field = c.field;
    for (size_t i = 0; i < N; ++i) {
      c.field = field + "[" + std::to_string(i) + "]";
      FieldTraits<T>::read(j[i], v[i], c);
    }
    c.field = field;
  }
  static json write(const std::array<T, N>& v, WriteContext& w) {
    json a = json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::write(e, w));
    return a;
  }
};

// References to scene objects and components are written as paths from the scene root.
std::string WriteObjectRef(const SceneObject* target, WriteContext& w);
// The component on the resolved object: the first of type T, or "@n" picks the n-th component.
Component* ComponentAt(SceneObject* obj, int index);
int SplitComponentIndex(std::string& ref);
std::string WriteComponentRef(const Component* c, WriteContext& w);

template <class T>
struct FieldTraits<Ref<T>> {
  static void read(const json& j, Ref<T>& v, ReadContext& c) {
    v = nullptr;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
    if (!j.is_string()) c.fail(std::string("expected a path to an object, got ") + JsonTypeName(j));
    std::string ref = j.get<std::string>();
    // Taken now because the context moves on to other fields before the fix-up runs, and a failure
    // there has to name this one.
    std::string where = c.where();
    Ref<T>* slot = &v;
    c.fixups.push_back([slot, ref, where](Resolver& r) mutable {
      std::string path = ref;
      int index = 0;
      // Works on the copy in path, so that ref still holds the full text for the error messages.
      if constexpr (!std::is_same_v<T, SceneObject>) index = SplitComponentIndex(path);
      SceneObject* obj = r.resolve(path);
      if (!obj) throw LoadError(where + ": reference \"" + ref + "\" does not resolve");
      if constexpr (std::is_same_v<T, SceneObject>) {
        *slot = obj;
      } else {
        T* t = nullptr;
        if (index >= 0) {
          // An explicit index that names a component of another type gives null and fails below;
          // it does not fall back to the search by type.
          t = dynamic_cast<T*>(ComponentAt(obj, index));
        } else {
          // Takes the first component that casts to T, so derived types match too; a null from
          // ComponentAt ends the list.
          for (int i = 0; !t && ComponentAt(obj, i); ++i) t = dynamic_cast<T*>(ComponentAt(obj, i));
        }
        if (!t) throw LoadError(where + ": object \"" + ref + "\" has no component of the field's type");
        *slot = t;
      }
    });
  }
  static json write(const Ref<T>& v, WriteContext& w) {
    // A destroyed target gives null here too, so a stale reference is written as null.
    T* t = v.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return WriteObjectRef(t, w);
    else
      return WriteComponentRef(t, w);
  }
};

// Records: plain structs with a Reflect, written as JSON objects.
template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

void ReadRecordFields(const TypeInfo& info, void* self, const json& j, ReadContext& c);
json WriteRecordFields(const TypeInfo& info, const void* self, WriteContext& w);

template <class T>
struct FieldTraits<T, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Component, T>>> {
  static void read(const json& j, T& v, ReadContext& c) { ReadRecordFields(RecordInfo<T>::Get(), &v, j, c); }
  static json write(const T& v, WriteContext& w) { return WriteRecordFields(RecordInfo<T>::Get(), &v, w); }
};

}  // namespace eng
