#pragma once
// The grown-ups' page of the menu, behind the parental gate: music and sound volume in a few
// big steps, and switches for fullscreen at start, shorter waits, reduced motion and house
// ads, and the play-time limit (off, 10, 20, 30 minutes). Each choice takes effect at once
// where it can and is remembered (GrownUpChoices); the pictures always show what is stored.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class GrownUpsPage : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> panel;              // hidden until the gate is passed
  std::vector<eng::Ref<eng::Image>> musicSteps;  // one bar a volume step, quiet to loud
  std::vector<eng::Ref<eng::Image>> soundSteps;
  std::vector<const eng::Sprite*> stepOnSprites;   // a bar's picture per step, chosen or below
  std::vector<const eng::Sprite*> stepOffSprites;  // above the chosen step
  // In the order of kSwitches: fullscreen, shorter waits, reduced motion, house ads.
  std::vector<eng::Ref<eng::Image>> switches;
  const eng::Sprite* switchOn = nullptr;
  const eng::Sprite* switchOff = nullptr;
  // One per GrownUpChoices::kPlayLimits; the marker sits on the chosen one.
  std::vector<eng::Ref<eng::SceneObject>> limitChoices;
  eng::Ref<eng::SceneObject> limitMarker;

  void Awake() override;

  // The menu's small button: the gate first, then the page.
  void OpenThroughGate();
  void Show();
  void Close();
  bool shown() const;
  void MusicStep(int step);  // 1 to GrownUpChoices::kVolumeSteps
  void SoundStep(int step);
  void ToggleSwitch(int ind);  // index into switches
  void PlayLimit(int ind);     // index into GrownUpChoices::kPlayLimits

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("panel", &GrownUpsPage::panel);
    b.field("musicSteps", &GrownUpsPage::musicSteps);
    b.field("soundSteps", &GrownUpsPage::soundSteps);
    b.field("stepOnSprites", &GrownUpsPage::stepOnSprites);
    b.field("stepOffSprites", &GrownUpsPage::stepOffSprites);
    b.field("switches", &GrownUpsPage::switches);
    b.field("switchOn", &GrownUpsPage::switchOn);
    b.field("switchOff", &GrownUpsPage::switchOff);
    b.field("limitChoices", &GrownUpsPage::limitChoices);
    b.field("limitMarker", &GrownUpsPage::limitMarker);
    b.method("OpenThroughGate", &GrownUpsPage::OpenThroughGate);
    b.method("Close", &GrownUpsPage::Close);
    b.method("MusicStep", &GrownUpsPage::MusicStep);
    b.method("SoundStep", &GrownUpsPage::SoundStep);
    b.method("ToggleSwitch", &GrownUpsPage::ToggleSwitch);
    b.method("PlayLimit", &GrownUpsPage::PlayLimit);
  }

 private:
  void ShowChoices();
};
