#pragma once
// Description boxes: the parsed form of one "object" element of a ui file
// (where a control goes, its size, picture, font, colours and sounds), and
// the boxes of the framework's own controls. A box is plain data; the
// controls copy from it when they are made. Coordinates are design-area
// units relative to the window that holds the control.
#include <cstdint>
#include <string>

#include "engine/core/Matrix3.h"
#include "engine/ui/UIStyle.h"

class TiXmlElement;

// Type codes stored by the box readers; the classic window makes its
// controls by them. The plain box and the hint, back and task boxes share 17.
enum : int32_t {
    kUIBoxButton = 0,
    kUIBoxListBox = 4,
    kUIBoxToolHolder = 5,
    kUIBoxRegenerateButton = 6,
    kUIBoxTextSelected = 7,
    kUIBoxText = 8,
    kUIBoxImageText = 9,
    kUIBoxTutorialWindow = 10,
    kUIBoxTutorial = 11,
    kUIBoxWindow = 12,
    kUIBoxFlyWindow = 13,
    kUIBoxSlider = 14,
    kUIBoxEdit = 15,
    kUIBoxImage = 16,
    kUIBoxPlain = 17,
    kUIBoxLockButton = 18,
};

class TUIBaseBox {
public:
    virtual ~TUIBaseBox() = default;
    // Each class's reader runs its base's first and ends by setting mType.
    virtual void ReadAttributes(const TiXmlElement* element);
    // Takes from the style by the class's rules; null changes nothing.
    virtual void ApplyStyle(const TUIStyle* style);

    int32_t mType = kUIBoxPlain;
    std::string mName; // set by the holder after reading
    std::string mParam;
    float mFloatParam = 0.0f;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mId = 0;
    TColorF mColor = kUIColorNone;
    int32_t mValign = -1; // 0 centre on y, 1 bottom on y, else top on y
    int32_t mHalign = -1;
    std::string mStyleName;
    std::string mEnterSound = "btnmouseenter";
    std::string mLeaveSound;
    std::string mDownSound = "btnmousedown";
    bool mCreate = true; // false: the classic window makes no control

protected:
    // The rules every class but the slider starts with.
    void ApplyBaseRules(const TUIStyle& style);
};

// "image": a picture window.
class TUIMyImage : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    std::string mImage;
    bool mDoFinger = false;
    std::string mCursorOver = "handspot";
    int32_t mDrawMode = 0;
    float mAlpha = 1.0f;
    bool mNeedCache = false;
};

// "button": a button with a strip of state frames and an optional caption.
class TUIMyButton : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;
    // Only a button style applies; any other is logged and ignored.
    void ApplyStyle(const TUIStyle* style) override;

    std::string mImage;
    bool mDisabled = false;
    bool mVisible = true;
    TUIButtonFrames mFrames;
    std::string mText; // localised-term key of the caption
    std::string mFont;
    int32_t mDownTextOff = 2;
    bool mCheckbox = false;
    TUIRect mTextRect;
    bool mTextAsHint = false;
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffX = 0;
    int32_t mCaptionOffY = 0;
    float mMinAlpha = 0.0f; // 0: no alpha hit test
    int32_t mVh = 0;
    int32_t mVw = 0;
    int32_t mFlags = 0;
    bool mWrapped = false;
};

// "text": a text in a font.
class TUIText : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;
    void ApplyStyle(const TUIStyle* style) override;

    std::string mFont;
    int32_t mFlags = 0;
    std::string mText; // localised-term key
    bool mDoFinger = false;

protected:
    void ApplyTextRules(const TUIStyle& style);
};

// "imagetext": a text label.
class TUIImageText : public TUIText {
public:
    void ReadAttributes(const TiXmlElement* element) override;
    // The text rules for any style; the label's own fields only from a text style.
    void ApplyStyle(const TUIStyle* style) override;

    bool mWrapped = false;
    TColorF mOverColor = kUIColorNone;     // the box's colour when missing
    TColorF mSelectedColor = kUIColorNone; // the box's colour when missing
};

// "edit": a one-line edit field.
class TUIEdit : public TUIText {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    TColorF mBackColor = kUIColorNone;
    TColorF mOutlineColor = kUIColorNone;
    TColorF mTextColor = kUIColorNone; // the box's own colour, before any style
    TColorF mHiliteColor = kUIColorNone;
    TColorF mHiliteTextColor = kUIColorNone;
    bool mDrawOutline = true;
};

// "slider": track and thumb pictures.
class TUIBaseSlider : public TUIBaseBox, public TUISliderParams {
public:
    void ReadAttributes(const TiXmlElement* element) override;
    // Only a slider style applies, and not by the base rules.
    void ApplyStyle(const TUIStyle* style) override;
};

// "textselectuser": a selectable player label of the profile-choice screen,
// with colours of its own beside the label's.
class TUITextSelected : public TUIImageText {
public:
    void ReadAttributes(const TiXmlElement* element) override;
    // The text rules for any style; the colours only from a select-user style.
    void ApplyStyle(const TUIStyle* style) override;

    TColorF mSelectOverColor = kUIColorNone;
    TColorF mBackColor = kUIColorNone;
    TColorF mSelectSelectedColor = kUIColorNone;
    TColorF mFrameColor = kUIColorNone;
    TColorF mNormalColor = kUIColorNone; // the box's own colour
};
