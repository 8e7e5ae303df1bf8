#include "engine/objects/ShapeObject.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/SafeTrunc.h"

namespace {

// Cuts at every c, keeping empty pieces.
std::vector<std::string> Pieces(const std::string& text, char c)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(c, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

} // namespace

void TShapeObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mDummy = true;
    mPoints.clear();
    const std::string points = XmlGetString(element, "points", "");
    if (!points.empty())
        for (const std::string& piece : Pieces(points, ';')) {
            const std::vector<std::string> xy = Pieces(piece, '.');
            if (xy.size() == 2)
                mPoints.push_back(TIntPoint{std::atoi(xy[0].c_str()), std::atoi(xy[1].c_str())});
        }
    if (mPoints.size() >= 2) {
        int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
        for (const TIntPoint& p : mPoints) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        mX = float(minX);
        mY = float(minY);
        mWidth = float(maxX - minX + 1);
        mHeight = float(maxY - minY + 1);
    }
    if (mPoints.size() > 2 && mPoints.back().x != mPoints.front().x && mPoints.back().y != mPoints.front().y)
        mPoints.push_back(mPoints.front());
}

bool TShapeObject::HitTest(int px, int py)
{
    float offX = 0.0f, offY = 0.0f;
    if (mOwner && !mSkipOwnerOffset) {
        offX = GetOwnerOffsetX();
        offY = GetOwnerOffsetY();
    }
    const float fx = float(px), fy = float(py);
    const bool inBox = !mLocked && mVisible && mX + offX <= fx && fx < mX + offX + mWidth && mY + offY <= fy &&
        fy < mY + offY + mHeight;
    if (mPoints.size() <= 2 || !inBox)
        return inBox;
    // Crossing count in 64 bits: coordinates from a file cannot overflow it.
    int crossings = 0;
    for (size_t i = 0; i + 1 < mPoints.size(); ++i) {
        const int64_t xi = TruncToInt(mPoints[i].x + GetOwnerOffsetX());
        const int64_t yi = TruncToInt(mPoints[i].y + GetOwnerOffsetY());
        const int64_t xj = TruncToInt(mPoints[i + 1].x + GetOwnerOffsetX());
        const int64_t yj = TruncToInt(mPoints[i + 1].y + GetOwnerOffsetY());
        if ((yi < py) == (yj < py))
            continue;
        if ((px - xi) < (xj - xi) * (py - yi) / (yj - yi))
            ++crossings;
    }
    return crossings % 2 == 1;
}
