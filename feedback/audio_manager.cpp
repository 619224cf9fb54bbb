/*
 * Gives each listed sound its own AudioSource at start-up, then plays and stops them by name.
 * Entry 0, the music, is treated apart: it ignores the listener volume, has its own switch and
 * tune change, and is spared by KillAllSounds. Voice lines and section names are picked by index
 * and share one source per kind. Awake must run first, because until then the entries have no
 * sources it has built.
 */
#include "feedback/audio_manager.h"

#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "feedback/grown_up_choices.h"

void AudioManager::Awake() {
  eng::Engine& engine = *eng::Engine::Current();
  if (instance) {
    engine.destroy(&gameObject());  // the earlier manager stays; build nothing
    return;
  }
  instance = this;
  engine.scenes().keepAcrossLoads(&gameObject());
  // The music switch is remembered: with the music off it must not start, not even briefly.
  const bool musicOn = GrownUpChoices::On(Choice::Music);
  for (Sound& s : sounds) {
    eng::AudioSource* src = gameObject().addComponent<eng::AudioSource>();
    src->playOnAwake = false;  // set after it woke, so it starts only as asked below
    src->clip = s.clip;
    src->volume = s.volum;
    src->loop = s.loop;
    src->playOnAwake = s.playOnAwake;
    s.source = src;
    // Only the first entry is held back by the music switch; other sounds marked playOnAwake start
    // regardless.
    if (s.playOnAwake && (musicOn || &s != &sounds.front())) src->play();
  }
  // The sound switch silences everything through the listener volume; the music has its own.
  if (sounds.empty())
    eng::Log::Error("AudioManager: no sounds; entry 0 must be the music");
  else
    sounds[0].source->ignoreListenerVolume = true;
  // Comes last, so the manager it is handed already has its sources.
  GrownUpChoices::Apply(*this);
}

Sound* AudioManager::find(const std::string& name) {
  // With duplicate names the first entry wins.
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  eng::Log::Error("Sound " + name + " not found");
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  Sound* s = find(name);
  // The mute flag only blocks new plays and does not stop a sound already running. The lookup
  // comes first, so an unknown name is logged even while muted.
  if (s && !isSoundMute && s->source) s->source->play();
}

void AudioManager::Stop(const std::string& name) {
  Sound* s = find(name);
  if (s && s->source) s->source->stop();
}

void AudioManager::BgController(bool play) {
  if (sounds.empty() || !sounds[0].source) return;
  if (play)
    sounds[0].source->play();
  else
    sounds[0].source->stop();
}

void AudioManager::ChangeMusic(const eng::AudioClipRef& clip) {
  if (sounds.empty() || !sounds[0].source || !clip) return;
  eng::AudioSource* music = sounds[0].source.get();
  if (music->clip == clip) return;
  // Read before stop(), which would make it false and leave the new tune silent.
  const bool playing = music->isPlaying();
  music->stop();
  music->clip = clip;
  sounds[0].clip = clip;
  if (playing) music->play();
  eng::Log::Info("Music: " + clip->name());
}

void AudioManager::KillAllSounds() {
  // Covers only the entries in sounds, so a voice line in progress is not stopped here.
  for (size_t i = 1; i < sounds.size(); ++i)
    if (sounds[i].source) sounds[i].source->stop();
}

void AudioManager::PlayOn(eng::AudioSource* source, const std::vector<eng::AudioClipRef>& clips, int ind,
                          const char* what) {
  if (!eng::InRange(clips, ind)) {
    eng::Log::Error(std::string("AudioManager: no ") + what + " " + std::to_string(ind));
    return;
  }
  if (!source) {
    eng::Log::Error(std::string("AudioManager: no source for the ") + what + "s");
    return;
  }
  source->clip = clips[static_cast<size_t>(ind)];
  source->play();  // restarts: whatever was playing on it is cut off
}

void AudioManager::PlayVoice(int ind) { PlayOn(childVoiceSource.get(), childVoiceClip, ind, "voice line"); }

// The range indexes childVoiceClip directly, so reordering that list changes which lines are
// heard, and shortening it can end in PlayOn's error.
void AudioManager::PlayCheerSound() { PlayVoice(eng::DecorRandom().Range(9, 18)); }

void AudioManager::PlaySelection(int ind) {
  PlayOn(selectionVoiceSource.get(), selectionVoiceClip, ind, "section name");
}

void AudioManager::Vibrate() {
  if (canVibrate) eng::Device::Vibrate();
}
