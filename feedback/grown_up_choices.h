#pragma once
// What the grown-ups chose, kept in the preference store (prefs.json in the data folder) so
// that the next start sounds, looks and paces itself as they left it: the settings panel's
// music, sound and vibration switches and the grown-ups' page (volumes, fullscreen at start,
// shorter waits, reduced motion, house ads, a play-time limit).
//
// Every value is checked when it is read: a missing one is its default; one of the wrong
// kind or out of range is logged, dropped from the store and read as its default. A damaged
// file is the preference store's own case (logged, read as empty): every choice its default.
#include <string>

class AudioManager;

enum class Choice {
  Music,             // the settings panel's switch 0: the background music plays
  Sound,             // switch 1: effects, voice lines and section names are heard
  Vibration,         // switch 2: `canVibrate`
  MusicVolume,       // 1 to kVolumeSteps
  SoundVolume,       // 1 to kVolumeSteps
  Fullscreen,        // the window opens fullscreen
  ShorterWaits,      // fades and walks at a faster pace
  ReducedMotion,     // no shakes, no flashing, gentler particles
  HouseAds,          // the maker's own ads are shown
  PlayLimitMinutes,  // 0 (no limit), 10, 20 or 30
};

class GrownUpChoices {
 public:
  static constexpr int kVolumeSteps = 4;
  static constexpr int kPlayLimits[] = {0, 10, 20, 30};
  // With shorter waits the store's fades and the loading bar take this share of their time
  // and the walks go this much faster.
  static constexpr float kShorterWaitShare = 0.5f;

  // The preference key of a choice (the file's format is in README.md).
  static const char* Key(Choice c);
  static int Get(Choice c);
  static bool On(Choice c) { return Get(c) != 0; }
  // Stores a choice; a value the choice cannot take is refused with an error line.
  static bool Set(Choice c, int value);

  // The gain of a volume step: step / kVolumeSteps, so step 2 of 4 plays at half.
  static float VolumeGain(int step);
  static float MusicGain() { return VolumeGain(Get(Choice::MusicVolume)); }
  // The global listener volume the sound switch and its volume give.
  static float ListenerVolume() { return On(Choice::Sound) ? VolumeGain(Get(Choice::SoundVolume)) : 0.0f; }
  // A wait's share of its usual time: 1, or kShorterWaitShare with shorter waits.
  static float WaitShare() { return On(Choice::ShorterWaits) ? kShorterWaitShare : 1.0f; }

  // The sound registry and the engine as the choices say: the music's gain and whether it
  // plays, the listener volume, `canVibrate`, the tweens' and particles' calm.
  static void Apply(AudioManager& sounds);
  // The engine's motion switches alone (reduced motion), for a change on the page.
  static void ApplyMotion();
};
