#include "ads/mediation/mediation_sdk.h"

#include <algorithm>
#include <cmath>

#include "ads/mediation/audio_pause.h"
#include "engine/core/log.h"

namespace mediation {

const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case AdFormat::AppOpen:
      return "app-open";
  }
  return "ad";
}

MediationSdk* MediationSdk::Find() {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->service<MediationSdk>() : nullptr;
}

// Needs a running engine. Ownership goes to addSystem(), while the service is set from a plain
// pointer to the same heap object, so s stays valid after the move.
MediationSdk& MediationSdk::Get() {
  if (MediationSdk* s = Find()) return *s;
  eng::Engine& e = *eng::Engine::Current();
  auto owned = std::make_unique<MediationSdk>(e);
  MediationSdk* s = owned.get();
  s->setSettings(MediationSettings::FromGameSettings());
  e.setService<MediationSdk>(s);
  e.addSystem(std::move(owned), 50);
  return *s;
}

MediationSdk::MediationSdk(eng::Engine& engine) : engine_(engine), presenter_(MakeDefaultPresenter()) {}

MediationSdk::~MediationSdk() {
  // The engine drops its services before its systems; only leave the sound as it was.
  if (showing_) PauseGameAudio(false);
}

void MediationSdk::setPresenter(std::unique_ptr<AdPresenter> p) { presenter_ = std::move(p); }

// Each call is counted, but only one start runs at a time; a failed one clears starting_, so
// start() may be called again.
void MediationSdk::start() {
  ++startRequests_;
  if (initialised_ || starting_) return;
  starting_ = true;
  after(settings_.startDelay, [this] {
    starting_ = false;
    if (settings_.startFails) {
      AdError err{-1009, settings_.startError};
      initialised.emit(false, &err);
      return;
    }
    initialised_ = true;
    initialised.emit(true, nullptr);
  });
}

BannerView* MediationSdk::createBanner(BannerSize size, BannerPosition position) {
  banners_.push_back(std::make_unique<BannerView>(*this, ++lastBannerId_, size, position));
  return banners_.back().get();
}

BannerView* MediationSdk::bannerById(int id) const {
  for (auto& b : banners_)
    if (b->id() == id && !b->destroyed()) return b.get();
  return nullptr;
}

size_t MediationSdk::bannerCount() const {
  return static_cast<size_t>(
      std::count_if(banners_.begin(), banners_.end(), [](auto& b) { return !b->destroyed(); }));
}

AdRequest MediationSdk::makeRequest(AdFormat f) {
  AdRequest r;
  r.format = f;
  // Whatever the configuration says, this game's requests are for a child audience.
  r.flags.childDirected = true;
  r.flags.nonPersonalised = true;
  r.flags.maxAdContentRating = "G";
  if (!config_.flags.childDirected || !config_.flags.nonPersonalised ||
      config_.flags.maxAdContentRating != "G")
    eng::Log::Error(std::string(kLogTag) + "audience flags forced to child-directed, non-personalised, G");
  requests_.push_back(r);
  return r;
}

// Round robin with one cursor for all formats: if the second of three ads is not servable, calls
// give the first, third, first, third. An empty list skips the loop, and with it the modulo by
// zero.
std::optional<HouseAd> MediationSdk::pickHouseAd() {
  const auto& ads = settings_.houseAds;
  for (size_t tried = 0; tried < ads.size(); ++tried) {
    const HouseAd& ad = ads[nextHouseAd_++ % ads.size()];
    if (ad.servable()) return ad;
  }
  return std::nullopt;
}

// A load before start() has succeeded uses up none of the configured failures. loadFailures = 2
// fails a unit's first two answers after that; a negative value fails them all.
std::optional<HouseAd> MediationSdk::answerLoad(const FormatBehaviour& fb, int& loadsFailed, AdError& err) {
  std::optional<HouseAd> ad;
  if (!isInitialised()) {
    err = {-1, "Mediation has not started"};
  } else if (fb.loadFailures < 0 || loadsFailed < fb.loadFailures) {
    ++loadsFailed;
    err = {-1001, "Network error"};
  } else if (!fb.fill || !(ad = pickHouseAd())) {
    err = {204, "No fill"};
  }
  return ad;
}

void MediationSdk::after(float seconds, std::function<void()> fn) {
  pending_.push_back(
      {engine_.time().time + std::max(0.0f, seconds), engine_.time().frameCount, ++seq_, std::move(fn)});
}

void MediationSdk::beginShowing(FullScreenAd& ad) {
  showing_ = &ad;
  showingSince_ = engine_.time().time;
  closeShown_ = false;
  lastCountdown_ = -1;
  PauseGameAudio(true);
  presenter_->openFullScreen(ad.ad(), ad.format());
  tickCountdown();
}

void MediationSdk::tickCountdown() {
  if (!showing_ || closeShown_) return;
  double left = settings_.closeButtonDelay - (engine_.time().time - showingSince_);
  // Rounds up, so 4.2 seconds left shows 5; the 1e-9 keeps rounding noise such as 3.0000000001
  // from showing 4.
  int whole = left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
  if (whole != lastCountdown_) {
    lastCountdown_ = whole;
    presenter_->setCountdown(whole);
  }
  if (whole == 0) {
    // Set before the event, so a reward is earned once per showing and its handler can already
    // call pressClose().
    closeShown_ = true;
    // The child sat through the countdown: that is what a reward asks for.
    if (IsRewarded(showing_->format())) showing_->earned.emit();
  }
}

bool MediationSdk::pressClose() {
  if (!closeButtonVisible()) return false;
  FullScreenAd* ad = showing_;
  // Cleared before the closed event fires, so a handler can show another loaded ad.
  showing_ = nullptr;
  presenter_->closeFullScreen();
  PauseGameAudio(false);
  ad->finishShowing();
  return true;
}

void MediationSdk::bannerChanged() {
  const BannerView* want = nullptr;
  for (auto& b : banners_)
    if (b->isVisible()) want = b.get();  // the newest visible view wins: one strip at a time
  if (want == shownBanner_) return;
  if (shownBanner_) presenter_->hideBanner();
  shownBanner_ = want;
  if (want) presenter_->showBanner(want->ad(), want->position(), want->frame());
}

// destroy() has already called bannerChanged(), so shownBanner_ does not point at a view freed
// here.
void MediationSdk::dropDestroyedBanners() {
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](auto& b) { return b->destroyed(); }),
                 banners_.end());
}

void MediationSdk::frame(float) {
  double now = engine_.time().time;
  // Answers that fall due run in the order they were asked; an answer may ask for more, which
  // wait for a later frame: a zero delay that fails again at once must not spin this loop.
  const long thisFrame = engine_.time().frameCount;
  for (;;) {
    auto it = pending_.end();
    for (auto p = pending_.begin(); p != pending_.end(); ++p)
      if (p->askedInFrame < thisFrame && p->due <= now &&
          (it == pending_.end() || p->due < it->due || (p->due == it->due && p->seq < it->seq)))
        it = p;
    if (it == pending_.end()) break;
    auto fn = std::move(it->fn);
    pending_.erase(it);
    fn();
  }
  tickCountdown();
  // The back key belongs to the ad on top of the game: it closes it once its close button
  // shows, and before that does nothing at all.
  if (closeButtonVisible() && engine_.input().takeKey(eng::Key::Escape)) pressClose();
  dropDestroyedBanners();
}

}  // namespace mediation
