#pragma once
// Generation-checked handles: a Ref to a destroyed object reads as null instead of dangling.
#include <cstddef>
#include <cstdint>

namespace eng {

struct ObjHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjHandle&) const = default;
};

// Base of everything that can be referenced across frames (scene objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjHandle handle() const { return handle_; }
  static bool Alive(ObjHandle h);
  // The live object a handle names, or null.
  static Object* FromHandle(ObjHandle h);

 private:
  ObjHandle handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), handle_(p ? p->handle() : ObjHandle{}) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return ptr_ && Object::Alive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  ObjHandle handle_;
};

}  // namespace eng
