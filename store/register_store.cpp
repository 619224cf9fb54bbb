/*
 * Ties the store's component classes to the strings scene files know them by; a class may be
 * renamed, but its string must stay.
 */
#include "store/register_store.h"

#include "store/arrow_hold.h"
#include "store/camera_controller.h"
#include "store/confirm_button.h"
#include "store/selection_controller.h"
#include "store/visit_goodbye.h"

void RegisterStore(eng::TypeRegistry& types) {
  types.add<SelectionController>("SelectionController");
  types.add<CameraController>("CameraController");
  types.add<ArrowHold>("ArrowHold");
  types.add<ConfirmButton>("ConfirmButton");
  types.add<VisitGoodbye>("VisitGoodbye");
}
