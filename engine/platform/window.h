#pragma once
// The platform side of the screen: SDL events into the engine (pointer, back key, quit,
// focus), fullscreen toggling (F11, Alt+Enter), pausing in the background, and showing the
// frames the render module draws. Headless, there is no window and no event is read.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;
class RenderDevice;
class RenderSystem;

class Window {
 public:
  // Uses the RenderDevice and RenderSystem that InstallRender made (none: nothing is drawn).
  explicit Window(Engine& engine);
  ~Window();

  bool headless() const;
  // Reads every pending SDL event: mouse and touch become engine.dispatchPointer (screen
  // pixels, as the renderer lays them out; SDL's mouse events made from touches are dropped), Escape and
  // Android's back key Input::onKey(Key::Back / Key::Escape), focus and minimising pause. False when the
  // window was closed (or quit asked).
  bool pumpEvents(Engine& engine);
  // The app is in the background (minimised or focus lost): skip engine steps and sleep.
  bool paused() const { return paused_; }
  // Called with true when the app goes to the background and false when it returns (audio
  // pauses its device).
  std::function<void(bool)> onPause;

  // `toShow`: the frame is about to be presented, and may be held (RenderSystem::heldLastFrame).
  void renderFrame(bool toShow = false);
  void present();
  bool saveScreenshot(const std::string& file);
  void toggleFullscreen();

  // For tests: feeds one SDL event as pumpEvents would.
  bool handleEvent(Engine& engine, const void* sdlEvent);

 private:
  RenderDevice* device_ = nullptr;
  RenderSystem* system_ = nullptr;
  bool paused_ = false;
  bool minimised_ = false, focusLost_ = false;
  bool mouseDown_ = false;
  std::vector<long long> fingers_;  // SDL finger ids down, in press order; index = finger number
  unsigned long long lastPresent_ = 0;
  void setPaused(bool p);
  int fingerIndex(long long id, bool add);
  void cancelPresses(Engine& engine);
};

}  // namespace eng
