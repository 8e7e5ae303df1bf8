#pragma once
// Keeps the main loop at the display's refresh rate when presenting does not
// wait for it (no vsync, or a vsync the driver ignores), so that an idle game
// does not spin a core. With a present that waits it does nothing.
#include <cstdint>

class TFramePacer {
public:
    // Frames sampled before deciding whether presenting really waits.
    static constexpr int kSampleFrames = 60;

    void Setup(int refreshRate, bool presentWaits);
    // Called after each present with the current tick; returns the
    // milliseconds to sleep before the next frame.
    uint32_t AfterPresent(uint32_t now);

    // While the player leaves the game alone the frames the pacer times come
    // at half the display's rate: the animations go on, and an idle game
    // drawn by the processor uses half as much of it. No effect on a
    // present that waits for the display.
    void SetIdle(bool idle) { mIdle = idle; }

    bool Sleeping() const { return mSleeping; }
    uint32_t Interval() const { return mInterval; }

private:
    uint32_t mInterval = 16;
    // The exact interval in microseconds, and the microseconds of the last
    // frame's time past its whole millisecond: a whole number of milliseconds
    // per frame would run a 60 Hz display's loop at 62.5 frames a second.
    uint64_t mIntervalUs = 16667;
    bool mSleeping = true;
    bool mIdle = false;
    bool mStarted = false;
    uint32_t mLastFrame = 0;
    uint64_t mLastFrameUs = 0;
    int mSampled = 0;
    int mShortFrames = 0;
};
