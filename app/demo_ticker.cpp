/*
 * Start sets three things going side by side: the repeating Tick, one Finish that cancels it, and
 * the Greet routine, whose two waits add up to 3.5 s.
 */
#include "app/demo_ticker.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

void DemoTicker::Start() {
  // With the default interval of 1, ticks fall at 1, 2, 3 and 4 s, so Finish at 4.5 s reports 4.
  InvokeRepeating("Tick", interval, interval);
  Invoke("Finish", 4.5f);
  StartCoroutine(Greet());
}

void DemoTicker::Tick() {
  ++ticks;
  eng::Log::Info(label + " " + std::to_string(ticks) + " roll " + std::to_string(eng::Random::Range(1, 7)));
}

void DemoTicker::Finish() {
  CancelInvoke("Tick");
  eng::Log::Info("Demo finished after " + std::to_string(ticks) + " ticks");
}

eng::Routine DemoTicker::Greet() {
  eng::Log::Info("Routine: hello");
  co_await eng::WaitForSeconds(1.5f);
  eng::Log::Info("Routine: after 1.5 s");
  co_await eng::WaitForSeconds(2.0f);
  eng::Log::Info("Routine: after 3.5 s");
}
