#include "engine/scene/EffectorsFactory.h"

#include "engine/scene/Effector.h"

TEffectorsFactory* EffectorsFactory = nullptr;

TEffector* TEffectorsFactory::Create(const std::string& type)
{
    if (!EffectorsFactory)
        EffectorsFactory = new TEffectorsFactory();
    if (type.empty())
        return new TEffector();
    if (type == "parent_signal")
        return new TParentSignalEffector();
    return nullptr;
}
