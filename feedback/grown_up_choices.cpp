/*
 * Keeps the grown-ups' choices in the preference store under one table of keys and ranges, and
 * hands them on to sound, vibration and motion. Get and Set both test a value with Allowed, so
 * what Set would refuse is not returned by Get either. No choice is cached here, so a getter sees
 * a change at once, while the music's gain, the listener volume and the motion switches follow
 * only when Apply or ApplyMotion runs after Set.
 */
#include "feedback/grown_up_choices.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/settings.h"
#include "engine/platform/runner.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"

namespace {

struct Rule {
  const char* key;
  int lowest, highest;
};

// In the order of Choice. Switches are 0 or 1.
constexpr Rule kRules[] = {
    {"music", 0, 1},
    {"sound", 0, 1},
    {"vibration", 0, 1},
    {"musicVolume", 1, GrownUpChoices::kVolumeSteps},
    {"soundVolume", 1, GrownUpChoices::kVolumeSteps},
    {"fullscreen", 0, 1},
    {"shorterWaits", 0, 1},
    {"reducedMotion", 0, 1},
    {"houseAds", 0, 1},
    {"playLimitMinutes", 0, 30},
};
// Catches a row added or left out, but not two rows swapped: a new choice goes at the same place
// in the enum and the table, with PlayLimitMinutes last.
static_assert(std::size(kRules) == static_cast<size_t>(Choice::PlayLimitMinutes) + 1);
// The runner opens the window fullscreen from this same key.
static_assert(std::string_view(kRules[static_cast<size_t>(Choice::Fullscreen)].key) ==
              eng::kFullscreenAtStartPreference);

const Rule& RuleOf(Choice c) { return kRules[static_cast<size_t>(c)]; }

int Default(Choice c) {
  switch (c) {
    case Choice::Music:
    case Choice::Sound:
    case Choice::Vibration:
      return 1;
    case Choice::MusicVolume:
    case Choice::SoundVolume:
      return GrownUpChoices::kVolumeSteps;
    case Choice::HouseAds:
      // A build for a store that lives on ads turns them on in its settings; the desktop and
      // web builds ship with them off.
      return eng::Settings::GetBool("houseAds", false) ? 1 : 0;
    default:
      return 0;
  }
}

// The play limit must also be one of kPlayLimits: 15 lies within 0 to 30 but is refused, 20
// passes.
bool Allowed(Choice c, int v) {
  const Rule& r = RuleOf(c);
  if (v < r.lowest || v > r.highest) return false;
  if (c != Choice::PlayLimitMinutes) return true;
  return std::find(std::begin(GrownUpChoices::kPlayLimits), std::end(GrownUpChoices::kPlayLimits), v) !=
         std::end(GrownUpChoices::kPlayLimits);
}

}  // namespace

const char* GrownUpChoices::Key(Choice c) { return RuleOf(c).key; }

int GrownUpChoices::Get(Choice c) {
  const char* key = Key(c);
  if (!eng::Preferences::HasKey(key)) return Default(c);
  // A value that is not a whole number reads as the fallback, which no rule allows.
  constexpr int kNotANumber = -1000;
  int v = eng::Preferences::GetInt(key, kNotANumber);
  if (Allowed(c, v)) return v;
  eng::Log::Error(std::string("Preference ") + key + " has a value it cannot take; back to its default " +
                  std::to_string(Default(c)));
  // With the key gone, the next read takes the default by the HasKey test above instead of logging
  // the same error again.
  eng::Preferences::DeleteKey(key);
  return Default(c);
}

bool GrownUpChoices::Set(Choice c, int value) {
  if (!Allowed(c, value)) {
    eng::Log::Error(std::string("Preference ") + Key(c) + " cannot be " + std::to_string(value));
    return false;
  }
  // An unchanged value is not written again. No rule allows the fallback -1, so an unreadable
  // entry never passes for the new value and is overwritten.
  if (eng::Preferences::HasKey(Key(c)) && eng::Preferences::GetInt(Key(c), -1) == value) return true;
  eng::Preferences::SetInt(Key(c), value);
  return true;
}

float GrownUpChoices::VolumeGain(int step) {
  return static_cast<float>(std::clamp(step, 0, kVolumeSteps)) / static_cast<float>(kVolumeSteps);
}

void GrownUpChoices::Apply(AudioManager& sounds) {
  if (!sounds.sounds.empty())
    if (eng::AudioSource* music = sounds.sounds[0].source.get()) {
      music->gain = MusicGain();
      // This only stops the music; switching it on does not start it here.
      if (!On(Choice::Music) && music->isPlaying()) music->stop();
    }
  eng::AudioListener::setVolume(ListenerVolume());
  sounds.canVibrate = On(Choice::Vibration);
  ApplyMotion();
}

void GrownUpChoices::ApplyMotion() {
  bool calm = On(Choice::ReducedMotion);
  eng::Tween::SetCalm(calm);
  eng::ParticleSystem::SetGentle(calm);
}
