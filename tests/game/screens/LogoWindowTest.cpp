// The splash sequence: which pictures it collects, its fades, zoom and
// pauses, what a click shortens, and its log lines.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "engine/graphics/Fader.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/LogoWindow.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace {

class LogoWindowTest : public dialogtest::WidgetFixture {
protected:
    // The screen fader of start-up, through which the logos give way to the
    // main menu.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        TMyWindowManager::Instance()->AddFader(new TFaderShadow());
    }

    void WritePicture(const std::string& name)
    {
        std::filesystem::create_directories("assets/branding");
        if (name.ends_with(".png")) {
            WritePng(name, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        ASSERT_EQ(IMG_SaveJPG(s, ("assets/" + name).c_str(), 90), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Runs frames of dt seconds (exact in binary, so fades end on a frame),
    // drawing each as the window manager would.
    static void Run(TLogosWindow& w, float seconds, float dt = 0.0625f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            w.Draw();
            w.Update(dt);
        }
    }
};

} // namespace

TEST_F(LogoWindowTest, CollectsNumberedPicturesJpgFirstUntilTheFirstGap)
{
    WritePicture("branding/splash1.jpg");
    WritePicture("branding/splash2.png");
    WritePicture("branding/splash3.jpg");
    WritePicture("branding/splash3.png");
    WritePicture("branding/splash5.png");
    TLogosWindow w;
    ASSERT_EQ(w.Logos().size(), 3u);
    EXPECT_EQ(w.Logos()[0].image, "branding/splash1.jpg");
    EXPECT_EQ(w.Logos()[1].image, "branding/splash2.png");
    EXPECT_EQ(w.Logos()[2].image, "branding/splash3.jpg");
    EXPECT_FLOAT_EQ(w.Logos()[0].duration, 2.0f);
    EXPECT_EQ(w.mX, 0);
    EXPECT_EQ(w.mW, 1360);
    EXPECT_EQ(w.mH, 768);
    EXPECT_EQ(w.State(), TLogosWindow::kNotStarted);
}

TEST_F(LogoWindowTest, EachPictureFadesInShowsZoomsFadesOutAndPauses)
{
    WritePicture("branding/splash1.png");
    WritePicture("branding/splash2.jpg");
    TLogosWindow w;
    // Nothing starts before the first draw.
    w.Update(0.5f);
    EXPECT_EQ(w.Index(), -1);
    w.Draw();
    w.Update(0.0f);
    EXPECT_EQ(w.Index(), 0);
    EXPECT_EQ(w.State(), TLogosWindow::kFadingIn);
    EXPECT_FALSE(w.Sprite().GetTexture().IsNull());
    EXPECT_TRUE(w.Sprite().mCentered);
    EXPECT_FLOAT_EQ(w.Sprite().mX, 680.0f);
    EXPECT_FLOAT_EQ(w.Sprite().mY, 384.0f);

    Run(w, 1.0f);
    EXPECT_EQ(w.State(), TLogosWindow::kShown);
    EXPECT_FLOAT_EQ(w.Sprite().mAlpha, 1.0f);
    Run(w, 0.875f);
    EXPECT_FALSE(w.Zoom().mRunning);
    Run(w, 0.125f);
    EXPECT_TRUE(w.Zoom().mRunning); // after half the duration
    Run(w, 1.0f);
    EXPECT_EQ(w.State(), TLogosWindow::kFadingOut);
    EXPECT_GT(w.Sprite().mScaleX, 1.0f);
    Run(w, 1.0f);
    EXPECT_EQ(w.State(), TLogosWindow::kPause);
    Run(w, 0.5f);
    EXPECT_EQ(w.Index(), 1);
    EXPECT_EQ(w.State(), TLogosWindow::kFadingIn);
    EXPECT_FLOAT_EQ(w.Sprite().mScaleX, 1.0f);

    // The last picture has no pause: the sequence ends with its fade-out.
    Run(w, 4.05f);
    EXPECT_EQ(w.Index(), TLogosWindow::kEnded);
    EXPECT_TRUE(w.Sprite().GetTexture().IsNull());
    Run(w, 1.0f);
    const std::string log = Log();
    EXPECT_NE(log.find("LogosWindow start constructor"), std::string::npos);
    EXPECT_NE(log.find("LogosWindow end constructor"), std::string::npos);
    const size_t a = log.find("logos next -1");
    const size_t b = log.find("logos next 0");
    const size_t c = log.find("logos next 1");
    ASSERT_NE(c, std::string::npos) << log;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(log.find("logos next 2"), std::string::npos);
    const size_t menu = log.find("add mainmenu");
    ASSERT_NE(menu, std::string::npos);
    EXPECT_EQ(log.find("add mainmenu", menu + 1), std::string::npos);
}

TEST_F(LogoWindowTest, AClickShortensOnlyAShowingPicture)
{
    WritePicture("branding/splash1.png");
    WritePicture("branding/splash2.png");
    TLogosWindow w;
    w.Draw();
    w.Update(0.0f);
    Run(w, 0.3125f);
    ASSERT_EQ(w.State(), TLogosWindow::kFadingIn);
    w.OnMouseDown(TMouseEvent{10, 10, kMouseRight});
    EXPECT_EQ(w.State(), TLogosWindow::kFadingOut);
    EXPECT_FLOAT_EQ(w.Sprite().mAlpha, 1.0f);
    Run(w, 0.25f);
    EXPECT_NEAR(w.Sprite().mAlpha, 0.5f, 0.01f);
    Run(w, 0.25f);
    EXPECT_EQ(w.State(), TLogosWindow::kPause);
    // A click in the pause changes nothing.
    w.OnMouseDown(TMouseEvent{});
    EXPECT_EQ(w.State(), TLogosWindow::kPause);
    Run(w, 0.5f);
    EXPECT_EQ(w.Index(), 1);
    // Nor does one during a fade-out.
    Run(w, 3.0f);
    ASSERT_EQ(w.State(), TLogosWindow::kFadingOut);
    w.OnMouseDown(TMouseEvent{});
    Run(w, 0.5f);
    EXPECT_EQ(w.State(), TLogosWindow::kFadingOut);
}

TEST_F(LogoWindowTest, WithoutPicturesTheSequenceEndsAtOnceAndAMissingPictureKeepsTheTiming)
{
    TLogosWindow none;
    none.Draw();
    none.Update(0.05f);
    EXPECT_EQ(none.Index(), TLogosWindow::kEnded);
    EXPECT_NE(Log().find("add mainmenu"), std::string::npos);

    // A file that is no picture: nothing drawn, the fades run as usual.
    WriteText("branding/splash1.png", "not a picture");
    TLogosWindow broken;
    broken.Draw();
    broken.Update(0.0f);
    EXPECT_TRUE(broken.Sprite().GetTexture().IsNull());
    Run(broken, 1.0f);
    EXPECT_EQ(broken.State(), TLogosWindow::kShown);
    Run(broken, 3.05f);
    EXPECT_EQ(broken.Index(), TLogosWindow::kEnded);
}
