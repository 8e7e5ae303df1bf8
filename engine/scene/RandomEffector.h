#pragma once
// Effectors that write their own keys: from ranges in their XML they make a
// timeline of random moves of chosen channels, play it, and make a new one
// when it is over. "random" starts every timeline from the owner's values at
// binding; "randomsv" draws fresh start values for every timeline.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Timer.h"
#include "engine/scene/Effector.h"

class TRandomEffector : public TEffector {
public:
    // Larger "changes" values are held to this many moves per timeline.
    static constexpr int32_t kMaxChanges = 1000;

    ~TRandomEffector() override = default;
    // The base update, then the regeneration timer: when the timeline's
    // length has passed since Start, a new timeline is made and started.
    void Update(float dt) override;
    // Binding captures the start values, makes the first timeline and starts
    // it when playing.
    void SetOwner(DrawObject* owner) override;
    // The base attributes, then "tracks", "minmax", "changes", "regen", "rts",
    // "relative", "rst", "dt", "dtd", "tbc", "tbcd", "tbr", "tbrd". A track
    // without its range is dropped.
    void Load(const TiXmlElement* element) override;
    void Start() override;
    TEffector* Clone() const override;

    virtual void GenerateKeys();
    virtual void CaptureStartValues();
    virtual void OnRegenerate() {}

    std::vector<int> mTracks; // channel indexes
    std::vector<std::pair<float, float>> mRanges; // min, max per track
    std::vector<float> mStartValues;
    int32_t mChanges = 0;
    bool mRegen = true;
    bool mReturnToStart = false;
    bool mRelative = false;
    bool mStartPause = false;
    float mHold = 0.0f;
    float mHoldSpread = 0.0f;
    float mFinalHold = 0.0f;
    float mFinalHoldSpread = 0.0f;
    float mMoveTime = 0.0f;
    float mMoveTimeSpread = 0.0f;
    TTimer mRegenTimer;
    float mTimelineLength = 0.0f;

protected:
    void CopyRandomFrom(const TRandomEffector& other);
    // The owner's current value of a channel (0 without an owner).
    float OwnerValue(int channel) const;
    // Keeps only as many tracks as there are ranges in every list given.
    void DropTracksWithoutRanges(size_t rangeCount, const char* attribute);
};

class TRandomEffectorOwnSV : public TRandomEffector {
public:
    TRandomEffectorOwnSV() { mChanges = 1; }
    ~TRandomEffectorOwnSV() override = default;
    // The random effector's attributes, then "sminmax".
    void Load(const TiXmlElement* element) override;
    TEffector* Clone() const override;
    void CaptureStartValues() override;
    void OnRegenerate() override { CaptureStartValues(); }

    std::vector<std::pair<float, float>> mStartRanges;
};
