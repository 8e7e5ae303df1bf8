#pragma once
// Screen tests over the game's own ui files: the widget fixture with the
// shipped interface styles, terms and fonts, a fly listener that records
// what it hears, and clicks on a child through the window manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "tests/FirstScreen.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace screentest {

using Journal = std::vector<std::string>;

class Recorder : public TFlyWindowListener {
public:
    void OnFlyWindowClosed(TFlyWindow*, int32_t id, int32_t result) override
    {
        calls.push_back("closed " + std::to_string(id) + " " + std::to_string(result));
    }
    void OnFlyWindowButton(int32_t, TMyWindow*, int32_t id, TMyButton*) override
    {
        calls.push_back("button " + std::to_string(id));
    }
    Journal calls;
};

class ScreenFixture : public dialogtest::WidgetFixture {
protected:
    // Copies the shared files and these shipped ones, then loads the styles,
    // the terms and the fonts.
    void LoadShipped(const std::vector<std::string>& files)
    {
        std::vector<std::string> all = {"ui/interface.xml", "ui/button.png", "ui/buttonsmall.png", "termins.xml",
                                        "fonts.xml"};
        for (const auto& entry : std::filesystem::directory_iterator(mOldCwd / "assets" / "fonts"))
            all.push_back("fonts/" + entry.path().filename().string());
        all.insert(all.end(), files.begin(), files.end());
        LoadShippedUi(all);
    }

    // A press and release on the middle of a window, through the manager.
    static void Click(TMyWindow* window)
    {
        ASSERT_NE(window, nullptr);
        int x = 0, y = 0;
        window->GetAbsolutePos(x, y);
        x += window->GetW() / 2;
        y += window->GetH() / 2;
        TMyWindowManager* wm = TMyWindowManager::Instance();
        wm->OnMouseMove(x, y, 0);
        wm->OnMouseDown(x, y, kMouseLeft);
        wm->OnMouseUp(x, y, kMouseLeft);
    }

    // Updates the manager in 50 ms steps until done answers true (5 s at most).
    static void RunUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            TMyWindowManager::Instance()->Update(0.05f);
    }

    static void RunUntilShown(TFlyWindow* w)
    {
        RunUntil([w] { return w->GetState() == TFlyWindow::kStateShown; });
    }

    Recorder recorder;
};

// The real program started headless with the shipped data, its first screens
// taken away, for tests of the game's screens and the board; the window
// manager is driven directly with fixed steps.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
    }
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
