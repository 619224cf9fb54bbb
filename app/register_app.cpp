/*
 * Ties ten component classes to fixed strings, so a class can be renamed in code as long as its
 * string stays what scenes use; a new component type needs its header above and its own line
 * below.
 */
#include "app/register_app.h"

#include "app/goodbye_cover.h"
#include "app/grown_ups_page.h"
#include "app/load_scene.h"
#include "app/loading_screen.h"
#include "app/main_menu.h"
#include "app/parental_gate.h"
#include "app/privacy.h"
#include "app/safe_area.h"
#include "app/splash_script.h"
#include "app/turn_prompt.h"

void RegisterApp(eng::TypeRegistry& types) {
  types.add<SplashScript>("SplashScript");
  types.add<LoadScene>("LoadScene");
  types.add<LoadingScreen>("LoadingScreen");
  types.add<MainMenu>("MainMenu");
  types.add<Privacy>("Privacy");
  types.add<SafeArea>("SafeArea");
  types.add<ParentalGate>("ParentalGate");
  types.add<TurnPrompt>("TurnPrompt");
  types.add<GrownUpsPage>("GrownUpsPage");
  types.add<GoodbyeCover>("GoodbyeCover");
}
