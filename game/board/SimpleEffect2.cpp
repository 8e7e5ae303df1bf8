/*
 * Holds a centred sprite fading from full to no opacity over duration. Update first uses up the
 * delay, during which the fade does not advance, and then finishes when the sprite's own update
 * does.
 */
#include "game/board/SimpleEffect2.h"

SimpleEffect2::SimpleEffect2(int x, int y, const CountedPtr<TTexture>& texture, LayoutCell* tile, float delay,
                             float duration)
    : mTile(tile), mDelay(delay)
{
    mSprite.mTexture = texture;
    mSprite.mCentered = true;
    mSprite.mX = float(x);
    mSprite.mY = float(y);
    mSprite.FadeTo(1.0f, 0.0f, duration);
}

bool SimpleEffect2::Update(float dt)
{
    if (mFinished)
        return true;
    if (mDelay > 0.0f) {
        mDelay -= dt;
        return false;
    }
    mFinished = mSprite.Update(dt);
    return mFinished;
}

void SimpleEffect2::Draw()
{
    mSprite.Draw(mAlphaFactor);
}
