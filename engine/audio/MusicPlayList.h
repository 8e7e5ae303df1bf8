#pragma once
// Playlist of music tracks: one track at a time, faded in and out, moving on
// to the next entry when the current one ends.
#include "engine/audio/PlayList.h"
#include "engine/graphics/Tween.h"

class TMusicPlayList : public TPlayList {
public:
    static constexpr float kFadeTime = 5.0f;
    // A fade over no distance still takes a moment.
    static constexpr float kShortFade = 0.1f;

    TMusicPlayList();

    // The current track ended: the next entry follows (wrapping round).
    void OnSoundFinished() override { PlayNext(); }
    bool Play(const std::string& id) override { return PlayTrack(id); }
    void SetPaused(bool paused) override;
    void Stop() override;
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float v) override;
    // Starts the first entry, or a random one; false for an empty list.
    bool Start(bool random);

    bool PlayTrack(const std::string& id);
    void PlayNext();

    const SharedPtr<TAlSoundInfo>& Current() const { return mCurrent; }
    const SharedPtr<TAlSoundInfo>& Pending() const { return mPending; }
    float FadeValue() const { return mFade.mValue; }
    bool IsFading() const { return mFade.mRunning; }
    bool IsPausedFlag() const { return mPaused; }

private:
    void StartFadeOut();
    void StartTrack(const SharedPtr<TAlSoundInfo>& entry);
    int IndexOf(const TAlSoundInfo* entry) const;

    TTween mFade;
    bool mPaused = false;
    SharedPtr<TAlSoundInfo> mCurrent;
    SharedPtr<TAlSoundInfo> mPending;
};
