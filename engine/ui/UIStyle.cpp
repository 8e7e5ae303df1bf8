/*
 * Reads the style elements of a ui file into the style objects. Each derived style first runs the
 * base reader for the shared fields, then reads its own attributes with fixed defaults, so
 * anything it derives from mColor sees this element's colour. Rectangles go through ReadUIRect,
 * which writes its target only on a full read, and button frames go through TUIButtonFrames::Read.
 */
#include "engine/ui/UIStyle.h"

#include "engine/core/Xml.h"

bool ReadUIRect(const TiXmlElement* element, const char* name, TUIRect& out)
{
    // v is copied to out only after a full read, so on failure out keeps its prior value; an
    // absent textrect, for example, leaves mTextRect at 0.0.0.0.
    int v[4] = {0, 0, 0, 0};
    if (!XmlGetInt4(v, ".", element, name))
        return false;
    out = TUIRect{v[0], v[1], v[2], v[3]};
    return true;
}

void TUIButtonFrames::Read(const TiXmlElement* element)
{
    // With normalrect the rectangles decide; over, down and disabled keep their prior values when
    // they are absent.
    if (ReadUIRect(element, "normalrect", normal)) {
        ReadUIRect(element, "overrect", over);
        ReadUIRect(element, "downrect", down);
        ReadUIRect(element, "disabledrect", disabled);
        // A negative disabled width means there is no disabled frame: disabledrect 0.0.-1.0 gives
        // 3 states, while an absent one keeps the default width 0 and gives 4.
        states = disabled.w >= 0 ? 4 : 3;
    } else {
        // Without normalrect the frame count comes from states, 3 when missing, and no rectangle
        // is touched.
        states = XmlGetInt(element, "states", 3);
    }
}

void TUIStyle::ReadAttributes(const TiXmlElement* element)
{
    // Missing sizes read as 0, not kUIStyleNotSet; missing alignments keep kUIStyleNotSet, which
    // stays distinct from the valid alignment 0.
    mW = XmlGetInt(element, "w", 0);
    mH = XmlGetInt(element, "h", 0);
    mValign = XmlGetInt(element, "valign", kUIStyleNotSet);
    mHalign = XmlGetInt(element, "halign", kUIStyleNotSet);
    mColor = XmlGetColor(element, "color", kUIColorNone);
    mFont = XmlGetString(element, "font", "");
    mFlags = XmlGetInt(element, "flags", 0);
    mDoFinger = XmlGetBool(element, "dofinger", false);
    mEnterSound = XmlGetString(element, "soundmouseenter", "");
    mLeaveSound = XmlGetString(element, "soundmouseleave", "");
    mDownSound = XmlGetString(element, "soundmousedown", "");
}

void TUITextStyle::ReadAttributes(const TiXmlElement* element)
{
    TUIStyle::ReadAttributes(element);
    mWrapped = XmlGetBool(element, "wrapped", false);
    // Runs after the base reader, so mColor already holds this element's colour, and the over and
    // selected colours fall back to it.
    mOverColor = XmlGetColor(element, "overcolor", mColor);
    mSelectedColor = XmlGetColor(element, "selectedcolor", mColor);
}

void TUIButtonStyle::ReadAttributes(const TiXmlElement* element)
{
    TUIStyle::ReadAttributes(element);
    mImage = XmlGetString(element, "image", "");
    mFrames.Read(element);
    mCaptionOffX = XmlGetInt(element, "captionoffx", 0);
    mCaptionOffY = XmlGetInt(element, "captionoffy", 0);
    ReadUIRect(element, "textrect", mTextRect);
    mMinAlpha = XmlGetFloat(element, "minalpha", 0.0f);
    mVh = XmlGetInt(element, "vh", 0);
    mVw = XmlGetInt(element, "vw", 0);
    // Defaults to 2, not 0, when the attribute is missing.
    mDownTextOff = XmlGetInt(element, "downtextoff", 2);
    mCheckbox = XmlGetBool(element, "checkbox", false);
    mWrapped = XmlGetBool(element, "wrapped", false);
}

void TUISliderParams::ReadSliderAttributes(const TiXmlElement* element)
{
    mImage = XmlGetString(element, "image", "");
    // The attribute names are tumb, ytumboffset, tumbw and tumbh; renaming them changes which
    // attributes are read.
    mThumb = XmlGetString(element, "tumb", "");
    mYOffset = XmlGetInt(element, "yoffset", 0);
    mXOffset = XmlGetInt(element, "xoffset", 0);
    mValue = XmlGetFloat(element, "value", 0.0f);
    mYThumbOffset = XmlGetInt(element, "ytumboffset", 0);
    mThumbW = XmlGetInt(element, "tumbw", 0);
    mThumbH = XmlGetInt(element, "tumbh", 0);
}

void TUISliderStyle::ReadAttributes(const TiXmlElement* element)
{
    TUIStyle::ReadAttributes(element);
    ReadSliderAttributes(element);
}

void TUISelectedTextStyle::ReadAttributes(const TiXmlElement* element)
{
    TUIStyle::ReadAttributes(element);
    // Unlike TUITextStyle, missing over and selected colours stay transparent black here instead
    // of taking mColor.
    mOverColor = XmlGetColor(element, "overcolor", kUIColorNone);
    mBackColor = XmlGetColor(element, "backcolor", kUIColorNone);
    mSelectedColor = XmlGetColor(element, "selectedcolor", kUIColorNone);
    mFrameColor = XmlGetColor(element, "framecolor", kUIColorNone);
    // Copied after the base reader, so it holds this element's colour or kUIColorNone.
    mNormalColor = mColor;
}
