#pragma once
// The scale's weights as plain state: the level's target, the weight the scale shows, and the
// counts that bring the shown weight up or down by an item's weight, one unit a tick. The two
// labels only show these numbers.
//
// The count up and the count down share one counter, as the station's two repeating timers
// do: each takes the shown weight as its start on its own first tick, so a count down that
// waits for a running count up starts where that one ended.
class PackingScale {
 public:
  void setTarget(int target) { target_ = target; }
  // The bag is taken off: the scale shows 0.
  void empty() { shown_ = 0; }
  int target() const { return target_; }
  int shown() const { return shown_; }
  // The shown weight has reached the target (or gone past it).
  bool reached() const { return shown_ >= target_; }
  // The label machine's button pulses only once the scale shows exactly the target.
  bool atTarget() const { return target_ != 0 && shown_ == target_; }

  // One tick of the count up by `weight`: the scale shows the next unit. True on the tick
  // that shows the end value; the next tick then starts a new count.
  bool tickUp(int weight);
  bool tickDown(int weight);
  // A count that cannot go on (no item chosen): its next tick starts afresh.
  void stopUp() { upRunning_ = false; }
  void stopDown() { downRunning_ = false; }
  // The counter's value for the next tick, as the count-down's log line names it.
  int counter() const { return point_; }

 private:
  int target_ = 0;
  int shown_ = 0;
  int point_ = 0;  // the value the next tick shows
  int end_ = 0;
  bool upRunning_ = false, downRunning_ = false;
};
