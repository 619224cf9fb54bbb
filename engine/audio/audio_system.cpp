/*
 * Plays scene sources through one OpenAL context, on a sound device or a loopback device that is
 * mixed by hand. Open() finds the device, perhaps on another thread; adopt() takes the result and
 * starts the sources waiting in pending_. startSource() either attaches a whole decoded buffer,
 * shared through buffers_, or sets up a stream whose small buffers serviceStreams() must keep
 * refilling. frame() drives this, and on loopback has render() mix the frame's share of samples.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_decode.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace eng {

namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }
// Extension entry points, looked up at run time as OpenAL Soft intends.
// Asked only where the extension is there: some OpenALs (emscripten's) complain of unknown names.
LPALCLOOPBACKOPENDEVICESOFT LoopbackOpen() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}
LPALCRENDERSAMPLESSOFT RenderSamples() {
  static auto fn =
      alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
          ? reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"))
          : nullptr;
  return fn;
}
constexpr size_t kChunk = 2048;  // sample frames mixed per call
// A streamed clip keeps this many buffers of a quarter second each queued: a second of sound,
// more than any frame or mixing chunk uses up, so a slow frame never starves it.
constexpr int kStreamBuffers = 4;
constexpr float kStreamBufferSeconds = 0.25f;

float ListenerVolume = 1;
bool ListenerPaused = false;
}  // namespace

float AudioListener::volume() { return ListenerVolume; }
void AudioListener::setVolume(float v) {
  ListenerVolume = std::clamp(v, 0.0f, 1.0f);
  // std::clamp passes a NaN through, since its comparisons are false; a NaN is also unequal to
  // itself, so this turns it into silence.
  if (!(ListenerVolume == ListenerVolume)) ListenerVolume = 0;
  if (AudioSystem* s = AudioSystem::Current()) s->syncAll();
}
bool AudioListener::paused() { return ListenerPaused; }
void AudioListener::setPaused(bool p) {
  ListenerPaused = p;
  if (AudioSystem* s = AudioSystem::Current()) s->setPaused(AudioSystem::Background, p);
}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->service<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
  // The thread gets a copy of the options and Open() is static, so nothing of this object is
  // touched until adopt().
  if (options_.openInBackground && CanStartThreads())
    opening_ = std::async(std::launch::async, [o = options_] { return Open(o); });
  else
    adopt(Open(options_));
}

// May run off the main thread, so messages go into the result and making the context current is
// left to adopt(). A null context in the result means no sound at all.
AudioSystem::Opened AudioSystem::Open(const AudioOptions& options) {
  Opened out;
  if (options.realDevice) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device) {
      ALCcontext* context = alcCreateContext(device, nullptr);
      if (context) {
        out.device = device;
        out.context = context;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &out.rate);
        return out;
      }
      alcCloseDevice(device);
    }
    out.info = "No sound device; sound is mixed silently";
  }
  if (!OpenLoopback(options, out)) out.error = "OpenAL: cannot open the loopback device; no sound";
  return out;
}

bool AudioSystem::OpenLoopback(const AudioOptions& options, Opened& out) {
  auto open = LoopbackOpen();
  if (!open || !RenderSamples()) return false;
  ALCdevice* device = open(nullptr);
  if (!device) return false;
  int rate = std::clamp(options.loopbackRate, 8000, 192000);
  // A zero-terminated list of names and values. Stereo floats must match what render() counts on:
  // two floats per frame in scratch_.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          rate,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  out.device = device;
  out.context = context;
  out.loopback = true;
  out.rate = rate;
  return true;
}

void AudioSystem::adopt(Opened opened) {
  if (!opened.info.empty()) Log::Info(opened.info);
  if (!opened.error.empty()) Log::Error(opened.error);
  if (opened.context) {
    device_ = opened.device;
    context_ = opened.context;
    loopback_ = opened.loopback;
    rate_ = opened.rate;
    if (loopback_) scratch_.resize(kChunk * 2);
    alcMakeContextCurrent(Ctx(context_));
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);  // the listener volume is applied per source
    // A pause asked for while the device was opening only set its reason bit, because pauseAll()
    // returns early without a context; it takes effect here.
    if (pauseReasons_) pauseAll();
  }
  std::set<AudioSource*> waiting;
  // By now opening_ is no longer valid, so startSource() goes on to play these and does not put
  // them back in pending_.
  waiting.swap(pending_);
  for (AudioSource* s : waiting) {
    startSource(*s);
    if (!s->alSource_) s->system_ = nullptr;  // not started after all: nothing of ours to forget
  }
}

AudioSystem::~AudioSystem() {
  // Waits for the opening thread, then adopts its device so that it is closed below. Sources that
  // were waiting may start here and are let go with the rest.
  if (opening_.valid()) adopt(opening_.get());
  if (!context_) return;
  alcMakeContextCurrent(Ctx(context_));
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached or
  // queued.
  for (AudioSource* s : sources_) {
    alSourceStop(s->alSource_);
    alSourcei(s->alSource_, AL_BUFFER, 0);
    alDeleteSources(1, &s->alSource_);
    s->alSource_ = 0;
    s->attached_ = nullptr;
    s->system_ = nullptr;
  }
  sources_.clear();
  for (auto& [src, st] : streams_)
    alDeleteBuffers(static_cast<ALsizei>(st.buffers.size()), st.buffers.data());
  streams_.clear();
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

// Returns the clip's shared buffer, decoding it on first use, or 0 on failure. Failures are not
// stored, so the next play tries again; a stored buffer stays until the destructor.
unsigned AudioSystem::bufferFor(const AudioClipRef& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
  // OpenAL keeps its own copy, so the decoded samples are not kept in the clip as well.
  std::vector<int16_t> samples = clip->decodeAll();
  if (samples.empty()) return 0;  // the clip logged why
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL: cannot load the clip " + clip->name());
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = {clip, id};
  return id;
}

bool AudioSystem::startSource(AudioSource& s) {
  // pending_ is a set, so playing twice while waiting starts the source once. True here means only
  // that a start will be tried.
  if (opening_.valid() && s.clip) {
    pending_.insert(&s);
    s.system_ = this;  // so a stop or a destroy meanwhile takes it off the list
    return true;
  }
  if (!context_ || !s.clip || s.clip->frames() == 0) return false;
  if (!s.alSource_) {
    alGetError();
    alGenSources(1, &s.alSource_);
    if (alGetError() != AL_NO_ERROR) {
      s.alSource_ = 0;
      Log::Error("OpenAL: out of sources; " + s.clip->name() + " not played");
      return false;
    }
    alSourcei(s.alSource_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.alSource_, AL_POSITION, 0, 0, 0);
    s.system_ = this;
    sources_.insert(&s);
  }
  alSourceStop(s.alSource_);
  if (s.clip->streamed()) return startStream(s);
  // The source may have streamed an earlier clip, whose queue has to go before a whole buffer can
  // be attached.
  dropStream(s);
  // Replaying the same clip keeps its buffer. startStream() clears attached_, so going back to a
  // whole clip attaches it again.
  if (s.attached_ != s.clip.get()) {
    unsigned id = bufferFor(s.clip);
    if (!id) return false;
    alSourcei(s.alSource_, AL_BUFFER, static_cast<ALint>(id));
    s.attached_ = s.clip.get();
  }
  syncSource(s);
  alSourceRewind(s.alSource_);
  alSourcePlay(s.alSource_);
  return true;
}

void AudioSystem::syncSource(AudioSource& s) {
  if (!s.alSource_) return;
  // With volume 0.8, gain 0.5 and a listener volume of 0.5 the source plays at 0.2. The product is
  // clamped, not each factor.
  float gain = s.mute ? 0.0f : s.volume * s.gain * (s.ignoreListenerVolume ? 1.0f : AudioListener::volume());
  alSourcef(s.alSource_, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  // OpenAL takes only pitches above zero, so 0 or a negative pitch becomes 0.01, very slow rather
  // than stopped.
  alSourcef(s.alSource_, AL_PITCH, std::clamp(s.pitch, 0.01f, 64.0f));
  // A stream loops by reading its clip again, never by OpenAL repeating its queue.
  bool looping = s.loop && !streams_.count(&s);
  alSourcei(s.alSource_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void AudioSystem::syncAll() {
  for (AudioSource* s : sources_) syncSource(*s);
}

void AudioSystem::forget(AudioSource& s) {
  pending_.erase(&s);
  if (s.alSource_) {
    alSourceStop(s.alSource_);
    // Must come before the delete, since it empties the queue through alSource_. A whole-clip
    // buffer stays in buffers_ for other sources.
    dropStream(s);
    alDeleteSources(1, &s.alSource_);
  }
  s.alSource_ = 0;
  s.attached_ = nullptr;
  s.system_ = nullptr;
  sources_.erase(&s);
}

void AudioSystem::stopSource(AudioSource& s) {
  pending_.erase(&s);
  if (!s.alSource_) return;
  alSourceStop(s.alSource_);
  dropStream(s);
}

float AudioSystem::sourceTime(const AudioSource& s) const {
  if (!s.alSource_) return 0;
  ALfloat t = 0;
  // On a stream this offset counts from the oldest buffer still queued, and playedFrames supplies
  // the time before it. In a 2 second clip at 44100 Hz, 77175 played frames are 1.75 s; an offset
  // of 0.5 s makes 2.25, which wraps to 0.25.
  alGetSourcef(s.alSource_, AL_SEC_OFFSET, &t);
  auto it = streams_.find(const_cast<AudioSource*>(&s));
  if (it == streams_.end()) return t;
  const Stream& st = it->second;
  float length = st.clip->length();
  float played = static_cast<float>(st.playedFrames) / static_cast<float>(st.clip->frequency());
  return length > 0 ? std::fmod(played + t, length) : 0;
}

bool AudioSystem::startStream(AudioSource& s) {
  dropStream(s);
  alSourcei(s.alSource_, AL_BUFFER, 0);  // leaves the source with an empty queue
  s.attached_ = nullptr;
  Stream st;
  st.clip = s.clip;
  st.reader = s.clip->openReader();
  if (!st.reader) return false;  // logged by the clip; the source stays silent
  st.buffers.resize(kStreamBuffers);
  alGetError();
  alGenBuffers(kStreamBuffers, st.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL: cannot make buffers to stream " + s.clip->name());
    return false;
  }
  // Stored before syncSource() runs, which looks in streams_ to keep AL_LOOPING off.
  Stream& placed = streams_[&s] = std::move(st);
  // A short clip may not need every buffer: 0.6 s without looping fills pieces of 0.25, 0.25 and
  // 0.1 s, and the fourth call returns false.
  for (unsigned b : placed.buffers)
    if (!fillAndQueue(s, placed, b)) break;
  if (placed.queuedFrames.empty()) {
    dropStream(s);
    return false;
  }
  syncSource(s);
  alSourcePlay(s.alSource_);
  return true;
}

// Returns false when there is nothing to queue; the buffer then lies idle but still belongs to the
// stream, which deletes it in dropStream().
bool AudioSystem::fillAndQueue(AudioSource& s, Stream& st, unsigned buffer) {
  if (st.ended) return false;
  const AudioInfo& info = st.reader->info();
  size_t want = static_cast<size_t>(kStreamBufferSeconds * static_cast<float>(info.sampleRate));
  size_t channels = static_cast<size_t>(info.channels);
  streamScratch_.resize(want * channels);
  size_t got = 0;
  bool rewound = false;  // one rewind per piece, so an empty file cannot spin
  while (got < want) {
    std::string error;
    long n = st.reader->read(streamScratch_.data() + got * channels, want - got, error);
    // Frames read into this piece before the damage are still queued below; `ended` stops later
    // calls from reading on.
    if (n < 0) {
      st.clip->reportFailure(error);
      st.ended = true;
      break;
    }
    got += static_cast<size_t>(n);
    if (n == 0) {
      if (!s.loop || rewound || !st.reader->rewind()) {
        st.ended = true;
        break;
      }
      rewound = true;
    }
  }
  if (got == 0) return false;
  ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, streamScratch_.data(), static_cast<ALsizei>(got * channels * sizeof(int16_t)),
               info.sampleRate);
  ALuint id = buffer;
  alSourceQueueBuffers(s.alSource_, 1, &id);
  st.queuedFrames.push_back(got);
  return true;
}

void AudioSystem::serviceStreams() {
  for (auto& [src, st] : streams_) {
    ALint processed = 0;
    alGetSourcei(src->alSource_, AL_BUFFERS_PROCESSED, &processed);
    size_t frames = st.clip->frames();
    for (ALint i = 0; i < processed && !st.queuedFrames.empty(); ++i) {
      ALuint id = 0;
      alSourceUnqueueBuffers(src->alSource_, 1, &id);
      st.playedFrames += st.queuedFrames.front();
      // Keeps the count a position in the clip across loops: with 100000 frames, 99225 plus a
      // piece of 11025 is 110250, which wraps to 10250.
      if (frames) st.playedFrames %= frames;
      st.queuedFrames.erase(st.queuedFrames.begin());
      fillAndQueue(*src, st, id);
    }
    // Ran dry (a stall longer than the queue on a real device): carry on from what is queued.
    ALint state = AL_STOPPED;
    alGetSourcei(src->alSource_, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && !st.queuedFrames.empty()) alSourcePlay(src->alSource_);
  }
}

void AudioSystem::dropStream(AudioSource& s) {
  auto it = streams_.find(&s);
  if (it == streams_.end()) return;
  // The order matters: OpenAL lets go of a queue only on a source that is not playing, and deletes
  // buffers only once they are off it.
  alSourceStop(s.alSource_);
  alSourcei(s.alSource_, AL_BUFFER, 0);
  alDeleteBuffers(static_cast<ALsizei>(it->second.buffers.size()), it->second.buffers.data());
  streams_.erase(it);
}

void AudioSystem::frame(float dt) {
  if (opening_.valid()) {
    // Not before the second frame: starting the sources waiting for the device decodes their
    // first pieces (the music's first second), which the first frame on screen need not wait for.
    if (!steppedBefore_ || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      steppedBefore_ = true;
      return;
    }
    adopt(opening_.get());
  }
  if (!context_) return;
  syncAll();
  if (!loopback_) serviceStreams();
  if (!loopback_ || paused_ || dt <= 0) return;
  // At 22050 Hz a frame of 1/60 s owes 367.5 sample frames: 367 are mixed and the half is carried,
  // so the next frame mixes 368.
  owed_ += static_cast<double>(dt) * rate_;
  size_t due = static_cast<size_t>(owed_);
  owed_ -= static_cast<double>(due);
  render(due);
}

void AudioSystem::render(size_t frames) {
  if (!loopback_ || !context_) return;
  while (frames > 0) {
    // 5000 frames are mixed as 2048, 2048 and 904, with streams refilled before each chunk so that
    // a long render does not outrun their queues.
    size_t n = std::min(frames, kChunk);
    serviceStreams();
    RenderSamples()(Dev(device_), scratch_.data(), static_cast<ALCsizei>(n));
    if (capturing_)
      capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + static_cast<long>(n * 2));
    frames -= n;
  }
}

void AudioSystem::pauseAll() {
  if (paused_ || !context_) return;
  paused_ = true;
  if (!loopback_ && alcIsExtensionPresent(Dev(device_), "ALC_SOFT_pause_device"))
    if (auto pause =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(Dev(device_), "alcDevicePauseSOFT")))
      pause(Dev(device_));
}

void AudioSystem::resumeAll() {
  if (!paused_ || !context_) return;
  paused_ = false;
  if (!loopback_ && alcIsExtensionPresent(Dev(device_), "ALC_SOFT_pause_device"))
    if (auto resume =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(Dev(device_), "alcDeviceResumeSOFT")))
      resume(Dev(device_));
}

void AudioSystem::setPaused(PauseReason reason, bool paused) {
  // The reasons are bits: with Background (1) and FullScreenAd (2) both set the value is 3, and
  // clearing Background leaves 2, so sound stays held.
  pauseReasons_ = paused ? (pauseReasons_ | reason) : (pauseReasons_ & ~static_cast<unsigned>(reason));
  if (pauseReasons_)
    pauseAll();
  else
    resumeAll();
}

void AudioSystem::startCapture() {
  capturing_ = true;
  capture_.clear();
}

// Capturing goes on afterwards, so the next call returns only what was mixed since this one.
std::vector<float> AudioSystem::takeCapture() {
  std::vector<float> out;
  out.swap(capture_);
  return out;
}

}  // namespace eng
