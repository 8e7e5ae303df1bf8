/*
 * Draws a straight line from (mX1, mY1) to (mX2, mY2) with one sprite. SetMiddleWidth cuts that
 * sprite's texture into three column rectangles, and each piece re-aims the sprite's source
 * rectangle, centre and angle before drawing it. SetImage and then SetMiddleWidth must run before
 * Draw, since IsReady only holds once the middle rectangle has a width. Draw walks middle pieces
 * from the first point toward the second with PointToward, trims the last piece, then lays both
 * caps over the ends.
 */
#include "game/layouts/LineDrawer.h"

#include <cmath>

#include "engine/core/Logger.h"

TFloatPoint PointToward(TFloatPoint from, TFloatPoint to, float distance)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Coincident points have no direction, so returning from avoids a division by zero.
    if (len == 0.0f)
        return from;
    return TFloatPoint{from.x + dx / len * distance, from.y + dy / len * distance};
}

void TLineDrawer::SetImage(const std::string& name)
{
    mSprite.SetImage(name);
}

void TLineDrawer::SetMiddleWidth(int middle)
{
    if (middle <= 0) {
        TLogger::Log("TLineDrawer %s: middle width %d refused; the line is not drawn", mSprite.mImageName.c_str(),
                     middle);
        mLeftCapRect = mMiddleRect = mRightCapRect = TRect{};
        return;
    }
    // A source size already set in the sprite's params wins; the texture's own size is the
    // fallback when either side is unset.
    int w = int(mSprite.mParams.mSrcW);
    int h = int(mSprite.mParams.mSrcH);
    if (w <= 0 || h <= 0) {
        w = mSprite.mTexture ? mSprite.mTexture->GetWidth() : 0;
        h = mSprite.mTexture ? mSprite.mTexture->GetHeight() : 0;
    }
    // Example: a 64-wide texture with middle 20 gives caps of 22, cut as left 0..22, middle 22..42
    // and right 42..64. An odd remainder leaves the rightmost column unused.
    const int cap = (w - middle) / 2;
    mLeftCapRect = TRect{0, 0, cap, h};
    mMiddleRect = TRect{cap, 0, middle, h};
    mRightCapRect = TRect{cap + middle, 0, cap, h};
}

void TLineDrawer::DrawPiece(float x, float y, float angle, const TRect& rect)
{
    if (!mSprite.mTexture || mSprite.mTexture->GetWidth() == 0 || !mSprite.mVisible || rect.w <= 0 || rect.h <= 0)
        return;
    TDrawParams& p = mSprite.mParams;
    p.mFlags |= kDrawSourceRect | kDrawCenter;
    p.mSrcX = float(rect.x);
    p.mSrcY = float(rect.y);
    p.mSrcW = float(rect.w);
    p.mSrcH = float(rect.h);
    mSprite.mCentered = true;
    mSprite.mX = x;
    mSprite.mY = y;
    mSprite.mAngle = angle;
    mSprite.Draw();
}

void TLineDrawer::Draw()
{
    if (!mVisible || !IsReady())
        return;
    const int dx = mX2 - mX1;
    const int dy = mY2 - mY1;
    const float len = std::sqrt(float(dx * dx + dy * dy));
    if (len == 0.0f)
        return;
    const float angle = std::atan2(float(dy), float(dx));
    const int cap = mLeftCapRect.w;
    const int middle = mMiddleRect.w;
    const TFloatPoint p1{float(mX1), float(mY1)};
    const TFloatPoint p2{float(mX2), float(mY2)};
    // A line shorter than two caps gets only the left cap, unrotated, at the first point.
    if (float(2 * cap) > len) {
        DrawPiece(p1.x, p1.y, 0.0f, mLeftCapRect);
        return;
    }
    // Example: a 100-pixel line with caps of 22 and middle 20 leaves run 78, which is three whole
    // pieces and an 18-wide remainder.
    const int run = int(len - float(cap));
    const int pieces = run / middle;
    const int rest = run % middle;
    if (pieces > 0) {
        // The first centre lies half a cap plus half a piece from p1, so the piece starts where
        // the left cap, centred on p1, ends.
        TFloatPoint centre = PointToward(p1, p2, float(cap) / 2.0f + float(middle) / 2.0f);
        for (int k = 0; k < pieces; ++k) {
            DrawPiece(centre.x, centre.y, angle, mMiddleRect);
            centre = PointToward(centre, p2, float(middle));
        }
    }
    if (rest > 0) {
        // The short piece is measured back from p2 so that it butts against the right cap's inner
        // half. Its source starts at the middle column's left edge.
        const TFloatPoint end = PointToward(p2, p1, float(cap) / 2.0f + float(rest) / 2.0f);
        DrawPiece(end.x, end.y, angle, TRect{cap, 0, rest, mMiddleRect.h});
    }
    // Caps are drawn last so that they cover the ends of the middle pieces.
    DrawPiece(p1.x, p1.y, angle, mLeftCapRect);
    DrawPiece(p2.x, p2.y, angle, mRightCapRect);
}
