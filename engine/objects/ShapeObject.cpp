/*
 * Makes an invisible hit area shaped as a polygon. Loading parses the corner list and sets the
 * object's place and size from its bounding box. A hit needs a point inside that box, adjusted by
 * the owner offset, on an unlocked visible object, and then inside the polygon itself.
 */
#include "engine/objects/ShapeObject.h"

#include "engine/graphics/SafeTrunc.h"
#include "engine/scene/ParticleObject.h"

void TShapeObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mDummy = true;
    mPoints.clear();
    ParseParticlePoints(XmlGetString(element, "points", ""), mPoints);
    if (mPoints.size() >= 2)
        PointsBoundingBox(mPoints, mX, mY, mWidth, mHeight);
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
    // With two or fewer points, the box test alone decides.
    if (mPoints.size() <= 2 || !inBox)
        return inBox;
    // Crossing count in 64 bits: coordinates from a file cannot overflow it.
    int crossings = 0;
    for (size_t i = 0; i + 1 < mPoints.size(); ++i) {
        const int64_t xi = TruncToInt(mPoints[i].x + GetOwnerOffsetX());
        const int64_t yi = TruncToInt(mPoints[i].y + GetOwnerOffsetY());
        const int64_t xj = TruncToInt(mPoints[i + 1].x + GetOwnerOffsetX());
        const int64_t yj = TruncToInt(mPoints[i + 1].y + GetOwnerOffsetY());
        // This is an even-odd ray test. An edge counts only when it straddles the pointer's row
        // and the pointer lies left of where the edge crosses that row, and an odd count means
        // inside.
        if ((yi < py) == (yj < py))
            continue;
        if ((px - xi) < (xj - xi) * (py - yi) / (yj - yi))
            ++crossings;
    }
    return crossings % 2 == 1;
}
