/*
 * Draws one hint glow and turns it by its speed each frame until it has run for more than five
 * seconds, after which Update keeps answering done.
 */
#include "game/board/MahjongHintEffect.h"

namespace {
constexpr float kLifeSeconds = 5.0f;
} // namespace

MahjongHintEffect::MahjongHintEffect(int x, int y, int32_t speed) : mSpeed(speed)
{
    mSprite.SetImage("textures/effect/hint");
    mSprite.mCentered = true;
    mSprite.mX = float(x);
    mSprite.mY = float(y);
}

bool MahjongHintEffect::Update(float dt)
{
    if (mFinished)
        return true;
    mSprite.mAngle -= float(mSpeed) * dt;
    mElapsed += dt;
    mFinished = mElapsed > kLifeSeconds;
    return mFinished;
}

void MahjongHintEffect::Draw()
{
    mSprite.Draw();
}
