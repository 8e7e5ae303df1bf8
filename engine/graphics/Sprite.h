#pragma once
// The picture value embedded in nearly every visual class: a texture taken by
// name, its place in the design area, scale, angle, alpha, centring and the
// draw record rebuilt before every draw. Copies share the texture.
#include <cstdint>
#include <string>

#include "engine/core/CountedPtr.h"
#include "engine/graphics/DrawParams.h"
#include "engine/graphics/Texture.h"

class TiXmlElement;

class TSprite {
public:
    // Takes the JPG + PNG pair of that name, else the single picture. An empty
    // name only lets go of the current picture; a name that cannot be loaded
    // is kept, with no texture.
    void SetImage(const std::string& name);
    // Lets go of the texture, but only for a sprite with an image name: a
    // texture shared into a nameless sprite stays.
    void ReleaseImage();
    // Shares the other sprite's texture; the image name is not copied.
    void ShareTexture(const TSprite& other);
    CountedPtr<TTexture> GetTexture() const { return mTexture; }

    // Rebuilds the transform, angle and centre of the draw record; the
    // owner's colour, source rectangle and blend mode stay.
    void UpdateTransform();
    // Draws with alpha = mAlpha x alphaFactor when visible with a texture.
    void Draw(float alphaFactor = 1.0f);

    // x (y) truncated; for a centred sprite with a source rectangle, plus half
    // the source width (height).
    int GetCenterX() const;
    int GetCenterY() const;
    // (x, y) from the picture's top-left corner lies inside it and its kept
    // alpha is at least threshold.
    bool IsOpaqueAt(int x, int y, int threshold) const;
    // The design-area point lies on the drawn picture (placement, scale,
    // rotation, mirroring and source rectangle as drawn) where its kept alpha
    // is at least 63.
    bool HitTest(int x, int y) const;

    bool mCentered = false; // the position is the picture's centre
    std::string mImageName;
    float mAlpha = 1.0f;
    float mAngle = 0.0f; // radians
    float mX = 0.0f;
    float mY = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    int32_t mOffsetX = 0; // pixel offset added when drawing
    int32_t mOffsetY = 0;
    CountedPtr<TTexture> mTexture;
    TDrawParams mParams;
    bool mVisible = true;
    bool mCustomCenter = false; // mParams' centre was set by the owner

private:
    void BuildTransform(TDrawParams& params) const;
};

// Reads "filename" (stored as base + value, loaded later by SetImage),
// "pos_is_center", "x", "y", "angle" (degrees), "alpha", "visible"/"v",
// "scx"+"scy", "tcx"+"tcy" (custom centre) and "additive". A null element
// changes nothing.
void LoadSpriteFromXml(TSprite& sprite, const TiXmlElement* element, const std::string& baseFolder);
