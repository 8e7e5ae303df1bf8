// The stage map in the real program headless, over small campaigns of its
// own: marker geometry, stars and the pressed offset, the marker picture of
// each game mode, the ring on the next level, the next-city lock with its
// free-travel key, the map's tips, marker clicks, the slideshow and stage
// indices outside the campaign.
#include <gtest/gtest.h>

#include <SDL.h>
#include <tinyxml.h>

#include <string>

#include "engine/graphics/Cursors.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/WindowManager.h"
#include "game/board/StageList.h"
#include "game/screens/MapWindow.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/TipWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

TMyWindowManager* Wm()
{
    return TMyWindowManager::Instance();
}

TipWindow* OpenTip()
{
    return dynamic_cast<TipWindow*>(Wm()->FindWindowById(TipWindow::kWindowId));
}

class MapWindowTest : public screentest::ProgramFixture {
protected:
    void TearDown() override
    {
        ClearScreens();
        ProgramFixture::TearDown();
    }
    static void ClearScreens()
    {
        CloseTipAndMarkSeen(false);
        while (!Wm()->GetScreens().empty()) {
            TMyWindow* screen = Wm()->RemoveWindow(Wm()->GetScreens().back());
            screen->Hide();
            delete screen;
        }
    }

    static TUserProgress& Record() { return *CurrentUserRecord(); }

    // A campaign of stages, each given as its levels' game types; the
    // progress record starts afresh on it.
    static void UseStages(const std::vector<std::vector<int>>& stages)
    {
        std::string xml = "<stages folder=\"layouts/\">";
        for (const auto& levels : stages) {
            xml += "<stage>";
            for (int type : levels)
                xml += "<level type=\"mahjong\" filename=\"test/row4.xml\" laytype=\"" + std::to_string(type) + "\"/>";
            xml += "</stage>";
        }
        xml += "</stages>";
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        TStageList::Destroy();
        TStageList::Instance()->Load(doc.RootElement());
        Record().Reset(TUserInfo::TotalLevelCount());
    }
    // The map as the only screen.
    static TMapWindow* Show()
    {
        ClearScreens();
        auto* map = new TMapWindow();
        EXPECT_TRUE(Wm()->PushScreen(map, false, 0));
        return map;
    }
    static TMouseEvent At(int x, int y, int32_t buttons = 0)
    {
        TMouseEvent event;
        event.x = x;
        event.y = y;
        event.buttons = buttons;
        return event;
    }
};

TEST_F(MapWindowTest, MarkersStandInFourColumnsWithTheirModesPicture)
{
    UseStages({{0, 4, 19, 5, 29, 22}});
    TMapWindow* map = Show();
    ASSERT_EQ(map->GetMarkers().size(), 6u);
    EXPECT_EQ(map->mBoardW, 144);
    EXPECT_EQ(map->mFrameH, 136);
    const char* pictures[] = {"level1", "level2", "level3", "level1", "level7", "level6"};
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const TMapMarker& m = *map->GetMarkers()[k];
        const int col = int(k % 4), row = int(k / 4);
        EXPECT_EQ(m.x, map->mBoardX + (144 + map->mSpaceW) * col);
        EXPECT_EQ(m.y, map->mBoardY + (136 + map->mSpaceH) * row);
        EXPECT_EQ(m.w, 144);
        EXPECT_EQ(m.h, 136);
        ASSERT_NE(m.board, nullptr);
        EXPECT_EQ(m.board->mImageName, std::string("textures/map/") + pictures[k]);
        EXPECT_EQ(m.preview.mImageName, "textures/layouts/row4");
        EXPECT_NE(m.preview.mTexture.Get(), nullptr);
    }
    // The fifth level starts the second row at column 0.
    EXPECT_EQ(map->GetMarkers()[4]->x, map->mBoardX);
    EXPECT_GT(map->GetMarkers()[4]->y, map->GetMarkers()[3]->y);
}

TEST_F(MapWindowTest, EachGameModeHasItsMarkerPicture)
{
    const std::pair<int, int> table[] = {{0, 1},  {4, 2},  {24, 2}, {19, 3}, {25, 3}, {20, 4}, {26, 4},
                                         {23, 5}, {27, 5}, {22, 6}, {28, 6}, {21, 7}, {29, 7}, {5, 1},
                                         {18, 1}, {30, 1}, {-1, 1}};
    for (const auto& [type, picture] : table)
        EXPECT_EQ(MarkerImageForGameType(type), picture) << "game type " << type;
}

TEST_F(MapWindowTest, StarsShowTheBestResultAndShiftWhenPressed)
{
    UseStages({{0, 0, 0}});
    Record().results[0].bestStars = 2;
    Record().results[1].bestStars = 3;
    TMapWindow* map = Show();
    const TMapMarker& m = *map->GetMarkers()[0];
    EXPECT_EQ(m.stars, 2);
    EXPECT_EQ(map->GetMarkers()[1]->stars, 3);
    EXPECT_EQ(map->GetMarkers()[2]->stars, 0);

    const int star = 26;
    for (int i = 0; i < 3; ++i) {
        int x = 0, y = 0;
        m.StarPosition(i, x, y);
        EXPECT_EQ(x, m.x + map->mStarX + i * (star + map->mStarSpaceX));
        EXPECT_EQ(y, m.y + map->mStarY);
    }
    TMapMarker& pressed = *map->GetMarkers()[0];
    EXPECT_EQ(pressed.Frame(), 0);
    map->OnMouseDown(At(m.x + 10, m.y + 10, kMouseLeft));
    EXPECT_TRUE(pressed.pressed);
    EXPECT_EQ(pressed.Frame(), 2);
    int x = 0, y = 0;
    pressed.StarPosition(1, x, y);
    EXPECT_EQ(x, m.x + map->mStarX + star + map->mStarSpaceX + 2);
    EXPECT_EQ(y, m.y + map->mStarY + 2);
    // Moving out ends the press; moving back over only hovers.
    map->OnMouseMove(At(5, 5));
    EXPECT_FALSE(pressed.pressed);
    EXPECT_FALSE(pressed.hovered);
    map->OnMouseMove(At(m.x + 10, m.y + 10));
    EXPECT_TRUE(pressed.hovered);
    EXPECT_EQ(pressed.Frame(), 1);
    ASSERT_NE(TGameCursors::Existing()->GetCurrent(), nullptr);
    EXPECT_EQ(TGameCursors::Existing()->GetCurrent()->mName, "hand");
    // Drawn with the plate of the hovered marker (nothing to assert but no fault).
    Wm()->Draw();
}

TEST_F(MapWindowTest, TheRingMarksTheFirstLevelWithoutStars)
{
    UseStages({{0, 0, 0}});
    Record().results[1].bestStars = 1;
    TMapWindow* map = Show();
    EXPECT_EQ(map->GetEffects().Size(), 1u); // on level 0, though level 1 has stars

    Record().results[0].bestStars = 3;
    Record().results[2].bestStars = 2;
    map->OnShow();
    EXPECT_EQ(map->GetEffects().Size(), 0u);
}

TEST_F(MapWindowTest, NextCityIsLockedUntilTheFirstStageIsWonAndTheBackquoteKeyLiftsTheLock)
{
    UseStages({{0, 0}, {0, 0}, {0}});
    Record().results[0].bestScore = 500;
    TMapWindow* map = Show();
    ASSERT_NE(map->mNextCity, nullptr);
    ASSERT_NE(map->mPrevCity, nullptr);
    EXPECT_TRUE(map->mPrevCity->mDisabled);
    EXPECT_FALSE(map->mNextCity->mDisabled);

    // Locked: tip 12, forced, centred, without arrow, on every click.
    Record().tips[kTipMapLockedCities] = true;
    for (int click = 0; click < 2; ++click) {
        map->OnButtonClick(0, map, TMapWindow::kNextCityId, map->mNextCity);
        EXPECT_EQ(map->GetStage(), 0);
        TipWindow* tip = OpenTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->mTipNumber, kTipMapLockedCities);
        EXPECT_FALSE(tip->mArrowMode);
        EXPECT_EQ(tip->mX + tip->mW / 2, 680);
        EXPECT_EQ(tip->mY + tip->mH / 2, 384);
        CloseTipAndMarkSeen(false);
    }

    // The backquote key lifts the lock; the tip is closed on the way.
    ShowTipOnce(kTipMapLockedCities, 680, 384, true, false);
    EXPECT_TRUE(map->OnKeyUp(TKeyEvent{TMapWindow::kFreeTravelKey, 0}));
    EXPECT_TRUE(map->IsFreeTravel());
    map->OnButtonClick(0, map, TMapWindow::kNextCityId, map->mNextCity);
    EXPECT_EQ(map->GetStage(), 1);
    EXPECT_EQ(OpenTip(), nullptr);
    EXPECT_FALSE(map->mPrevCity->mDisabled);
    EXPECT_EQ(map->GetMarkers().size(), 2u);

    // Released again, the lock is back.
    map->OnKeyUp(TKeyEvent{TMapWindow::kFreeTravelKey, 0});
    EXPECT_FALSE(map->IsFreeTravel());
    map->OnButtonClick(0, map, TMapWindow::kNextCityId, map->mNextCity);
    EXPECT_EQ(map->GetStage(), 1);
    EXPECT_NE(OpenTip(), nullptr);
    CloseTipAndMarkSeen(false);

    // With the first stage won, every later city opens.
    Record().results[1].bestScore = 100;
    map->OnButtonClick(0, map, TMapWindow::kNextCityId, map->mNextCity);
    EXPECT_EQ(map->GetStage(), 2);
    EXPECT_TRUE(map->mNextCity->mDisabled);
    map->OnButtonClick(0, map, TMapWindow::kPrevCityId, map->mPrevCity);
    EXPECT_EQ(map->GetStage(), 1);

    // F5 reloads the terms (there is no "termins.txt" here) and is consumed.
    EXPECT_TRUE(map->OnKeyUp(TKeyEvent{SDLK_F5, 0}));
}

TEST_F(MapWindowTest, MapTipsAppearAfterTheDelayAtTheFirstMarkerAndTheNextCityArrow)
{
    UseStages({{0, 0, 0, 0, 0, 0}, {0}});
    TMapWindow* map = Show();
    Step(80); // 1.33 s
    EXPECT_EQ(OpenTip(), nullptr);
    Step(20);
    TipWindow* tip = OpenTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->mTipNumber, kTipMapClickToPlay);
    EXPECT_TRUE(tip->mArrowMode);
    const TMapMarker& first = *map->GetMarkers()[0];
    // Left and above: the bubble's corner is the margin left of the point.
    EXPECT_EQ(tip->mX, first.x + first.w / 3 - tip->mArrowMargin);
    EXPECT_EQ(tip->mY, first.y + first.h - 20);
    CloseTipAndMarkSeen(false);

    // Five levels of the first stage won: the next-city tip instead.
    for (int g = 0; g < 5; ++g)
        Record().results[size_t(g)].bestScore = 200;
    map->OnShow();
    Step(100);
    tip = OpenTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->mTipNumber, kTipMapNextStage);
    CloseTipAndMarkSeen(false);

    // Both seen: nothing more.
    map->OnShow();
    Step(100);
    EXPECT_EQ(OpenTip(), nullptr);
}

TEST_F(MapWindowTest, AMarkerClickPlaysThatLevelWhicheverItIs)
{
    UseStages({{0, 0}, {0, 0, 0}});
    Record().stage = 1;
    Record().level = 0;
    TMapWindow* map = Show();
    ASSERT_EQ(map->GetStage(), 1);
    const TMapMarker& third = *map->GetMarkers()[2];
    // The press may start elsewhere.
    map->OnMouseDown(At(2, 2, kMouseLeft));
    map->OnMouseUp(At(third.x + 3, third.y + 3, kMouseLeft));
    EXPECT_EQ(Record().stage, 1);
    EXPECT_EQ(Record().level, 2);
    EXPECT_NE(dynamic_cast<TRoomWindow*>(Wm()->GetWaitingScreen()), nullptr);

    // A release beside every marker changes nothing.
    Record().level = 0;
    map->OnMouseUp(At(5, 5, kMouseLeft));
    EXPECT_EQ(Record().level, 0);
    Step(120);
    EXPECT_NE(Wm()->FindWindowById(TRoomWindow::kWindowId), nullptr);
}

TEST_F(MapWindowTest, NoPlateStaysWhenThePointerJumpsFromAMarkerOntoAChild)
{
    UseStages({{0, 27, 0}});
    TMapWindow* map = Show();
    Step(1);
    const TMapMarker& marker = *map->GetMarkers()[1];
    Wm()->OnMouseMove(marker.x + marker.w / 2, marker.y + marker.h / 2, 0);
    EXPECT_TRUE(marker.hovered);
    // Straight onto a button of the map: the map hears no move, only that the
    // pointer left it.
    ASSERT_NE(map->mMenu, nullptr);
    int bx = 0, by = 0;
    map->mMenu->GetAbsolutePos(bx, by);
    Wm()->OnMouseMove(bx + map->mMenu->GetW() / 2, by + map->mMenu->GetH() / 2, 0);
    EXPECT_FALSE(marker.hovered);
    EXPECT_FALSE(marker.pressed);
}

TEST_F(MapWindowTest, AStageOutsideTheCampaignShowsTheFirstAndNoStagesShowAnEmptyMap)
{
    UseStages({{0, 0}, {0}});
    for (int stage : {-1, 2, 1000}) {
        SCOPED_TRACE(stage);
        Record().stage = stage;
        TMapWindow* map = Show();
        EXPECT_EQ(map->GetStage(), 0);
        EXPECT_EQ(map->GetMarkers().size(), 2u);
        Step(2);
    }

    UseStages({});
    Record().stage = 3;
    TMapWindow* map = Show();
    EXPECT_TRUE(map->GetMarkers().empty());
    map->OnButtonClick(0, map, TMapWindow::kNextCityId, map->mNextCity);
    map->OnButtonClick(0, map, TMapWindow::kPrevCityId, map->mPrevCity);
    map->OnMouseUp(At(100, 150, kMouseLeft));
    Step(120);
    Wm()->Draw();
    EXPECT_EQ(Wm()->GetScreens().back(), map);
}

TEST_F(MapWindowTest, TheStageHistoryPagesTurnWithTheirArrows)
{
    // The shipped first stage has a history of two pages.
    Record().stage = 0;
    TMapWindow* map = Show();
    ASSERT_EQ(map->Book().PageCount(), 2);
    ASSERT_NE(map->mNextHistory, nullptr);
    EXPECT_TRUE(map->mNextHistory->mVisible);
    EXPECT_TRUE(map->mPrevHistory->mDisabled);
    map->OnButtonClick(0, map, TMapWindow::kNextHistoryId, map->mNextHistory);
    EXPECT_EQ(map->Book().mPageIndex, 1);
    EXPECT_TRUE(map->mNextHistory->mDisabled);
    EXPECT_FALSE(map->mPrevHistory->mDisabled);
    map->OnButtonClick(0, map, TMapWindow::kPrevHistoryId, map->mPrevHistory);
    map->OnButtonClick(0, map, TMapWindow::kPrevHistoryId, map->mPrevHistory);
    EXPECT_EQ(map->Book().mPageIndex, 0);
    EXPECT_EQ(map->SlideShow(0).mImages.size(), 3u);

    // A stage without a history hides both arrows.
    UseStages({{0}});
    TMapWindow* bare = Show();
    EXPECT_EQ(bare->Book().PageCount(), 0);
    EXPECT_FALSE(bare->mNextHistory->mVisible);
    EXPECT_FALSE(bare->mPrevHistory->mVisible);
}

class SlideShowTest : public ::testing::Test {
protected:
    static void Add(TStageSlideShow& show, int count)
    {
        for (int i = 0; i < count; ++i) {
            show.mImages.push_back(std::make_unique<TFadeSprite>());
            show.mImages.back()->SetAlpha(i == 0 ? 1.0f : 0.0f);
        }
    }
    static void Run(TStageSlideShow& show, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            show.Update(0.05f);
    }
};

TEST_F(SlideShowTest, EachPictureIsHeldThenTheNextFadesInOverIt)
{
    TStageSlideShow show;
    Add(show, 3);
    show.Start();
    EXPECT_EQ(show.mCurrent, 0);
    EXPECT_EQ(show.mNext, 1);
    EXPECT_EQ(show.mState, 2);
    EXPECT_FLOAT_EQ(show.mImages[1]->mAlpha, 0.0f);
    Run(show, 4.9f);
    EXPECT_EQ(show.mState, 2);
    Run(show, 0.2f);
    EXPECT_EQ(show.mState, 0);
    EXPECT_EQ(show.mCurrent, 0);
    Run(show, 0.6f);
    EXPECT_EQ(show.mState, 1);
    EXPECT_FLOAT_EQ(show.mImages[1]->mAlpha, 1.0f);
    Run(show, 5.0f);
    EXPECT_EQ(show.mCurrent, 1);
    EXPECT_EQ(show.mNext, 2);
    Run(show, 5.5f); // 16.2 s: the third picture, the first fading in over it
    EXPECT_EQ(show.mCurrent, 2);
    EXPECT_EQ(show.mNext, 0);
}

TEST_F(SlideShowTest, ASinglePictureIsShownSteadily)
{
    TStageSlideShow show;
    Add(show, 1);
    show.Start();
    EXPECT_EQ(show.mNext, -1);
    for (int i = 0; i < 400; ++i) {
        show.Update(0.05f);
        ASSERT_FLOAT_EQ(show.mImages[0]->mAlpha, 1.0f) << "after " << (i + 1) * 0.05f << " s";
    }
    EXPECT_EQ(show.mCurrent, 0);

    TStageSlideShow empty;
    empty.Start();
    empty.Update(10.0f);
    empty.Draw(1.0f);
    EXPECT_EQ(empty.mCurrent, -1);
}

} // namespace
