/*
 * Creates the mover, arc mover, flexible and text objects from their scene-file type names,
 * comparing each name exactly, one after another.
 */
#include "engine/objects/MotionTextObjects.h"

#include "engine/objects/ArcMoverObject.h"
#include "engine/objects/FlexibleObject.h"
#include "engine/objects/MoverObject.h"
#include "engine/objects/TextObjects.h"

// Returns a new object for the caller to hold, or null when none of the eight names matches.
TObject* CreateMotionTextObject(const std::string& type)
{
    if (type == "mover")
        return new TMoverObject();
    if (type == "finder_mover")
        return new TFinderMoverObject();
    if (type == "target")
        return new TTargetObject();
    if (type == "arc_mover")
        return new TArcMoverObject();
    if (type == "udflex")
        return new TUDFlexibleObject();
    if (type == "text_obj")
        return new TTextObject();
    if (type == "textinfo")
        return new TTextInfoObject();
    if (type == "textinfoswitch")
        return new TTextInfoSwitchImageObject();
    return nullptr;
}
