/*
 * Reads the window boxes: the fly window runs the classic reader first and then its path
 * attributes, and each reader sets mType as its last step, so the most derived reader's type wins.
 */
#include "engine/ui/UIWindowInfo.h"

#include "engine/core/Xml.h"

void TUIClassicWindow::ReadAttributes(const TiXmlElement* element)
{
    TUIBaseBox::ReadAttributes(element);
    mFade = XmlGetBool(element, "fade", false);
    mImage = XmlGetString(element, "image", "");
    mAlphaTime = XmlGetFloat(element, "alphatime", 0.0f);
    mType = kUIBoxWindow;
}

void TUIFlyWindow::ReadAttributes(const TiXmlElement* element)
{
    TUIClassicWindow::ReadAttributes(element);
    mX1 = XmlGetInt(element, "x1", 0);
    mY1 = XmlGetInt(element, "y1", 0);
    mX2 = XmlGetInt(element, "x2", 0);
    mY2 = XmlGetInt(element, "y2", 0);
    // x and y are read again here with -1, the middle of the design area, as the default,
    // replacing whatever the base reader stored.
    mX = XmlGetInt(element, "x", -1);
    mY = XmlGetInt(element, "y", -1);
    mTime = XmlGetFloat(element, "time", 0.0f);
    mStay = XmlGetFloat(element, "stay", 0.0f);
    // Both sounds are named flywindow when the attributes are missing.
    mFlyInSound = XmlGetString(element, "flyinsound", "flywindow");
    mFlyOutSound = XmlGetString(element, "flyoutsound", "flywindow");
    mType = kUIBoxFlyWindow;
}
