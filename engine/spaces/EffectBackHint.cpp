/*
 * Builds a centred sprite whose scale pulses through a swing animator while a one-shot life tween
 * runs out its duration. Update copies the pulse value into both scales and reports finished once
 * the life tween is done. Draw skips a sprite that has no texture or is hidden.
 */
#include "engine/spaces/EffectBackHint.h"

#include <cmath>

TEffectBackHint::TEffectBackHint(int x, int y, const std::string& image, float duration)
{
    mSprite.SetImage(image);
    mSprite.mCentered = true;
    mSprite.mX = float(x);
    mSprite.mY = float(y);
    mPulse.Start(1.0f, 0.95f, 0.9f, 1.0f);
    mPulse.mCycleLimit = -1;
    mLife.Start(0.0f, 1.0f, std::fabs(duration), true);
}

TEffectBackHint::~TEffectBackHint()
{
    mSprite.ReleaseImage();
    mPulse.mSegments.clear();
}

bool TEffectBackHint::Update(float dt)
{
    mLife.Update(dt);
    mPulse.Update(dt);
    mSprite.mScaleX = mSprite.mScaleY = mPulse.Value();
    mSprite.UpdateTransform();
    mFinished = mLife.mDone;
    return mFinished;
}

void TEffectBackHint::Draw()
{
    if (!mSprite.GetTexture() || !mSprite.mVisible)
        return;
    mSprite.UpdateTransform();
    mSprite.Draw();
}
