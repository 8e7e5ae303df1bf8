#pragma once
// The creator of the interaction and trigger objects: groups, shapes,
// places puzzles, image cycling, hidden objects, collections, buttons,
// counters, timers, sound and sequence objects and the multi-tool object.
#include <string>

class TObject;

// A new object of the class the type names, or null for any other type.
TObject* CreateInteractionObject(const std::string& type);
