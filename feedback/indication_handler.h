#pragma once
// The scene's pointing indicator: an ordered list of indicator objects (hands, arrows), of
// which at most one is shown. Callers reach it through `instance` and name indicators by index.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class IndicationHandler : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> indications;
  // The handler of the current scene: the last one created.
  static inline eng::Ref<IndicationHandler> instance;

  void Awake() override;
  // Hides every indicator, then shows indications[ind].
  void ShowIndication(int ind);
  // Hides every indicator, in list order.
  void HideIndicator();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("indications", &IndicationHandler::indications);
    b.method("ShowIndication", &IndicationHandler::ShowIndication);
    b.method("HideIndicator", &IndicationHandler::HideIndicator);
  }
};
