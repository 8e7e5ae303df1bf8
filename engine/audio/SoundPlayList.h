#pragma once
// Playlist of short sounds (kind 0) or voices (kind 1): each entry plays on
// its own, by id.
#include <cstdint>

#include "engine/audio/PlayList.h"

class TSoundPlayList : public TPlayList {
public:
    explicit TSoundPlayList(int32_t kind = 0) : mKind(kind) {}

    bool Play(const std::string& id) override;
    void SetPaused(bool paused) override;
    void Stop() override;
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float v) override;

    int32_t GetKind() const { return mKind; }

private:
    int32_t mKind = 0;
};
