#pragma once
// The candy factory's count as plain state: the candies still to sort, one fewer for each
// candy that drops into the tube of its own kind, and the win, which the first matching candy
// after the count reached 0 brings (once). The scene writes the start value in the count
// label; from then on the label only shows this number.
#include <string>

class CandyCount {
 public:
  // Takes the start value from the label's text, a whole number; false (and the count not
  // started) for anything else.
  bool start(const std::string& text);
  bool started() const { return started_; }

  enum class Drop {
    Counted,  // one fewer to sort
    Won,      // the count was at 0: the factory is won
    After,    // won already: candies still pouring celebrate nothing
  };
  // A candy dropped into the tube of its own kind.
  Drop drop();
  int left() const { return left_; }
  bool won() const { return won_; }

 private:
  bool started_ = false;
  bool won_ = false;
  int left_ = 0;
};
