#pragma once
// Thin services of the operating system: opening a web address in the
// user's browser, the system's colour cursor and giving freed memory back.
#include <string>

// True for the addresses OpenWithShell hands on: http:// and https:// only.
bool IsOpenableAddress(const std::string& text);
// Opens a web address with xdg-open (an argument vector, no shell); anything
// but an http or https address is refused and logged. False when refused or
// when the opener could not be started.
bool OpenWithShell(const std::string& text);

// Makes the system cursor from "assets/" + name (".png" added when the name
// has no '.') with the hotspot; a missing picture or a name that leaves the
// data folder keeps the current cursor. The cursor made before is freed.
bool SetOsCursorFromPng(const std::string& name, int hotspotX, int hotspotY);
// Frees the cursor made here; called before SDL shuts down.
void ReleaseOsCursor();

// Gives the memory freed since the last call back to the system (the C
// library keeps freed heap pages otherwise). Called after a screen change,
// when a whole screen's pictures and data have just been freed.
void ReturnFreedMemory();
