/*
 * Takes the label from the machine to the bag in two stages, each started by a press. Printing
 * sets the shared isCodeGenerated flag, clears sent and slides the label out. The tap then starts
 * a chain of completions: a flight to a first point, a change of picture, a jump onto the bag, and
 * finally the calls that send the item copies back and finish the wrapper.
 */
#include "minigames/packing/code_generating.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::SceneObject;

void CodeGenerating::OnPressingSelctedItemButton() {
  packing::SfxPitched("Code Generate", 2.5f);
  if (SceneObject* light = eng::Engine::Current()->scenes().find("red light"))
    eng::Tween::ScaleX(light, 1.0239f, 0.25f);
  else
    eng::Log::Error("CodeGenerating: no shown \"red light\" to open");
  WeightCounterStaticClass::isCodeGenerated = true;
  sent = false;
  SceneObject* label = codeObject.get();
  if (!label) {
    eng::Log::Error("CodeGenerating: no codeObject to print");
    return;
  }
  Ref<SceneObject> self(label);
  // Saved before the wobble starts, because a tap can stop it halfway and the label would then
  // keep its tilt for the flight.
  printAngles_ = label->transform().localEulerAngles();
  TweenAnimationClass::DoPunchRotation(label, {0, 0, 1}, 0.5f, 1, 0.25f, 0, 3, LoopType::Yoyo, Ease::Linear,
                                       [self] { eng::Tween::Kill(self); });
  // The slide ends after 0.25 s and kills every tween of the label, so a wobble still running
  // stops with it.
  TweenAnimationClass::DoLocalMove(label, gen_Code_Pos, 0.25f, 0, 1, LoopType::Restart, Ease::Linear,
                                   [self] { eng::Tween::Kill(self); });
}

void CodeGenerating::AnimationForCodeAfterGeneration() {
  SceneObject* label = codeObject.get();
  if (!label || sent) return;
  // Set before the first tween starts, so a second call during the flight returns at once; only a
  // new print clears it.
  sent = true;
  Ref<SceneObject> self(label);
  // A tap while the label still slides out: the print's end would kill every tween of the
  // label, the flight among them, so the print stops here and the flight starts from where it is.
  eng::Tween::Kill(self.get());
  label->transform().setLocalEulerAngles(printAngles_);
  TweenAnimationClass::DoLocalMove(
      label, aft_sel_code_ani_wrapper, 0.25f, 0, 1, LoopType::Restart, Ease::Linear, [self] {
        WeightCounterController* hub = WeightCounterController::instance.get();
        if (!self || !hub) return;
        // Read through the hub instead of a captured this: the struct lives inside the hub, so a
        // live hub means these points and pictures still exist.
        const CodeGenerating& code = hub->codeGenerating;
        if (auto* r = packing::RendererOf(self.get())) {
          r->sprite = code.rotateCodeSprite;
          r->sortingOrder = code.rt_Ord_Layer;
        }
        Ref<WeightCounterController> hubRef(hub);
        TweenAnimationClass::DoLocalJump(self.get(), code.mov_to_ani_wrapper, 1, 1, 0.25f, 0, 1,
                                         LoopType::Restart, Ease::Linear, [self, hubRef] {
                                           if (!self || !hubRef) return;
                                           eng::Tween::Kill(self);
                                           WrapperGenerator& wrapper = hubRef->wrapperGenerator;
                                           // The label joins the bag before
                                           // WrapperAnimationAfterTaskComplete is called, so
                                           // whatever moves the bag from then on moves the label
                                           // too.
                                           wrapper.WrapperSpriteAnimation();
                                           if (SceneObject* bag = wrapper.wraperObjectOnWeightMachine.get())
                                             self->setParent(bag, true);  // travels with the bag
                                           hubRef->items.StartingAnimationForPackingItems();
                                           wrapper.WrapperAnimationAfterTaskComplete();
                                         });
      });
}
