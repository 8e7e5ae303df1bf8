// The floating points text of the hint, the shuffle and the extra-cell bonus,
// in the shipped font and terms: its text, its place inside the columns the
// screen shows and clear of another text, and its fade-in, hold and rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Display.h"
#include "engine/core/DisplayModes.h"
#include "engine/core/StringUtils.h"
#include "game/board/BonusText.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

class BonusTextTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LoadShipped({});
        // The whole design area shown, whatever an earlier test chose.
        Display() = TDisplayValues{};
        Display().designWidth = 1360;
    }
};

} // namespace

TEST_F(BonusTextTest, IsCentredOnXAndKeptInsideTheScreen)
{
    const TBonusText middle(-30, 680, 400);
    EXPECT_EQ(ToUtf8(middle.GetLabel().GetText()), "-30 points");
    const int width = middle.GetLabel().GetW();
    ASSERT_GT(width, 20);
    EXPECT_FLOAT_EQ(middle.GetTextX(), 680.0f - float(width) * 0.5f);
    EXPECT_FLOAT_EQ(middle.GetTextY(), 400.0f);

    struct {
        int x;
        float left;
    } cases[] = {
        {10, 1.0f},                          // its left edge would be off the screen
        {0, 1.0f},                           // at 0 exactly
        {1350, float(1360 - width)},         // its right edge would be off the screen
        {1360 - width / 2, float(1360 - width)},
    };
    for (const auto& c : cases) {
        const TBonusText text(-30, c.x, 100);
        EXPECT_FLOAT_EQ(text.GetTextX(), c.left) << c.x;
    }
}

TEST_F(BonusTextTest, FadesInHoldsThenRisesAndFadesOut)
{
    TBonusText text(10, 500, 300);
    float highest = 0.0f;
    float seconds = 0.0f;
    const float dt = 0.01f;
    float risingFrom = -1.0f;
    while (!text.Update(dt) && seconds < 5.0f) {
        seconds += dt;
        highest = std::max(highest, text.GetAlphaValue());
        if (text.GetPhase() == TBonusText::kRising && risingFrom < 0.0f)
            risingFrom = seconds;
    }
    EXPECT_LE(highest, 0.6f + 1e-6f);
    EXPECT_NEAR(highest, 0.6f, 1e-3f);
    // 0.3 s in, 0.7 s held, 0.3 s out.
    EXPECT_NEAR(risingFrom, 1.0f, 0.03f);
    EXPECT_NEAR(seconds, 1.3f, 0.05f);
    // 50 pixels a second while it fades out.
    EXPECT_NEAR(text.GetTextY(), 300.0f - 50.0f * 0.3f, 1.0f);
    EXPECT_TRUE(text.IsFinished());
}

// The shuffle's cost, then the hint's a moment later, near either edge of
// what the screen shows: each stays whole inside the shown columns and the
// two never meet, from the first frame until both have gone.
TEST_F(BonusTextTest, CostTextsStayWholeOnTheScreenAndApart)
{
    struct Screen {
        const char* name;
        bool fullscreen;
        int width, height;
        int left, right; // the design columns it shows
    } const screens[] = {
        {"1366 x 768", true, 1366, 768, 0, 1360},
        {"1024 x 768", true, 1024, 768, 168, 1192},
        {"800 x 600 window", false, 800, 600, 168, 1192},
        {"744 x 558 window", false, 744, 558, 168, 1192},
    };
    for (const Screen& screen : screens) {
        TDisplayValues& d = Display();
        d.designWidth = 1360;
        d.designHeight = 768;
        d.desktopWidth = d.realWidth = d.windowedWidth = screen.width;
        d.desktopHeight = d.realHeight = d.windowedHeight = screen.height;
        ComputeDisplayScale(d, screen.fullscreen);
        // The board's places: above the shuffle and hint keys; then both
        // edges of the shown columns.
        const int places[][2] = {{235, 343},
                                 {screen.left, screen.left + 40},
                                 {screen.right, screen.right - 40},
                                 {screen.right - 40, screen.right}};
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(place[0]) + ", " +
                         std::to_string(place[1]));
            std::unique_ptr<TBonusText> texts[2];
            texts[0] = std::make_unique<TBonusText>(-50, place[0], 619);
            for (int frame = 0; frame < 200; ++frame) {
                if (frame == 20)
                    texts[1] = std::make_unique<TBonusText>(-30, place[1], 619);
                for (const auto& text : texts) {
                    if (!text || text->IsFinished())
                        continue;
                    const float w = float(text->GetLabel().GetW());
                    ASSERT_GE(text->GetTextX(), float(screen.left)) << frame;
                    ASSERT_LE(text->GetTextX() + w, float(screen.right)) << frame;
                    ASSERT_GE(text->GetTextY(), 0.0f) << frame;
                }
                if (texts[1] && !texts[0]->IsFinished() && !texts[1]->IsFinished()) {
                    const TBonusText& a = *texts[0];
                    const TBonusText& b = *texts[1];
                    const bool across = a.GetTextX() < b.GetTextX() + float(b.GetLabel().GetW()) &&
                                        b.GetTextX() < a.GetTextX() + float(a.GetLabel().GetW());
                    const bool down = a.GetTextY() < b.GetTextY() + float(b.GetLabel().GetH()) &&
                                      b.GetTextY() < a.GetTextY() + float(a.GetLabel().GetH());
                    ASSERT_FALSE(across && down) << frame << ": " << a.GetTextX() << "," << a.GetTextY() << " and "
                                                 << b.GetTextX() << "," << b.GetTextY();
                }
                for (const auto& text : texts) {
                    if (text)
                        text->Update(1.0f / 60.0f);
                }
            }
        }
    }
}
