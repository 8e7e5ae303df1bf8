/*
 * Reads each description box's fields from its XML element and merges a named style into them.
 * Every reader calls its base class's reader first, so a derived box gets the base fields, then
 * sets its own type code last, overwriting the one the base stored. ApplyStyle runs after reading,
 * once the holder has found the style the box names. Its rules decide field by field whether the
 * style overrides what was read or only fills a field still at 0. Classes that need a particular
 * style class check it with dynamic_cast, and on a mismatch they log and stop.
 */
#include "engine/ui/UIBox.h"

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"

void TUIBaseBox::ReadAttributes(const TiXmlElement* element)
{
    mParam = XmlGetString(element, "param", "");
    mFloatParam = XmlGetFloat(element, "float_param", 0.0f);
    TUIRect rect;
    // A "rect" attribute, when ReadUIRect finds one, gives position and size together, and the
    // separate x, y, w and h attributes are then not read.
    if (ReadUIRect(element, "rect", rect)) {
        mX = rect.x;
        mY = rect.y;
        mW = rect.w;
        mH = rect.h;
    } else {
        // Without a rect, each missing coordinate is 0; a w or h left at 0 is what lets
        // ApplyBaseRules take the style's size later.
        mX = XmlGetInt(element, "x", 0);
        mY = XmlGetInt(element, "y", 0);
        mW = XmlGetInt(element, "w", 0);
        mH = XmlGetInt(element, "h", 0);
    }
    mId = XmlGetInt(element, "id", 0);
    mColor = XmlGetColor(element, "color", kUIColorNone);
    // -1 for either alignment means none requested; ApplyBaseRules replaces it only with a style
    // value that is set.
    mValign = XmlGetInt(element, "valign", -1);
    mHalign = XmlGetInt(element, "halign", -1);
    mStyleName = XmlGetString(element, "style", "");
    // Enter and down sounds default to the standard button sounds. The leave sound defaults to
    // empty. A non-empty style sound later replaces any of them.
    mEnterSound = XmlGetString(element, "soundmouseenter", "btnmouseenter");
    mLeaveSound = XmlGetString(element, "soundmouseleave", "");
    mDownSound = XmlGetString(element, "soundmousedown", "btnmousedown");
    mCreate = XmlGetBool(element, "create", true);
    // Set last, so each derived reader can overwrite it after calling this one.
    mType = kUIBoxPlain;
}

void TUIBaseBox::ApplyStyle(const TUIStyle* style)
{
    if (style)
        ApplyBaseRules(*style);
}

void TUIBaseBox::ApplyBaseRules(const TUIStyle& style)
{
    // A box's own size wins; the style fills only what the box left at 0.
    if (style.mW != kUIStyleNotSet && style.mW != 0 && mW == 0)
        mW = style.mW;
    if (style.mH != kUIStyleNotSet && style.mH != 0 && mH == 0)
        mH = style.mH;
    // Alignment, unlike size, follows the style whenever the style sets it, even over a value the
    // box read.
    if (style.mValign != kUIStyleNotSet)
        mValign = style.mValign;
    if (style.mHalign != kUIStyleNotSet)
        mHalign = style.mHalign;
    // A style colour that is zero counts as unset, so the box keeps its own colour.
    if (!UIColorIsZero(style.mColor))
        mColor = style.mColor;
    if (!style.mEnterSound.empty())
        mEnterSound = style.mEnterSound;
    if (!style.mLeaveSound.empty())
        mLeaveSound = style.mLeaveSound;
    if (!style.mDownSound.empty())
        mDownSound = style.mDownSound;
}

void TUIMyImage::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mImage = XmlGetString(element, "image", "");
    mDoFinger = XmlGetBool(element, "dofinger", false);
    mCursorOver = XmlGetString(element, "cursorover", "handspot");
    mDrawMode = XmlGetInt(element, "drawmode", 0);
    mAlpha = XmlGetFloat(element, "a", 1.0f);
    mNeedCache = XmlGetBool(element, "needcache", false);
    mType = kUIBoxImage;
}

void TUIMyButton::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mImage = XmlGetString(element, "image", "");
    mDisabled = XmlGetBool(element, "disabled", false);
    mVisible = XmlGetBool(element, "visible", true);
    // The frame set reads its own attributes from the same element.
    mFrames.Read(element);
    mText = XmlGetString(element, "text", "");
    mFont = XmlGetString(element, "font", "");
    mDownTextOff = XmlGetInt(element, "downtextoff", 2);
    mCheckbox = XmlGetBool(element, "checkbox", false);
    // The result is not checked, and unlike "rect" above there is no per-field fallback.
    ReadUIRect(element, "textrect", mTextRect);
    mTextAsHint = XmlGetBool(element, "textashint", false);
    mHintX = XmlGetInt(element, "hintx", 0);
    mHintY = XmlGetInt(element, "hinty", 0);
    mCaptionOffX = XmlGetInt(element, "captionoffx", 0);
    mCaptionOffY = XmlGetInt(element, "captionoffy", 0);
    mMinAlpha = XmlGetFloat(element, "minalpha", 0.0f);
    mVh = XmlGetInt(element, "vh", 0);
    mVw = XmlGetInt(element, "vw", 0);
    mFlags = XmlGetInt(element, "flags", 0);
    mWrapped = XmlGetBool(element, "wrapped", false);
    mType = kUIBoxButton;
}

void TUIMyButton::ApplyStyle(const TUIStyle* style)
{
    if (!style)
        return;
    // The cast comes before ApplyBaseRules, so a style of the wrong class skips even the size,
    // alignment and sound rules.
    const auto* button = dynamic_cast<const TUIButtonStyle*>(style);
    if (!button) {
        TLogger::Log("TUIMyButton  wrong style conversion");
        return;
    }
    ApplyBaseRules(*button);
    if (!button->mFont.empty())
        mFont = button->mFont;
    // The down-text offset, states, min alpha, checkbox, flags and wrapped fields are copied
    // without any test, so the style's values, defaults included, replace what the box read.
    mDownTextOff = button->mDownTextOff;
    if (!button->mImage.empty())
        mImage = button->mImage;
    // Frames are taken only as a set. If the style's normal frame has width 0, all four of the
    // box's frames stay; otherwise all four are replaced together.
    if (button->mFrames.normal.w != 0) {
        mFrames.normal = button->mFrames.normal;
        mFrames.over = button->mFrames.over;
        mFrames.down = button->mFrames.down;
        mFrames.disabled = button->mFrames.disabled;
    }
    mFrames.states = button->mFrames.states;
    // The style's caption offsets win only when nonzero, so a style cannot reset an offset to 0.
    if (button->mCaptionOffX != 0)
        mCaptionOffX = button->mCaptionOffX;
    if (button->mCaptionOffY != 0)
        mCaptionOffY = button->mCaptionOffY;
    mMinAlpha = button->mMinAlpha;
    // vh and vw work the other way round: a nonzero value read by the box wins, and the style
    // fills only a 0.
    if (mVh == 0)
        mVh = button->mVh;
    if (mVw == 0)
        mVw = button->mVw;
    mCheckbox = button->mCheckbox;
    mFlags = button->mFlags;
    mWrapped = button->mWrapped;
}

void TUIText::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mFont = XmlGetString(element, "font", "");
    mFlags = XmlGetInt(element, "flags", 0);
    mText = XmlGetString(element, "text", "");
    mDoFinger = XmlGetBool(element, "dofinger", false);
    mType = kUIBoxText;
}

void TUIText::ApplyStyle(const TUIStyle* style)
{
    if (!style)
        return;
    // Both rule sets apply to any style class with no cast, because the base style already carries
    // font, flags and finger.
    ApplyBaseRules(*style);
    ApplyTextRules(*style);
}

void TUIText::ApplyTextRules(const TUIStyle& style)
{
    if (!style.mFont.empty())
        mFont = style.mFont;
    // Flags follow the size rule: the style fills only flags the box left at 0.
    if (style.mFlags != 0 && mFlags == 0)
        mFlags = style.mFlags;
    // A style can only turn the finger cursor on, never off.
    if (style.mDoFinger)
        mDoFinger = true;
}

void TUIImageText::ReadAttributes(const TiXmlElement* element)
{
    TUIText::ReadAttributes(element);
    mWrapped = XmlGetBool(element, "wrapped", false);
    // Both colours fall back to mColor as read, before any style, so when absent they match the
    // text colour.
    mOverColor = XmlGetColor(element, "overcolor", mColor);
    mSelectedColor = XmlGetColor(element, "selectedcolor", mColor);
    mType = kUIBoxImageText;
}

void TUIImageText::ApplyStyle(const TUIStyle* style)
{
    if (!style)
        return;
    // The text rules run before the cast, so a style of the wrong class still sets font and flags
    // before the log and return.
    TUIText::ApplyStyle(style);
    const auto* text = dynamic_cast<const TUITextStyle*>(style);
    if (!text) {
        TLogger::Log("TUIImageText wrong style conversion");
        return;
    }
    // Wrapped is copied without any test, replacing the value read.
    mWrapped = text->mWrapped;
    if (!UIColorIsZero(text->mOverColor))
        mOverColor = text->mOverColor;
    if (!UIColorIsZero(text->mSelectedColor))
        mSelectedColor = text->mSelectedColor;
}

void TUIEdit::ReadAttributes(const TiXmlElement* element)
{
    TUIText::ReadAttributes(element);
    mBackColor = XmlGetColor(element, "backcolor", kUIColorNone);
    mOutlineColor = XmlGetColor(element, "outlinecolor", kUIColorNone);
    mTextColor = mColor;
    mHiliteColor = XmlGetColor(element, "hilitecolor", kUIColorNone);
    mHiliteTextColor = XmlGetColor(element, "hilitetextcolor", kUIColorNone);
    mDrawOutline = XmlGetBool(element, "drawoutline", true);
    mType = kUIBoxEdit;
}

void TUIBaseSlider::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    ReadSliderAttributes(element);
    mType = kUIBoxSlider;
}

void TUIBaseSlider::ApplyStyle(const TUIStyle* style)
{
    if (!style)
        return;
    const auto* slider = dynamic_cast<const TUISliderStyle*>(style);
    if (!slider) {
        TLogger::Log("TUIBaseSlider wrong style conversion");
        return;
    }
    // Image and thumb names change only when the style's are non-empty. The offsets, thumb size
    // and value are copied without any test, so a style's zeros overwrite what the box read.
    if (!slider->mImage.empty())
        mImage = slider->mImage;
    if (!slider->mThumb.empty())
        mThumb = slider->mThumb;
    mYOffset = slider->mYOffset;
    mXOffset = slider->mXOffset;
    mYThumbOffset = slider->mYThumbOffset;
    mThumbW = slider->mThumbW;
    mThumbH = slider->mThumbH;
    mValue = slider->mValue;
}

void TUITextSelected::ReadAttributes(const TiXmlElement* element)
{
    TUIImageText::ReadAttributes(element);
    // These read the same "overcolor" and "selectedcolor" attributes as the label's reader, but
    // with no fallback. An absent attribute therefore gives kUIColorNone here, while the label's
    // copies get mColor.
    mSelectOverColor = XmlGetColor(element, "overcolor", kUIColorNone);
    mBackColor = XmlGetColor(element, "backcolor", kUIColorNone);
    mSelectSelectedColor = XmlGetColor(element, "selectedcolor", kUIColorNone);
    mFrameColor = XmlGetColor(element, "framecolor", kUIColorNone);
    // Takes a copy of mColor as read; the style may replace it below.
    mNormalColor = mColor;
    mType = kUIBoxTextSelected;
}

void TUITextSelected::ApplyStyle(const TUIStyle* style)
{
    if (!style)
        return;
    // The plain text rules: the label's over and selected colours stay its own.
    TUIText::ApplyStyle(style);
    const auto* selected = dynamic_cast<const TUISelectedTextStyle*>(style);
    if (!selected) {
        TLogger::Log("TUITextSelected wrong style conversion");
        return;
    }
    // These tests look only at alpha, unlike the base colour rule, which tests the whole colour: a
    // style colour with alpha 0 counts as unset.
    if (selected->mOverColor.a != 0.0f)
        mSelectOverColor = selected->mOverColor;
    if (selected->mBackColor.a != 0.0f)
        mBackColor = selected->mBackColor;
    if (selected->mFrameColor.a != 0.0f)
        mFrameColor = selected->mFrameColor;
    if (selected->mSelectedColor.a != 0.0f)
        mSelectSelectedColor = selected->mSelectedColor;
    if (selected->mNormalColor.a != 0.0f)
        mNormalColor = selected->mNormalColor;
}
