#pragma once
// One-shot countdown embedded by value in its owner, which advances it by the
// frame time. The owner (usually its own listener) sets the fields directly;
// clearing mRunning cancels the timer without telling the listener.

class TBaseBuffer;

class TTimerListener {
public:
    virtual ~TTimerListener() = default;
    virtual void OnTimerStarted() {}
    // Told first when the timer runs out.
    virtual void OnTimerStopped() {}
    // Told second; owners act here.
    virtual void OnTimer() {}
};

class TTimer {
public:
    virtual ~TTimer() = default;

    void Start(float duration);
    // True when the timer is not running or has run out with this step. The
    // overshoot is not carried over and the timer does not restart itself.
    bool Advance(float dt);
    // Reads what owners save: the duration in milliseconds (int32), then the
    // running flag (one byte). Elapsed and the listener are kept.
    void Load(TBaseBuffer& buffer);

    float mDuration = 0.0f;  // seconds
    float mElapsed = 0.0f;
    bool mRunning = false;
    TTimerListener* mListener = nullptr;  // not owned; may stay null
};
