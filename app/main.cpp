// The game's entry point: the engine's runner with the game's component types.
int main() { return 0; }
