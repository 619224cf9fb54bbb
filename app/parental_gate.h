#pragma once
// An adult check before any link leaves the game: a small panel asks for a marked button to
// be pressed and held for a few seconds. Letting go early or closing the panel opens nothing.
// With the setting "parentalGate" off, links open at once.
//
// Code opens links through ParentalGate::OpenLink; scene objects that cannot include this
// header (the consent dialog) send the message "OpenLink" with the address to the object
// named "ParentalGate" (the shared fragment scenes/shared/parental_gate.json).
#include <string>

#include "app/hold_check.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class ParentalGate : public eng::Component {
 public:
  static constexpr const char* kObjectName = "ParentalGate";

  eng::Ref<eng::SceneObject> panel;           // hidden until a link is asked for
  eng::Ref<eng::RectTransform> holdButton;    // the marked button to hold
  eng::Ref<eng::Image> holdFill;              // shows how long it has been held
  float holdSeconds = 3.0f;

  // The gate of the running scene (the last one created that is still alive), or null.
  static ParentalGate* Current() { return current_.get(); }
  // Opens a checked address, through the gate when the setting asks for it. False when
  // nothing was opened or asked for (bad address, no gate in the scene).
  static bool Open(const std::string& address);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  // A hold in progress ends with focus: the window may come back with the finger long gone.
  void OnApplicationFocus(bool hasFocus) override;

  // Shows the panel for this address (or opens it at once with the gate off).
  void OpenLink(std::string address);
  void Close();
  bool asking() const;
  const std::string& pendingAddress() const { return pending_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("panel", &ParentalGate::panel);
    b.field("holdButton", &ParentalGate::holdButton);
    b.field("holdFill", &ParentalGate::holdFill);
    b.field("holdSeconds", &ParentalGate::holdSeconds);
    b.method("OpenLink", &ParentalGate::OpenLink);
    b.method("Close", &ParentalGate::Close);
  }

 private:
  static inline eng::Ref<ParentalGate> current_;
  std::string pending_;
  HoldCheck check_;
  void Hide();
  void ShowProgress();
};
