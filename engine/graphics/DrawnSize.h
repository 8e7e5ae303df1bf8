#pragma once
// Pictures the game draws at a known size (tiles, button strips, previews):
// one whose file announces far more than that size is refused from its header,
// before anything is decoded, so a stray huge picture costs neither the time
// nor the memory of decoding it.
#include <string>

class TSprite;

// How many times the drawn size a picture may be on each side.
constexpr int kDrawnSizeFactor = 4;

// SetImage for a picture drawn at about width x height; a larger one is
// logged and left without a texture. True when the sprite has a texture.
bool SetImageDrawnAt(TSprite& sprite, const std::string& name, int width, int height);
