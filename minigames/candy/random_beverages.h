#pragma once
// Section 0's panel plays one of two games each time it is shown: the drinks machine or the
// candy factory, with even chance.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class RandomlyBevrages : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> old_bevrages_bg;
  eng::Ref<eng::SceneObject> old_bevrages_canvas_obj;
  eng::Ref<eng::SceneObject> indication;
  eng::Ref<eng::SceneObject> candy_scene;
  eng::Ref<eng::SceneObject> canvas_obj_candy_scene;
  // On in the shipped scene. Off (a store built without the factory), the toss still
  // happens, so the visit's other draws stay the same, but the machine always plays.
  bool candyFactoryReady = true;

  void OnEnable() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("old_bevrages_bg", &RandomlyBevrages::old_bevrages_bg);
    b.field("old_bevrages_canvas_obj", &RandomlyBevrages::old_bevrages_canvas_obj);
    b.field("indication", &RandomlyBevrages::indication);
    b.field("candy_scene", &RandomlyBevrages::candy_scene);
    b.field("canvas_obj_candy_scene", &RandomlyBevrages::canvas_obj_candy_scene);
    b.field("candyFactoryReady", &RandomlyBevrages::candyFactoryReady);
    b.method("WaitForFunction", &RandomlyBevrages::WaitForFunction);
    b.method("WaitForIndication", &RandomlyBevrages::WaitForIndication);
  }

 private:
  void WaitForFunction();
  void WaitForIndication();
};
