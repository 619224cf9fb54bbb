/*
 * Turns presenter calls into log lines, and picks between this log version and the UI presenter
 * when a default is asked for.
 */
#include "ads/mediation/log_presenter.h"

#include "ads/mediation/ui_presenter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace mediation {

void LogAdPresenter::openFullScreen(const HouseAd& ad, AdFormat format) {
  eng::Log::Info(std::string("Ads: ") + FormatName(format) + " panel shows house ad \"" + ad.title + "\"");
}

void LogAdPresenter::setCountdown(int secondsLeft) {
  // The countdown arrives once per whole second; only its end is logged.
  if (secondsLeft == 0) eng::Log::Info("Ads: close button shows");
}

void LogAdPresenter::closeFullScreen() { eng::Log::Info("Ads: panel closed"); }

void LogAdPresenter::showBanner(const HouseAd& ad, BannerPosition position, eng::Rect) {
  eng::Log::Info(std::string("Ads: banner \"") + ad.title + "\" at the " +
                 (position == BannerPosition::TopCenter ? "top" : "bottom"));
}

void LogAdPresenter::hideBanner() { eng::Log::Info("Ads: banner hidden"); }

// The UI is chosen only if an engine is running with a "Canvas" type registered, so that type must
// be added before this call.
std::unique_ptr<AdPresenter> MakeDefaultPresenter() {
  eng::Engine* e = eng::Engine::Current();
  if (e && e->types().find("Canvas")) return std::make_unique<UiAdPresenter>();
  return std::make_unique<LogAdPresenter>();
}

}  // namespace mediation
