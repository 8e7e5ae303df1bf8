#pragma once
// Seconds counter behind clock texts: counts up or down once per frame.
class TTimeCounter;

class TTimeCounterListener {
public:
    virtual ~TTimeCounterListener() = default;
    // Called after every step; answering false detaches the listener.
    virtual bool OnTimeCounterStep(TTimeCounter* counter) = 0;
};

class TTimeCounter {
public:
    void Update(float dt);
    // Whole seconds and minutes of the count, each modulo 60; negative
    // counts give values of 0 or below.
    int GetSeconds() const;
    int GetMinutes() const;

    float mSeconds = 0.0f; // no lower bound when counting down
    bool mStopped = false;
    bool mCountDown = false;
    TTimeCounterListener* mListener = nullptr;
};
