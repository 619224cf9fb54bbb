#pragma once
// A small showcase of timed calls and routines for the demo scene: a ticker that counts by a
// repeating timed call and a routine that waits between its lines.
#include <string>

#include "engine/core/component.h"

class DemoTicker : public eng::Component {
 public:
  float interval = 1.0f;
  int ticks = 0;
  std::string label = "Tick";

  void Start() override;
  void Tick();
  void Finish();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("interval", &DemoTicker::interval);
    b.field("ticks", &DemoTicker::ticks);
    b.field("label", &DemoTicker::label);
    b.method("Tick", &DemoTicker::Tick);
    b.method("Finish", &DemoTicker::Finish);
  }

 private:
  eng::Routine Greet();
};
