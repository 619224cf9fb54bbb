/*
 * Holds the pointer's last position and held state across frames, but key presses only until
 * beginFrame clears them.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace eng {

bool Input::keyPressedThisFrame(Key k) const {
  return std::find(keys_.begin(), keys_.end(), k) != keys_.end();
}

bool Input::takeKey(Key k) {
  auto it = std::find(keys_.begin(), keys_.end(), k);
  if (it == keys_.end()) return false;
  // Erases every entry of k, so a key recorded twice in a frame is still taken once.
  std::erase(keys_, k);
  return true;
}

void Input::beginFrame() { keys_.clear(); }

void Input::onPointer(const PointerEvent& e) {
  position_ = e.screen;
  if (e.phase == PointerPhase::Down) held_ = true;
  if (e.phase == PointerPhase::Up) held_ = false;
}

void Input::onKey(Key k) {
  keys_.push_back(k);
  if (k == Key::Back) keys_.push_back(Key::Escape);  // Android's back key acts as escape
}

}  // namespace eng
