/*
 * Adds five component types to the caller's registry under plain string names, so the tween class
 * is entered without its ClassForAnimation prefix.
 */
#include "feedback/register_feedback_tweens.h"

#include "feedback/idle_hints.h"
#include "feedback/indication_handler.h"
#include "feedback/item_click_custom.h"
#include "feedback/my_button.h"
#include "feedback/tween_animation_class.h"

void RegisterFeedbackTweens(eng::TypeRegistry& types) {
  types.add<ClassForAnimation::TweenAnimationClass>("TweenAnimationClass");
  types.add<MyButton>("MyButton");
  types.add<ItemClickCustum>("ItemClickCustum");
  types.add<IndicationHandler>("IndicationHandler");
  types.add<IdleHints>("IdleHints");
}
