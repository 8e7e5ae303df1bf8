#pragma once
// An object seen only through the ghost catcher: while the catcher covers it,
// its room hands it the catcher's shape as a mask and the part of the screen
// both cover.
#include "engine/core/CountedPtr.h"

class TTexture;

class TCatcherMasked {
public:
    virtual ~TCatcherMasked() = default;
    // The object's top-left corner inside the shape, and the shape.
    virtual void SetToolMask(int offsetX, int offsetY, const CountedPtr<TTexture>& texture) = 0;
    virtual void ClearToolMask() = 0;
    // The screen rectangle the shape and the object both cover; ignored by an
    // object that has no use for it.
    virtual void SetCoverRect(float x, float y, float w, float h) { (void)x, (void)y, (void)w, (void)h; }
};
