#pragma once
// A window that draws one picture stretched over its rectangle, like an image
// or a button does; the benchmarks' stand-in for the widgets.
#include "engine/graphics/Sprite.h"
#include "engine/ui/Window.h"

class TBenchWindow : public TMyWindow {
public:
    explicit TBenchWindow(TMyWindowContainer* parent) : TMyWindow(parent) {}

    void DrawSelf() override
    {
        if (!mPicture.mTexture || mPicture.mTexture->GetWidth() == 0)
            return;
        mPicture.mX = float(GetDrawX());
        mPicture.mY = float(GetDrawY());
        mPicture.mScaleX = float(mW) / float(mPicture.mTexture->GetWidth());
        mPicture.mScaleY = float(mH) / float(mPicture.mTexture->GetHeight());
        mPicture.Draw(GetDrawAlpha());
    }

    TSprite mPicture;
};
