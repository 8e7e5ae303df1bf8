// What the player must read when the game cannot do what was asked: stderr,
// and a system message box wherever a display is meant to show one.
#pragma once

#include <string>

// False for SDL's drivers that draw nowhere a player could see.
bool VideoDriverShowsWindows(const char* driver);

// A headless driver chosen through SDL's own variable, as the tests do.
bool HeadlessRequested();

// On stderr, and in a message box unless no window is wanted at all.
void TellPlayer(const std::string& text);
