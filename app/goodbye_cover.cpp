/*
 * Covers the menu on waking if PlayTimeLimit says it must wait, and uncovers it once the parental
 * gate is passed.
 */
#include "app/goodbye_cover.h"

#include "app/parental_gate.h"
#include "engine/core/log.h"
#include "feedback/play_time_limit.h"

void GoodbyeCover::Awake() {
  bool waits = PlayTimeLimit::MenuWaits();
  if (auto* c = cover.get()) c->setActive(waits);
  if (waits) eng::Log::Info("The menu waits: today's play time is over");
}

void GoodbyeCover::AskGrownUp() {
  // The callback may run after this component is gone, so it checks a handle; the limit restarts
  // either way.
  eng::Ref<GoodbyeCover> self(this);
  ParentalGate::OpenInside("the menu after today's goodbye", [self] {
    PlayTimeLimit::StartAgain();
    if (auto* me = self.get())
      if (auto* c = me->cover.get()) c->setActive(false);
    eng::Log::Info("A grown-up opened the menu again");
  });
}

bool GoodbyeCover::waiting() const {
  auto* c = cover.get();
  return c && c->activeInHierarchy();
}
