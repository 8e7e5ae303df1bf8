// The board's controls in the real program, driven by clicks through SDL
// events: hint, shuffle, undo, the free-tiles box, the labels, the game menu
// and its results, the rules pages met once per player, the debug keys, the
// level's time limit and the timer text. With OM_SHOT_DIR set, frames of a
// level in play with every control, of the game menu over it and of a rules
// page met for the first time are saved there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/Termins.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/WindowManager.h"
#include "game/board/MahjongHintEffect.h"
#include "game/board/RewardConnector.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/TileSet.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/RoomWindow.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

using boardtest::Count;
using boardtest::gSounds;

namespace {

// Every test builds on the board-play setup and then calls UseTestStage, before PlayLevel or
// custom stages.
class BoardControls : public boardtest::BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        UseTestStage();
    }
    // A press and release on the middle of a window, through SDL events.
    static void Click(const TMyWindow* window)
    {
        // Clicks the centre: absolute top-left plus half the size. Example: a 60 x 20 window at
        // (100, 40) is clicked at (130, 50) in design units.
        ASSERT_NE(window, nullptr);
        int x = 0, y = 0;
        window->GetAbsolutePos(x, y);
        scriptedplay::MoveAndRelease(float(x + window->GetW() / 2), float(y + window->GetH() / 2));
    }
    // 60 steps per simulated second, rounded: 1.5 s gives 90 steps, and 3.2 s gives int(192.5) =
    // 192.
    static void Seconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }
    // Casts each UTF-16 unit to char, so the text compares correctly only for ASCII labels such as
    // "Matches:".
    static std::string Text(const TSimpleTextImage* label)
    {
        std::string out;
        for (char16_t c : label->GetText())
            out += char(c);
        return out;
    }
    // The brightness (r + g + b) at a design-area point of what list draws
    // over a black screen.
    static int GlowAt(ObjectsManager& list, float x, float y)
    {
        // Clears to opaque black, so any colour read comes from the list alone. The sum of the
        // three colour bytes of one ARGB8888 pixel ranges from 0 to 765.
        TRendererInfo* info = TRendererInfo::Get();
        SDL_SetRenderDrawColor(info->mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(info->mRenderer);
        list.Draw();
        int wx = 0, wy = 0;
        scriptedplay::ToWindow(x, y, wx, wy);
        SDL_Rect rect{wx, wy, 1, 1};
        uint32_t p = 0;
        SDL_RenderReadPixels(info->mRenderer, &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    }
    static std::vector<int> Faces(Layout_t& layout)
    {
        // A removed tile records 0, so two snapshots compare presence and faces together.
        std::vector<int> faces;
        for (int t = 0; t < layout.mTileCount; ++t)
            faces.push_back(layout.IsPresent(t) ? layout.Tile(t).face : 0);
        return faces;
    }
    // Lets a fly window arrive.
    static TFlyWindow* Shown(int32_t id)
    {
        // Steps until the fly window exists and has finished arriving. It returns the last window
        // found, which is null if none ever appeared.
        TFlyWindow* window = nullptr;
        StepUntil([&] {
            window = dynamic_cast<TFlyWindow*>(TMyWindowManager::Instance()->FindWindowById(id));
            return window && window->GetState() == TFlyWindow::kStateShown;
        });
        return window;
    }
    // The live settings of the current player. Tests change them in place and set back what they
    // changed, such as useTimer and the recharge times.
    static TBaseMahjongSettings* Rules() { return TUserInfo::Instance()->MahjongSettings(); }
};

} // namespace

TEST_F(BoardControls, EveryControlStandsOnTheRoomWindow)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    TMyWindow* room = TMyWindowManager::Instance()->FindWindowById(TRoomWindow::kWindowId);
    ASSERT_NE(room, nullptr);
    // Every control the board makes must belong to the room window and fit the bounds below.
    for (const TMyWindow* control :
         std::initializer_list<const TMyWindow*>{board->mHintButton, board->mShuffleButton, board->mUndoButton,
                                                 board->mMenuButton, board->mFreeTilesCheckBox,
                                                 board->mCaptionButton, board->mGameTypeLabel, board->mMovesLabel,
                                                 board->mTilesLabel, board->mMatchesCaption, board->mTilesCaption,
                                                 board->mPokerTableLabel, board->mTimerLabel}) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetParent(), room);
        // Inside the columns a 4:3 screen shows.
        EXPECT_GE(control->GetX(), 168);
        EXPECT_LE(control->GetX() + control->GetW(), 1192);
        EXPECT_GE(control->GetY(), 0);
        EXPECT_LE(control->GetY() + control->GetH(), 772);
    }
    // Ids 1 to 6 in this order identify the buttons, the check box and the caption arrow.
    EXPECT_EQ(board->mHintButton->mId, 1);
    EXPECT_EQ(board->mShuffleButton->mId, 2);
    EXPECT_EQ(board->mUndoButton->mId, 3);
    EXPECT_EQ(board->mMenuButton->mId, 4);
    EXPECT_EQ(board->mFreeTilesCheckBox->mId, 5);
    EXPECT_EQ(board->mCaptionButton->mId, 6);
    EXPECT_TRUE(board->mFreeTilesCheckBox->mCheckbox);
    EXPECT_FLOAT_EQ(board->mCaptionButton->mMinAlpha, 0.7f);
    EXPECT_EQ(Text(board->mMatchesCaption), "Matches:");
    EXPECT_EQ(Text(board->mGameTypeLabel), "Classic Mahjong");
    // The next level on the same room keeps the same controls.
    TMyButton* undo = board->mUndoButton;
    // Entering again must reuse the existing undo button and add it to the room no second time.
    board->Enter();
    EXPECT_EQ(board->mUndoButton, undo);
    EXPECT_EQ(std::count(room->GetChildren().begin(), room->GetChildren().end(), undo), 1);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));

    // A level in play with every control: the hint pressed, the free-tiles
    // option called up, the timer on.
    Rules()->useTimer = true;
    // 365 s is 6 minutes 5 seconds, shown by TimerText as "6 : 05".
    board->mLevelTimer.mSeconds = 365.0f;
    Click(board->mCaptionButton);
    Click(board->mHintButton);
    Seconds(1.5f);
    int x = 0, y = 0;
    board->mShuffleButton->GetAbsolutePos(x, y);
    int wx = 0, wy = 0;
    // Places the pointer 58, 30 design units from the shuffle button's top-left before the frame
    // is saved.
    scriptedplay::ToWindow(float(x + 58), float(y + 30), wx, wy);
    sdltest::Push(sdltest::Motion(0, wx, wy));
    ASSERT_TRUE(GameRunTicks(1));
    Step(2);
    Shot("board_controls.png");
    // Set back, since the rules are shared with later tests.
    Rules()->useTimer = false;
}

TEST_F(BoardControls, HintCostsThirtyGlowsTheHintPairAndRecharges)
{
    // A 3 s recharge keeps the wait below short.
    Rules()->hintRecharge = 3;
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    TUserProgress* record = CurrentUserRecord();
    record->levelScore = 100;
    Layout_t* layout = board->GetActiveLayout();
    gSounds.clear();
    const size_t banners = board->mBannerEffects.Size();
    Click(board->mHintButton);
    // 100 - 30 = 70.
    EXPECT_EQ(record->levelScore, 70);
    // "-30" floats up from the button.
    EXPECT_EQ(board->mBannerEffects.Size(), banners + 1);
    EXPECT_EQ(Count("hint"), 1);
    EXPECT_FALSE(board->mNoHint);
    // Two glows, turning each way, on each tile of the layout's hint pair.
    const std::vector<TIntPoint>& hint = layout->GetCurrentHint();
    ASSERT_FALSE(hint.empty());
    // Two glows on each of the two hinted tiles make four.
    ASSERT_EQ(board->mGlowEffects.Size(), 4u);
    EXPECT_TRUE(board->mHintButton->IsRecharging());
    // One step is needed before mDisabled follows the recharge.
    Step(1);
    EXPECT_TRUE(board->mHintButton->mDisabled);
    // A click while it recharges does nothing.
    Click(board->mHintButton);
    EXPECT_EQ(record->levelScore, 70);
    EXPECT_EQ(Count("hint"), 1);
    // Full again after "hintrecharge" seconds, with the ready sound.
    Seconds(3.2f);
    EXPECT_FALSE(board->mHintButton->mDisabled);
    EXPECT_EQ(Count("hint"), 2);
    Click(board->mHintButton);
    // 70 - 30 = 40.
    EXPECT_EQ(record->levelScore, 40);
    // Never below 0.
    record->levelScore = 20;
    // FillNow ends the recharge at once, and a step lets the button take clicks again; 20 - 30 is
    // clamped to 0.
    board->mHintButton->FillNow();
    Step(1);
    Click(board->mHintButton);
    EXPECT_EQ(record->levelScore, 0);
}

TEST_F(BoardControls, HintGlowsAtTheTilesItNames)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    Click(board->mHintButton);
    const std::vector<TIntPoint> hint = layout->GetCurrentHint();
    ASSERT_FALSE(hint.empty());
    ASSERT_EQ(board->mGlowEffects.Size(), 4u);
    // Lit 5 right and 5 up of each hinted tile's centre; dark on a tile the
    // hint does not name.
    for (int tile : {hint[0].x, hint[0].y}) {
        const TSprite* sprite = layout->Tile(tile).sprite;
        // Brightness must exceed 200 of the possible 765 at the hinted tile's lit point.
        EXPECT_GT(GlowAt(board->mGlowEffects, sprite->mX + 5.0f, sprite->mY - 5.0f), 200) << tile;
    }
    // Checks only the first present tile whose sprite lies 120 units or more from both hinted
    // tiles in x or in y. It must stay fully dark.
    for (int t = 0; t < layout->mTileCount; ++t) {
        const TSprite* sprite = layout->Tile(t).sprite;
        if (!layout->IsPresent(t) || !sprite)
            continue;
        bool near = false;
        for (int tile : {hint[0].x, hint[0].y}) {
            const TSprite* h = layout->Tile(tile).sprite;
            near = near || (std::abs(h->mX - sprite->mX) < 120.0f && std::abs(h->mY - sprite->mY) < 120.0f);
        }
        if (!near) {
            EXPECT_EQ(GlowAt(board->mGlowEffects, sprite->mX + 5.0f, sprite->mY - 5.0f), 0) << t;
            break;
        }
    }
}

TEST_F(BoardControls, HintWithASelectionGlowsItsPartnerThenTheNextPair)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_FALSE(layout->mPairs.empty());
    // Selects the first tile of the first listed pair, so a free partner is known to exist.
    const int first = layout->mPairs[0][0].x;
    scriptedplay::ClickTile(*layout, first);
    ASSERT_EQ(layout->mSelected, first);
    Click(board->mHintButton);
    // The selection and one free partner.
    EXPECT_EQ(board->mGlowEffects.Size(), 4u);
    EXPECT_TRUE(board->mHintShowing);
    // With the same selection the next hint shows the layout's hint pair.
    board->mHintButton->FillNow();
    Step(1);
    Click(board->mHintButton);
    EXPECT_EQ(board->mGlowEffects.Size(), 4u);
    EXPECT_TRUE(board->mHintShowing);
}

TEST_F(BoardControls, ARechargeOfZeroOrLessDisablesForGood)
{
    Rules()->hintRecharge = 0;
    Rules()->shuffleRecharge = -5;
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    // The chained assignment sets the score to 100 and keeps that value for the check below.
    const int score = CurrentUserRecord()->levelScore = 100;
    Seconds(2.0f);
    // With a recharge of 0 or less, the buttons are disabled from the start and never fill.
    EXPECT_TRUE(board->mHintButton->mDisabled);
    EXPECT_TRUE(board->mShuffleButton->mDisabled);
    Click(board->mHintButton);
    Click(board->mShuffleButton);
    Seconds(10.0f);
    EXPECT_TRUE(board->mHintButton->mDisabled);
    EXPECT_TRUE(board->mShuffleButton->mDisabled);
    EXPECT_EQ(CurrentUserRecord()->levelScore, score);
    EXPECT_EQ(board->mGlowEffects.Size(), 0u);
    // Set back to 30 because the rules object outlives this test.
    Rules()->hintRecharge = 30;
    Rules()->shuffleRecharge = 30;
}

TEST_F(BoardControls, NewRulesReachTheButtonsAndTheFreeTilesOption)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Click(board->mHintButton);
    ASSERT_TRUE(board->mHintButton->IsRecharging());
    // Edits a copy and applies it with SetMahjongSettings; the check shows the board's buttons and
    // layout take the new values from it.
    TBaseMahjongSettings rules = *Rules();
    rules.hintRecharge = 2;
    rules.shuffleRecharge = 4;
    rules.showFreeTiles = !Rules()->showFreeTiles;
    TUserInfo::Instance()->SetMahjongSettings(rules);
    EXPECT_FLOAT_EQ(board->mHintButton->mRechargeSeconds, 2.0f);
    EXPECT_FLOAT_EQ(board->mShuffleButton->mRechargeSeconds, 4.0f);
    EXPECT_EQ(board->mFreeTilesCheckBox->mTicked, rules.showFreeTiles);
    // mShowFreeTiles is an int flag, compared here as a bool.
    EXPECT_EQ(board->GetActiveLayout()->mShowFreeTiles != 0, rules.showFreeTiles);
    // The running recharge keeps its 30 s; the next one takes 2.
    Seconds(2.5f);
    // Still recharging after 2.5 s, which is longer than the new 2 s.
    EXPECT_TRUE(board->mHintButton->IsRecharging());
    board->mHintButton->FillNow();
    Step(1);
    Click(board->mHintButton);
    // 2.2 s is past the new 2 s recharge.
    Seconds(2.2f);
    EXPECT_FALSE(board->mHintButton->IsRecharging());
}

TEST_F(BoardControls, ShuffleCostsFiftyAndDealsAnew)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    TUserProgress* record = CurrentUserRecord();
    record->levelScore = 200;
    Layout_t* layout = board->GetActiveLayout();
    const std::vector<int> before = Faces(*layout);
    gSounds.clear();
    const size_t banners = board->mBannerEffects.Size();
    Click(board->mShuffleButton);
    // 200 - 50 = 150, with one "-50" banner and one shuffle sound.
    EXPECT_EQ(record->levelScore, 150);
    EXPECT_EQ(board->mBannerEffects.Size(), banners + 1);
    EXPECT_EQ(Count("shuffle"), 1);
    EXPECT_FALSE(board->mNoShuffle);
    EXPECT_TRUE(board->mShuffleButton->IsRecharging());
    // Waits until the shuffle effects have finished, then two steps more before the faces are
    // read.
    ASSERT_TRUE(StepUntil([&] { return layout->mShuffleEffects.empty(); }));
    Step(2);
    // The same tiles, dealt anew.
    const std::vector<int> after = Faces(*layout);
    EXPECT_NE(before, after);
    // Each position keeps its presence, so the shuffle only moves faces among the tiles still
    // present.
    for (size_t t = 0; t < before.size(); ++t)
        EXPECT_EQ(before[t] == 0, after[t] == 0) << t;
    // The game menu may ask for a shuffle while the button recharges: it
    // costs the same and starts the recharge again.
    board->Shuffle();
    // 150 - 50 = 100, charged even though the button is recharging.
    EXPECT_EQ(record->levelScore, 100);
}

TEST_F(BoardControls, AShuffleAtEighteenTilesOfSolitaireThirteenLeavesABoardTheSolverClears)
{
    // One stage with a single level: the crane layout in game type 28 with the cards14 tile set.
    UseStages(R"(<stages folder="layouts/">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="campaign/crane.xml" laytype="28" name="Crane" tileset="cards14"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <tilesets gametype="28" canchange="0" needreshuffle="0" tilesets="cards14"/>
</stages>)");
    // The level dealt, played by the solver's pairs down to 18 tiles, then
    // shuffled as the button does.
    EngineSrand(3);
    // Seed 3 makes the deal, and so the solver's path down to 18 tiles, repeat from run to run.
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    TLayoutSolver solver;
    // The board is detached as listener while the solver works on the layout and attached again
    // afterwards, as below.
    layout->SetListener(nullptr);
    ASSERT_EQ(solver.Solve(*layout), TSolveResult::Solved);
    layout->SetListener(board);
    // Plays the solution's pairs by clicks until 18 tiles remain; the assert requires the path to
    // reach exactly 18.
    for (const TIntPoint& p : solver.Solution()) {
        if (layout->mPresentCount <= 18)
            break;
        scriptedplay::ClickTile(*layout, p.x);
        scriptedplay::ClickTile(*layout, p.y);
    }
    ASSERT_EQ(layout->mPresentCount, 18);
    Step(60);
    Shot("solitaire13_18_tiles.png");
    board->Shuffle();
    // Shuffle mode 1 is required for the solvability check that follows.
    ASSERT_EQ(layout->mShuffleMode, 1);
    ASSERT_TRUE(StepUntil([&] { return layout->mShuffleEffects.empty(); }));
    Step(30);
    Shot("solitaire13_18_tiles_shuffled.png");
    layout->SetListener(nullptr);
    // The board left by the shuffle must still be solvable.
    EXPECT_EQ(solver.Solve(*layout), TSolveResult::Solved);
    layout->SetListener(board);
}

TEST_F(BoardControls, UndoRestoresTheLastPairAnyNumberOfTimesAndTheLabelsFollow)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    const int tiles = layout->mPlayCount;
    Step(1);
    // The tiles label shows mPlayCount and the moves label the number of listed pairs.
    EXPECT_EQ(Text(board->mTilesLabel), std::to_string(tiles));
    EXPECT_EQ(Text(board->mMovesLabel), std::to_string(layout->mPairs.size()));
    std::vector<TIntPoint> played;
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(layout->mPairs.empty());
        const TIntPoint pair = layout->mPairs[0][0];
        scriptedplay::ClickTile(*layout, pair.x);
        scriptedplay::ClickTile(*layout, pair.y);
        ASSERT_FALSE(layout->IsPresent(pair.x));
        played.push_back(pair);
        Step(1);
        // After i + 1 pairs, 2(i + 1) fewer tiles are in play: 2, 4 and 6 fewer.
        EXPECT_EQ(Text(board->mTilesLabel), std::to_string(tiles - 2 * (i + 1)));
        EXPECT_EQ(Text(board->mMovesLabel), std::to_string(layout->mPairs.size()));
    }
    gSounds.clear();
    // Undoes newest first; after undoing pair i, tiles - 2i remain, so the third undo brings back
    // the full count.
    for (int i = 2; i >= 0; --i) {
        Click(board->mUndoButton);
        EXPECT_TRUE(layout->IsPresent(played[size_t(i)].x)) << i;
        EXPECT_TRUE(layout->IsPresent(played[size_t(i)].y)) << i;
        Step(1);
        EXPECT_EQ(Text(board->mTilesLabel), std::to_string(tiles - 2 * i));
    }
    EXPECT_EQ(Count("undo"), 3);
    // Nothing left to undo: the click changes nothing.
    Click(board->mUndoButton);
    // With nothing left to undo, the count stays at the starting number.
    EXPECT_EQ(layout->mPlayCount, tiles);
}

TEST_F(BoardControls, UndoAndShuffleFollowTheBoardState)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    Step(1);
    EXPECT_FALSE(board->mUndoButton->mDisabled);
    EXPECT_FALSE(board->mShuffleButton->mDisabled);
    // A bonus waiting for its targets: neither undo nor shuffle.
    layout->mBonusMode = Layout_t::kBonusSwap;
    Step(2);
    EXPECT_TRUE(board->mUndoButton->mDisabled);
    EXPECT_TRUE(board->mShuffleButton->mDisabled);
    layout->mBonusMode = Layout_t::kBonusNone;
    Step(2);
    EXPECT_FALSE(board->mUndoButton->mDisabled);
    EXPECT_FALSE(board->mShuffleButton->mDisabled);
    // Not playing: both off.
    board->DebugTimeUp();
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
    Step(1);
    EXPECT_TRUE(board->mUndoButton->mDisabled);
    EXPECT_TRUE(board->mShuffleButton->mDisabled);
}

TEST_F(BoardControls, TheFreeTilesBoxGreysBlockedTiles)
{
    // Set before the level starts, so the level opens with the box unticked.
    Rules()->showFreeTiles = false;
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    EXPECT_EQ(layout->mShowFreeTiles, 0);
    EXPECT_FALSE(board->mFreeTilesCheckBox->mTicked);
    // A blocked tile: present and not free.
    int blocked = -1;
    // Present, uncovered and not free: a visible face that greying must darken.
    for (int t = 0; t < layout->mTileCount && blocked < 0; ++t) {
        if (layout->IsPresent(t) && layout->IsTileUncoveredByIndex(t) && !layout->IsTileFree(t))
            blocked = t;
    }
    ASSERT_GE(blocked, 0);
    const LayoutCell& cell = layout->Tile(blocked);
    // The mean of r + g + b over the middle of the tile's face.
    auto brightness = [&] {
        TRendererInfo* info = TRendererInfo::Get();
        SDL_RenderClear(info->mRenderer);
        TGameApp::Instance()->Draw();
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        scriptedplay::ToWindow(cell.x - 12.0f, cell.y - 12.0f, x0, y0);
        scriptedplay::ToWindow(cell.x + 12.0f, cell.y + 12.0f, x1, y1);
        long sum = 0, count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                SDL_Rect rect{x, y, 1, 1};
                uint32_t p = 0;
                SDL_RenderReadPixels(info->mRenderer, &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4);
                sum += long((p >> 16) & 0xFF) + long((p >> 8) & 0xFF) + long(p & 0xFF);
                ++count;
            }
        }
        return count ? int(sum / count) : 0;
    };
    // The check box shows with its caption.
    Click(board->mCaptionButton);
    Seconds(1.2f);
    const int plain = brightness();
    Click(board->mFreeTilesCheckBox);
    EXPECT_TRUE(board->mFreeTilesCheckBox->mTicked);
    EXPECT_EQ(layout->mShowFreeTiles, 1);
    EXPECT_TRUE(Rules()->showFreeTiles);
    EXPECT_TRUE(CurrentUserRecord()->firstToggle);
    const int greyed = brightness();
    // Greying must lower the mean by more than 30.
    EXPECT_LT(greyed + 30, plain);
    Click(board->mFreeTilesCheckBox);
    EXPECT_EQ(layout->mShowFreeTiles, 0);
    EXPECT_FALSE(Rules()->showFreeTiles);
    EXPECT_FALSE(CurrentUserRecord()->firstToggle);
    // Unticking must restore exactly the brightness seen before ticking.
    EXPECT_EQ(brightness(), plain);
}

TEST_F(BoardControls, TheFreeTilesCaptionHoldsThenFadesWithItsBox)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    // Shown at Enter: in, held five seconds, then out, the box with it.
    EXPECT_GT(board->mFreeTilesCaption.Alpha() + board->mFreeTilesCaption.HoldTime(), 0.0f);
    // Up to 1200 steps, 20 simulated seconds, for the caption to finish its hold and fade.
    ASSERT_TRUE(StepUntil([&] { return board->mFreeTilesCaption.Phase() == TFreeTilesCaption::kStill; }, 1200));
    board->Draw();
    EXPECT_FLOAT_EQ(board->mFreeTilesCheckBox->mAlpha, 0.0f);
    // The arrow calls it up again.
    Click(board->mCaptionButton);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(board->mFreeTilesCaption.Alpha(), 1.0f);
    board->Draw();
    EXPECT_FLOAT_EQ(board->mFreeTilesCheckBox->mAlpha, 1.0f);
    // 1.2 + 4.5 = 5.7 s after the click the caption is still full; at 7.2 s it has begun to fade.
    Seconds(4.5f);
    EXPECT_FLOAT_EQ(board->mFreeTilesCaption.Alpha(), 1.0f);
    Seconds(1.5f);
    EXPECT_LT(board->mFreeTilesCaption.Alpha(), 1.0f);
    Click(board->mCaptionButton);
    Seconds(1.2f);
    // A pointer resting on it holds it for ten seconds.
    int wx = 0, wy = 0;
    // A point 20, 10 design units inside the caption sprite, given as the pointer's position.
    scriptedplay::ToWindow(board->mFreeTilesCaption.mSprite.mX + 20.0f, board->mFreeTilesCaption.mSprite.mY + 10.0f,
                           wx, wy);
    sdltest::Push(sdltest::Motion(0, wx, wy));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_GT(board->mFreeTilesCaption.HoldTime(), 9.0f);
}

TEST_F(BoardControls, MissingDescriptionsLeaveTheirControlsOutAndPlayGoesOn)
{
    // The shared descriptions without the undo button and the timer label.
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile("assets/ui/interface.xml"));
    TiXmlElement* root = doc.RootElement();
    // The next sibling is taken before RemoveChild, which deletes the removed element.
    for (TiXmlElement* e = root->FirstChildElement("object"); e;) {
        TiXmlElement* next = e->NextSiblingElement("object");
        const char* name = e->Attribute("name");
        if (name && (std::string(name) == "undobtn" || std::string(name) == "TimerValueLbl"))
            root->RemoveChild(e);
        e = next;
    }
    // The descriptions are reloaded from the edited tree before the level builds its controls.
    InterfaceInfo.Clear();
    InterfaceInfo.Load(root);
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mUndoButton, nullptr);
    EXPECT_EQ(board->mTimerLabel, nullptr);
    EXPECT_NE(board->mMenuButton, nullptr);
    // With the timer on and no timer label, a matched pair must still be removed.
    Rules()->useTimer = true;
    Layout_t* layout = board->GetActiveLayout();
    const TIntPoint pair = layout->mPairs[0][0];
    scriptedplay::ClickTile(*layout, pair.x);
    scriptedplay::ClickTile(*layout, pair.y);
    Step(5);
    EXPECT_FALSE(layout->IsPresent(pair.x));
    Rules()->useTimer = false;
}

// ---- the game menu and the window results ----

TEST_F(BoardControls, TheMenuButtonOpensTheGameMenuAndContinueFadesTheTilesBackIn)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    Click(board->mMenuButton);
    // Fade state 1 is set as soon as the menu button is clicked.
    EXPECT_EQ(layout->mFadeState, 1);
    TFlyWindow* menu = Shown(TGameMenuWindow::kWindowId);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(board->mPauseCount, 0);
    Step(20);
    // After 20 steps the tiles are almost fully faded out.
    EXPECT_LT(layout->mAlpha, 0.05f);
    Shot("board_gamemenu.png");
    Click(menu->FindChild("gamemenu_continue"));
    // Waits until no window has id 10.
    ASSERT_TRUE(StepUntil([] { return TMyWindowManager::Instance()->FindWindowById(10) == nullptr; }));
    EXPECT_EQ(board->mPauseCount, 0);
    EXPECT_EQ(board->mState, BoardStatePlaying);
    Step(20);
    EXPECT_FLOAT_EQ(layout->mAlpha, 1.0f);
}

TEST_F(BoardControls, ReplayFromTheGameMenuStartsTheLevelAgain)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    const TIntPoint pair = layout->mPairs[0][0];
    scriptedplay::ClickTile(*layout, pair.x);
    scriptedplay::ClickTile(*layout, pair.y);
    Click(board->mMenuButton);
    TFlyWindow* menu = Shown(TGameMenuWindow::kWindowId);
    ASSERT_NE(menu, nullptr);
    Click(menu->FindChild("gamemenu_replay"));
    ASSERT_TRUE(StepUntil([] { return TMyWindowManager::Instance()->FindWindowById(10) == nullptr; }));
    EXPECT_EQ(board->mState, BoardStateAppearing);
    // The window with id 77 is present right after replay.
    EXPECT_NE(TMyWindowManager::Instance()->FindWindowById(77), nullptr);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    EXPECT_TRUE(layout->IsPresent(pair.x));
    // Every tile is back, including the pair matched before the replay.
    EXPECT_EQ(layout->mPlayCount, layout->mTileCount);
}

TEST_F(BoardControls, QuitFromTheGameMenuAsksFirstThenGoesToTheMainMenu)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    TMyWindowManager* windows = TMyWindowManager::Instance();
    Click(board->mMenuButton);
    TFlyWindow* menu = Shown(TGameMenuWindow::kWindowId);
    ASSERT_NE(menu, nullptr);
    // Cancelled: the menu comes back and the board plays on after it.
    Click(menu->FindChild("gamemenu_quit"));
    TFlyWindow* box = Shown(TGameMenuWindow::kQuitBoxId);
    ASSERT_NE(box, nullptr);
    TMyButton* cancel = nullptr;
    TMyButton* confirm = nullptr;
    // A button with id 1 is taken as confirm; any other button becomes cancel.
    for (TMyWindow* child : box->GetChildren()) {
        if (auto* button = dynamic_cast<TMyButton*>(child))
            (button->mId == 1 ? confirm : cancel) = button;
    }
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(confirm, nullptr);
    Click(cancel);
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(TGameMenuWindow::kQuitBoxId) == nullptr; }));
    // After cancelling, the game menu is still visible and the board still playing.
    EXPECT_TRUE(menu->mVisible);
    EXPECT_EQ(board->mState, BoardStatePlaying);
    // Confirmed: the menu closes with 3 and the main menu replaces the room.
    Click(menu->FindChild("gamemenu_quit"));
    box = Shown(TGameMenuWindow::kQuitBoxId);
    ASSERT_NE(box, nullptr);
    // The box is opened again, so its confirm button is looked up again.
    for (TMyWindow* child : box->GetChildren()) {
        if (auto* button = dynamic_cast<TMyButton*>(child); button && button->mId == 1)
            confirm = button;
    }
    Click(confirm);
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(TMainMenu::kWindowId) != nullptr; }));
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(TRoomWindow::kWindowId) == nullptr; }));
    // The board let go of the room's controls.
    EXPECT_EQ(board->mHintButton, nullptr);
    EXPECT_EQ(board->mTimerLabel, nullptr);
}

TEST_F(BoardControls, ATileSetChosenInTheGameMenuReskinsTheTilesOnClose)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    TTileSetList* sets = TTileSetList::Instance();
    const std::string before = sets->Current()->name;
    const TTexture* picture = layout->Tile(0).sprite->mTexture.Get();
    Click(board->mMenuButton);
    auto* menu = dynamic_cast<TGameMenuWindow*>(Shown(TGameMenuWindow::kWindowId));
    ASSERT_NE(menu, nullptr);
    TMyWindow* next = menu->FindChild("next");
    TMyWindow* prev = menu->FindChild("prev");
    ASSERT_TRUE(next && prev);
    ASSERT_TRUE(next->mVisible);
    // Whichever arrow is enabled, so a different tile set is always chosen.
    Click(next->mDisabled ? prev : next);
    Click(menu->FindChild("gamemenu_continue"));
    ASSERT_TRUE(StepUntil([] { return TMyWindowManager::Instance()->FindWindowById(10) == nullptr; }));
    EXPECT_NE(sets->Current()->name, before);
    // The tile sprite's texture changes when the menu closes.
    EXPECT_NE(layout->Tile(0).sprite->mTexture.Get(), picture);
    // Re-skinned, not shuffled: nothing charged.
    EXPECT_TRUE(board->mNoShuffle);
}

TEST_F(BoardControls, WindowResultsTable)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    TMyWindowManager* windows = TMyWindowManager::Instance();

    // Game menu, any result but replay and quit: the tiles fade back in.
    layout->mFadeState = 1;
    // Continue and an unknown result (-1) both set the fade state to 0 with alpha starting from 0.
    board->OnFlyWindowClosed(nullptr, TGameMenuWindow::kWindowId, TGameMenuWindow::kContinue);
    EXPECT_EQ(layout->mFadeState, 0);
    EXPECT_FLOAT_EQ(layout->mAlpha, 0.0f);
    layout->mFadeState = 1;
    board->OnFlyWindowClosed(nullptr, TGameMenuWindow::kWindowId, -1);
    EXPECT_EQ(layout->mFadeState, 0);
    Step(15);

    // The pause card: one window less keeps the board paused by another.
    board->mPauseCount = 2;
    // Each close of window 304 lowers the pause count by one, stopping at 0.
    board->OnFlyWindowClosed(nullptr, 304, 0);
    EXPECT_EQ(board->mPauseCount, 1);
    board->OnFlyWindowClosed(nullptr, 304, 0);
    EXPECT_EQ(board->mPauseCount, 0);
    board->OnFlyWindowClosed(nullptr, 304, 0);
    EXPECT_EQ(board->mPauseCount, 0);

    // An id the board does not know changes nothing.
    const int32_t state = board->mState;
    // An unknown id leaves the board's state as it was.
    board->OnFlyWindowClosed(nullptr, 12345, 5);
    EXPECT_EQ(board->mState, state);

    // Replay (5): the level starts again behind its name card.
    board->OnFlyWindowClosed(nullptr, TGameMenuWindow::kWindowId, TGameMenuWindow::kReplay);
    EXPECT_EQ(board->mState, BoardStateAppearing);
    EXPECT_NE(windows->FindWindowById(77), nullptr);
    // The name card (77) gone: the level's layout is loaded.
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    EXPECT_GT(layout->mTileCount, 0);

    // Quit (3): the main menu replaces the room.
    board->OnFlyWindowClosed(nullptr, TGameMenuWindow::kWindowId, TGameMenuWindow::kQuit);
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(TMainMenu::kWindowId) != nullptr; }));
}

// ---- rules pages ----

TEST_F(BoardControls, TheRulesPageOfAModeShowsOnItsFirstLevelOncePerPlayer)
{
    // Forgetting the player clears the pages seen, so the first level's page must open.
    TUserInfo::Instance()->ForgetPlayer();
    TBoardMahjong* board = PlayLevel(0, 1, false);
    ASSERT_NE(board, nullptr);
    auto* help = dynamic_cast<THelpWindow*>(Shown(THelpWindow::kWindowId));
    ASSERT_NE(help, nullptr);
    // The classic page (number 1 is the book's first page) alone.
    EXPECT_EQ(help->Book().mPageIndex, 0);
    EXPECT_TRUE(help->mSinglePage);
    EXPECT_FALSE(help->NextButton()->mVisible);
    EXPECT_FALSE(help->PrevButton()->mVisible);
    // Nor does the page that cannot be turned count the pages.
    for (const PagedBookLine& line : help->Book().Page(0)->mLines)
        EXPECT_NE(line.text, TTermins::Instance()->GetWText("help_page1"));
    EXPECT_TRUE(IsHelpPageSeen(1));
    EXPECT_GT(board->mPauseCount, 0);
    Shot("board_rulespage.png");
    Click(help->CloseButton());
    // Waits until no window has id 333; the pause count is then back to 0.
    ASSERT_TRUE(StepUntil([] { return TMyWindowManager::Instance()->FindWindowById(333) == nullptr; }));
    EXPECT_EQ(board->mPauseCount, 0);
    // The same mode again: no page.
    board->StartLevel(-1, -1);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    // Two simulated seconds pass without any page opening.
    Step(120);
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(333), nullptr);
}

TEST_F(BoardControls, WhileItsRulesPageWaitsTheLevelStandsAndTakesNoClicks)
{
    TUserInfo::Instance()->ForgetPlayer();
    TBoardMahjong* board = PlayLevel(0, 1, false);
    ASSERT_NE(board, nullptr);
    // RemoveWindowById gives the window back to the caller, who deletes it.
    delete TMyWindowManager::Instance()->RemoveWindowById(THelpWindow::kWindowId);
    EXPECT_FALSE(board->RulesPagePending());
    // A page not seen yet (find the number): it waits a moment before it opens.
    board->mGameType = 20;
    board->ShowRulesHelpOnce(board->GetActiveLayout());
    ASSERT_TRUE(board->RulesPagePending());
    const float played = board->mPlayTime;
    const int score = CurrentUserRecord()->levelScore;
    // Clicks while the page is pending change nothing: no score charge, no play time, and mNoHint
    // stays set.
    Click(board->mHintButton);
    Step(30);
    ASSERT_TRUE(board->RulesPagePending());
    EXPECT_FLOAT_EQ(board->mPlayTime, played);
    EXPECT_EQ(CurrentUserRecord()->levelScore, score);
    EXPECT_TRUE(board->mNoHint);
    // Then it opens over the level, which stays paused under it.
    ASSERT_TRUE(StepUntil([&] { return !board->RulesPagePending(); }));
    EXPECT_NE(Shown(THelpWindow::kWindowId), nullptr);
    EXPECT_GT(board->mPauseCount, 0);
    delete TMyWindowManager::Instance()->RemoveWindowById(THelpWindow::kWindowId);
}

TEST_F(BoardControls, PagesWithoutASeenFlagAreRememberedInTheProfile)
{
    TUserInfo* user = TUserInfo::Instance();
    user->ForgetPlayer();
    TBoardMahjong* board = PlayLevel(0, 1, false);
    ASSERT_NE(board, nullptr);
    delete TMyWindowManager::Instance()->RemoveWindowById(THelpWindow::kWindowId);
    // Find the number has page 11, past the thirteen flags of the record.
    board->mGameType = 20;
    EXPECT_FALSE(IsHelpPageSeen(11));
    board->ShowRulesHelpOnce(board->GetActiveLayout());
    auto* help = dynamic_cast<THelpWindow*>(TMyWindowManager::Instance()->FindWindowById(THelpWindow::kWindowId));
    ASSERT_NE(help, nullptr);
    // Index 10 is page 11.
    EXPECT_EQ(help->Book().mPageIndex, 10);
    // The page is recorded as a "helpseen" pair in the profile as soon as it opens.
    EXPECT_TRUE(user->HasPair("helpseen", "11"));
    delete TMyWindowManager::Instance()->RemoveWindowById(THelpWindow::kWindowId);
    // A second call for the same page opens nothing.
    board->ShowRulesHelpOnce(board->GetActiveLayout());
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(THelpWindow::kWindowId), nullptr);
    // The pair survives a save and a load of the profile.
    ASSERT_TRUE(user->Save("user:helpseen-test"));
    user->ForgetPlayer();
    EXPECT_FALSE(IsHelpPageSeen(11));
    ASSERT_TRUE(user->Load("user:helpseen-test"));
    EXPECT_TRUE(IsHelpPageSeen(11));
    // Set back to game type 0 for later tests.
    board->mGameType = 0;
}

// ---- keys ----

TEST_F(BoardControls, DebugKeysExistOnlyInADevelopmentBuild)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    // Each press is a key-down and a key-up followed by one tick.
    auto press = [](SDL_Keycode key) {
        sdltest::Push(sdltest::Key(SDL_KEYDOWN, key, 0));
        sdltest::Push(sdltest::Key(SDL_KEYUP, key, 0));
        ASSERT_TRUE(GameRunTicks(1));
    };
    TUserProgress* record = CurrentUserRecord();
    record->levelScore = 100;
    // h without the switch does nothing in any build.
    press(SDLK_h);
    EXPECT_EQ(record->levelScore, 100);
    // Backquote first, then h and delete.
    press(SDLK_BACKQUOTE);
    press(SDLK_h);
    press(SDLK_DELETE);
    // Without the debug keys built in, these presses change nothing and the test ends here.
    if (!TBoardMahjong::kDebugKeysBuilt) {
        EXPECT_FALSE(board->mDebugKeys);
        EXPECT_EQ(record->levelScore, 100);
        EXPECT_FALSE(board->LevelEnded());
        return;
    }
    EXPECT_TRUE(board->mDebugKeys);
    // With the debug keys, the three presses leave 70 points and a won level with its clock
    // paused.
    EXPECT_EQ(record->levelScore, 70);
    EXPECT_TRUE(board->LevelWon());
    EXPECT_TRUE(board->mClockPaused);
}

TEST_F(BoardControls, DebugLossAndTimeUpEndTheLevelAndFillTheButtons)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Click(board->mHintButton);
    ASSERT_TRUE(board->mHintButton->IsRecharging());
    gSounds.clear();
    // A forced loss refills the recharging hint button, plays "loselevel" and clears inProgress.
    board->DebugLoseLevel();
    EXPECT_FALSE(board->mHintButton->IsRecharging());
    EXPECT_EQ(Count("loselevel"), 1);
    EXPECT_FALSE(CurrentUserRecord()->inProgress);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
    board->StartLevel(-1, -1);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    // A forced time-up plays "timeup" and sets the timer to 0.
    board->DebugTimeUp();
    EXPECT_EQ(Count("timeup"), 1);
    EXPECT_FLOAT_EQ(board->mLevelTimer.mSeconds, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
}

// ---- time limit and timer text ----

TEST_F(BoardControls, LevelTimeLimitTable)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    TBaseMahjongSettings rules;
    // layoutTime[i] = 2(i + 1), then entry 0 becomes 5.
    for (int i = 0; i < TBaseMahjongSettings::kLayoutTimeCount; ++i)
        rules.layoutTime[i] = float(i + 1) * 2.0f; // 2, 4, ..., 14
    rules.layoutTime[0] = 5.0f;
    struct Case {
        int gameType;
        const char* file;
        float seconds;
    } const cases[] = {
        {0, "assets/layouts/test/full144.xml", 360.0f}, // 72 pairs at 5 s
        {4, "assets/layouts/test/full144.xml", 360.0f}, // not a timed type: time 1
        {24, "assets/layouts/test/full144.xml", 72 * 4.0f},
        {27, "assets/layouts/test/full144.xml", 72 * 10.0f}, // layout time 5
        {29, "assets/layouts/test/full144.xml", 72 * 14.0f},
        {0, "assets/layouts/test/row4.xml", 10.0f},
    };
    // full144 has 72 pairs. Type 0: 72 x 5 = 360. Type 24 uses entry 1 (4 s). Type 27 uses entry 4
    // (10 s). Type 29 uses entry 6 (14 s). row4's 10 s is 2 pairs at 5 s.
    for (const Case& c : cases) {
        board->mGameType = c.gameType;
        Layout_t* layout = board->GetActiveLayout();
        ASSERT_TRUE(layout->LoadXmlLayout(c.file)) << c.file;
        EXPECT_FLOAT_EQ(board->GetLevelTimeLimit(rules), c.seconds) << c.gameType << " " << c.file;
    }
    // One pair a layer: as its stars allow, one pair's time per layer.
    board->mGameType = 26;
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_TRUE(layout->LoadXmlLayout("assets/layouts/modes/layers_tower.xml"));
    ASSERT_GT(layout->mLayerCount, 1);
    // Type 26 takes entry 3, 8 s, once per layer.
    EXPECT_FLOAT_EQ(board->GetLevelTimeLimit(rules), float(layout->mLayerCount) * 8.0f);
    // Set back to game type 0 for later tests.
    board->mGameType = 0;
}

TEST(BoardTimerText, Cases)
{
    struct Case {
        float seconds;
        const char* text;
    } const cases[] = {
        {0.0f, "0 : 00"},   {9.0f, "0 : 09"},    {9.99f, "0 : 09"},   {10.0f, "0 : 10"},
        {65.0f, "1 : 05"},  {75.0f, "1 : 15"},   {3599.0f, "59 : 59"}, {3600.0f, "0 : 00"},
        {3725.0f, "2 : 05"}, {-5.0f, "0 : 00"}, {-75.0f, "0 : 00"},
    };
    // Minutes and seconds, both truncated, wrapping every hour: 3725 = 3600 + 125 gives "2 : 05",
    // 9.99 gives "0 : 09", and negatives give "0 : 00".
    for (const Case& c : cases)
        EXPECT_EQ(TBoardMahjong::TimerText(c.seconds), c.text) << c.seconds;
}

// Two rectangles (x, y, w, h) with at least 8 units between them.
static ::testing::AssertionResult Apart(float ax, float ay, int aw, int ah, float bx, float by, int bw, int bh)
{
    // Apart when the gap is at least 8 along x or along y. Example: a at x 0 with width 10 and b
    // at x 18 pass, since 0 + 10 + 8 <= 18.
    constexpr float kGap = 8.0f;
    if (ax + float(aw) + kGap <= bx || bx + float(bw) + kGap <= ax || ay + float(ah) + kGap <= by ||
        by + float(bh) + kGap <= ay)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ax << ", " << ay << " " << aw << " x " << ah << " meets " << bx << ", "
                                         << by << " " << bw << " x " << bh;
}

TEST_F(BoardControls, OneMinuteBarAndExtraCellTraysFollowTheMode)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    struct Case {
        int gameType;
        int slots;
        bool bar;
        float x, y; // the tray; x < 0: none
    } const cases[] = {
        {0, 0, false, -1.0f, 0.0f},
        {21, 0, true, -1.0f, 0.0f},
        {20, 1, false, 508.0f, 678.0f},
        {19, 4, false, 554.0f, 673.0f},
        {22, 5, false, 508.0f, 678.0f},
        {24, 5, false, 545.0f, 673.0f}, // five cells in the wide tray
    };
    for (const Case& c : cases) {
        board->mGameType = c.gameType;
        const int own = board->GetActiveLayout()->mExtraCellSlots;
        board->GetActiveLayout()->mExtraCellSlots = c.slots;
        // Alpha is reset to 0 before each case so the fade-in can be measured.
        board->mExtraCellPanel.SetAlpha(0.0f);
        board->PrepareLevelDisplay(2.0f, 0.01f);
        EXPECT_EQ(board->mProgressBar.mVisible, c.bar) << c.gameType;
        // Every mode sets the bar to 60 with "60" written on it, shown or not.
        EXPECT_FLOAT_EQ(board->mProgressBar.mValue, 60.0f);
        EXPECT_EQ(board->mProgressText.GetText(), u"60"); // the seconds left, written on the bar
        if (c.x < 0.0f) {
            EXPECT_FLOAT_EQ(board->mExtraCellPanel.mAlpha, 0.0f) << c.gameType;
            board->GetActiveLayout()->mExtraCellSlots = own;
            continue;
        }
        // The tray at y 673 must use the poker panel picture; the one at 678 uses the single-cell
        // panel picture.
        const TSprite& tray = c.y == 673.0f ? board->mPanelPokerSprite : board->mPanelOneSprite;
        ASSERT_TRUE(tray.mTexture);
        EXPECT_EQ(board->mExtraCellPanel.mTexture.Get(), tray.mTexture.Get()) << c.gameType;
        EXPECT_FLOAT_EQ(board->mExtraCellPanel.mX, c.x);
        EXPECT_FLOAT_EQ(board->mExtraCellPanel.mY, c.y);
        // Every cell (a tile, 58 across) stands inside the tray with room to spare.
        const float trayRight = c.x + float(tray.mTexture->GetWidth());
        for (const LayoutCell& cell : board->GetActiveLayout()->mExtraCells) {
            EXPECT_GE(cell.x - 29.0f, c.x + 20.0f) << c.gameType;
            EXPECT_LE(cell.x + 29.0f, trayRight - 20.0f) << c.gameType;
        }
        // Fades in over two seconds.
        for (int i = 0; i < 60; ++i)
            board->mExtraCellPanel.Update(1.0f / 60.0f);
        EXPECT_NEAR(board->mExtraCellPanel.mAlpha, 0.5f, 0.05f);
        for (int i = 0; i < 70; ++i)
            board->mExtraCellPanel.Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(board->mExtraCellPanel.mAlpha, 1.0f);
        // The layout's own slot count is put back for the next case.
        board->GetActiveLayout()->mExtraCellSlots = own;
    }
    board->mGameType = 0;
}

TEST_F(BoardControls, TheFreeTilesCaptionKeepsClearOfTheTraysAndTheKeys)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    const TSprite& caption = board->mFreeTilesCaption.mSprite;
    ASSERT_TRUE(caption.mTexture);
    const int w = caption.mTexture->GetWidth();
    const int h = caption.mTexture->GetHeight();
    // Eight design units are still six pixels on an 800 x 600 screen. The
    // wide tray of four cells reaches furthest right (that of five cells
    // stands left of it).
    for (const int slots : {1, 4}) {
        Layout_t* layout = board->GetActiveLayout();
        const int own = layout->mExtraCellSlots;
        layout->mExtraCellSlots = slots;
        // Lays out the display for the given slot count before the tray is compared with the
        // caption.
        board->PrepareLevelDisplay(0.0f, 1.0f);
        const TFadeSprite& tray = board->mExtraCellPanel;
        ASSERT_TRUE(tray.mTexture) << slots;
        EXPECT_TRUE(Apart(caption.mX, caption.mY, w, h, tray.mX, tray.mY, tray.mTexture->GetWidth(),
                          tray.mTexture->GetHeight()))
            << slots;
        layout->mExtraCellSlots = own;
    }
    // The caption must also keep 8 units clear of the menu button and the caption arrow.
    for (const TMyWindow* key : {static_cast<const TMyWindow*>(board->mMenuButton),
                                 static_cast<const TMyWindow*>(board->mCaptionButton)}) {
        ASSERT_NE(key, nullptr);
        int x = 0, y = 0;
        key->GetAbsolutePos(x, y);
        EXPECT_TRUE(Apart(caption.mX, caption.mY, w, h, float(x), float(y), key->GetW(), key->GetH()));
    }
}
