#pragma once
// The one reflection mechanism: each component or record class lists, next to itself, the
// fields a scene fills and the methods callable by name:
//
//   template <class B> static void Reflect(B& b) {
//     Base::Reflect(b);                       // a base class's fields and methods come first
//     b.field("speed", &LoadingScreen::speed);
//     b.staticField("adCounter", &LoadingScreen::adCounter);
//     b.method("LoadNextScene", &LoadingScreen::LoadNextScene);
//   }
//
// Field types are read and written through FieldTraits<T>; modules add traits for their own
// asset types (sprites, clips). Methods take no argument or one int, float, string or bool.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

using json = nlohmann::json;
class Component;
class SceneObject;
class Engine;

// An argument of a call by name.
using Arg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

// A load problem: stops the load with one message naming file, object and field.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Finds scene objects for references while a scene (or a copy) is being built.
class Resolver {
 public:
  virtual ~Resolver() = default;
  virtual SceneObject* resolve(const std::string& ref) = 0;
};

struct ReadContext {
  Engine* engine = nullptr;
  std::string file;
  std::string objectPath;
  std::string field;
  std::vector<std::function<void(Resolver&)>> fixups;  // run after the whole scene is built
  [[noreturn]] void fail(const std::string& problem) const;
  std::string where() const;
};

struct WriteContext {
  // Copying a subtree writes references into it relative to its root, so the copy points
  // into itself; otherwise references are written as scene paths.
  const SceneObject* copyRoot = nullptr;
};

template <class T, class Enable = void>
struct FieldTraits;  // read(const json&, T&, ReadContext&), write(const T&, WriteContext&) -> json

struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<void(void* self, const json&, ReadContext&)> read;
  std::function<json(const void* self, WriteContext&)> write;
};

struct MethodInfo {
  std::string name;
  ArgKind kind = ArgKind::None;
  std::function<void(void* self, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> create;  // components only
  const FieldInfo* findField(std::string_view n) const;
  const MethodInfo* findMethod(std::string_view n) const;
};

// Converts an argument to what a method wants; false when it cannot.
bool ConvertArg(const Arg& in, ArgKind want, Arg& out);
std::string ArgToString(const Arg& a);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class F>
  TypeBuilder& field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* self, const json& j, ReadContext& ctx) {
      FieldTraits<F>::read(j, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, WriteContext& ctx) {
      return FieldTraits<F>::write(static_cast<const T*>(self)->*member, ctx);
    };
    add(std::move(f));
    return *this;
  }

  template <class F>
  TypeBuilder& staticField(std::string name, F* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    f.read = [variable](void*, const json& j, ReadContext& ctx) { FieldTraits<F>::read(j, *variable, ctx); };
    f.write = [variable](const void*, WriteContext& ctx) { return FieldTraits<F>::write(*variable, ctx); };
    add(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)()) {
    return addMethod(std::move(name), ArgKind::None,
                     [m](void* s, const Arg&) { (static_cast<T*>(s)->*m)(); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(int)) {
    return addMethod(std::move(name), ArgKind::Int,
                     [m](void* s, const Arg& a) { (static_cast<T*>(s)->*m)(std::get<int>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(float)) {
    return addMethod(std::move(name), ArgKind::Float,
                     [m](void* s, const Arg& a) { (static_cast<T*>(s)->*m)(std::get<float>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(bool)) {
    return addMethod(std::move(name), ArgKind::Bool,
                     [m](void* s, const Arg& a) { (static_cast<T*>(s)->*m)(std::get<bool>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(std::string)) {
    return addMethod(std::move(name), ArgKind::String,
                     [m](void* s, const Arg& a) { (static_cast<T*>(s)->*m)(std::get<std::string>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(const std::string&)) {
    return addMethod(std::move(name), ArgKind::String,
                     [m](void* s, const Arg& a) { (static_cast<T*>(s)->*m)(std::get<std::string>(a)); });
  }

 private:
  TypeInfo& info_;
  void add(FieldInfo f) {
    for (auto& e : info_.fields)
      if (e.name == f.name) {
        e = std::move(f);
        return;
      }  // a derived class may re-declare
    info_.fields.push_back(std::move(f));
  }
  TypeBuilder& addMethod(std::string name, ArgKind kind, std::function<void(void*, const Arg&)> call) {
    for (auto& e : info_.methods)
      if (e.name == name) {
        e.kind = kind;
        e.call = std::move(call);
        return *this;
      }
    info_.methods.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
};

// Built once per class, on first use.
template <class T>
struct RecordInfo {
  static const TypeInfo& Get() {
    static const TypeInfo info = [] {
      TypeInfo ti;
      TypeBuilder<T> b(ti);
      T::Reflect(b);
      return ti;
    }();
    return info;
  }
};

template <class T>
struct ComponentInfo {
  static TypeInfo& Get() {
    static TypeInfo info = [] {
      TypeInfo ti;
      TypeBuilder<T> b(ti);
      T::Reflect(b);
      if constexpr (!std::is_abstract_v<T>) ti.create = [] { return std::unique_ptr<Component>(new T()); };
      return ti;
    }();
    return info;
  }
};

// Component types by the name scenes use.
class TypeRegistry {
 public:
  template <class T>
  TypeRegistry& add(std::string name) {
    TypeInfo& info = ComponentInfo<T>::Get();
    if (info.name.empty()) info.name = name;
    byName_[std::move(name)] = &info;
    return *this;
  }
  const TypeInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace eng

#include "engine/core/field_traits.h"
