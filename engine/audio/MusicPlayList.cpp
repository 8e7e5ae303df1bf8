/*
 * Switches music tracks with volume fades. Asking for another track while one plays parks it as
 * pending and fades the current one out; Update starts the pending track once the fade reaches 0.
 * Every frame the fade value, times the playlist volume and the envelope, is applied to the
 * current entry. An entry that finishes hands over to the next entry in list order.
 */
#include "engine/audio/MusicPlayList.h"

#include "engine/core/Random.h"
#include <cstdlib>

TMusicPlayList::TMusicPlayList()
{
    // Fades always take their time; the fade rests at 0 until a track starts.
    mFade.mSnap = false;
}

bool TMusicPlayList::PlayTrack(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindById(id);
    if (!entry)
        return false;
    if (mCurrent && entry == mCurrent) {
        // Asked again for the track that plays: fade it back up, no restart.
        mPending.Reset();
        float v = mFade.mValue;
        // The fade time follows the distance left: from 0.4 it takes (1 - 0.4) * 5 = 3 s, and a
        // track already at 1 gets the short fade.
        mFade.Start(v, 1.0f, v == 1.0f ? kShortFade : (1.0f - v) * kFadeTime, true);
    } else if (mCurrent) {
        mPending = entry;
        StartFadeOut();
    } else {
        StartTrack(entry);
    }
    return true;
}

void TMusicPlayList::StartFadeOut()
{
    float v = mFade.mValue;
    // A fade out from 0.6 takes 0.6 * 5 = 3 s.
    mFade.Start(v, 0.0f, v == 0.0f ? kShortFade : v * kFadeTime, true);
}

void TMusicPlayList::StartTrack(const SharedPtr<TAlSoundInfo>& entry)
{
    mCurrent = entry;
    entry->Play();
    // The entry starts silent, and Update then raises its volume with the fade over kFadeTime.
    entry->SetVolume(0.0f);
    mFade.Start(0.0f, 1.0f, kFadeTime, true);
}

int TMusicPlayList::IndexOf(const TAlSoundInfo* entry) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].Get() == entry)
            return static_cast<int>(i);
    }
    return -1;
}

void TMusicPlayList::PlayNext()
{
    if (mPending) {
        // A track was asked for while this one faded out: it comes next.
        SharedPtr<TAlSoundInfo> pending = mPending;
        mPending.Reset();
        mCurrent.Reset();
        StartTrack(pending);
        return;
    }
    // With no current track, or one no longer in the list, the index is 0, so entry 1 follows
    // (entry 0 in a one-entry list). With four entries and the current track at 3, the next is (3
    // + 1) % 4 = 0.
    int index = mCurrent ? IndexOf(mCurrent.Get()) : 0;
    if (index < 0)
        index = 0;
    // Cleared before PlayTrack, so the next track starts at once rather than through a fade out.
    mCurrent.Reset();
    if (mEntries.empty())
        return;
    std::string nextId = mEntries[(static_cast<size_t>(index) + 1) % mEntries.size()]->GetId();
    PlayTrack(nextId);
}

bool TMusicPlayList::Start(bool random)
{
    if (mEntries.empty())
        return false;
    // With 3 entries and EngineRand() giving 7, entry 7 % 3 = 1 starts.
    size_t index = random ? static_cast<size_t>(EngineRand()) % mEntries.size() : 0;
    std::string id = mEntries[index]->GetId();
    return PlayTrack(id);
}

void TMusicPlayList::Stop()
{
    if (!mCurrent)
        return;
    mPending.Reset();
    StartFadeOut();
}

void TMusicPlayList::SetPaused(bool paused)
{
    if (!mCurrent)
        return;
    // While paused, Update returns at once, so the fade, the delay timer and the end-of-track
    // check all hold still.
    mPaused = paused;
    mCurrent->SetPaused(paused);
}

bool TMusicPlayList::IsPlaying(const std::string& id)
{
    return mCurrent && mCurrent->GetId() == id && mCurrent->IsPlaying();
}

void TMusicPlayList::SetVolume(float v)
{
    // The next Update overwrites this with mVolume times the envelope and the fade.
    if (mCurrent)
        mCurrent->SetVolume(mFade.mValue * v);
}

void TMusicPlayList::Update(float dt)
{
    if (mPaused)
        return;
    TPlayList::Update(dt);
    if (mFade.mRunning) {
        mFade.Update(dt);
        // Only a fade that ends at 0 stops the track; a finished fade in leaves it playing.
        if (mFade.mDone && mFade.mValue == 0.0f) {
            if (mCurrent) {
                mCurrent->Stop();
                mCurrent.Reset();
            }
            if (mPending) {
                SharedPtr<TAlSoundInfo> pending = mPending;
                mPending.Reset();
                StartTrack(pending);
            }
        }
    }
    if (mCurrent) {
        // Held here: the entry may end and make another track current.
        SharedPtr<TAlSoundInfo> current = mCurrent;
        current->SetVolume(mVolume * EnvelopeFactor() * mFade.mValue);
        current->Update(dt);
    }
}
