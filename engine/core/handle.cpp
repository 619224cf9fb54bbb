/*
 * Keeps one process-wide slot table that gives each Object an index and a generation, so an old
 * handle fails the comparison even after its slot is reused.
 */
#include "engine/core/handle.h"

#include <vector>

namespace eng {
namespace {
struct Slots {
  std::vector<uint32_t> generation{0};  // slot 0 is never used
  std::vector<Object*> object{nullptr};
  std::vector<uint32_t> free;
};
Slots& S() {
  static Slots s;
  return s;
}
}  // namespace

Object::Object() {
  Slots& s = S();
  if (!s.free.empty()) {
    handle_.index = s.free.back();
    s.free.pop_back();
  } else {
    handle_.index = static_cast<uint32_t>(s.generation.size());
    s.generation.push_back(0);
    s.object.push_back(nullptr);
  }
  s.object[handle_.index] = this;
  // The first object in slot 1 gets generation 1, its destruction makes it 2, and the next object
  // there gets 3.
  handle_.generation = ++s.generation[handle_.index];
  // Generation 0 means no object, so a counter that wraps to 0 steps on to 1.
  if (handle_.generation == 0) handle_.generation = ++s.generation[handle_.index];
}

Object::~Object() {
  Slots& s = S();
  ++s.generation[handle_.index];  // every old handle to this slot now reads as dead
  s.object[handle_.index] = nullptr;
  s.free.push_back(handle_.index);
}

bool Object::Alive(ObjHandle h) {
  const Slots& s = S();
  return h.generation != 0 && h.index < s.generation.size() && s.generation[h.index] == h.generation;
}

Object* Object::FromHandle(ObjHandle h) { return Alive(h) ? S().object[h.index] : nullptr; }

}  // namespace eng
