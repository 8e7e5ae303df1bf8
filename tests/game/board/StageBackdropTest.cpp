// The board's day-night backdrop under simulated time, with the board's values.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Display.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "game/board/StageBackdrop.h"

namespace {

class StageBackdropTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // Drawn in plain design units, whatever an earlier test left.
        mSavedDisplay = Display();
        Display() = TDisplayValues();
        for (const char* name : {"t/day.png", "t/night.png", "t/heroday.png", "t/heronight.png"})
            WritePng(name, 4, 4, [](int, int) { return 0xFF808080u; });
        Start("t/day");
    }
    void TearDown() override
    {
        Display() = mSavedDisplay;
        AssetFixture::TearDown();
    }
    // What the board does at a level start.
    void Start(const std::string& day)
    {
        b.SetImages(day, "t/night", "t/heroday", "t/heronight", 100, 200);
        b.mCycleSeconds = 180.0f;
        b.mHeroHoldSeconds = 90.0f;
        b.mHeroAppearAt = 60.0f;
    }
    // Runs in 0.05 s steps until done holds; answers the seconds run (-1 past limit).
    float RunUntil(const std::function<bool()>& done, float limit = 1000.0f)
    {
        for (float t = 0.0f; t < limit; t += 0.05f) {
            if (done())
                return t;
            b.Update(0.05f);
        }
        return -1.0f;
    }
    TStageBackdrop b;
    TDisplayValues mSavedDisplay;
};

} // namespace

TEST_F(StageBackdropTest, SetImagesPlacesTheSpritesAndStartsInTheDay)
{
    EXPECT_EQ(b.mPhase, TStageBackdrop::kDay);
    EXPECT_FLOAT_EQ(b.mDay.mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(b.mNight.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(b.mHeroDay.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(b.mHeroNight.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(b.mHeroDay.mX, 100.0f);
    EXPECT_FLOAT_EQ(b.mHeroNight.mY, 200.0f);
    EXPECT_FLOAT_EQ(b.mNight.mX, 0.0f);
    EXPECT_FALSE(b.mDay.mCentered);
    EXPECT_TRUE(b.mDay.GetTexture());
    EXPECT_EQ(b.mDayPicture, "t/day");

    // Drawing shows the day picture at full alpha, the night one not at all.
    Clear(0, 0, 0);
    WritePng("t/white.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    b.mDay.SetImage("t/white");
    b.Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(1, 1), {255, 255, 255, 255}, 2));
}

TEST_F(StageBackdropTest, DayNightTimeline)
{
    // The first day lasts 180 s; the hero comes in around 60 s.
    const float heroIn = RunUntil([&] { return b.mHeroDay.mAlpha > 0.0f; });
    EXPECT_NEAR(heroIn, 59.5f, 0.2f);
    const float heroFull = RunUntil([&] { return b.mHeroDay.mAlpha >= 1.0f; });
    EXPECT_NEAR(heroFull, 10.0f, 0.2f);
    // It stays until 90 s after it came in, then fades out over 10 s.
    const float heroOut = RunUntil([&] { return b.mHeroDay.mAlpha < 1.0f; });
    EXPECT_NEAR(heroIn + heroFull + heroOut, 59.5f + 90.0f, 0.3f);
    RunUntil([&] { return b.mHeroDay.mAlpha <= 0.0f; });
    const float night = RunUntil([&] { return b.mPhase == TStageBackdrop::kNight; });
    EXPECT_NEAR(heroIn + heroFull + heroOut + 10.0f + night, 180.0f, 0.3f);
    EXPECT_FLOAT_EQ(b.mHeroDay.mAlpha, 0.0f);

    // The night fades in over 59 s; the hero by night comes about 119 s after
    // the switch; the night lasts 239 s.
    EXPECT_NEAR(b.mPhaseTime, -59.0f, 0.1f);
    const float nightFull = RunUntil([&] { return b.mNight.mAlpha >= 1.0f; });
    EXPECT_NEAR(nightFull, 59.0f, 0.2f);
    const float nightHero = RunUntil([&] { return b.mHeroNight.mAlpha > 0.0f; });
    EXPECT_NEAR(nightFull + nightHero, 119.0f - 0.5f, 0.3f);
    const float day = RunUntil([&] { return b.mPhase == TStageBackdrop::kDay; });
    EXPECT_NEAR(nightFull + nightHero + day, 239.0f, 0.3f);
    EXPECT_FLOAT_EQ(b.mDay.mAlpha, 1.0f); // the day picture stays underneath
    const float dawn = RunUntil([&] { return b.mNight.mAlpha <= 0.0f; });
    EXPECT_NEAR(dawn, 59.0f, 0.2f);
    // The second day's hero also comes about 119 s after the switch.
    const float dayHero = RunUntil([&] { return b.mHeroDay.mAlpha > 0.0f; });
    EXPECT_NEAR(dawn + dayHero, 118.5f, 0.3f);
}

TEST_F(StageBackdropTest, TheSameStageKeepsItsCycleAndAnotherRestartsIt)
{
    RunUntil([&] { return b.mPhase == TStageBackdrop::kNight; });
    b.Update(10.0f);
    const float phaseTime = b.mPhaseTime;
    Start("t/day"); // the next level of the same stage
    EXPECT_EQ(b.mPhase, TStageBackdrop::kNight);
    EXPECT_FLOAT_EQ(b.mPhaseTime, phaseTime);

    WritePng("t/day2.png", 4, 4, [](int, int) { return 0xFF808080u; });
    Start("t/day2");
    EXPECT_EQ(b.mPhase, TStageBackdrop::kDay);
    EXPECT_FLOAT_EQ(b.mPhaseTime, 0.0f);
    EXPECT_FLOAT_EQ(b.mNight.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(b.mDay.mAlpha, 1.0f);
}

TEST_F(StageBackdropTest, WithoutTheHeroOnlyTheDayAndNightRun)
{
    b.mShowHero = false;
    const float night = RunUntil([&] { return b.mPhase == TStageBackdrop::kNight; });
    EXPECT_NEAR(night, 180.0f, 0.2f);
    EXPECT_FLOAT_EQ(b.mHeroDay.mAlpha, 0.0f);
}
