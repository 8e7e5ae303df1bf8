#pragma once
// Piecewise-linear keyed value: key values with key times, played segment by
// segment by one embedded tween, with a loop count. A plain value type,
// embedded by value; main thread only.
#include <cstdint>
#include <vector>

#include "engine/graphics/Tween.h"

class TBaseBuffer;

class TValueTrack {
public:
    TValueTrack() { Init(); }

    // Empty and finished, the tween idle with snap set; one loop.
    void Init();
    // Owners build a run by pushing keys to both lists, setting mLoops,
    // mSegment 0 and mFinished false, and calling StartSegment(0).
    static void PushValue(std::vector<float>& list, float value) { list.push_back(value); }
    // Segment i runs from key i to key i + 1; nothing when there is no such
    // pair in both lists.
    void StartSegment(int32_t i);
    // True when the track has nothing (more) to play.
    bool Advance(float dt);
    // Empties the lists and freezes the current value.
    void Clear();
    // Binary state: the two lists (an int32 count, then int32 of key * 1000
    // each), finished, segment, loops, then the tween's own state.
    void SaveState(TBaseBuffer& buffer) const;
    void LoadState(TBaseBuffer& buffer);
    float Value() const { return mTween.mValue; }
    // Keys present in both lists.
    size_t KeyCount() const { return mValues.size() < mTimes.size() ? mValues.size() : mTimes.size(); }

    std::vector<float> mValues;
    std::vector<float> mTimes;  // seconds
    bool mFinished = true;
    TTween mTween;
    int32_t mSegment = 0;
    int32_t mLoops = 1;  // -1 repeats without end
};
