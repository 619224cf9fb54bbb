/*
 * Counts play by the local calendar day, partly in memory and partly in the preference store, and
 * holds the sum against the limit. Count gathers frame times in unsaved_ and moves whole seconds
 * to the store, and PlayedSecondsToday adds the two parts. The goodbye mark is kept apart from the
 * count, and StartAgain clears both.
 */
#include "feedback/play_time_limit.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "feedback/grown_up_choices.h"

namespace {
constexpr const char* kPlayedDay = "playedDay";
constexpr const char* kPlayedSeconds = "playedSeconds";
constexpr const char* kGoodbyeDay = "goodbyeDay";

// Seconds kept for today; a count of another day is none, a damaged one is dropped.
int KeptSeconds() {
  if (eng::Preferences::GetString(kPlayedDay) != PlayTimeLimit::Today()) return 0;
  int s = eng::Preferences::GetInt(kPlayedSeconds, -1);
  if (s >= 0) return s;
  eng::Log::Error("Preference playedSeconds has a value it cannot take; today's play counts from 0");
  eng::Preferences::DeleteKey(kPlayedSeconds);
  return 0;
}
}  // namespace

std::string PlayTimeLimit::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void PlayTimeLimit::Count(float seconds) {
  // Without a limit nothing is counted, and nothing written.
  if (seconds <= 0 || GrownUpChoices::Get(Choice::PlayLimitMinutes) == 0) return;
  unsaved_ += seconds;
  if (unsaved_ < kSaveEverySeconds) return;
  int whole = static_cast<int>(unsaved_);
  // The fraction stays for the next save: 15.25 stores 15 and keeps 0.25.
  unsaved_ -= static_cast<float>(whole);
  // Must be read before the day is written: on a new day the stored day still differs and the old
  // count reads as 0, whereas writing today first would carry yesterday's seconds over.
  int kept = KeptSeconds();
  eng::Preferences::SetString(kPlayedDay, Today());
  eng::Preferences::SetInt(kPlayedSeconds, kept + whole);
}

double PlayTimeLimit::PlayedSecondsToday() { return KeptSeconds() + static_cast<double>(unsaved_); }

bool PlayTimeLimit::Reached() {
  int minutes = GrownUpChoices::Get(Choice::PlayLimitMinutes);
  return minutes > 0 && PlayedSecondsToday() >= minutes * 60.0;
}

void PlayTimeLimit::MarkGoodbye() { eng::Preferences::SetString(kGoodbyeDay, Today()); }

// A mark from an earlier day no longer matches, so it lapses without being deleted.
bool PlayTimeLimit::MenuWaits() { return eng::Preferences::GetString(kGoodbyeDay) == Today(); }

void PlayTimeLimit::StartAgain() {
  unsaved_ = 0;
  if (eng::Preferences::HasKey(kGoodbyeDay)) eng::Preferences::DeleteKey(kGoodbyeDay);
  eng::Preferences::SetString(kPlayedDay, Today());
  eng::Preferences::SetInt(kPlayedSeconds, 0);
}
