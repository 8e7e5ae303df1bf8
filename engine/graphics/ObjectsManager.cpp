/*
 * Keeps a list of effects with optional start delays. Update counts down each delay and updates
 * started effects. When owning them, it deletes any that report finished, after telling the
 * listener. Entries are found again by pointer after each callback, since updates and listeners
 * may change the list.
 */
#include "engine/graphics/ObjectsManager.h"

#include "engine/core/Logger.h"
#include "engine/graphics/DrawObject.h"

ObjectsManager::~ObjectsManager()
{
    // A manager that does not own its effects leaves them alone.
    if (mOwnsEffects)
        Clear();
}

std::ptrdiff_t ObjectsManager::IndexOf(const DrawObject* effect) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].effect == effect)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

bool ObjectsManager::Contains(const DrawObject* effect) const { return IndexOf(effect) >= 0; }

bool ObjectsManager::Add(DrawObject* effect, int32_t startDelay)
{
    if (!effect) {
        TLogger::Log("effects list: null effect refused");
        return false;
    }
    if (Contains(effect)) {
        TLogger::Log("effects list: effect '%s' is already running", effect->mName.c_str());
        return false;
    }
    Entry entry;
    entry.delay = startDelay > 0 ? startDelay : 0;
    entry.effect = effect;
    entry.started = entry.delay == 0;
    mEntries.push_back(entry);
    if (mListener)
        mListener->OnObjectAdded(effect);
    return true;
}

void ObjectsManager::Update(float dt)
{
    // By index, re-reading the length: effects added meanwhile run in this pass.
    for (size_t i = 0; i < mEntries.size();) {
        Entry& entry = mEntries[i];
        // With delay 2, the first two Updates only count waited to 2 and mark the entry started.
        // The effect is first updated on the third.
        if (entry.delay > 0 && entry.waited < entry.delay) {
            if (++entry.waited == entry.delay)
                entry.started = true;
            ++i;
            continue;
        }
        DrawObject* effect = entry.effect;
        effect->Update(dt);
        // Finished effects stay listed when the manager does not own them.
        if (!mOwnsEffects || !effect->IsFinished()) {
            ++i;
            continue;
        }
        if (mListener)
            mListener->OnObjectRemoved(effect);
        // The update or the listener may have changed the list: find the entry again.
        const std::ptrdiff_t at = IndexOf(effect);
        if (at < 0)
            continue;  // taken out meanwhile; it now belongs to whoever removed it
        mEntries.erase(mEntries.begin() + at);
        delete effect;
        // Without advancing i, the entry that slid into the freed place is visited next. If the
        // entry was found before i, the walk moves back to it.
        if (static_cast<size_t>(at) < i)
            i = static_cast<size_t>(at);
        if (mEntries.empty() && mListener)
            mListener->OnAllObjectsRemoved();
    }
}

void ObjectsManager::Draw()
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].started)
            mEntries[i].effect->Draw();
}

bool ObjectsManager::Remove(DrawObject* effect)
{
    if (IndexOf(effect) < 0)
        return false;
    if (mListener)
        mListener->OnObjectRemoved(effect);
    const std::ptrdiff_t at = IndexOf(effect);
    if (at >= 0)
        mEntries.erase(mEntries.begin() + at);
    if (mEntries.empty() && mListener)
        mListener->OnAllObjectsRemoved();
    return true;
}

DrawObject* ObjectsManager::FindByName(const std::string& name) const
{
    for (const Entry& entry : mEntries)
        if (entry.effect->mName == name)
            return entry.effect;
    return nullptr;
}

void ObjectsManager::Clear()
{
    std::vector<Entry> entries;
    // The list is detached first, so mEntries is already empty while the effects are deleted.
    entries.swap(mEntries);
    for (Entry& entry : entries)
        delete entry.effect;
}
