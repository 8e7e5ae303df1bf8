#pragma once
// Moves a point along a straight line over a duration, driven by a 0 -> 1 tween.
#include "engine/graphics/Tween.h"

class TMover;

class TMoverListener {
public:
    virtual ~TMoverListener() = default;
    virtual void OnMoverArrived(TMover* mover) = 0;
};

class TMover {
public:
    // Places the point and stops any move.
    void SetPosition(int x, int y);
    void Start(int x0, int y0, int x1, int y1, float duration);
    void StartMove(float x0, float y0, float x1, float y1, float duration);
    // Answers true in the update that arrives; false while moving and when idle.
    bool Update(float dt);

    template <typename Buffer>
    void SaveState(Buffer& buffer) const
    {
        mTween.SaveState(buffer);
        state_io::PutFixed(buffer, mX);
        state_io::PutFixed(buffer, mY);
        state_io::PutFlag(buffer, mDone);
        state_io::PutFlag(buffer, mActive);
        state_io::PutFixed(buffer, mFromX);
        state_io::PutFixed(buffer, mFromY);
        state_io::PutFixed(buffer, mToX);
        state_io::PutFixed(buffer, mToY);
        state_io::PutFixed(buffer, mDuration);
    }

    template <typename Buffer>
    void LoadState(Buffer& buffer)
    {
        mTween.LoadState(buffer);
        mX = state_io::GetFixed(buffer);
        mY = state_io::GetFixed(buffer);
        mDone = state_io::GetFlag(buffer);
        mActive = state_io::GetFlag(buffer);
        mFromX = state_io::GetFixed(buffer);
        mFromY = state_io::GetFixed(buffer);
        mToX = state_io::GetFixed(buffer);
        mToY = state_io::GetFixed(buffer);
        mDuration = state_io::GetFixed(buffer);
    }

    bool mDone = false;
    float mDuration = 0.0f;
    float mFromX = 0.0f;
    float mFromY = 0.0f;
    float mToX = 0.0f;
    float mToY = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    bool mActive = false;
    TMoverListener* mListener = nullptr;
    TTween mTween;
};
