#include "app/register_app.h"

#include "app/load_scene.h"
#include "app/loading_screen.h"
#include "app/splash_script.h"

void RegisterApp(eng::TypeRegistry& types) {
  types.add<SplashScript>("SplashScript");
  types.add<LoadScene>("LoadScene");
  types.add<LoadingScreen>("LoadingScreen");
}
