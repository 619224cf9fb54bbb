#include "app/register_game.h"

#include "app/demo_ticker.h"
#include "app/register_app.h"
#include "store/register_store.h"

void RegisterGame(eng::TypeRegistry& types) {
  types.add<DemoTicker>("DemoTicker");
  RegisterApp(types);
  RegisterStore(types);
}
