// What the player must read when the game cannot do what was asked: stderr,
// and a system message box wherever a display is meant to show one.
#pragma once

#include <cstddef>
#include <string>

// False for SDL's drivers that draw nowhere a player could see.
bool VideoDriverShowsWindows(const char* driver);

// A headless driver chosen through SDL's own variable, as the tests do.
bool HeadlessRequested();

// SDL's X11 box draws each line whole in a 12-point font, up to about ten
// pixels a letter: lines of this many letters fit an 800-pixel-wide screen.
constexpr size_t kErrorBoxColumns = 70;

// text broken into lines of at most columns letters (UTF-8 code points) at its
// spaces; its own line breaks stay. A word longer than a line (a long path) is
// split, after a '/' where one falls in the line.
std::string WrapForBox(const std::string& text, size_t columns);

// On stderr as one line, and in a message box, wrapped, unless no window is
// wanted at all.
void TellPlayer(const std::string& text);
