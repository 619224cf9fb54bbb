#include "app/parental_gate.h"

#include "app/links.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/platform/address.h"
#include "engine/platform/device.h"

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

void ParentalGate::Awake() {
  current_ = this;
  check_.setSeconds(holdSeconds);
  Hide();
}

void ParentalGate::OnDisable() {
  // A gate that goes away (scene change) forgets its address: nothing opens later by surprise.
  pending_.clear();
  check_.reset();
}

void ParentalGate::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || !check_.holding()) return;
  check_.reset();
  ShowProgress();
  eng::Log::Info("Parental gate: the window lost focus, hold again");
}

void ParentalGate::OpenLink(std::string address) {
  if (!eng::Settings::GetBool(applinks::kParentalGate, true)) {
    if (eng::IsAllowedAddress(address, eng::AddressUse::Open)) eng::Device::OpenURL(address);
    else eng::Log::Error("Link not opened: bad address \"" + address + "\"");
    return;
  }
  if (!eng::IsAllowedAddress(address, eng::AddressUse::Open)) {
    eng::Log::Error("Link not opened: bad address \"" + address + "\"");
    return;
  }
  pending_ = std::move(address);
  check_.setSeconds(holdSeconds);
  check_.reset();
  if (auto* p = panel.get()) p->setActive(true);
  ShowProgress();
  eng::Log::Info("Parental gate: hold the button to open " + pending_);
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
  check_.reset();
  if (auto* p = panel.get()) p->setActive(false);
  ShowProgress();
}

void ParentalGate::ShowProgress() {
  if (auto* fill = holdFill.get()) fill->fillAmount = check_.progress();
}

void ParentalGate::Update() {
  if (!asking()) return;
  eng::Engine& engine = *eng::Engine::Current();
  // Only a grown-up's hold on a shown, focused window counts.
  if (!engine.hasFocus()) {
    if (check_.holding()) OnApplicationFocus(false);
    return;
  }
  const eng::Input& in = engine.input();
  if (in.pointerPressedThisFrame()) {
    auto* button = holdButton.get();
    if (button && button->containsScreenPoint(in.pointerPosition())) check_.press();
  }
  switch (check_.update(in.pointerHeld(), eng::Time::DeltaTime())) {
    case HoldCheck::Result::Passed: {
      std::string address = pending_;
      Hide();
      eng::Device::OpenURL(address);
      break;
    }
    case HoldCheck::Result::Failed:
      eng::Log::Info("Parental gate: let go too early, nothing opened");
      Hide();
      break;
    default:
      ShowProgress();
      break;
  }
}
