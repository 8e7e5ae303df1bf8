#pragma once
// Named styles of the ui files: bundles of sizes, alignment, colours, font and
// sounds that many description boxes share. A box takes from its style by the
// box class's rules (UIBox.h); a style is plain data.
#include <cstdint>
#include <string>

#include "engine/core/Matrix3.h"

class TiXmlElement;

// A style field that the style's element did not give.
constexpr int32_t kUIStyleNotSet = 2147483647;

// The fully transparent black that boxes and styles start with.
constexpr TColorF kUIColorNone{0.0f, 0.0f, 0.0f, 0.0f};

inline bool UIColorIsZero(const TColorF& c)
{
    return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f;
}

// x, y, w, h as written "x.y.w.h" in the ui files.
struct TUIRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    bool operator==(const TUIRect&) const = default;
};

// Reads "a.b.c.d" into out; out is changed only when all four numbers are
// there, so a damaged value leaves the default whole.
bool ReadUIRect(const TiXmlElement* element, const char* name, TUIRect& out);

// The state frames of a button strip, read alike for button styles and boxes:
// with "normalrect" the four rectangles (4 states unless the disabled width
// is negative), without it "states" equal frames of a vertical strip.
struct TUIButtonFrames {
    TUIRect normal;
    TUIRect over;
    TUIRect down;
    TUIRect disabled;
    int32_t states = 3;

    void Read(const TiXmlElement* element);
};

class TUIStyle {
public:
    virtual ~TUIStyle() = default;
    virtual void ReadAttributes(const TiXmlElement* element);

    int32_t mW = kUIStyleNotSet; // 0 after reading when missing, treated as not set
    int32_t mH = kUIStyleNotSet;
    int32_t mValign = kUIStyleNotSet;
    int32_t mHalign = kUIStyleNotSet;
    TColorF mColor = kUIColorNone;
    std::string mFont;
    int32_t mFlags = 0;
    bool mDoFinger = false;
    std::string mEnterSound;
    std::string mLeaveSound;
    std::string mDownSound;
};

class TUITextStyle : public TUIStyle {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    bool mWrapped = false;
    TColorF mOverColor = kUIColorNone;     // the style's colour when missing
    TColorF mSelectedColor = kUIColorNone; // the style's colour when missing
};

class TUIButtonStyle : public TUIStyle {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mImage;
    TUIButtonFrames mFrames;
    int32_t mCaptionOffX = 0;
    int32_t mCaptionOffY = 0;
    TUIRect mTextRect;
    float mMinAlpha = 0.0f;
    int32_t mVh = 0;
    int32_t mVw = 0;
    int32_t mDownTextOff = 2;
    bool mCheckbox = false;
    bool mWrapped = false;
};

// Track and thumb of a slider, read alike by the slider box and its style.
struct TUISliderParams {
    void ReadSliderAttributes(const TiXmlElement* element);

    std::string mImage;
    std::string mThumb;
    int32_t mYOffset = 0;
    int32_t mXOffset = 0;
    float mValue = 0.0f;
    int32_t mYThumbOffset = 0;
    int32_t mThumbW = 0;
    int32_t mThumbH = 0;
};

class TUISliderStyle : public TUIStyle, public TUISliderParams {
public:
    void ReadAttributes(const TiXmlElement* element) override;
};

// The style of the profile-choice screen's selectable player labels.
class TUISelectedTextStyle : public TUIStyle {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    TColorF mOverColor = kUIColorNone;
    TColorF mBackColor = kUIColorNone;
    TColorF mSelectedColor = kUIColorNone;
    TColorF mFrameColor = kUIColorNone;
    TColorF mNormalColor = kUIColorNone; // the style's colour
};
