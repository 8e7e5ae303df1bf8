#pragma once
// Swings a value out to one extreme, across to the other, back and home again,
// one tween segment at a time, with an optional pause between segments, a
// number of cycles (-1 endless) and an option to stop after the first half.
// Owners read mTween's value after each update.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/graphics/Tween.h"

class TBaseBuffer;

class SwingAnimator {
public:
    SwingAnimator();

    void Start(float start, float peak, float opposite, float segmentTime);
    // Answers finished; true before the first Start.
    bool Update(float dt);
    float Value() const { return mTween.mValue; }

    void SaveState(TBaseBuffer& buffer) const;
    void LoadState(TBaseBuffer& buffer);

    std::vector<std::pair<float, float>> mSegments;  // (from, to)
    int32_t mSegmentIndex = 0;
    int32_t mCyclesDone = 0;
    int32_t mCycleLimit = 1;  // -1 endless
    float mStartValue = 0.0f;
    float mOppositeValue = 0.0f;
    float mPeakValue = 0.0f;
    int32_t mPhase = kNotStarted;
    float mSegmentTime = 0.0f;
    bool mFinished = true;
    float mPauseLength = 0.0f;  // seconds between segments; 0 none
    float mPauseElapsed = 0.0f;
    bool mHalfSwing = false;  // stop after the second segment
    TTween mTween;

    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kPausing = 1;
    static constexpr int32_t kNotStarted = 3;

private:
    void StartSegment();
};
