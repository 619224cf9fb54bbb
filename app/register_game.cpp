#include "app/register_game.h"

#include "app/demo_ticker.h"

void RegisterGame(eng::TypeRegistry& types) { types.add<DemoTicker>("DemoTicker"); }
