#pragma once
// The timing of the star that spins over a tile while a shuffle runs: it
// raises its half-way flag at 1 s, when the faces under the stars change, and
// ends at 2 s. It draws nothing yet; the board's shuffle star picture takes
// its place once the board effects exist.
#include "engine/graphics/DrawObject.h"

class TShuffleStar : public DrawObject {
public:
    static constexpr float kHalfTime = 1.0f;

    TShuffleStar(float x, float y)
    {
        mX = x;
        mY = y;
    }

    bool Update(float dt) override
    {
        if (mElapsed < kHalfTime)
            mElapsed += dt;
        if (mElapsed >= kHalfTime && mElapsed < 2.0f * kHalfTime)
            mHalfway = true;
        mTime += dt;
        mFinished = mTime >= 2.0f * kHalfTime;
        return mFinished;
    }

    float mElapsed = 0.0f; // counted up to the half-time
    float mTime = 0.0f;    // the whole spin
    bool mHalfway = false;
};
