#pragma once
namespace eng {

// How a looping tween starts its next pass.
enum class LoopType {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards, then forwards, ...
  Incremental,  // continue from the end value by the same change again
};

}  // namespace eng
