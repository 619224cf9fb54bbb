// The game's entry point: the engine's runner with the game's component types.
#include "app/register_game.h"
#include "engine/platform/runner.h"

int main(int argc, char** argv) { return eng::RunMain(argc, argv, RegisterGame); }
