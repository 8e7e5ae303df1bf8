/*
 * Reads the description boxes of game furniture from their XML elements. Every reader except the
 * tutorial window's calls a base reader first, so position, size, style name and sounds also come
 * from the element. Each then adds its own attributes and stores its type code last. Because the
 * hint, back and task boxes store the plain code and the video recharging button stores the button
 * code, their type code alone cannot tell them apart from a plain box or button.
 */
#include "engine/ui/UIControls.h"

#include <tinyxml.h>

#include "engine/core/Xml.h"

void TUIHintBox::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mTextX = XmlGetInt(element, "tx", 0);
    mTextY = XmlGetInt(element, "ty", 0);
    mFont = XmlGetString(element, "font", "");
    // The plain code overwrites the one from the base reader and is shared with the back and task
    // boxes, so code looks these up by name, not by type.
    mType = kUIBoxPlain;
}

void TUIBackBox::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mImage = XmlGetString(element, "image", "");
    mType = kUIBoxPlain;
}

void TUITaskBox::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mFont = XmlGetString(element, "font", "");
    mType = kUIBoxPlain;
}

void TUIListBox::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    // Rows and columns default to 0, and nothing here checks that they are positive.
    mRows = XmlGetInt(element, "rows", 0);
    mCols = XmlGetInt(element, "cols", 0);
    mTextX = XmlGetInt(element, "tx", 0);
    mTextY = XmlGetInt(element, "ty", 0);
    mTime = XmlGetFloat(element, "time", 1.0f);
    mFont = XmlGetString(element, "font", "");
    mType = kUIBoxListBox;
}

void TUIToolHolder::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mSlotCount = XmlGetInt(element, "slotcount", 0);
    mOffY = XmlGetInt(element, "offy", 0);
    mCellW = XmlGetInt(element, "cellw", 0);
    mCellH = XmlGetInt(element, "cellh", 0);
    mMaxY = XmlGetInt(element, "maxy", 0);
    // The result is not checked, so an absent active box is not reported.
    ReadUIRect(element, "activebox", mActiveBox);
    mUpTime = XmlGetFloat(element, "uptime", 0.25f);
    mHideTime = XmlGetFloat(element, "hidetime", 1.5f);
    mFont = XmlGetString(element, "font", "");
    mType = kUIBoxToolHolder;
}

void TUIRegenerateButton2Info::ReadAttributes(const TiXmlElement* element)
{
    // Reads the whole button first, including frames and caption, then replaces the button type
    // code with the recharging one.
    TUIMyButton::ReadAttributes(element);
    mOffX = XmlGetInt(element, "offx", 0);
    mOffY = XmlGetInt(element, "offy", 0);
    mTime1 = XmlGetFloat(element, "time1", 5.0f);
    mTime2 = XmlGetFloat(element, "time1", 30.0f);
    mType = kUIBoxRegenerateButton;
}

void TRegenerateVideoButton2Info::ReadAttributes(const TiXmlElement* element)
{
    TUIMyButton::ReadAttributes(element);
    mFillImage = XmlGetString(element, "fill", "");
    mTopImage = XmlGetString(element, "top", "");
    mBackImage = XmlGetString(element, "back", "");
    mOver2Image = XmlGetString(element, "over2", "");
    mOverImage = XmlGetString(element, "over", "");
    mBlockedImage = XmlGetString(element, "blocked", "");
    mOver2X = XmlGetInt(element, "over2x", 0);
    mOver2Y = XmlGetInt(element, "over2y", 0);
    mOverX = XmlGetInt(element, "overx", 0);
    mOverY = XmlGetInt(element, "overy", 0);
    mTopX = XmlGetInt(element, "topx", 0);
    mTopY = XmlGetInt(element, "topy", 0);
    mBackX = XmlGetInt(element, "backx", 0);
    mBackY = XmlGetInt(element, "backy", 0);
    mBlockedX = XmlGetInt(element, "blockedx", 0);
    mBlockedY = XmlGetInt(element, "blockedy", 0);
    mFillAlpha = XmlGetFloat(element, "fillalpha", 1.0f);
    // Sets the button code again after its own attributes, so the classic window makes a plain
    // button from this box; the extra pictures and offsets are left for other code.
    mType = kUIBoxButton;
}

void TUILockInterfButton::ReadAttributes(const TiXmlElement* element)
{
    TUIMyButton::ReadAttributes(element);
    // Only the type code differs from a plain button description.
    mType = kUIBoxLockButton;
}

// Each field is read with a fixed default, so reading the same element again resets any field that
// code changed in between.
void TUITutorialArrow::Read(const TiXmlElement* element)
{
    x = XmlGetInt(element, "x", 0);
    y = XmlGetInt(element, "y", 0);
    cx = XmlGetInt(element, "cx", 0);
    cy = XmlGetInt(element, "cy", 0);
    a = XmlGetInt(element, "a", 0);
    scale = XmlGetFloat(element, "scale", 1.0f);
    scaleMin = XmlGetFloat(element, "scalemin", -1.0f);
    scaleMax = XmlGetFloat(element, "scalemax", -1.0f);
    scaleTime = XmlGetFloat(element, "scaletime", 0.2f);
    alphaMin = XmlGetFloat(element, "alphamin", -1.0f);
    alphaMax = XmlGetFloat(element, "alphamax", -1.0f);
    alphaTime = XmlGetFloat(element, "alphatime", 0.2f);
    image = XmlGetString(element, "image", "");
}

void TUITutorial::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mStateStr = XmlGetString(element, "statestr", "");
    mText1 = XmlGetString(element, "text1", "");
    mText2 = XmlGetString(element, "text2", "");
    mClickToContinue = XmlGetBool(element, "clicktocontinue", true);
    mShowSkipButton = XmlGetBool(element, "showskipbtn", true);
    mFinalize = XmlGetBool(element, "finalize", false);
    mHideFast = XmlGetBool(element, "hide_fast", false);
    mScale = XmlGetBool(element, "scale", false);
    // Cleared first, so a second read of the same box does not add to arrows from an earlier read.
    mArrows.clear();
    // The element is used directly for child iteration, so this check is needed; with a null
    // element the arrow list stays empty.
    if (element) {
        for (const TiXmlElement* child = element->FirstChildElement("arrow"); child;
             child = child->NextSiblingElement("arrow")) {
            TUITutorialArrow arrow;
            arrow.Read(child);
            mArrows.push_back(arrow);
        }
    }
    mType = kUIBoxTutorial;
}

void TUITutorialWindow::ReadAttributes(const TiXmlElement* element)
{
    // Nothing here calls the base reader, so mStyleName stays empty and the holder never applies a
    // style to this box.
    mX1 = XmlGetInt(element, "x1", 0);
    mY1 = XmlGetInt(element, "y1", 0);
    mW1 = XmlGetInt(element, "w2", 0);
    mH1 = XmlGetInt(element, "h2", 0);
    mX2 = XmlGetInt(element, "x2", 0);
    mY2 = XmlGetInt(element, "y2", 0);
    mW2 = XmlGetInt(element, "w2", 0);
    mH2 = XmlGetInt(element, "h2", 0);
    mFont = XmlGetString(element, "font", "");
    mFontSize1 = XmlGetInt(element, "fs1", 0);
    mFontSize2 = XmlGetInt(element, "fs2", 0);
    mType = kUIBoxTutorialWindow;
}
