#pragma once
// The audio output: one OpenAL context on either the real sound device (windowed runs) or
// OpenAL Soft's loopback device. The loopback device plays nothing: every frame it mixes
// exactly the samples of the simulated frame time, so sources end by simulated time and
// headless runs are deterministic; tests can capture that mix and listen to it.
#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace eng {

class AudioSource;

struct AudioOptions {
  bool realDevice = false;   // try the system's sound device; falls back to loopback
  int loopbackRate = 22050;  // mixing rate of the loopback device
  // Open the device on a thread of its own, so the first frame does not wait for it (a sound
  // server can take tens of milliseconds to answer). Sources started meanwhile start once it is
  // open, from the second frame on.
  bool openInBackground = false;
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio system, or null.
  static AudioSystem* Current();

  bool ok() const { return context_ != nullptr; }
  // Still opening the device in the background.
  bool opening() const { return opening_.valid(); }
  bool loopback() const { return loopback_; }
  int sampleRate() const { return rate_; }

  void frame(float dt) override;

  // Holds every source where it is; resume carries on from there. Sources started while
  // paused begin when sound resumes.
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }
  // Sound is held while any reason holds it, so the app coming back from the background
  // does not resume the sound under a full-screen ad, and the other way round.
  enum PauseReason : unsigned { Background = 1u, FullScreenAd = 2u };
  void setPaused(PauseReason reason, bool paused);

  // Loopback only: the mix from now on is kept (interleaved stereo floats) until taken.
  void startCapture();
  std::vector<float> takeCapture();
  // Mixes this many sample frames at once (loopback only), as frame() does for its time.
  void render(size_t frames);

  // Pushes volume, pitch and loop of every source to OpenAL (frame() does this each frame).
  void syncAll();

  // Used by AudioSource.
  bool startSource(AudioSource& s);
  bool startPending(const AudioSource& s) const { return pending_.count(const_cast<AudioSource*>(&s)) > 0; }
  void syncSource(AudioSource& s);
  void forget(AudioSource& s);
  void stopSource(AudioSource& s);
  // Seconds into the clip a source plays (streamed ones count their pieces already played).
  float sourceTime(const AudioSource& s) const;

 private:
  AudioOptions options_;
  void* device_ = nullptr;   // ALCdevice, kept opaque so users need no OpenAL headers
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  bool paused_ = false;
  unsigned pauseReasons_ = 0;
  int rate_ = 0;
  double owed_ = 0;  // sample frames due but not yet mixed
  bool capturing_ = false;
  std::vector<float> capture_;
  std::vector<float> scratch_;
  std::set<AudioSource*> sources_;
  struct Buffer {
    AudioClipRef clip;  // keeps the clip (and so the key) alive while the buffer exists
    unsigned id = 0;
  };
  std::map<const AudioClip*, Buffer> buffers_;
  unsigned bufferFor(const AudioClipRef& clip);
  // What opening the device found; made on any thread, taken on the main one.
  struct Opened {
    void* device = nullptr;
    void* context = nullptr;
    bool loopback = false;
    int rate = 0;
    std::string info, error;
  };
  static Opened Open(const AudioOptions& options);
  static bool OpenLoopback(const AudioOptions& options, Opened& out);
  void adopt(Opened opened);
  std::future<Opened> opening_;
  bool steppedBefore_ = false;      // frame() has run once
  std::set<AudioSource*> pending_;  // started while the device was opening

  // A source playing a long clip through a few OpenAL buffers that are refilled as they play.
  struct Stream {
    AudioClipRef clip;
    std::unique_ptr<OggReader> reader;
    std::vector<unsigned> buffers;     // every buffer this stream owns
    std::vector<size_t> queuedFrames;  // frames in each queued buffer, oldest first
    size_t playedFrames = 0;           // frames of the buffers already played (mod the clip)
    bool ended = false;                // the reader reached the end of a clip that does not loop
  };
  std::map<AudioSource*, Stream> streams_;
  std::vector<int16_t> streamScratch_;
  bool startStream(AudioSource& s);
  bool fillAndQueue(AudioSource& s, Stream& st, unsigned buffer);
  void serviceStreams();
  void dropStream(AudioSource& s);
};

}  // namespace eng
