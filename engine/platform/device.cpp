#include "engine/platform/device.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/address.h"
#include "engine/render/screen.h"

extern char** environ;

namespace eng {

namespace {
#ifdef __EMSCRIPTEN__
// noopener: the game's page is not reachable from the opened one.
EM_JS(void, OpenInNewTab, (const char* address),
      { window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer'); });
#endif
bool g_headless = true;
std::vector<pid_t> g_openers;

// Reaps openers that have finished, so none lingers as a zombie.
void ReapOpeners(bool wait) {
  for (auto it = g_openers.begin(); it != g_openers.end();) {
    int status = 0;
    // With WNOHANG a result of 0 means the opener still runs and stays listed. A blocking wait
    // gives a process id or -1, so the list ends empty.
    pid_t r = waitpid(*it, &status, wait ? 0 : WNOHANG);
    if (r == 0)
      ++it;
    else
      it = g_openers.erase(it);  // done, or not our child any more
  }
}

// The setting wins over the environment. An empty result means nothing is configured, which
// OpenURL treats differently with and without a window.
std::string ConfiguredOpener() {
  std::string o = Settings::GetString("urlOpener");
  if (o.empty())
    if (const char* e = std::getenv("SUPERMARKET_URL_OPENER")) o = e;
  return o;
}

// True once a device has accepted the rumble; haptic devices are tried before game controllers.
bool RumbleOnce() {
  if (!(SDL_WasInit(SDL_INIT_HAPTIC) & SDL_INIT_HAPTIC) &&
      !(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER))
    return false;
  const Uint32 ms = 200;
  if (SDL_WasInit(SDL_INIT_HAPTIC) & SDL_INIT_HAPTIC)
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      // Kept open: closing it at once would cut the rumble short.
      static SDL_Haptic* haptic = nullptr;
      if (!haptic) haptic = SDL_HapticOpen(i);
      if (haptic && SDL_HapticRumbleInit(haptic) == 0 && SDL_HapticRumblePlay(haptic, 0.6f, ms) == 0)
        return true;
    }
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER)
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) {
        static SDL_GameController* pad = nullptr;
        if (!pad) pad = SDL_GameControllerOpen(i);
        // Both motors run at 0x9000 of 0xFFFF, about 56 percent, close to the 0.6 used for haptic
        // devices.
        if (pad && SDL_GameControllerRumble(pad, 0x9000, 0x9000, ms) == 0) return true;
      }
  return false;
}
}  // namespace

void Device::Configure(const RunOptions& options) { g_headless = options.headless; }
bool Device::Headless() { return g_headless; }

void Device::Vibrate() {
  if (!g_headless && RumbleOnce()) return;
  Log::Info("Vibrate");
}

bool Device::OpenURL(const std::string& address) {
  std::string why;
  if (!IsAllowedAddress(address, AddressUse::Open, &why)) {
    Log::Error("OpenURL refused (" + why + "): " + address);
    return false;
  }
  std::string opener = ConfiguredOpener();
  Log::Info("OpenURL: " + address);
  if (g_headless && opener.empty()) return true;
#ifdef __EMSCRIPTEN__
  // A page opens links in a new tab; the grown-up's tap that passed the gate lets it.
  (void)opener;
  OpenInNewTab(address.c_str());
  return true;
#else
  if (opener.empty()) opener = "xdg-open";
  ReapOpeners(false);
  std::string arg = address;
  char* argv[] = {opener.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("OpenURL: cannot start " + opener + ": " + std::strerror(rc));
    return false;
  }
  g_openers.push_back(pid);
  return true;
#endif
}

void Device::WaitForOpeners() { ReapOpeners(true); }

// Size, safe area and sleep timeout live in Screen (the render module's view of the screen),
// so the canvas, the window and the game read one value.
int Device::ScreenWidth() { return Screen::width(); }
int Device::ScreenHeight() { return Screen::height(); }
void Device::SetScreenSize(int width, int height) { Screen::setSize(width, height); }

Rect Device::SafeArea() { return Screen::safeArea(); }
void Device::SetSafeArea(const Rect& area) { Screen::setSafeArea(area); }
void Device::ClearSafeArea() { Screen::resetSafeArea(); }

// Stores the value before looking at SDL, so SleepTimeout() reports it even without video. Every
// value but kNeverSleep just allows the screen saver again; the number itself is not given to SDL.
void Device::SetSleepTimeout(int timeout) {
  Screen::sleepTimeout = timeout;
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) return;  // no screen to keep awake
  if (timeout == kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}
int Device::SleepTimeout() { return Screen::sleepTimeout; }

void Device::Quit() {
  // Without a current engine there is nothing to end and the call does nothing.
  if (Engine* e = Engine::Current()) e->requestQuit();
}

}  // namespace eng
