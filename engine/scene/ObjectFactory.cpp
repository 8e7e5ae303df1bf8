#include "engine/scene/ObjectFactory.h"

#include "engine/objects/AmbientObjects.h"
#include "engine/objects/InteractionObjects.h"
#include "engine/objects/MapObject.h"
#include "engine/objects/MechanismObjects.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/MotionTextObjects.h"
#include "engine/objects/TransparentObject.h"
#include "engine/objects/VideoObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ParticleObject.h"

TObjectFactory* ObjectFactory = nullptr;

TObject* TObjectFactory::Create(const std::string& type)
{
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
    return CreateSceneObject(type);
}

TObject* CreateSceneObject(const std::string& type)
{
    if (type.empty())
        return new TObject();
    if (type == "particle")
        return new TParticleObject();
    if (type == "transp")
        return new TTransparentObject();
    if (TObject* o = CreateMechanismObject(type))
        return o;
    if (TObject* o = CreateMapObject(type))
        return o;
    if (TObject* o = CreateAmbientObject(type))
        return o;
    if (TObject* o = CreateMechanismPuzzle(type))
        return o;
    if (TObject* o = CreateMotionTextObject(type))
        return o;
    if (TObject* o = CreateVideoObject(type))
        return o;
    if (TObject* o = CreateInteractionObject(type))
        return o;
    return nullptr;
}
