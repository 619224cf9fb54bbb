#include "app/parental_gate.h"

#include <algorithm>
#include <array>

#include "app/links.h"
#include "engine/core/engine.h"
#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/platform/address.h"
#include "engine/platform/device.h"

namespace {
constexpr std::array<const char*, 10> kDigitWords = {"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

// Whether and how often the gate is opened depends on the player; drawing its tasks from the
// shared stream would change everything drawn after it, and a seed would no longer replay.
eng::RandomStream& GateDraws() {
  static eng::RandomStream draws(0x70617265'6e74616cull);
  return draws;
}

std::string DigitsText(const std::vector<int>& digits) {
  std::string s;
  for (int d : digits) {
    if (!s.empty()) s += ' ';
    s += std::to_string(d);
  }
  return s;
}
}  // namespace

bool ParentalGate::Open(const std::string& address) {
  if (!eng::IsAllowedAddress(address, eng::AddressUse::Open)) {
    eng::Log::Error("Link not opened: bad address \"" + address + "\"");
    return false;
  }
  if (!eng::Settings::GetBool(applinks::kParentalGate, true)) return eng::Device::OpenURL(address);
  ParentalGate* gate = Current();
  if (!gate) {
    // Without a gate a child could leave the app; refuse rather than open unguarded.
    eng::Log::Error("Parental gate missing: " + address + " not opened");
    return false;
  }
  gate->OpenLink(address);
  return true;
}

bool ParentalGate::OpenInside(const std::string& what, std::function<void()> onPassed) {
  if (!eng::Settings::GetBool(applinks::kParentalGate, true)) {
    onPassed();
    return true;
  }
  ParentalGate* gate = Current();
  if (!gate) {
    eng::Log::Error("Parental gate missing: " + what + " not opened");
    return false;
  }
  gate->Ask(what);
  gate->passedTo_ = std::move(onPassed);
  return true;
}

void ParentalGate::Awake() {
  current_ = this;
  if (digitSprites.size() != kDigitWords.size())
    eng::Log::Error("ParentalGate on " + gameObject().path() + ": digitSprites needs 10 pictures, has " +
                    std::to_string(digitSprites.size()));
  Hide();
}

void ParentalGate::OnDisable() {
  // A gate that goes away (scene change) forgets its address: nothing opens later by surprise.
  pending_.clear();
  passedTo_ = nullptr;
  tapped_.clear();
}

void ParentalGate::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || !asking() || tapped_.empty()) return;
  NewTask();
  eng::Log::Info("Parental gate: the window lost focus, new numbers");
}

void ParentalGate::OpenLink(std::string address) {
  if (!eng::IsAllowedAddress(address, eng::AddressUse::Open)) {
    eng::Log::Error("Link not opened: bad address \"" + address + "\"");
    return;
  }
  if (!eng::Settings::GetBool(applinks::kParentalGate, true)) {
    eng::Device::OpenURL(address);
    return;
  }
  Ask(std::move(address));
}

void ParentalGate::Ask(std::string what) {
  pending_ = std::move(what);
  passedTo_ = nullptr;
  wrongAnswers_ = 0;
  if (auto* p = panel.get()) p->setActive(true);
  NewTask();
  // Written only: the gate is a reading task, and a child who knows digits must not pass by ear.
  eng::Log::Info("Parental gate: tap " + DigitsText(task_) + " to open " + pending_);
}

void ParentalGate::NewTask() {
  tapped_.clear();
  keyDigits_.clear();
  task_.clear();
  // The digits in a fresh order over the keys (Fisher-Yates), then the task from the digits shown.
  std::vector<int> digits(kDigitWords.size());
  for (size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<int>(i);
  for (int i = static_cast<int>(digits.size()) - 1; i > 0; --i)
    std::swap(digits[i], digits[GateDraws().Range(0, i + 1)]);
  size_t shown = std::min(keys.size(), digits.size());
  keyDigits_.assign(digits.begin(), digits.begin() + static_cast<long>(shown));
  for (size_t k = 0; k < keys.size(); ++k) {
    eng::Image* key = keys[k].get();
    if (!key) continue;
    key->gameObject().setActive(k < shown);
    if (k < shown && static_cast<size_t>(keyDigits_[k]) < digitSprites.size())
      key->sprite = digitSprites[keyDigits_[k]];
  }
  std::vector<int> pool = keyDigits_;
  int count = std::clamp(digitCount, 1, std::max(1, static_cast<int>(pool.size())));
  for (int i = 0; i < count && !pool.empty(); ++i) {
    size_t pick = static_cast<size_t>(GateDraws().Range(0, static_cast<int>(pool.size())));
    task_.push_back(pool[pick]);
    pool.erase(pool.begin() + static_cast<long>(pick));
  }
  if (auto* text = instruction.get()) {
    std::string words;
    for (size_t i = 0; i < task_.size(); ++i) {
      if (i) words += ", ";
      words += kDigitWords[static_cast<size_t>(task_[i])];
    }
    text->text = "For grown-ups: tap the numbers " + words + ".";
  }
  ShowEntry();
}

void ParentalGate::KeyPressed(int key) {
  // Only a grown-up's taps on a shown, focused window count.
  eng::Engine* engine = eng::Engine::Current();
  if (!asking() || !engine || !engine->hasFocus()) return;
  if (!eng::InRange(keyDigits_, key) || task_.empty()) {
    eng::Log::Error("Parental gate: no key " + std::to_string(key));
    return;
  }
  tapped_.push_back(keyDigits_[static_cast<size_t>(key)]);
  ShowEntry();
  if (tapped_.size() < task_.size()) return;
  if (tapped_ == task_) {
    std::string address = pending_;
    std::function<void()> inside = std::move(passedTo_);
    Hide();
    if (inside)
      inside();
    else
      eng::Device::OpenURL(address);
    return;
  }
  // Told only once every number is in, so tapping at random learns nothing on the way.
  if (++wrongAnswers_ >= wrongAnswersAllowed) {
    eng::Log::Info("Parental gate: wrong numbers again, nothing opened");
    Hide();
    return;
  }
  eng::Log::Info("Parental gate: wrong numbers, new numbers asked");
  NewTask();
}

bool ParentalGate::asking() const {
  auto* p = panel.get();
  return !pending_.empty() && p && p->activeInHierarchy();
}

void ParentalGate::Close() {
  if (!pending_.empty()) eng::Log::Info("Parental gate closed: nothing opened");
  Hide();
}

void ParentalGate::Hide() {
  pending_.clear();
  passedTo_ = nullptr;
  tapped_.clear();
  task_.clear();
  if (auto* p = panel.get()) p->setActive(false);
}

void ParentalGate::ShowEntry() {
  auto* text = entry.get();
  if (!text) return;
  std::string s;
  for (size_t i = 0; i < task_.size(); ++i) {
    if (i) s += "  ";
    s += i < tapped_.size() ? std::to_string(tapped_[i]) : std::string("_");
  }
  text->text = s;
}
