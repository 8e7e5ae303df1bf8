#pragma once
// The mechanism puzzles: the weight scale, the ball puzzles, the labyrinth,
// the sliding tiles and the combination wheels. One creator for the object
// factory, and the way these pieces play a sound through the top-most space.
#include <string>

class TObject;

// A new object of the puzzle type named, null for any other name.
TObject* CreateMechanismPuzzle(const std::string& type);

