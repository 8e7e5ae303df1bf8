#pragma once
// The box that tells the player which of the game's files is damaged and what
// it stops, over the current screen. Main thread only.
#include <string>

// The term textKey, with the file's place in the data folder in place of its
// "%s", under the caption "GameFileDamaged"; logged. False when the box's own
// file cannot give the box either.
bool TellDamagedGameFile(const std::string& textKey, const std::string& file);
