/*
 * Counts the physics and pointer callbacks its object receives, so tests can compare plain numbers
 * after stepping the engine. Trigger and collision callbacks also append the other object's name
 * to one shared list, in order of arrival.
 */
#pragma once
// A component that counts what physics tells its object.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"

namespace phystest {

class Probe : public eng::Component {
 public:
  int triggers = 0, collisions = 0, downs = 0, drags = 0, ups = 0;
  std::vector<std::string> touchedBy;
  bool disableColliderOnPress = false;

  void OnTriggerEnter2D(eng::Collider2D* other) override {
    ++triggers;
    touchedBy.push_back(other->gameObject().name());
  }
  void OnCollisionEnter2D(eng::Collider2D* other) override {
    ++collisions;
    touchedBy.push_back(other->gameObject().name());
  }
  void OnPointerDown() override {
    ++downs;
    // The collider goes off inside the press callback itself, so it is already disabled when the
    // drags and the release of that press arrive.
    if (disableColliderOnPress) gameObject().getComponent<eng::Collider2D>()->setEnabled(false);
  }
  void OnPointerDrag() override { ++drags; }
  void OnPointerUp() override { ++ups; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("disableColliderOnPress", &Probe::disableColliderOnPress);
  }
};

inline std::string Fixture(const std::string& name) {
  return std::string(SUPERMARKET_TEST_FIXTURES) + "/physics/" + name;
}

}  // namespace phystest
