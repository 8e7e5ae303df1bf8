/*
 * Loads sprite textures by name and, before each draw, turns position, scale, angle and centring
 * into the draw record's transform. Hit tests run that same placement backwards. XML attributes
 * fill the fields without loading the picture. BuildTransform is the shared step: Draw and HitTest
 * both call it, so a change there moves both the picture and its hit area.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/Xml.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Display.h"
#include "engine/core/Logger.h"

void TSprite::SetImage(const std::string& name)
{
    ReleaseImage();
    if (name.empty())
        return;
    mImageName = name;
    // A rejected name stays in mImageName, so a later ReleaseImage still clears the texture.
    if (!TTexture::IsDataName(name)) {
        TLogger::Log("image name outside the data folder, not loaded: %s", name.c_str());
        mTexture.Reset();
        return;
    }
    mTexture = TTexture::GetWithAlpha(name, name, true);
    // Falls back to the single picture when the paired load yields no texture.
    if (!mTexture)
        mTexture = TTexture::Get(name);
}

void TSprite::ReleaseImage()
{
    if (!mImageName.empty())
        mTexture.Reset();
}

void TSprite::ShareTexture(const TSprite& other)
{
    mTexture = other.mTexture;
}

void TSprite::BuildTransform(TDrawParams& p) const
{
    p.mTransform.SetIdentity();
    p.mTransform.Scale(mScaleX, mScaleY);
    p.mAngle = mAngle;
    // Row 2 of the matrix holds the translation: offset plus position plus the display shift.
    float& tx = p.mTransform.m[2][0];
    float& ty = p.mTransform.m[2][1];
    tx = float(mOffsetX) + mX + float(Display().offsetX);
    ty = float(mOffsetY) + mY + float(Display().offsetY);
    if (mCentered) {
        // With a source rectangle the centre is half its size, and kDrawCenter is left as the
        // owner set it; a custom centre is kept untouched.
        if (p.mFlags & kDrawSourceRect) {
            p.mCenterX = p.mSrcW * 0.5f;
            p.mCenterY = p.mSrcH * 0.5f;
        } else if (mTexture && !mCustomCenter) {
            p.mCenterX = float(mTexture->GetWidth()) * 0.5f;
            p.mCenterY = float(mTexture->GetHeight()) * 0.5f;
            p.mFlags |= kDrawCenter;
        }
        // Moves the top-left corner back by the scaled centre, so the position names the centre: a
        // 100-wide texture at scale 2 and x 300 starts at 200.
        tx -= p.mCenterX * mScaleX;
        ty -= p.mCenterY * mScaleY;
    } else if (mCustomCenter) {
        tx -= p.mCenterX * mScaleX;
        ty -= p.mCenterY * mScaleY;
    } else {
        p.mCenterX = p.mCenterY = 0.0f;
        p.mFlags &= ~uint32_t(kDrawCenter);
    }
}

void TSprite::UpdateTransform()
{
    BuildTransform(mParams);
}

void TSprite::Draw(float alphaFactor)
{
    if (!mTexture || mTexture->GetWidth() == 0 || !mVisible)
        return;
    UpdateTransform();
    // The draw record keeps the product, so fading never changes mAlpha itself.
    mParams.mAlpha = mAlpha * alphaFactor;
    mTexture->Draw(mParams);
}

int TSprite::GetCenterX() const
{
    if (mCentered && mParams.mSrcW != 0.0f)
        return int(mX + mParams.mSrcW * 0.5f);
    return int(mX);
}

int TSprite::GetCenterY() const
{
    if (mCentered && mParams.mSrcH != 0.0f)
        return int(mY + mParams.mSrcH * 0.5f);
    return int(mY);
}

bool TSprite::IsOpaqueAt(int x, int y, int threshold) const
{
    if (!mTexture || x < 0 || y < 0 || x > mTexture->GetWidth() - 1 || y > mTexture->GetHeight() - 1)
        return false;
    return mTexture->AlphaAt(x, y) >= threshold;
}

// Inverts the placement that Draw gives the picture, so that what is hit is
// exactly what is seen.
bool TSprite::HitTest(int x, int y) const
{
    if (!mTexture || mTexture->GetWidth() == 0)
        return false;
    // Works on a copy so the const sprite's own record is untouched.
    TDrawParams p = mParams;
    BuildTransform(p);
    const float scaleX = std::fabs(mScaleX);
    const float scaleY = std::fabs(mScaleY);
    if (scaleX == 0.0f || scaleY == 0.0f)
        return false;

    const bool useSource = (p.mFlags & kDrawSourceRect) != 0;
    const int srcX = useSource ? int(p.mSrcX) : 0;
    const int srcY = useSource ? int(p.mSrcY) : 0;
    const int w = useSource && p.mSrcW > 0.0f ? int(p.mSrcW) : mTexture->GetWidth();
    const int h = useSource && p.mSrcH > 0.0f ? int(p.mSrcH) : mTexture->GetHeight();

    // Top-left corner and pivot in design-area units (the drawn position
    // carries the screen shift, which the pointer position does not).
    const double left = double(p.mTransform.m[2][0]) - Display().offsetX;
    const double top = double(p.mTransform.m[2][1]) - Display().offsetY;
    double pivotX = left;
    double pivotY = top;
    if (p.mFlags & kDrawCenter) {
        pivotX += double(p.mCenterX) * scaleX;
        pivotY += double(p.mCenterY) * scaleY;
    }
    // Rotates the point by minus the sprite's angle around the pivot, which undoes the drawn
    // rotation.
    const double dx = double(x) - pivotX;
    const double dy = double(y) - pivotY;
    const double c = std::cos(double(p.mAngle));
    const double s = std::sin(double(p.mAngle));
    const double qx = pivotX + dx * c + dy * s;
    const double qy = pivotY - dx * s + dy * c;

    // Dividing by the absolute scale gives the local point in unscaled texture pixels.
    const double lx = (qx - left) / scaleX;
    const double ly = (qy - top) / scaleY;
    // Written as a negation so that a NaN coordinate also fails.
    if (!(lx >= 0.0 && ly >= 0.0 && lx < w && ly < h))
        return false;
    int ix = int(lx);
    int iy = int(ly);
    // Mirrored pictures read the opposite column: with w 100, column 10 reads pixel 89.
    if (p.mFlags & kDrawMirrorX)
        ix = w - 1 - ix;
    if (p.mFlags & kDrawMirrorY)
        iy = h - 1 - iy;
    return IsOpaqueAt(srcX + ix, srcY + iy, 63);
}


void LoadSpriteFromXml(TSprite& sprite, const TiXmlElement* e, const std::string& baseFolder)
{
    if (!e)
        return;
    const char* file = e->Attribute("filename");
    sprite.mImageName = baseFolder + (file ? file : "");
    sprite.mCentered = XmlGetBool(e, "pos_is_center", false);
    sprite.mX = float(XmlGetInt(e, "x", 0));
    sprite.mY = float(XmlGetInt(e, "y", 0));
    // Only whole degrees are read, then turned into radians.
    sprite.mAngle = float(XmlGetInt(e, "angle", 0)) * 0.017453292f;
    sprite.mAlpha = XmlGetFloat(e, "alpha", 1.0f);
    sprite.mVisible = XmlGetBool(e, "visible", true, "v");
    const float scx = XmlGetFloat(e, "scx", -1.0f);
    const float scy = XmlGetFloat(e, "scy", -1.0f);
    // A scale is taken only when both axes are given; -1 marks an absent attribute.
    if (scx != -1.0f && scy != -1.0f) {
        sprite.mScaleX = scx;
        sprite.mScaleY = scy;
    }
    const int tcx = XmlGetInt(e, "tcx", -1);
    const int tcy = XmlGetInt(e, "tcy", -1);
    // A custom centre needs both coordinates and also sets kDrawCenter.
    if (tcx != -1 && tcy != -1) {
        sprite.mParams.mCenterX = float(tcx);
        sprite.mParams.mCenterY = float(tcy);
        sprite.mParams.mFlags |= kDrawCenter;
        sprite.mCustomCenter = true;
    }
    // Without the attribute the blend mode is left as it was.
    if (e->Attribute("additive"))
        sprite.mParams.mBlendMode = XmlGetBool(e, "additive", false) ? kBlendAdd : kBlendAlpha;
}
