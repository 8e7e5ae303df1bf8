#pragma once
// The mechanism puzzles: the weight scale, the ball puzzles, the labyrinth,
// the sliding tiles and the combination wheels. One creator for the object
// factory, and the way these pieces play a sound through the top-most space.
#include <string>

class TObject;

// A new object of the puzzle type named, null for any other name.
TObject* CreateMechanismPuzzle(const std::string& type);

// Plays name through the top-most space; nothing without a space or a name.
void PlayThroughTopSpace(const TObject& object, const std::string& name);
// Plays name directly through the sound manager, when there is one.
void PlayThroughSoundManager(const std::string& name);
