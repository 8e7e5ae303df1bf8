// The board's answers on a dealt level of the real program: points by tile
// group, glitter glows, the effects each bonus starts, the no-more-moves box,
// a time-up ending the level as lost, restarts and repeated completions that
// change nothing, and the board standing still while the focus is away.
#include <gtest/gtest.h>

#include <SDL.h>

#include "SdlEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlyWindow.h"
#include "game/board/EffectChange3One.h"
#include "game/board/StageList.h"
#include "game/layouts/LayoutGreatWallDomino.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/LayoutOneCollLogic.h"
#include "game/layouts/LayoutSolitare13.h"
#include "game/layouts/TileSet.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

using boardtest::BoardPlayTest;
using boardtest::Count;
using boardtest::gSounds;

namespace {

using BoardReactionsTest = BoardPlayTest;

// The first two present tiles of the layout.
void TwoTiles(Layout_t& layout, int& a, int& b)
{
    // Both outputs start at -1, and the loop stops once b is set. The ternary fills a first and
    // then b. For example, with tile 0 absent and tiles 1 and 2 present, a is 1 and b is 2. With
    // fewer than two present tiles, b stays -1.
    a = b = -1;
    for (int t = 0; t < layout.mTileCount && b < 0; ++t) {
        if (!layout.IsPresent(t))
            continue;
        (a < 0 ? a : b) = t;
    }
}

} // namespace

TEST_F(BoardReactionsTest, PairPointsFollowTheTileGroupAndCountOnlyThePairsTiles)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    Shot("board_full.png");
    Layout_t* layout = board->GetActiveLayout();
    int a = -1, b = -1;
    TwoTiles(*layout, a, b);
    ASSERT_GE(b, 0);
    struct Case {
        int group;
        int score;
    };
    TTileInfo info;
    // Each case pairs a tile group with the points one pair is expected to give. Groups 1 and 2
    // expect 20, group 777 expects 400, and groups 0 and 5 both expect 10.
    for (const Case c : {Case{1, 20}, Case{2, 20}, Case{777, 400}, Case{0, 10}, Case{5, 10}}) {
        info.group = c.group;
        // The real tile info is kept and put back at the end of each pass, so the layout never
        // keeps a pointer to the local info after the loop.
        const TTileInfo* old = layout->Tile(b).tileInfo;
        layout->Tile(b).tileInfo = &info;
        // The pair and a tile of a framed run: the run scores nothing.
        layout->mCurrentMove = {TUndoRecord{a, 1, kUndoPair}, TUndoRecord{b, 1, kUndoPair},
                                TUndoRecord{b, 1, kUndoRun}};
        // The level score is zeroed so that the expected value is the points of this one pair
        // alone.
        CurrentUserRecord()->levelScore = 0;
        gSounds.clear();
        // Tile effects pile up over the passes, so each pass compares against its own starting
        // size rather than a fixed count.
        const size_t tileEffects = board->mTileEffects.Size();
        board->OnPairRemoved(&layout->Tile(b), layout);
        layout->Tile(b).tileInfo = old;
        EXPECT_EQ(CurrentUserRecord()->levelScore, c.score) << c.group;
        EXPECT_EQ(Count("removecoll"), 1);
        // A vanish and a ring per tile of the pair.
        EXPECT_EQ(board->mTileEffects.Size(), tileEffects + 4);
        EXPECT_TRUE(board->mPairEffectsPending);
    }
    // A move without a pair record scores nothing and stays silent.
    layout->mCurrentMove = {TUndoRecord{b, 1, kUndoRun}};
    // The score is set to 7 rather than 0, so that a wrongly reset score can be told apart from an
    // unchanged one.
    CurrentUserRecord()->levelScore = 7;
    gSounds.clear();
    board->OnPairRemoved(&layout->Tile(b), layout);
    EXPECT_EQ(CurrentUserRecord()->levelScore, 7);
    EXPECT_TRUE(gSounds.empty());
    // Points taken away never leave the score below 0.
    board->AddUserScore(-30, false);
    EXPECT_EQ(CurrentUserRecord()->levelScore, 0);
}

TEST_F(BoardReactionsTest, BonusTilesStartTheirEffectsAndARightClickCancels)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    int a = -1, b = -1;
    TwoTiles(*layout, a, b);
    LayoutCell* bonus = &layout->Tile(a);
    struct Case {
        int mode;
        const char* sound;
    };
    // Modes 1 and 3 both expect the "swap" sound and mode 2 expects "change". Each pass ends the
    // bonus again, so the next mode starts with no ring.
    for (const Case c : {Case{1, "swap"}, Case{2, "change"}, Case{3, "swap"}}) {
        gSounds.clear();
        board->OnBonusStarted(c.mode, bonus);
        ASSERT_NE(board->mBonusRingEffect, nullptr) << c.mode;
        EXPECT_EQ(board->mBonusRingEffect->mRepeats, -1);
        EXPECT_EQ(Count(c.sound), 1) << c.mode;
        board->OnBonusEnded(c.mode, bonus);
        EXPECT_EQ(board->mBonusRingEffect, nullptr) << c.mode;
    }
    // A right click while a bonus is armed cancels it and takes the ring away.
    board->OnBonusStarted(1, bonus);
    // The bonus mode is set on the layout by hand, so that the right click finds a bonus armed to
    // go with the ring started just above.
    layout->mBonusMode = Layout_t::kBonusSwap;
    scriptedplay::MoveAndRelease(bonus->x, bonus->y, SDL_BUTTON_RIGHT);
    EXPECT_EQ(layout->mBonusMode, Layout_t::kBonusNone);
    EXPECT_EQ(board->mBonusRingEffect, nullptr);

    // Glitter: thirty seconds of glows on a selected tile and its matches.
    const size_t effects = board->mTileEffects.Size();
    board->OnBonusStarted(4, bonus);
    EXPECT_FLOAT_EQ(board->mGlitterTime, 30.0f);
    EXPECT_EQ(board->mTileEffects.Size(), effects + 1);
    // A nonzero combo count is set here so that OnTileSelected visibly resets it to 0.
    layout->mComboCount = 2;
    LayoutCellList matches;
    // The search moves mSelected over the free present tiles until one yields at least two
    // matches. The list is cleared on each try, so afterwards it holds only the matches of the
    // tile left selected.
    for (int t = 0; t < layout->mTileCount && matches.size() < 2; ++t) {
        if (!layout->IsPresent(t) || !layout->IsTileFree(t))
            continue;
        layout->mSelected = t;
        matches.clear();
        layout->CollectSelectedMatches(matches);
    }
    ASSERT_GT(matches.size(), 1u);
    board->OnTileSelected(&layout->Tile(layout->mSelected), layout);
    // Two glows are expected per collected match; three matches would give six glows.
    EXPECT_EQ(board->mGlowEffects.Size(), 2 * matches.size());
    EXPECT_EQ(layout->mComboCount, 0);
    // Ending glitter with a null tile is expected to zero the timer and drop every glow.
    board->OnBonusEnded(4, nullptr);
    EXPECT_EQ(board->mGlitterTime, 0.0f);
    EXPECT_EQ(board->mGlowEffects.Size(), 0u);
}

TEST_F(BoardReactionsTest, TheNoMovesBoxOpensOnceAndItsCheckBoxHidesIt)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    TUserProgress* record = CurrentUserRecord();
    // The toggle is cleared so that the box may open. It is expected to be set once the ticked box
    // closes, and it is cleared again at the end.
    record->secondToggle = false;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    // Asking twice must still leave only one box. Both the popups and the pending list are
    // counted, since the box may not have appeared yet.
    board->ShowNoMoreMovesDialog();
    board->ShowNoMoreMovesDialog();
    int boxes = 0;
    for (TMyWindow* w : windows->GetPopups())
        boxes += w->mId == TBoardMahjong::kNoMovesWindowId;
    for (TMyWindow* w : windows->GetPending())
        boxes += w->mId == TBoardMahjong::kNoMovesWindowId;
    EXPECT_EQ(boxes, 1);
    Step(40);
    Shot("board_nomoves.png");
    TMyWindow* box = windows->FindWindowById(TBoardMahjong::kNoMovesWindowId);
    ASSERT_NE(box, nullptr);
    auto* check = dynamic_cast<TMyButton*>(box->FindChild("checkbox"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->mCheckbox);
    // The checkbox is ticked directly rather than clicked. Closing the box is what is expected to
    // carry the tick into secondToggle.
    check->mTicked = true;
    // The box stands the board still while it is up.
    EXPECT_GT(board->mPauseCount, 0);
    dynamic_cast<TFlyWindow*>(box)->Close(1);
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(TBoardMahjong::kNoMovesWindowId) == nullptr; }));
    EXPECT_TRUE(record->secondToggle);
    EXPECT_EQ(board->mPauseCount, 0);
    // With the toggle now set, a further request opens no box.
    board->ShowNoMoreMovesDialog();
    EXPECT_EQ(windows->FindWindowById(TBoardMahjong::kNoMovesWindowId), nullptr);
    record->secondToggle = false;
}

TEST_F(BoardReactionsTest, ATimeUpEndsTheLevelAsLost)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    TUserProgress* record = CurrentUserRecord();
    TBaseMahjongSettings* settings = TUserInfo::Instance()->MahjongSettings();
    // The timer setting is shared through the user info, so it is switched off again at the end.
    settings->useTimer = true;
    // The total and the per-level best scores are copied so that the loss can be shown to add
    // nothing to them.
    const int total = record->totalScore;
    const std::vector<TLevelResult> results = record->results;
    EXPECT_GT(board->mLevelTimer.mSeconds, 0.0f);
    EXPECT_FALSE(board->mLevelTimer.mStopped);
    // Leaving a hundredth of a second makes the next steps run the timer out.
    board->mLevelTimer.mSeconds = 0.01f;
    gSounds.clear();
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
    EXPECT_EQ(Count("timeup"), 1);
    EXPECT_FALSE(record->inProgress);
    EXPECT_EQ(board->mOutcome, TBoardMahjong::TLevelOutcome::TimeUp);
    EXPECT_EQ(record->totalScore, total);
    ASSERT_EQ(record->results.size(), results.size());
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(record->results[i].bestScore, results[i].bestScore);
    // Clicks after the end reach no layout.
    Layout_t* layout = board->GetActiveLayout();
    int a = -1, b = -1;
    TwoTiles(*layout, a, b);
    // This guard skips the click when no present tile was found.
    if (a >= 0) {
        scriptedplay::ClickTile(*layout, a);
        EXPECT_EQ(layout->mSelected, -1);
    }
    settings->useTimer = false;
}

TEST_F(BoardReactionsTest, RestartsAndRepeatedCompletionsChangeNothing)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    // A restart in the middle of play: the emptied layout is never judged.
    gSounds.clear();
    // A restart is followed at once by the all-removed callback. Within five steps neither the
    // completion nor the no-moves sound may play, and the board must come back to playing.
    board->StartLevel(-1, -1);
    board->OnAllObjectsRemoved();
    Step(5);
    EXPECT_FALSE(board->LevelEnded());
    EXPECT_EQ(Count("levelcomplete"), 0);
    EXPECT_EQ(Count("nomoremoves"), 0);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));

    // The last level of the only stage: the progress moves on once.
    TUserProgress* record = CurrentUserRecord();
    // Stage 0, level 2 is the last level of the only stage. The values are set on the record
    // before the completion reads them.
    record->stage = 0;
    record->level = 2;
    board->OnLevelComplete(board->GetActiveLayout());
    // These values are taken after the first completion. The forced call that follows must leave
    // them, the completion sound count and the single banner unchanged.
    const int stage = record->stage, level = record->level;
    const int step = board->mNextStep;
    board->SetLevelForced();
    EXPECT_EQ(record->stage, stage);
    EXPECT_EQ(record->level, level);
    EXPECT_EQ(board->mNextStep, step);
    EXPECT_EQ(Count("levelcomplete"), 1);
    EXPECT_EQ(board->mBannerEffects.Size(), 1u);

    // Indices outside the campaign host nothing.
    board->StartLevel(9, 0);
    EXPECT_EQ(board->mLevel, nullptr);
    EXPECT_EQ(board->mState, BoardStateIdle);
}

TEST_F(BoardReactionsTest, TheBoardStandsStillWhileTheFocusIsAway)
{
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    // Ten steps make the play time positive, so that a frozen clock can be told apart from one
    // that never started.
    Step(10);
    const float played = board->mPlayTime;
    EXPECT_GT(played, 0.0f);
    // One tick is enough for the focus-lost event to bring up the window with id 304; regaining
    // focus must take that window away again.
    sdltest::Push(sdltest::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    ASSERT_NE(TMyWindowManager::Instance()->FindWindowById(304), nullptr);
    Step(30);
    Shot("board_pause.png");
    // Exact equality: not one of the thirty steps may add play time while the focus is away.
    EXPECT_EQ(board->mPlayTime, played);
    sdltest::Push(sdltest::WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(304), nullptr);
    Step(10);
    EXPECT_GT(board->mPlayTime, played);
}

TEST_F(BoardReactionsTest, EachGameTypeHasItsOwnLayoutAndName)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    struct Case {
        int code;
        const char* name;
    };
    // Codes 4 and 19 through 29 each have their own name.
    const Case modes[] = {{4, "GameLogicalPair"},      {19, "GameSolitare"},      {20, "GameFindNumber"},
                          {21, "GameOneMinute"},       {22, "GameAllByPicture"},  {23, "GameCrossedLines"},
                          {24, "GameBottomMemory"},    {25, "GameGreatWallDomino"}, {26, "GameLogicOnePair"},
                          {27, "Game10SecShuffle"},    {28, "GameSolitare13"},    {29, "GameBalanceRedBlue"}};
    // The list starts with the plain layout, so no mode may share it. Counting in the list before
    // each push makes every mode's layout distinct from all earlier ones.
    std::vector<Layout_t*> seen = {board->GetLayoutForType(0)};
    for (const Case& c : modes) {
        EXPECT_EQ(GameTypeName(c.code), c.name);
        Layout_t* layout = board->GetLayoutForType(c.code);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), layout), 0) << c.code;
        seen.push_back(layout);
    }
    // Codes without a mode play on the plain layout under the classic name.
    for (int code : {0, 1, 3, 5, 18, 30, -1}) {
        EXPECT_EQ(GameTypeName(code), "GameUsual") << code;
        EXPECT_EQ(board->GetLayoutForType(code), seen.front()) << code;
    }
    // The modes with rules of their own play on their own layout classes.
    EXPECT_NE(dynamic_cast<LayoutLogicPair_t*>(board->GetLayoutForType(4)), nullptr);
    EXPECT_NE(dynamic_cast<LayoutGreatWallDomino_t*>(board->GetLayoutForType(25)), nullptr);
    EXPECT_NE(dynamic_cast<LayoutOneCollLogic_t*>(board->GetLayoutForType(26)), nullptr);
    EXPECT_NE(dynamic_cast<LayoutSolitare13_t*>(board->GetLayoutForType(28)), nullptr);
}
