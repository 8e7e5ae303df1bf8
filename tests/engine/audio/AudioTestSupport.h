#pragma once
// Shared setup of the sound tests: a user folder and a fresh log, fixture
// files, and a pump that lets real time pass while the streams play.
#include <chrono>
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/audio/OggFixture.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundManager.h"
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

    // Calls step every 10 ms of real time, with the seconds since the last
    // call, until done() holds or the time limit passes; answers done().
    static bool PumpUntil(const std::function<bool()>& done, const std::function<void(float)>& step,
                          double limitSeconds = 6.0)
    {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        auto last = start;
        while (!done()) {
            auto now = Clock::now();
            if (std::chrono::duration<double>(now - start).count() > limitSeconds)
                return done();
            step(std::chrono::duration<float>(now - last).count());
            last = now;
            SDL_Delay(10);
        }
        return true;
    }
    static double Seconds(std::chrono::steady_clock::time_point since)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }
    static TAlStreamStatus Status(uint32_t handle)
    {
        TAlStreamStatus status;
        TOpenAlDevice::Instance()->GetStreamStatus(handle, status);
        return status;
    }
};
