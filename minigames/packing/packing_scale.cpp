/*
 * Steps the shown weight one unit a tick towards an end fixed on a count's first tick; 0 to 60
 * takes 61 ticks, the first showing 0.
 */
#include "minigames/packing/packing_scale.h"

bool PackingScale::tickUp(int weight) {
  if (!upRunning_) {
    point_ = shown_;
    end_ = point_ + weight;
    upRunning_ = true;
  }
  shown_ = point_;
  bool ended = point_ == end_;
  if (ended) upRunning_ = false;
  point_ += 1;
  return ended;
}

bool PackingScale::tickDown(int weight) {
  if (!downRunning_) {
    point_ = shown_;
    end_ = point_ - weight;
    downRunning_ = true;
  }
  shown_ = point_;
  bool ended = point_ == end_;
  if (ended) downRunning_ = false;
  point_ -= 1;
  return ended;
}
