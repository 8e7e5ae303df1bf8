#pragma once
// Shared setup of the sound tests: a user folder and a fresh log, fixture
// files, and a pump that moves the program's clock while the streams play.
#include <functional>
#include <string>

#include "engine/audio/OggFixture.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "UserDataFixture.h"

class AudioFixture : public UserDataFixture {
protected:
    void TearDown() override
    {
        TSoundManager::Shutdown();
        TOpenAlDevice::Shutdown();
        UserDataFixture::TearDown();
    }

    // Short enough to fit one buffer; long enough to need several refills.
    static std::string ShortMono() { return MakeOggFixture("short-mono.ogg", {1, 22050, 0.15f, false}); }
    static std::string LongStereo() { return MakeOggFixture("long-stereo.ogg", {2, 44100, 1.5f, false}); }

    // Moves the program's clock on 10 ms at a time (the test device mixes as
    // it moves) and calls step with the seconds of each, until done() holds or
    // the time limit passes; answers done().
    static bool PumpUntil(const std::function<bool()>& done, const std::function<void(float)>& step,
                          double limitSeconds = 6.0)
    {
        const uint32_t start = TClock::Now();
        while (!done()) {
            if (TClock::Now() - start > uint32_t(limitSeconds * 1000.0))
                return done();
            TClock::Advance(10);
            step(0.01f);
        }
        return true;
    }
    static double Seconds(uint32_t since) { return (TClock::Now() - since) / 1000.0; }
    static TAlStreamStatus Status(uint32_t handle)
    {
        TAlStreamStatus status;
        TOpenAlDevice::Instance()->GetStreamStatus(handle, status);
        return status;
    }
};
