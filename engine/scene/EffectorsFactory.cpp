/*
 * Turns an effector type name into a new instance by exact string comparisons. The first call also
 * fills the global EffectorsFactory slot when it is empty.
 */
#include "engine/scene/EffectorsFactory.h"

#include "engine/scene/Effector.h"
#include "engine/scene/RandomEffector.h"
#include "engine/scene/StripEffectors.h"
#include "engine/scene/TrajectoryEffector.h"

TEffectorsFactory* EffectorsFactory = nullptr;

TEffector* TEffectorsFactory::Create(const std::string& type)
{
    // The slot is filled whichever instance Create is called on.
    if (!EffectorsFactory)
        EffectorsFactory = new TEffectorsFactory();
    if (type.empty())
        return new TEffector();
    if (type == "cadr")
        return new TCadrEffector();
    if (type == "parent_signal")
        return new TParentSignalEffector();
    if (type == "random")
        return new TRandomEffector();
    if (type == "randomsv")
        return new TRandomEffectorOwnSV();
    if (type == "trajectory")
        return new TTrajectoryEffector();
    if (type == "showpocket")
        return new TShowPocketEffector();
    // An unknown type yields null, and callers must check for it.
    return nullptr;
}
