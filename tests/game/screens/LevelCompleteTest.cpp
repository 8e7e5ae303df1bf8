// The level-complete window over its shipped description: count-up, stars,
// statistics, the lost form, and each button's result reaching the listener.
// With OM_SHOT_DIR set, a drawn frame is saved there to look at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "engine/core/StringUtils.h"
#include "engine/ui/SimpleTextImage.h"
#include "game/board/RewardConnector.h"
#include "game/screens/LevelComplete.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

// Each test uses the shipped level-complete layout and star pictures, with fixed totals that the
// first test reads back from the statistics labels.
class LevelCompleteTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LoadShipped({"ui/levelcomplete.xml", "ui/levelcomplete.png", "textures/gui/levelcomplete/star1.png",
                     "textures/gui/levelcomplete/star2.png", "textures/gui/levelcomplete/star3.png",
                     "textures/gui/levelcomplete/graystar1.png", "textures/gui/levelcomplete/graystar2.png",
                     "textures/gui/levelcomplete/graystar3.png", "textures/loc/newhighscore.png"});
        mStats.mTotalScore = 12345;
        mStats.mThreeStarLevels = 2;
        mStats.mLevelsRated = 3;
        mStats.mRemovedTiles = 288;
        mStats.mLevelsWithoutHint = 4;
        mStats.mLevelsWithoutShuffle = 5;
    }

    // The window is added to the manager and returned while still flying in; callers wait with
    // RunUntilShown when they need it settled.
    TLevelCompleteWindow* Open(bool won, int score, int stars, int levels = 7)
    {
        TLevelSummary summary;
        summary.won = won;
        summary.score = score;
        summary.stars = stars;
        summary.newBest = true;
        auto* window = new TLevelCompleteWindow(summary, &recorder, mStats, levels);
        TMyWindowManager::Instance()->AddWindow(window);
        return window;
    }
    static std::string Text(TMyWindow* window, const char* name)
    {
        auto* label = dynamic_cast<TSimpleTextImage*>(window->FindChild(name));
        return label ? ToUtf8(label->GetText()) : "<none>";
    }

    // The target is small: the window's 640 x 600 is drawn tile by tile
    // with the display shifted, and the tiles put together.
    void SaveShot(const std::string& path)
    {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 640, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        const auto old = Display();
        // Two columns and five rows fill the 640 x 600 surface only when the target is 320 x 120.
        // Each offset moves one tile of the window, whose top-left is taken to be at (360, 84),
        // onto the target's origin.
        for (int ty = 0; ty < 5; ++ty) {
            for (int tx = 0; tx < 2; ++tx) {
                Display().offsetX = -(360 + tx * kWidth);
                Display().offsetY = -(84 + ty * kHeight);
                Clear();
                TMyWindowManager::Instance()->Draw();
                SDL_Rect to{tx * kWidth, ty * kHeight, kWidth, kHeight};
                SDL_BlitSurface(mTarget, nullptr, shot, &to);
            }
        }
        // The display offsets are restored, so later drawing in the test is not shifted.
        Display() = old;
        IMG_SavePNG(shot, path.c_str());
        SDL_FreeSurface(shot);
    }

    TRewardConnector mStats;
};

}  // namespace

TEST_F(LevelCompleteTest, CountsTheScoreThenShowsTheStarsEveryHalfSecond)
{
    TLevelCompleteWindow* w = Open(true, 99999, 3);
    EXPECT_EQ(w->mId, 314);
    EXPECT_FALSE(w->GetSummary().newBest);
    // The expected steps here and in the next test fit the score divided by 75 and rounded down,
    // or 100 when that gives 0. For example, 99999 / 75 = 1333.
    EXPECT_EQ(w->GetScoreStep(), 1333);
    EXPECT_EQ(Text(w, "lvlscore"), "0");
    EXPECT_EQ(Text(w, "totalscoreslblvle"), "12,345");
    EXPECT_EQ(Text(w, "lvlwith3starslblvle"), "2");
    EXPECT_EQ(Text(w, "percentcompletelblvle"), "42");
    EXPECT_EQ(Text(w, "removedcollslblvle"), "288");
    EXPECT_EQ(Text(w, "usedhintlblvle"), "4");
    EXPECT_EQ(Text(w, "usedshufflelblvle"), "5");
    RunUntilShown(w);
    // The update that arrives already counts once.
    ASSERT_EQ(w->GetAnimState(), TLevelCompleteWindow::kCounting);
    EXPECT_EQ(w->GetShownScore(), 1333);
    TMyWindowManager* wm = TMyWindowManager::Instance();
    for (int i = 0; i < 74; ++i)
        wm->Update(0.01f);
    // The arriving update plus 74 more make 75 steps of 1333, which is 99,975.
    EXPECT_EQ(Text(w, "lvlscore"), "99,975");
    EXPECT_EQ(w->GetAnimState(), TLevelCompleteWindow::kCounting);
    wm->Update(0.01f);
    EXPECT_EQ(w->GetAnimState(), TLevelCompleteWindow::kStars);
    // The next step would pass the score, so the shown value stops at 99,999 and the stars phase
    // begins.
    EXPECT_EQ(Text(w, "lvlscore"), "99,999");
    // Stars at 0.5 s, 1.0 s and 1.5 s after the count-up.
    for (int expected : {1, 2, 3}) {
        // Nine updates of 0.05 s reach only 0.45 s, so no new star yet; one more of 0.06 s passes
        // 0.5 s and shows the next star.
        for (int i = 0; i < 9; ++i)
            wm->Update(0.05f);
        EXPECT_EQ(w->GetStarsShown(), expected - 1);
        wm->Update(0.06f);
        EXPECT_EQ(w->GetStarsShown(), expected);
    }
    EXPECT_EQ(w->GetAnimState(), TLevelCompleteWindow::kFinished);

    if (const char* dir = std::getenv("OM_SHOT_DIR"))
        SaveShot(std::string(dir) + "/levelcomplete.png");
}

TEST_F(LevelCompleteTest, ScoreStepsFollowTheScore)
{
    struct {
        int score;
        int step;
        int updates;  // after the one that arrives
    } const cases[] = {{100, 1, 99}, {0, 100, 0}, {74, 100, 0}, {150, 2, 74}};
    for (const auto& c : cases) {
        TLevelCompleteWindow* w = Open(true, c.score, 0);
        EXPECT_EQ(w->GetScoreStep(), c.step);
        RunUntilShown(w);
        int updates = 0;
        // The limit of 1000 updates stops the loop if counting never ends.
        while (w->GetAnimState() == TLevelCompleteWindow::kCounting && updates < 1000) {
            TMyWindowManager::Instance()->Update(0.01f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.score;
        EXPECT_EQ(w->GetShownScore(), c.score);
        // No stars earned: the window stays in the star phase and shows none.
        for (int i = 0; i < 40; ++i)
            TMyWindowManager::Instance()->Update(0.05f);
        EXPECT_EQ(w->GetStarsShown(), 0);
        w->Close(1);
        // Waiting for the "closed" record empties the journal only after this window has fully
        // gone, so each case starts clean.
        RunUntil([&] { return recorder.calls.size() >= 1 && recorder.calls.back().rfind("closed", 0) == 0; });
        recorder.calls.clear();
    }
}

TEST_F(LevelCompleteTest, LostLevelShowsTheScoreReachedAndNoStars)
{
    TLevelCompleteWindow* w = Open(false, 640, 0);
    RunUntilShown(w);
    // A lost level skips the count-up and shows the score reached at once.
    EXPECT_EQ(w->GetAnimState(), TLevelCompleteWindow::kNothing);
    for (int i = 0; i < 40; ++i)
        TMyWindowManager::Instance()->Update(0.05f);
    EXPECT_EQ(Text(w, "lvlscore"), "640");
    EXPECT_EQ(w->GetStarsShown(), 0);
}

TEST_F(LevelCompleteTest, TheTitleSaysWhetherTheLevelWasWonOrLost)
{
    struct {
        bool won;
        bool timeUp;
        const char* title;
    } const cases[] = {{true, false, "Level complete"}, {false, false, "Level lost"},
                       {false, true, "Time is up: level lost"}};
    for (const auto& c : cases) {
        TLevelSummary summary;
        summary.won = c.won;
        summary.timeUp = c.timeUp;
        TLevelCompleteWindow window(summary, &recorder, mStats, 7);
        EXPECT_EQ(Text(&window, "lc_caption"), c.title) << c.won << c.timeUp;
    }
}

TEST_F(LevelCompleteTest, EachButtonReportsItsResult)
{
    struct {
        const char* button;
        int result;
    } const cases[] = {{"repeat", 1}, {"mainmenu", 2}, {"nextlevel", 3}};
    for (const auto& c : cases) {
        TLevelCompleteWindow* w = Open(true, 500, 2);
        RunUntilShown(w);
        Click(w->FindChild(c.button));
        RunUntil([&] { return !recorder.calls.empty() && recorder.calls.back().rfind("closed", 0) == 0; });
        // Each button gives two records: the click with its result, then the close carrying the
        // same result under id 314.
        ASSERT_EQ(recorder.calls.size(), 2u) << c.button;
        EXPECT_EQ(recorder.calls[0], "button " + std::to_string(c.result));
        EXPECT_EQ(recorder.calls[1], "closed 314 " + std::to_string(c.result));
        recorder.calls.clear();
    }
    // A disabled "nextlevel" does not close the window.
    TLevelCompleteWindow* w = Open(true, 500, 2);
    w->NextButton()->mDisabled = true;
    RunUntilShown(w);
    // The disabled button swallows the click: nothing is recorded and the window stays shown.
    Click(w->NextButton());
    TMyWindowManager::Instance()->Update(0.05f);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(w->GetState(), TFlyWindow::kStateShown);
}

TEST_F(LevelCompleteTest, LabelsStackInTheirBoxWithoutLevels)
{
    TLevelCompleteWindow* w = Open(true, 500, 2, 0);
    // With zero levels the percentage reads 0.
    EXPECT_EQ(Text(w, "percentcompletelblvle"), "0");
    // The captions stand one under the other at the box's left edge.
    TMyWindow* first = w->FindChild("totalscoreslbl");
    TMyWindow* second = w->FindChild("lvlwith3starslbl");
    EXPECT_EQ(first->mX, 64);
    EXPECT_EQ(first->mY, 270);
    EXPECT_EQ(first->mW, 276);
    // The expected 303 fits a gap of (box height - summed label heights) / label count, here (200
    // - 180) / 6 = 3, added under the first label's 30 pixels.
    EXPECT_EQ(second->mY, 270 + 30 + (200 - 180) / 6);

    TMyWindow a, b;
    a.mH = 50;
    b.mH = 50;
    // Two 50-high labels in a 60-high box give a gap of (60 - 100) / 2 = -20, so b starts at 20 +
    // 50 - 20 = 50 and overlaps a.
    TLevelCompleteWindow::StackLabels({&a, &b}, 10, 20, 100, 60);  // taller than the box: they overlap
    EXPECT_EQ(b.mY, 20 + 50 - 20);
    EXPECT_EQ(a.mX, 10);
    EXPECT_EQ(a.mW, 100);
}
