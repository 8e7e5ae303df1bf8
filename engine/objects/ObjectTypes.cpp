/*
 * Registers this library's object and tool factories with the scene, objects and tools in separate
 * tables.
 */
#include "engine/objects/ObjectTypes.h"

#include <string>

#include "engine/objects/AmbientObjects.h"
#include "engine/objects/GhostCatcherTool.h"
#include "engine/objects/InteractionObjects.h"
#include "engine/objects/MapObject.h"
#include "engine/objects/MechanismObjects.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/MotionTextObjects.h"
#include "engine/objects/TransparentObject.h"
#include "engine/objects/VideoObject.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"

namespace {

TObject* CreateTransparentObject(const std::string& type)
{
    // Each maker builds an object only for its one type string and returns null for any other.
    return type == "transp" ? new TTransparentObject() : nullptr;
}

TTool* CreateGhostCatcherTool(const std::string& type)
{
    return type == "ghostcatcher" ? new TGhostCatcherTool() : nullptr;
}

} // namespace

void RegisterObjectTypes()
{
    // The order the type table has always been asked in.
    AddObjectMaker(CreateTransparentObject);
    // The makers are added one after another in this fixed sequence.
    AddObjectMaker(CreateMechanismObject);
    AddObjectMaker(CreateMapObject);
    AddObjectMaker(CreateAmbientObject);
    AddObjectMaker(CreateMechanismPuzzle);
    AddObjectMaker(CreateMotionTextObject);
    AddObjectMaker(CreateVideoObject);
    AddObjectMaker(CreateInteractionObject);
    // The ghost catcher is the only tool maker added here.
    AddToolMaker(CreateGhostCatcherTool);
}
