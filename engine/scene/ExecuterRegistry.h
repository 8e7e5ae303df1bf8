#pragma once
// The shared executer prototypes that scene objects name in "exe" and
// "hintexe". They are registered once, live until program exit and are never
// deleted by the objects that point at them.
#include <string>

class TExecuter;

// The prototype registered under name, null for any other name.
TExecuter* GetExecuter(const std::string& name);
// Only the names "xo", "xomiss", "xodouble", "tool", "toolaftertool",
// "tooltool", "hint" and "iteraction" can be registered; any other is refused
// and logged. A second registration replaces the first; null removes it.
bool RegisterExecuter(const std::string& name, TExecuter* prototype);
