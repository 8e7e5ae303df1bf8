#pragma once
// Tests that drive the real program tick by tick on its own clock: ticks
// until a condition holds, and the popups they wait for.
#include <cstdint>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "game/GameEntry.h"

namespace programticks {

// The program's time between two frames: the frames drawn, not the time
// they stand for, are what these tests spend (most under the sanitizers).
constexpr uint32_t kFrameMs = 40;

// Ticks until done holds (at most 5 s of the program's time); false when it
// never did, or the program ended first without it.
inline bool RunUntil(const std::function<bool()>& done)
{
    for (uint32_t ms = 0; ms < 5000; ms += kFrameMs) {
        if (done())
            return true;
        TClock::Advance(kFrameMs);
        if (!GameRunTicks(1))
            return done();
    }
    return done();
}

// The popup of that id once it has flown in and takes clicks.
template <class T>
T* WaitShown(int32_t id)
{
    T* found = nullptr;
    RunUntil([&] {
        found = dynamic_cast<T*>(TMyWindowManager::Instance()->FindWindowById(id));
        auto* fly = dynamic_cast<TFlyWindow*>(found);
        return found && (!fly || fly->GetState() == TFlyWindow::kStateShown);
    });
    return found;
}

inline bool WaitGone(int32_t id)
{
    return RunUntil([id] { return TMyWindowManager::Instance()->FindWindowById(id) == nullptr; });
}

}  // namespace programticks
