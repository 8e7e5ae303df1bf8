/*
 * Fills the shared draw record with its defaults and unpacks 32-bit colours into float channels.
 */
#include "engine/graphics/DrawParams.h"

void TDrawParams::Init(const TPoint& pos, float alpha, float scale, uint32_t flags)
{
    mTransform.SetIdentity();
    mCenterX = mCenterY = 0.0f;
    mReserved[0] = mReserved[1] = 0.0f;
    mColor = TColorF();
    mAlpha = alpha;
    mSrcX = mSrcY = mSrcW = mSrcH = 0.0f;
    mFlags = flags;
    mAngle = 0.0f;
    mBlendMode = kBlendAlpha;
    if (scale != 1.0f)
        mTransform.ScaleUniform(scale);
    // The position is written after scaling, so it is not scaled: with scale 2 at (10, 5), rows 0
    // and 1 have length 2 and row 2 is (10, 5, 1).
    mTransform.m[2][0] = pos.x;
    mTransform.m[2][1] = pos.y;
    mTransform.m[2][2] = 1.0f;
}

TColorF ColorFromPacked(uint32_t packed)
{
    TColorF c;
    // Each channel is one byte divided by 255, so 0x80FF0000 gives a of about 0.502, r 1, g 0 and
    // b 0.
    c.a = float((packed >> 24) & 0xFF) / 255.0f;
    c.r = float((packed >> 16) & 0xFF) / 255.0f;
    c.g = float((packed >> 8) & 0xFF) / 255.0f;
    c.b = float(packed & 0xFF) / 255.0f;
    return c;
}
