#pragma once
// The one draw record every textured picture is drawn with (TTexture::Draw).
#include <cstdint>

#include "engine/core/Matrix3.h"

// Flag bits of TDrawParams::mFlags.
enum : uint32_t {
    kDrawMirrorX = 1,
    kDrawMirrorY = 2,
    kDrawSourceRect = 4,
    kDrawCenter = 8,
};

// Blend codes of TDrawParams::mBlendMode; any other code draws unblended.
enum : int32_t {
    kBlendNone = 0,
    kBlendAlpha = 1,
    kBlendAdd = 2,
    kBlendModulate = 3,
};

struct TDrawParams {
    // Rows 0 and 1 are the axes (their lengths are the scales), row 2 the
    // position. Rotation is not read from here but from mAngle.
    TMatrix3 mTransform;
    // Rotation centre in source pixels from the source rectangle's top-left
    // corner; used only with kDrawCenter.
    float mCenterX = 0.0f;
    float mCenterY = 0.0f;
    float mReserved[2] = {0.0f, 0.0f};
    // r, g, b modulate the picture; a is carried for the callers.
    TColorF mColor;
    float mAlpha = 1.0f;
    // Used only with kDrawSourceRect.
    float mSrcX = 0.0f;
    float mSrcY = 0.0f;
    float mSrcW = 0.0f;
    float mSrcH = 0.0f;
    uint32_t mFlags = 0;
    float mAngle = 0.0f; // radians, clockwise on screen
    int32_t mBlendMode = kBlendAlpha;

    // Identity scaled by scale, placed at pos; white, the given alpha and
    // flags, no source rectangle, angle 0, alpha blending.
    void Init(const TPoint& pos, float alpha, float scale, uint32_t flags);
};

// 0xAARRGGBB -> r, g, b, a in 0..1.
TColorF ColorFromPacked(uint32_t packed);
