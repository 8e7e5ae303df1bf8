// The display decision driven with invented mode lists: usable formats, the
// mode set, the real and windowed sizes, and the scale and 4:3 offset.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/DisplayModes.h"
#include "engine/core/EngineEvent.h"
#include "engine/core/InputDispatch.h"

namespace {

// A bare width and height; SetOf turns each into an RGB888 mode, so the tests vary only the sizes.
struct Size {
    unsigned w, h;
};

// The values as the program entry has them when the decision runs: the
// application copied the initial 1280 x 768, then the design size became 1360 x 768.
TDisplayValues StartValues(int desktopW, int desktopH)
{
    TDisplayValues d;
    d.desktopWidth = desktopW;
    d.desktopHeight = desktopH;
    d.realWidth = 1280;
    d.realHeight = 768;
    d.largestWidth = 1280;
    d.largestHeight = 768;
    d.designWidth = 1360;
    d.designHeight = 768;
    return d;
}

// Insert drops a size whose area equals one already in the set, so a list with two equal-area
// sizes gives a set with one of them.
TDisplayModeSet SetOf(const std::vector<Size>& sizes)
{
    TDisplayModeSet set;
    for (const Size& s : sizes)
        set.Insert(s.w, s.h, SDL_PIXELFORMAT_RGB888);
    return set;
}

// Runs the three stages in this order on the same values. d is changed in place, so callers check
// both d (real, windowed, scale, offset) and the returned target size.
TDisplayTarget Decide(TDisplayValues& d, const TDisplayModeSet& modes, bool fullscreen)
{
    ChooseScreenResolution(d, modes);
    ChooseRealSize(d, fullscreen);
    return ComputeDisplayScale(d, fullscreen);
}

} // namespace

// Every 24- and 32-bit packed RGB order is accepted. 16-bit, indexed and YUV formats are refused.
// The streamed format name says which one failed.
TEST(DisplayModesTest, AcceptsEveryTwentyFourAndThirtyTwoBitFormat)
{
    const uint32_t usable[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XBGR8888,
                               SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24};
    const uint32_t refused[] = {SDL_PIXELFORMAT_UNKNOWN, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_INDEX8,
                                SDL_PIXELFORMAT_ARGB4444, SDL_PIXELFORMAT_YV12};
    for (uint32_t f : usable)
        EXPECT_TRUE(IsUsableModeFormat(f)) << SDL_GetPixelFormatName(f);
    for (uint32_t f : refused)
        EXPECT_FALSE(IsUsableModeFormat(f)) << SDL_GetPixelFormatName(f);
}

// The set is kept largest area first, so m[0] is 1920x1080 (2073600) and m[3] is 800x600 (480000).
// A later size whose area is already present is refused whatever its orientation or format, and so
// is a zero side.
TEST(DisplayModesTest, SetIsOrderedByAreaAndKeepsTheFirstOfEqualArea)
{
    TDisplayModeSet set;
    EXPECT_TRUE(set.Insert(800, 600, SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(set.Insert(1920, 1080, SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(set.Insert(1280, 1024, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(set.Insert(1024, 1280, SDL_PIXELFORMAT_RGB888)); // same area
    // Refused although it carries a different format, so the stored 1920x1080 keeps RGB888.
    EXPECT_FALSE(set.Insert(1920, 1080, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(set.Insert(0, 600, SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(set.Insert(1024, 768, SDL_PIXELFORMAT_RGB888));

    const auto& m = set.Modes();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].width, 1920u);
    EXPECT_EQ(m[1].width, 1280u);
    EXPECT_EQ(m[1].format, uint32_t(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(m[2].width, 1024u);
    EXPECT_EQ(m[3].width, 800u);
    // The aspect is width over height: 1280/1024 here, and 1024/768 equals kAspect4x3 below.
    EXPECT_EQ(m[1].aspect, 1280.0f / 1024.0f);
    EXPECT_EQ(m[2].aspect, kAspect4x3);
}

// RGB565 is skipped and XRGB8888 is kept. The desktop mode is used only when no listed mode is
// usable. With no modes and no desktop the set stays empty.
TEST(DisplayModesTest, ModeSetSkipsUnusableFormatsAndFallsBackToTheDesktop)
{
    const TDisplayMode listed[] = {
        {1920, 1080, SDL_PIXELFORMAT_RGB565, 0},
        {1024, 768, SDL_PIXELFORMAT_XRGB8888, 0},
    };
    const TDisplayMode desktop{1600, 900, SDL_PIXELFORMAT_ARGB8888, 0};

    TDisplayModeSet some;
    BuildModeSet({listed[0], listed[1]}, &desktop, some);
    ASSERT_EQ(some.Modes().size(), 1u);
    EXPECT_EQ(some.Modes()[0].width, 1024u);

    TDisplayModeSet none;
    BuildModeSet({listed[0]}, &desktop, none);
    ASSERT_EQ(none.Modes().size(), 1u);
    EXPECT_EQ(none.Modes()[0].width, 1600u);
    EXPECT_EQ(none.Modes()[0].height, 900u);

    TDisplayModeSet nothing;
    BuildModeSet({}, nullptr, nothing);
    EXPECT_TRUE(nothing.Empty());
}

TEST(DisplayModesTest, ScreenResolutionFromTheModes)
{
    // Largest sides come from different modes; the real size is capped by the design size.
    TDisplayValues d = StartValues(1920, 1080);
    // Each largest side is the maximum over all modes on its own: the width comes from 1920x1080
    // and the height from 1280x1280.
    ChooseScreenResolution(d, SetOf({{1920, 1080}, {1280, 1280}}));
    EXPECT_EQ(d.largestWidth, 1920u);
    EXPECT_EQ(d.largestHeight, 1280u);
    EXPECT_EQ(d.realWidth, 1360);
    EXPECT_EQ(d.realHeight, 768);
    EXPECT_FALSE(d.portrait);

    // No modes at all: the accumulators keep 1280 x 768, the window is 800 x 600.
    TDisplayValues empty = StartValues(1920, 1080);
    ChooseScreenResolution(empty, TDisplayModeSet());
    EXPECT_EQ(empty.realWidth, 1280);
    EXPECT_EQ(empty.realHeight, 768);
    EXPECT_EQ(empty.windowedWidth, 800);
    EXPECT_EQ(empty.windowedHeight, 600);

    // Portrait desktops swap the real size.
    TDisplayValues portrait = StartValues(768, 1366);
    ChooseScreenResolution(portrait, SetOf({{768, 1366}}));
    EXPECT_TRUE(portrait.portrait);
    EXPECT_EQ(portrait.realWidth, 768);
    EXPECT_EQ(portrait.realHeight, 1280);
}

TEST(DisplayModesTest, DisplayDecisionTable)
{
    struct Case {
        const char* name;
        int desktopW, desktopH;
        std::vector<Size> modes;
        bool fullscreen;
        int realW, realH;
        int windowedW, windowedH;
        int targetW, targetH;
        float scaleX, scaleY;
        int offsetX;
    };
    const std::vector<Size> common = {{1920, 1080}, {1600, 900}, {1280, 720}, {1024, 768}, {800, 600}};
    std::vector<Size> with1360 = common;
    with1360.push_back({1360, 768});
    // In every row the -168 crop appears exactly when the target is 4:3 and at most 1024 wide.
    // That is (1024 - 1360) / 2, which keeps the central 1024 design columns. The 1600x1200 row is
    // 4:3 but wider, so it takes the whole 1360 width scaled, offset 0.
    const Case cases[] = {
        {"1920x1080 offering 1360x768, windowed", 1920, 1080, with1360, false,
         1920, 1080, 1360, 768, 1360, 768, 1.0f, 1.0f, 0},
        {"1920x1080 without 1360x768, windowed", 1920, 1080, common, false,
         1920, 1080, 1024, 768, 1024, 768, 1.0f, 1.0f, -168},
        {"1920x1080, fullscreen", 1920, 1080, common, true,
         1920, 1080, 1024, 768, 1920, 1080, 1920.0f / 1360.0f, 1080.0f / 768.0f, 0},
        {"1366x768: both candidates fail the strict height test", 1366, 768,
         {{1366, 768}, {1360, 768}, {1280, 720}, {1024, 768}, {800, 600}, {640, 480}}, false,
         800, 600, 800, 600, 800, 600, 800.0f / 1024.0f, 600.0f / 768.0f, -168},
        {"1024x768, fullscreen", 1024, 768, {{1024, 768}, {800, 600}}, true,
         1024, 768, 800, 600, 1024, 768, 1.0f, 1.0f, -168},
        {"1024x768, windowed", 1024, 768, {{1024, 768}, {800, 600}}, false,
         800, 600, 800, 600, 800, 600, 800.0f / 1024.0f, 600.0f / 768.0f, -168},
        {"1280x1024, fullscreen", 1280, 1024, {{1280, 1024}, {1024, 768}}, true,
         1280, 1024, 1024, 768, 1280, 1024, 1280.0f / 1360.0f, 1024.0f / 768.0f, 0},
        {"1600x1200 is 4:3 but wider than 1024, fullscreen", 1600, 1200, {{1600, 1200}, {1024, 768}}, true,
         1600, 1200, 1024, 768, 1600, 1200, 1600.0f / 1360.0f, 1200.0f / 768.0f, 0},
        {"portrait 768x1366, fullscreen", 768, 1366, {{768, 1366}}, true,
         768, 1280, 800, 600, 768, 1280, 768.0f / 1360.0f, 1280.0f / 768.0f, 0},
        {"portrait 768x1366, windowed", 768, 1366, {{768, 1366}}, false,
         600, 800, 800, 600, 800, 600, 800.0f / 1024.0f, 600.0f / 768.0f, -168},
        {"portrait 1200x1920, windowed", 1200, 1920, {{1200, 1920}}, false,
         1200, 1280, 800, 600, 800, 600, 800.0f / 1024.0f, 600.0f / 768.0f, -168},
        {"no usable modes, windowed", 1920, 1080, {}, false,
         1920, 1080, 800, 600, 800, 600, 800.0f / 1024.0f, 600.0f / 768.0f, -168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDisplayValues d = StartValues(c.desktopW, c.desktopH);
        const TDisplayTarget t = Decide(d, SetOf(c.modes), c.fullscreen);
        // Real, windowed, target, scale and offset are all checked, so a row pins the whole
        // decision for that desktop.
        EXPECT_EQ(d.realWidth, c.realW);
        EXPECT_EQ(d.realHeight, c.realH);
        EXPECT_EQ(d.windowedWidth, c.windowedW);
        EXPECT_EQ(d.windowedHeight, c.windowedH);
        EXPECT_EQ(t.width, c.targetW);
        EXPECT_EQ(t.height, c.targetH);
        EXPECT_FLOAT_EQ(d.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(d.scaleY, c.scaleY);
        EXPECT_EQ(d.offsetX, c.offsetX);
        // No row centres vertically; only near-design-size screens get an offsetY.
        EXPECT_EQ(d.offsetY, 0);
    }
}

// The second decision runs on values that still hold -168 from the first. It must write 0 for the
// non-4:3 1920x1080 target, not leave the old offset in place.
TEST(DisplayModesTest, ApplyingAgainResetsTheOffset)
{
    TDisplayValues d = StartValues(1024, 768);
    const TDisplayModeSet modes = SetOf({{1024, 768}, {800, 600}});
    Decide(d, modes, true);
    EXPECT_EQ(d.offsetX, -168);
    d.desktopWidth = 1920;
    d.desktopHeight = 1080;
    Decide(d, modes, true);
    EXPECT_EQ(d.offsetX, 0);
}

TEST(DisplayModesTest, TheFallbackWindowFitsTheDesktopWithItsFrame)
{
    struct Case {
        const char* name;
        int desktopW, desktopH, usableW, usableH;
        std::vector<Size> modes;
        int windowedW, windowedH;
    };
    // In both fitted 800-wide rows the window is 42 rows shorter than the usable height (600 to
    // 558, 570 to 528), with the width taken at 4:3 (744 = 558 * 4 / 3, 704 = 528 * 4 / 3). A
    // usable area of 0 x 0 leaves 800 x 600 unfitted, and a listed mode that fits (640x480,
    // 1024x768) is used as it is.
    const Case cases[] = {
        // 800 x 600 and a title bar do not fit: the largest 4:3 window that does.
        {"800x600 desktop", 800, 600, 800, 600, {{800, 600}}, 744, 558},
        {"800x600 desktop offering 640x480", 800, 600, 800, 600, {{800, 600}, {640, 480}}, 640, 480},
        {"800x600 desktop with a panel", 800, 600, 800, 570, {{800, 600}}, 704, 528},
        {"1366x768 laptop with a panel", 1366, 768, 1366, 740, {{1366, 768}, {1024, 768}, {800, 600}}, 800, 600},
        {"1024x768 desktop", 1024, 768, 1024, 768, {{1024, 768}, {800, 600}}, 800, 600},
        {"usable area unknown", 800, 600, 0, 0, {{800, 600}}, 800, 600},
        {"a listed mode is kept", 1920, 1080, 1920, 1040, {{1920, 1080}, {1024, 768}}, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDisplayValues d = StartValues(c.desktopW, c.desktopH);
        // The usable area is the only value set beyond StartValues, so it alone drives the
        // fitting.
        d.usableWidth = c.usableW;
        d.usableHeight = c.usableH;
        const TDisplayTarget t = Decide(d, SetOf(c.modes), false);
        EXPECT_EQ(d.windowedWidth, c.windowedW);
        EXPECT_EQ(d.windowedHeight, c.windowedH);
        EXPECT_EQ(t.width, c.windowedW);
        EXPECT_EQ(t.height, c.windowedH);
        // Still 4:3: the central 1024 columns fill the window.
        EXPECT_EQ(d.offsetX, -168);
        EXPECT_FLOAT_EQ(d.scaleX, float(c.windowedW) / 1024.0f);
        EXPECT_FLOAT_EQ(d.scaleY, float(c.windowedH) / 768.0f);
    }
}

TEST(DisplayModesTest, NearlyDesignSizedScreensAreDrawnUnscaledAndCentred)
{
    struct Case {
        int desktopW, desktopH;
        float scaleX, scaleY;
        int offsetX, offsetY;
    };
    // Within a few pixels of 1360x768 the picture stays 1:1 and is centred by half the spare:
    // (1366 - 1360) / 2 = 3, (1400 - 1360) / 2 = 20, (790 - 768) / 2 = 11. 1440x800 and 1920x1080
    // are scaled, and 1350 is scaled down because 1:1 would lose columns.
    const Case cases[] = {
        {1366, 768, 1.0f, 1.0f, 3, 0},
        {1400, 790, 1.0f, 1.0f, 20, 11},
        {1360, 768, 1.0f, 1.0f, 0, 0},
        // Really larger, or smaller (1:1 would cut the area): scaled as before.
        {1920, 1080, 1920.0f / 1360.0f, 1080.0f / 768.0f, 0, 0},
        {1440, 800, 1440.0f / 1360.0f, 800.0f / 768.0f, 0, 0},
        {1350, 768, 1350.0f / 1360.0f, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktopW << "x" << c.desktopH);
        TDisplayValues d = StartValues(c.desktopW, c.desktopH);
        // The desktop size is offered as a mode next to 1024x768, so fullscreen targets the
        // desktop itself.
        Decide(d, SetOf({{unsigned(c.desktopW), unsigned(c.desktopH)}, {1024, 768}}), true);
        EXPECT_FLOAT_EQ(d.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(d.scaleY, c.scaleY);
        EXPECT_EQ(d.offsetX, c.offsetX);
        EXPECT_EQ(d.offsetY, c.offsetY);
        // The pointer maps back onto the same design point the drawing used.
        TEngineEvent e{};
        e.type = kEventMouseMove;
        // Builds the window pixel the drawing gives design point (100, 50): the offset added, then
        // the scale applied. Converting it back must land within 1 of it, because the casts
        // truncate.
        e.x = int32_t((100 + d.offsetX) * d.scaleX);
        e.y = int32_t((50 + d.offsetY) * d.scaleY);
        ConvertToDesignArea(e, d);
        EXPECT_NEAR(e.x, 100, 1);
        EXPECT_NEAR(e.y, 50, 1);
    }
}
