/*
 * Refuses a picture whose header announces it far larger than its drawn size; any other picture
 * loads as usual.
 */
#include "engine/graphics/DrawnSize.h"

#include <cstdint>

#include "engine/core/Logger.h"
#include "engine/graphics/Sprite.h"

bool SetImageDrawnAt(TSprite& sprite, const std::string& name, int width, int height)
{
    int w = 0;
    int h = 0;
    // A pair's size is its mask's; a single picture's its own.
    const bool known = TTexture::ReadMaskSize(name, w, h) || TTexture::ReadSize(name, w, h);
    // The 64-bit products keep width times the factor from overflowing. Drawn at 64 x 64 the limit
    // is 256, so a 300 x 100 picture is refused. When neither header can be read, the picture
    // falls through to a normal load.
    if (known && (int64_t(w) > int64_t(width) * kDrawnSizeFactor || int64_t(h) > int64_t(height) * kDrawnSizeFactor)) {
        TLogger::Log("picture %s is %d x %d, drawn at %d x %d: refused", name.c_str(), w, h, width, height);
        sprite.ReleaseImage();
        sprite.mImageName = name;
        sprite.mTexture.Reset();
        return false;
    }
    sprite.SetImage(name);
    return !sprite.mTexture.IsNull();
}
