#pragma once
// The program entry behind main(), split so that tests can drive the real
// program in-process: start it against whatever SDL drivers the environment
// names, push SDL events, run ticks, and shut it down.
#include <string>

// The window title, UTF-8.
std::string GameWindowTitle();

// Platform record, SDL, application, display sizes, window, renderer and the
// start routine. 0 when the game is ready to tick; 1 when SDL, the window or
// the renderer could not be made (everything made so far is released again).
int GameStartup();
// Runs up to count ticks, fewer when one of them requests quitting. True
// while the game goes on.
bool GameRunTicks(int count);
// True once a tick has requested quitting (or when nothing runs).
bool GameQuitRequested();
// Teardown and shutdown; returns the exit code 0.
int GameShutdown();

// Startup, ticks until quit, teardown (the window and SDL are left to the
// ending process): the process's exit code.
int GameMain();
