#include "engine/spaces/Pocket.h"

#include "engine/core/Xml.h"
#include "engine/scene/EffectorsFactory.h"

TPocketFactory* PocketFactory = nullptr;

void TPocket::LoadCommon(TiXmlElement* element)
{
    TRoom::LoadCommon(element);
    mShowSound = XmlGetString(element, "showsound", "showpocket");
    mHideSound = XmlGetString(element, "hidesound", "hidepocket");
    mLoadTexturesOnLoadOwner = XmlGetBool(element, "loadtexturesonloadowner", false);
    mToolsToClose.clear();
    XmlGetStringList(element, "toolstoclosepocket", ',', mToolsToClose);
    mBoxObject = XmlGetString(element, "boxobj", "");
    mBackImageX = XmlGetInt(element, "backimagex", 0);
    mBackImageY = XmlGetInt(element, "backimagey", 0);
    mAllowEffectorShow = EffectorsFactory ? XmlGetBool(element, "alloweffectorshow", true) : false;
    mEffectorType = XmlGetString(element, "effector", "showpocket");
    mActivateShadow = XmlGetBool(element, "activateshadow", true);
    mFrame = XmlGetString(element, "frame", "");
    mStartX = XmlGetFloat(element, "startx", FLT_MAX);
    mStartY = XmlGetFloat(element, "starty", FLT_MAX);
    if (!mFrame.empty()) {
        mFrameY = XmlGetInt(element, "framey", 0);
        mFrameX = XmlGetInt(element, "framex", 0);
    }
    mAppearTime = XmlGetFloat(element, "appeartime", 0.3f);
    mDisappearTime = XmlGetFloat(element, "disappeartime", 0.3f);
}
