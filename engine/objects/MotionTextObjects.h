#pragma once
// The object factory's part for the movers, the arc mover, the flexible
// objects and the text and info objects.
#include <string>

class TObject;

// A new object of the named type, or null for a name this family lacks.
TObject* CreateMotionTextObject(const std::string& type);
