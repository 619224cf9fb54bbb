#pragma once
// Simulated time. Game code reads time only from here, never from the wall clock.
namespace eng {

// Frame times are floats summed into a double; due times within this are due.
constexpr double kTimeEpsilon = 1e-5;

struct Time {
  double time = 0;               // seconds since the engine started, advanced at each frame's start
  float deltaTime = 0;           // this frame's step
  float fixedDeltaTime = 0.02f;  // one physics step
  long frameCount = 0;

  // The running engine's values, for game code.
  static float DeltaTime();
  static double Now();
  static float FixedDeltaTime();
};

}  // namespace eng
