#include "engine/objects/MotionTextObjects.h"

#include "engine/objects/FlexibleObject.h"

TObject* CreateMotionTextObject(const std::string& type)
{
    if (type == "udflex")
        return new TUDFlexibleObject();
    return nullptr;
}
