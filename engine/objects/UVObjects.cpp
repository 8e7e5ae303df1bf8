/*
 * Draws an image through a window of texture coordinates. The window is cut into cells, one for
 * each repetition of the image it crosses, and each cell is drawn with the object's sprite as a
 * source rectangle, placed and rotated beside its neighbours. TUVSpinObject reuses that drawing
 * and only moves the v window on each update, as an offset from the v values it loaded.
 */
#include "engine/objects/UVObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace {

constexpr float kEdgeEps = 1e-6f;

// The window's edges on one axis: lo, every whole number between, hi.
bool Edges(float lo, float hi, std::vector<float>& out)
{
    out.clear();
    // A reversed or empty window, such as lo 2 and hi 2, gives no edges, and so does one more than
    // kMaxUvRepeats images wide; the caller then draws nothing.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi) || hi - lo > float(kMaxUvRepeats))
        return false;
    // Example: lo 0.25 and hi 2.5 give 0.25, 1, 2, 2.5; lo 0 and hi 1 give 0, 1.
    out.push_back(lo);
    float h = std::ceil(lo);
    // A whole-number lo such as 0 would otherwise be pushed twice, so the first inner edge becomes
    // 1.
    if (std::fabs(h - lo) <= kEdgeEps)
        h = lo + 1.0f;
    if (std::fabs(h - hi) > kEdgeEps) {
        while (h <= hi) {
            out.push_back(h);
            h += 1.0f;
            // Stops before a whole number equal to hi within kEdgeEps, because hi is pushed after
            // the loop anyway.
            if (std::fabs(h - hi) <= kEdgeEps)
                break;
        }
    }
    out.push_back(hi);
    return true;
}

} // namespace

void BuildUvCells(float u1, float v1, float u2, float v2, std::vector<TUvCell>& out)
{
    out.clear();
    std::vector<float> cols, rows;
    if (!Edges(u1, u2, cols) || !Edges(v1, v2, rows))
        return;
    // n edges give n−1 intervals, so u 0.25..2.5 by v 0..1 gives three cells.
    for (size_t i = 0; i + 1 < cols.size(); ++i)
        for (size_t j = 0; j + 1 < rows.size(); ++j)
            out.push_back(TUvCell{cols[i], rows[j], cols[i + 1], rows[j + 1]});
}

void TUVObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mU1 = XmlGetFloat(element, "u1", mU1);
    mV1 = XmlGetFloat(element, "v1", mV1);
    mU2 = XmlGetFloat(element, "u2", mU2);
    mV2 = XmlGetFloat(element, "v2", mV2);
}

void TUVObject::Draw()
{
    if (!mVisible || !mSprite)
        return;
    TSprite& s = *mSprite;
    const CountedPtr<TTexture> texture = s.GetTexture();
    if (!texture)
        return;
    TDrawParams& p = s.mParams;
    const float w = p.mSrcW > 0.0f ? p.mSrcW : float(texture->GetWidth());
    const float h = p.mSrcH > 0.0f ? p.mSrcH : float(texture->GetHeight());
    // Truncated to whole pixels; a centred sprite's position is moved by half the frame size.
    const float ox = float(TruncToInt(s.mX + (s.mCentered ? w * 0.5f : 0.0f)));
    const float oy = float(TruncToInt(s.mY + (s.mCentered ? h * 0.5f : 0.0f)));
    const float c = std::cos(mAngle);
    const float sn = std::sin(mAngle);

    std::vector<TUvCell> cells;
    BuildUvCells(mU1, mV1, mU2, mV2, cells);
    // Each cell is placed by its own corner and drawn at the object's angle.
    s.mCentered = false;
    s.mAngle = mAngle;
    for (const TUvCell& cell : cells) {
        // Edges in whole pixels, so that neighbouring cells meet without a
        // gap or an overlap.
        const float x0 = std::round((cell.l - cells.front().l) * w);
        const float y0 = std::round((cell.t - cells.front().t) * h);
        const float x1 = std::round((cell.r - cells.front().l) * w);
        const float y1 = std::round((cell.b - cells.front().t) * h);
        // Offset inside one repetition: a cell from 0.25 to 1 with w 200 starts at source x 50
        // with width min(150, 150) = 150, and the next cell, 1..2, starts at source 0 with width
        // 200 at x0 150.
        p.mSrcX = std::round((cell.l - std::floor(cell.l)) * w);
        p.mSrcY = std::round((cell.t - std::floor(cell.t)) * h);
        p.mSrcW = std::min(x1 - x0, w - p.mSrcX);
        p.mSrcH = std::min(y1 - y0, h - p.mSrcY);
        p.mFlags |= kDrawSourceRect;
        // Rotates the cell's offset by mAngle about the window origin.
        s.mX = ox + x0 * c - y0 * sn;
        s.mY = oy + y0 * c + x0 * sn;
        // Cells that round to no pixels are skipped.
        if (p.mSrcW > 0.0f && p.mSrcH > 0.0f && texture->GetWidth() > 0 && s.mVisible) {
            s.UpdateTransform();
            s.Draw();
        }
    }
    // Clearing the source rectangle makes the next Draw take its size from the texture again; the
    // sprite is left uncentred at the window origin.
    p.mSrcX = p.mSrcY = p.mSrcW = p.mSrcH = 0.0f;
    p.mFlags &= ~uint32_t(kDrawSourceRect);
    s.mCentered = false;
    s.mX = ox;
    s.mY = oy;
}

TUVSpinObject::TUVSpinObject()
{
    mScroll.mSnap = true;
}

void TUVSpinObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TUVObject::LoadFromXml(element, prefix);
    mPeriod = XmlGetFloat(element, "time", 15.0f);
    mStartDelay = XmlGetFloat(element, "stime", 0.0f);
    mAscending = XmlGetBool(element, "asc", true);
    mBaseV1 = mV1;
    mBaseV2 = mV2;
    if (mStartDelay > 0.0f)
        mDelay.Start(mStartDelay);
}

void TUVSpinObject::StartScroll()
{
    // Moves v by one whole image every |period| seconds, upward or downward.
    mScroll.Start(0.0f, mAscending ? 1.0f : -1.0f, std::fabs(mPeriod), true);
}

bool TUVSpinObject::Update(float dt)
{
    TObject::Update(dt);
    if (mDelay.mRunning) {
        if (mDelay.Advance(dt))
            StartScroll();
        // While the start delay runs, the window stays at its loaded position.
        return false;
    }
    const bool done = mScroll.Update(dt);
    mV1 = mBaseV1 + mScroll.mValue;
    mV2 = mBaseV2 + mScroll.mValue;
    // A finished scroll starts again from 0 and jumps back one whole image, which a repeating
    // texture hides.
    if (done)
        StartScroll();
    return false;
}
