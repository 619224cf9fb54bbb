#pragma once
// Today's play against the grown-ups' play-time limit (Choice::PlayLimitMinutes). Time in
// the store counts; it is kept in the preference store ("playedDay", "playedSeconds") so a
// restart the same day does not begin the count again. When the limit ends a visit, the day
// is marked ("goodbyeDay") and the menu waits behind the parental gate until the next day or
// until a grown-up passes it.
#include <string>

class PlayTimeLimit {
 public:
  // The local calendar day, "YYYY-MM-DD".
  static std::string Today();
  // Adds seconds of play (frames in the store); kept every kSaveEverySeconds.
  static void Count(float seconds);
  static double PlayedSecondsToday();
  // A limit is set and today's play has reached it.
  static bool Reached();
  // The limit ended a visit today: the menu waits.
  static void MarkGoodbye();
  static bool MenuWaits();
  // A grown-up passed the gate (or chose a new limit): today's count starts again.
  static void StartAgain();

  static constexpr float kSaveEverySeconds = 15;

 private:
  static inline float unsaved_ = 0;
};
