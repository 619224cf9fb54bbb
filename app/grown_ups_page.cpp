/*
 * Runs the settings page that opens behind the parental gate. Each press stores a choice through
 * GrownUpChoices, applies it at once where there is something to apply, and then redraws.
 * ShowChoices reads the stored values back instead of trusting the press, so pictures and storage
 * agree. The page keeps no copy of the choices itself.
 */
#include "app/grown_ups_page.h"

#include <iterator>

#include "app/parental_gate.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "feedback/audio_manager.h"
#include "feedback/grown_up_choices.h"
#include "feedback/play_time_limit.h"

namespace {
// The position here is both the index ToggleSwitch receives and the slot in `switches`, so
// reordering the list changes what each button does.
constexpr Choice kSwitches[] = {Choice::Fullscreen, Choice::ShorterWaits, Choice::ReducedMotion,
                                Choice::HouseAds};

void Click() {
  if (AudioManager* am = AudioManager::instance.get()) am->Play("Click");
}

// With `chosen` 2, bars 0 and 1 take on[0] and on[1], and bar 2 takes off[2]. An empty handle or a
// missing picture leaves that bar as it was.
void ShowSteps(const std::vector<eng::Ref<eng::Image>>& bars, int chosen,
               const std::vector<const eng::Sprite*>& on, const std::vector<const eng::Sprite*>& off) {
  for (size_t i = 0; i < bars.size(); ++i) {
    eng::Image* bar = bars[i].get();
    const auto& pictures = static_cast<int>(i) < chosen ? on : off;
    if (bar && i < pictures.size()) bar->sprite = pictures[i];
  }
}
}  // namespace

void GrownUpsPage::Awake() {
  if (auto* p = panel.get()) p->setActive(false);
  // A mismatch is only logged; ShowChoices stops at the shorter of the two lists.
  if (switches.size() != std::size(kSwitches))
    eng::Log::Error("GrownUpsPage on " + gameObject().path() + ": switches needs " +
                    std::to_string(std::size(kSwitches)) + " pictures, has " +
                    std::to_string(switches.size()));
}

void GrownUpsPage::OpenThroughGate() {
  Click();
  // The gate answers later, perhaps after the page is gone, hence a handle and not `this`.
  eng::Ref<GrownUpsPage> self(this);
  ParentalGate::OpenInside("the grown-ups' page", [self] {
    if (auto* page = self.get()) page->Show();
  });
}

void GrownUpsPage::Show() {
  // Redrawn before the panel is activated, so it does not appear with old pictures.
  ShowChoices();
  if (auto* p = panel.get()) p->setActive(true);
  eng::Log::Info("Grown-ups' page open");
}

void GrownUpsPage::Close() {
  if (auto* p = panel.get()) p->setActive(false);
  Click();
}

bool GrownUpsPage::shown() const {
  auto* p = panel.get();
  return p && p->activeInHierarchy();
}

void GrownUpsPage::ShowChoices() {
  ShowSteps(musicSteps, GrownUpChoices::Get(Choice::MusicVolume), stepOnSprites, stepOffSprites);
  ShowSteps(soundSteps, GrownUpChoices::Get(Choice::SoundVolume), stepOnSprites, stepOffSprites);
  for (size_t i = 0; i < switches.size() && i < std::size(kSwitches); ++i)
    if (eng::Image* s = switches[i].get())
      s->sprite = GrownUpChoices::On(kSwitches[i]) ? switchOn : switchOff;
  int minutes = GrownUpChoices::Get(Choice::PlayLimitMinutes);
  for (size_t i = 0; i < limitChoices.size() && i < std::size(GrownUpChoices::kPlayLimits); ++i) {
    eng::SceneObject* choice = limitChoices[i].get();
    auto* from = choice ? choice->getComponent<eng::RectTransform>() : nullptr;
    auto* marker = limitMarker ? limitMarker->getComponent<eng::RectTransform>() : nullptr;
    // The marker moves only when the stored minutes equal a listed limit. It copies the anchored
    // position, so marker and choices need the same parent and anchors to line up.
    if (from && marker && GrownUpChoices::kPlayLimits[i] == minutes)
      marker->anchoredPosition = from->anchoredPosition;
  }
}

void GrownUpsPage::MusicStep(int step) {
  if (!GrownUpChoices::Set(Choice::MusicVolume, step)) return;
  // Only the first entry of `sounds` has its gain changed here.
  if (AudioManager* am = AudioManager::instance.get())
    if (!am->sounds.empty())
      if (eng::AudioSource* music = am->sounds[0].source.get()) music->gain = GrownUpChoices::MusicGain();
  ShowChoices();
}

void GrownUpsPage::SoundStep(int step) {
  if (!GrownUpChoices::Set(Choice::SoundVolume, step)) return;
  // Heard at once, at the new level (silent while the sound switch is off).
  eng::AudioListener::setVolume(GrownUpChoices::ListenerVolume());
  ShowChoices();
  Click();
}

void GrownUpsPage::ToggleSwitch(int ind) {
  if (ind < 0 || ind >= static_cast<int>(std::size(kSwitches))) {
    eng::Log::Error("GrownUpsPage: no switch " + std::to_string(ind));
    return;
  }
  Choice c = kSwitches[ind];
  GrownUpChoices::Set(c, GrownUpChoices::On(c) ? 0 : 1);
  // Comes after Set, so the newly stored value is in place when motion is applied. The other
  // switches are only stored here.
  if (c == Choice::ReducedMotion) GrownUpChoices::ApplyMotion();
  ShowChoices();
  Click();
}

void GrownUpsPage::PlayLimit(int ind) {
  if (ind < 0 || ind >= static_cast<int>(std::size(GrownUpChoices::kPlayLimits))) {
    eng::Log::Error("GrownUpsPage: no play-time limit " + std::to_string(ind));
    return;
  }
  // The button sends an index but minutes are stored, which ShowChoices matches against the same
  // table.
  GrownUpChoices::Set(Choice::PlayLimitMinutes, GrownUpChoices::kPlayLimits[ind]);
  // A limit chosen now counts from now.
  PlayTimeLimit::StartAgain();
  ShowChoices();
  Click();
}
