// The floating points text of the hint, the shuffle and the extra-cell bonus,
// in the shipped font and terms: its text, its place inside the design width,
// and its fade-in, hold and rise.
#include <gtest/gtest.h>

#include <algorithm>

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
