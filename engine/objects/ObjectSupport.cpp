/*
 * Implements the shared sound helpers, the container lock helpers and the integer and fixed-point
 * state fields declared for the interaction objects.
 */
#include "engine/objects/ObjectSupport.h"

#include "engine/audio/SoundManager.h"
#include "engine/graphics/Tween.h"
#include "engine/spaces/GameSpace.h"

TProcessValue<TObjectSoundSink*> ObjectSoundSink(nullptr);

void PlayManagerSound(const std::string& name)
{
    // An empty name returns before any sink is consulted. An installed ObjectSoundSink takes
    // precedence over the sound manager, and with neither, nothing plays.
    if (name.empty())
        return;
    if (ObjectSoundSink)
        ObjectSoundSink->Play(name);
    else if (TSoundManager::Exists())
        TSoundManager::Instance()->Play(name);
}

void StopManagerSound(const std::string& name)
{
    if (name.empty())
        return;
    if (ObjectSoundSink)
        ObjectSoundSink->Stop(name);
    else if (TSoundManager::Exists())
        TSoundManager::Instance()->StopSound(name);
}

void PlayRootSound(const TObject& object, const std::string& name)
{
    if (name.empty())
        return;
    if (TGameSpace* root = RootSpaceOf(object))
        root->PlaySound(name);
}

void LockWithChildren(TObject& object)
{
    // The qualified call runs TObject's own Lock and bypasses the container's override, so a
    // container whose Lock calls this helper does not recurse.
    object.TObject::Lock();
    for (TObject* child : object.mChildren)
        child->Lock();
}

void UnlockWithChildren(TObject& object)
{
    // mLocked is cleared directly to avoid the object's own Unlock override, for the same reason;
    // each child gets its full Unlock.
    object.mLocked = false;
    for (TObject* child : object.mChildren)
        child->Unlock();
}

void SaveInt(TBaseBuffer& b, int32_t v)
{
    state_io::PutInt32(b, v);
}

int32_t LoadInt(TBaseBuffer& b)
{
    return state_io::GetInt32(b);
}

void SaveFloat(TBaseBuffer& b, float v)
{
    state_io::PutFixed(b, v);
}

float LoadFloat(TBaseBuffer& b)
{
    return state_io::GetFixed(b);
}
