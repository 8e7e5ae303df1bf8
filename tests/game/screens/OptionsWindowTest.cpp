// The options from their shipped ui file: on a desktop too low for a window,
// leaving full screen is refused by a box that stands in the panel's place.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/core/Settings.h"
#include "engine/ui/MessageBox.h"
#include "game/screens/OptionsWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

class OptionsWindowTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LoadShipped({"ui/options.xml", "ui/panel_options.png", "ui/checkbox.png", "ui/slidertrack.png",
                     "ui/sliderthumb.png", "ui/mbok.xml", "ui/mbox.png", "ui/mbox_band.png"});
        // Settings that say full screen and change nothing.
        TSettings::Create("dummy");
        mHeight = Display().desktopHeight;
    }
    void TearDown() override
    {
        Display().desktopHeight = mHeight;
        TSettings::Destroy();
        ScreenFixture::TearDown();
    }

    int mHeight = 0;
};

} // namespace

TEST_F(OptionsWindowTest, TheTooSmallBoxTakesThePanelsPlaceUntilItsOkIsClicked)
{
    Display().desktopHeight = 600;
    auto* options = new TOptionsWindow("ui/options.xml", &recorder);
    TMyWindowManager* windows = TMyWindowManager::Instance();
    windows->AddWindow(options);
    RunUntilShown(options);
    ASSERT_TRUE(TSettings::Instance()->IsFullscreen());

    Click(options->FindChild("fullscreen"));
    auto* box = dynamic_cast<TMessageBoxOkWindow*>(windows->FindWindowById(-1));
    ASSERT_NE(box, nullptr);
    RunUntilShown(box);
    // One OK on screen: the panel with its own is away while the box shows.
    EXPECT_FALSE(options->mVisible);
    EXPECT_EQ(options->GetState(), TFlyWindow::kStateShown);
    // Nor does it come back while the box stays.
    windows->Update(0.05f);
    EXPECT_FALSE(options->mVisible);

    Click(box->FindChild("ok"));
    RunUntil([&] { return windows->FindWindowById(-1) == nullptr; });
    ASSERT_EQ(windows->FindWindowById(-1), nullptr);
    windows->Update(0.05f);
    EXPECT_TRUE(options->mVisible);
    EXPECT_TRUE(recorder.calls.empty());

    // Its own OK closes it as before.
    Click(options->FindChild("ok"));
    RunUntil([&] { return windows->FindWindowById(TOptionsWindow::kWindowId) == nullptr; });
    EXPECT_EQ(recorder.calls, (screentest::Journal{"closed 24 1"}));
}
