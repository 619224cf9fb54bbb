#pragma once
// The adult check of the parental gate: a marked button pressed and held for a while. Letting
// go early fails; nothing else counts.
class HoldCheck {
 public:
  enum class Result { Waiting, Holding, Passed, Failed };

  explicit HoldCheck(float seconds = 3.0f) : seconds_(seconds) {}
  void reset() { held_ = 0; holding_ = false; }
  void setSeconds(float s) { seconds_ = s; }
  // The press began on the marked button.
  void press() { holding_ = true; held_ = 0; }
  // Called each frame with whether the pointer is still down.
  Result update(bool stillDown, float dt) {
    if (!holding_) return Result::Waiting;
    if (!stillDown) {
      holding_ = false;
      return Result::Failed;
    }
    held_ += dt;
    if (held_ + 1e-4f >= seconds_) {  // frame steps sum in floats; 180 steps of 1/60 are 3 s
      holding_ = false;
      return Result::Passed;
    }
    return Result::Holding;
  }
  float progress() const { return seconds_ > 0 ? (held_ < seconds_ ? held_ / seconds_ : 1.0f) : 1.0f; }
  bool holding() const { return holding_; }

 private:
  float seconds_;
  float held_ = 0;
  bool holding_ = false;
};
