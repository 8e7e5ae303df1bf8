#pragma once
// Puts every piece of the game's process-wide state back as a fresh process
// has it, then the engine's: a running program is shut down, the board, the
// lists and tables loaded at start-up and the statistics go. The test suite
// runs it after every test so that the tests pass in one process, in any order.
void ResetGameState();
