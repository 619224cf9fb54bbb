#pragma once
// Services of the device the game runs on: vibration, opening addresses in the browser or
// store app, screen size and safe area, keeping the screen awake, quitting.
#include <string>

#include "engine/core/math.h"
#include "engine/core/run_options.h"

namespace eng {

class Engine;

class Device {
 public:
  // Headless runs (the default until configured) launch nothing and touch no hardware.
  static void Configure(const RunOptions& options);
  static bool Headless();

  // Vibrates once: a rumble of the first haptic device or game controller where one is
  // present; otherwise (and headless) the info line "Vibrate".
  static void Vibrate();

  // Opens an address with the opener program, the address as its one argument, without a
  // shell. The opener is the setting "urlOpener", else $SUPERMARKET_URL_OPENER, else
  // xdg-open (windowed runs only). Headless runs log "OpenURL: <address>" and launch only a
  // configured opener. Addresses that IsAllowedAddress (address.h) refuses for opening are
  // refused with an error line.
  static bool OpenURL(const std::string& address);
  // Waits for the opener programs started so far (tests, shutdown).
  static void WaitForOpeners();

  // Screen size in reference pixels (1280x720 unless set by the platform or a test).
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);
  // The part of the screen free of notches and rounded corners, in the same pixels; the
  // full screen on desktop. Overridden by SetSafeArea or $SUPERMARKET_SAFE_AREA="x,y,w,h".
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();

  // The screen's sleep timeout; kNeverSleep keeps the screen awake.
  static constexpr int kNeverSleep = -1;
  static void SetSleepTimeout(int timeout);
  static int SleepTimeout();

  // Ends the run at the end of this frame.
  static void Quit();
};

}  // namespace eng
