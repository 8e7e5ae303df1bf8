/*
 * Plays, pauses, stops and reports sound entries one at a time, finding each by id through the
 * base class.
 */
#include "engine/audio/SoundPlayList.h"

bool TSoundPlayList::Play(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindById(id);
    if (!entry)
        return false;
    // True means an entry with this id was found, which ends the manager's search.
    entry->Play();
    return true;
}

void TSoundPlayList::SetPaused(bool paused)
{
    for (auto& entry : mEntries)
        entry->SetPaused(paused);
}

void TSoundPlayList::Stop()
{
    for (auto& entry : mEntries)
        entry->Stop();
}

bool TSoundPlayList::IsPlaying(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindById(id);
    return entry && entry->IsPlaying();
}

void TSoundPlayList::Update(float dt)
{
    // The base pass applies the envelope's volume before each entry updates.
    TPlayList::Update(dt);
    for (auto& entry : mEntries)
        entry->Update(dt);
}

void TSoundPlayList::SetVolume(float v)
{
    for (auto& entry : mEntries)
        entry->SetVolume(v);
}
