#pragma once
// The wanted picture and the count that runs down to the win.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "minigames/conveyor/pick_count.h"

struct HintGenerating {
  eng::Ref<eng::SceneObject> _hint_Obj;          // its sprite renderer shows the wanted picture
  eng::Ref<eng::Text> TotalCount;                // the remaining count, a decimal number
  std::vector<const eng::Sprite*> _hints_Items;  // not yet shown; never refilled
  eng::Ref<eng::SceneObject> _winning_panel;
  PickCount count;  // the count itself (not a scene field); TotalCount shows it

  static constexpr float kPerPick = 12.5f;

  // Draws the next hint, then takes _tl_ct off the count; exactly 0 wins the level.
  void GenerateHintAndUpdateCount(float _tl_ct);

  template <class B>
  static void Reflect(B& b) {
    b.field("_hint_Obj", &HintGenerating::_hint_Obj);
    b.field("TotalCount", &HintGenerating::TotalCount);
    b.field("_hints_Items", &HintGenerating::_hints_Items);
    b.field("_winning_panel", &HintGenerating::_winning_panel);
  }

 private:
  void Win();
};
