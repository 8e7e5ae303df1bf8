#pragma once
// A named group of sound entries held by the sound manager. The playlist is
// every entry's listener; the manager plays and starts only in playlists whose
// streams are open. Main thread only.
#include <string>
#include <vector>

#include "engine/audio/AlSoundInfo.h"
#include "engine/core/SharedPtr.h"
#include "engine/graphics/ValueTrack.h"

class TiXmlElement;

class TPlayList : public TSoundInfoListener {
public:
    TPlayList();
    ~TPlayList() override = default;
    TPlayList(const TPlayList&) = delete;
    TPlayList& operator=(const TPlayList&) = delete;

    virtual bool Play(const std::string& id) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying(const std::string& id) = 0;
    virtual void Update(float dt);
    virtual void SetVolume(float v) = 0;

    // One entry per child element named childName, in document order.
    void Load(TiXmlElement* element, const std::string& childName, bool openNow);
    // Appends an entry made by the caller and becomes its listener.
    void AddEntry(const SharedPtr<TAlSoundInfo>& entry);
    void OpenStreams();
    void CloseStreams();
    SharedPtr<TAlSoundInfo> FindById(const std::string& id) const;

    bool IsOpened() const { return mOpened; }
    const std::vector<SharedPtr<TAlSoundInfo>>& Entries() const { return mEntries; }
    float GetVolume() const { return mVolume; }
    // The stored playlist volume, clamped to [0, 1]; SetVolume applies it.
    void SetBaseVolume(float v);
    // The envelope's value while it holds keys, else 1.
    float EnvelopeFactor() const;
    TValueTrack& Envelope() { return mEnvelope; }

protected:
    std::vector<SharedPtr<TAlSoundInfo>> mEntries;
    float mVolume = 1.0f;
    bool mOpened = false;
    TValueTrack mEnvelope;
};
