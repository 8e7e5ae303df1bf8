/*
 * Builds scene objects by type name: "" and "particle" are fixed cases, and any other name is
 * offered to the registered maker functions in the order they were added, the first non-null
 * result winning.
 */
#include "engine/scene/ObjectFactory.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/ParticleObject.h"

namespace {

std::vector<TObjectMaker>& Makers()
{
    // Built on first use, so it exists even when makers are added during static initialization.
    static std::vector<TObjectMaker> makers;
    return makers;
}

} // namespace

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
    for (TObjectMaker maker : Makers())
        if (TObject* o = maker(type))
            return o;
    return nullptr;
}

void AddObjectMaker(TObjectMaker maker)
{
    if (maker && std::find(Makers().begin(), Makers().end(), maker) == Makers().end())
        Makers().push_back(maker);
}
