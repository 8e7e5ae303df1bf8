#pragma once
// The shared executer prototypes that scene objects name in "exe" and
// "hintexe". The spaces' RegisterExecuters fills the registry once at program
// start, before anything is loaded; ClearExecuters deletes them at exit.
// Objects hold the prototypes without owning them.
#include <string>

class TExecuter;

void ClearExecuters();
// Registers a prototype the registry keeps: deleted when replaced or cleared.
void KeepExecuter(const std::string& name, TExecuter* prototype);
// The prototype registered under name; null, with a debug line, for any other
// name.
TExecuter* GetExecuter(const std::string& name);
// Only the names "xo", "xomiss", "xodouble", "tool", "toolaftertool",
// "tooltool", "hint" and "iteraction" can be registered; any other is refused
// and logged. A second registration replaces the first (deleting it when the
// registry made it); null removes it. The caller keeps what it registers.
bool RegisterExecuter(const std::string& name, TExecuter* prototype);
