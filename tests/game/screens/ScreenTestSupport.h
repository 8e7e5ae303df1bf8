#pragma once
// The real program started headless with the shipped data, for tests of the
// game's screens and the board; the window manager is driven directly with
// fixed steps.
#include <gtest/gtest.h>

#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"

namespace screentest {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GameStartup(), 0); }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }
    // Updates every window (and so the room window and the board) count
    // times by dt seconds, a display frame by default.
    static void Step(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            TMyWindowManager::Instance()->Update(dt);
    }
};

} // namespace screentest
