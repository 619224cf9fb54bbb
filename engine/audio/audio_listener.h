#pragma once
// The global listener: one volume that scales every source (except those that ignore it),
// and a pause switch for all sound (the app in the background, a full-screen ad showing).
namespace eng {

class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);  // clamped to 0..1
  static bool paused();
  // Pauses or resumes the sound of the running engine's audio system.
  static void setPaused(bool p);
};

}  // namespace eng
