/*
 * Implements the playlist base: it loads and holds entries, opens and closes their streams
 * together, finds one by id, and drives the volume envelope. Concrete playlists supply play, stop,
 * pause and the way a volume reaches the entries. Every entry added becomes this playlist's
 * listener.
 */
#include "engine/audio/PlayList.h"

#include "engine/core/Xml.h"

TPlayList::TPlayList()
{
    // The envelope's tween runs its time even between equal keys.
    mEnvelope.mTween.mSnap = false;
}

void TPlayList::Load(TiXmlElement* element, const std::string& childName, bool openNow)
{
    std::vector<TiXmlElement*> children;
    XmlGetChildren(element, childName, children);
    for (TiXmlElement* child : children) {
        SharedPtr<TAlSoundInfo> entry(new TAlSoundInfo());
        entry->LoadFromXml(child, openNow);
        AddEntry(entry);
    }
    mOpened = openNow;
}

void TPlayList::AddEntry(const SharedPtr<TAlSoundInfo>& entry)
{
    if (!entry)
        return;
    entry->SetListener(this);
    mEntries.push_back(entry);
}

void TPlayList::OpenStreams()
{
    for (auto& entry : mEntries)
        entry->OpenStream();
    mOpened = true;
}

void TPlayList::CloseStreams()
{
    for (auto& entry : mEntries)
        entry->CloseStream();
    mOpened = false;
}

SharedPtr<TAlSoundInfo> TPlayList::FindById(const std::string& id) const
{
    for (const auto& entry : mEntries) {
        if (entry->GetId() == id)
            return entry;
    }
    return SharedPtr<TAlSoundInfo>();
}

void TPlayList::SetBaseVolume(float v)
{
    mVolume = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float TPlayList::EnvelopeFactor() const
{
    return mEnvelope.mValues.empty() ? 1.0f : mEnvelope.Value();
}

void TPlayList::Update(float dt)
{
    // A finished envelope is cleared without reapplying the volume, so that frame keeps the volume
    // set on the previous one.
    if (mEnvelope.mFinished) {
        mEnvelope.Clear();
        return;
    }
    // Example: an mVolume of 0.8 and an envelope value of 0.5 give the entries 0.4; mVolume is
    // reclamped first.
    bool done = mEnvelope.Advance(dt);
    SetBaseVolume(mVolume);
    SetVolume(mVolume * EnvelopeFactor());
    if (done || mEnvelope.mFinished)
        mEnvelope.Clear();
}
