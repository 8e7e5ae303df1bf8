#pragma once
// One named sound of a playlist: an Ogg Vorbis file, how often it plays, its
// volume and an optional start delay. It owns one device stream and, while it
// sounds, one play of it. Main thread only; the device locks for itself.
#include <cstdint>
#include <string>

#include "engine/core/Timer.h"

class TiXmlElement;

class TSoundInfoListener {
public:
    virtual ~TSoundInfoListener() = default;
    // The entry's last play has ended.
    virtual void OnSoundFinished() {}
};

class TAlSoundInfo : public TTimerListener {
public:
    TAlSoundInfo();
    ~TAlSoundInfo() override;
    TAlSoundInfo(const TAlSoundInfo&) = delete;
    TAlSoundInfo& operator=(const TAlSoundInfo&) = delete;

    // Reads "id", "loop", "volume", "delay", "streamed" and "name"; the file
    // is "assets/" + name + ".ogg". With openNow the stream opens on the first
    // play: opening reads the file's headers, and a start would otherwise open
    // every sound the game has.
    void LoadFromXml(const TiXmlElement* element, bool openNow);
    // The same fields given directly; fileName is the path as opened.
    void Setup(const std::string& id, const std::string& fileName, int32_t loopCount, float baseVolume,
               float delay, bool streamed = true);

    // Opens the stream when none is open; false when it does not open.
    bool OpenStream();
    // Closing also forgets a pending open-on-first-play.
    void CloseStream();

    // Plays loop-count times (after the delay when there is one); restarts a
    // play in progress from the beginning. Opens a stream loaded with openNow.
    void Play();
    void PlayNow();
    void Stop();
    // v is clamped to [0, 1]; the volume is base volume * v and reaches a
    // play in progress at once, a later play when it starts.
    void SetVolume(float v);
    void Update(float dt);
    bool IsPlaying() const;
    bool IsPaused() const;
    // Pauses or resumes the running play, if any.
    void SetPaused(bool paused);
    // Forgets the running play without touching the device (the playlist
    // stopped or released it).
    void ForgetSource() { mSource = 0; }

    void OnTimer() override;

    void SetListener(TSoundInfoListener* listener) { mListener = listener; }
    TSoundInfoListener* GetListener() const { return mListener; }
    const std::string& GetId() const { return mId; }
    const std::string& GetFileName() const { return mFileName; }
    uint32_t GetStream() const { return mStream; }
    uint32_t GetSource() const { return mSource; }
    int32_t GetLoopCount() const { return mLoopCount; }
    int32_t GetRemainingPlays() const { return mRemainingPlays; }
    float GetVolume() const { return mVolume; }
    float GetBaseVolume() const { return mBaseVolume; }
    float GetDelay() const { return mDelay; }
    bool IsStreamed() const { return mStreamed; }
    const TTimer& GetDelayTimer() const { return mDelayTimer; }

private:
    uint32_t mStream = 0;
    uint32_t mSource = 0;
    std::string mId;
    std::string mFileName;
    int32_t mLoopCount = 1;
    int32_t mRemainingPlays = 1;
    float mVolume = 1.0f;
    float mBaseVolume = 1.0f;
    float mDelay = 0.0f;
    TTimer mDelayTimer;
    TSoundInfoListener* mListener = nullptr;
    bool mStreamed = true;
    bool mOpenOnPlay = false;
};
