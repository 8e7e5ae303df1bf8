// Boards that cannot be cleared: a level never starts on one its solver
// proves dead, and a dead end no shuffle can mend says so and offers undo or
// the level again, in the modes that shuffle by themselves too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FlyWindow.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"
#include "tests/game/layouts/ShippedData.h"

using boardtest::BoardPlayTest;
using boardtest::Count;
using boardtest::gSounds;

namespace {

// A tile on another and two tiles beside them (slots: the lower, the upper,
// the two beside). The deal's first pass sets one of the three free tiles
// aside; when that is the upper one, the stacked pair gets one face and the
// board is dead.
const char* kStackAndTwo = R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <info name="stackandtwo" items="4" layers="2" rows="9" cols="28"/>
  <coll i="0;7;16;1;0"/>
  <coll i="1;7;16;1;0"/>
  <coll i="0;7;20;1;0"/>
  <coll i="0;7;24;1;0"/>
</layout>)";

// The classic game and the ten-second shuffle on that layout.
const char* kStages = R"(<stages folder="">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="user:stackandtwo.xml" laytype="0" name="Classic" tileset="ivory"/>
    <level type="mahjong" filename="user:stackandtwo.xml" laytype="27" name="Ten seconds" tileset="ivory"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <tilesets gametype="0" canchange="1" tilesets="ivory"/>
  <tilesets gametype="27" canchange="1" tilesets="ivory"/>
</stages>)";

class DeadEndTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        shipped::WriteUserFile("stackandtwo.xml", kStackAndTwo);
        UseStages(kStages);
    }
    static bool Clears(TBoardMahjong* board, Layout_t& layout)
    {
        layout.SetListener(nullptr);
        TLayoutSolver solver;
        const bool solved = solver.Solve(layout) == TSolveResult::Solved;
        layout.SetListener(board);
        return solved;
    }
    static TFlyWindow* Box(int32_t id)
    {
        return dynamic_cast<TFlyWindow*>(TMyWindowManager::Instance()->FindWindowById(id));
    }
};

TEST_F(DeadEndTest, ALevelStartsOnABoardTheSolverClears)
{
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    // A third of the plain deals of this layout are dead.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        EngineSrand(seed);
        board->StartLevel(0, 0);
        ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; })) << seed;
        Layout_t& layout = *board->GetActiveLayout();
        EXPECT_TRUE(Clears(board, layout)) << "seed " << seed;
        // The solver's trial pairs left nothing behind.
        EXPECT_TRUE(layout.mUndoHistory.empty());
        EXPECT_EQ(layout.mPresentCount, 4);
        EXPECT_EQ(CurrentUserRecord()->levelScore, 0);
    }
}

// A level of the layout and the button that leaves its dead end: the classic
// game plays the level again, the ten-second shuffle undoes the last pair.
struct DeadEndCase {
    int level;
    int32_t button;
};

class DeadEndModeTest : public DeadEndTest, public ::testing::WithParamInterface<DeadEndCase> {};

TEST_P(DeadEndModeTest, TwoStackedTilesLeftEndWithTheDeadEndBoxAndNoShuffle)
{
    const DeadEndCase c = GetParam();
    TBoardMahjong* board = PlayLevel(0, c.level);
    ASSERT_NE(board, nullptr);
    Layout_t& layout = *board->GetActiveLayout();
    // The two beside pair up, and so do the stacked two.
    for (int t = 0; t < 4; ++t)
        layout.SetTileFace(t, t < 2 ? 1 : 2);
    layout.RebuildPairList();
    gSounds.clear();
    scriptedplay::ClickTile(layout, 2);
    scriptedplay::ClickTile(layout, 3);
    ASSERT_FALSE(layout.IsPresent(2));
    EXPECT_TRUE(StepUntil([&] { return Box(TBoardMahjong::kDeadEndWindowId) != nullptr; }));
    EXPECT_EQ(Box(TBoardMahjong::kNoMovesWindowId), nullptr);
    EXPECT_EQ(Count("nomoremoves"), 1);

    // Half a minute on: no shuffle starts by itself and the faces stay.
    for (int frame = 0; frame < 1800; ++frame) {
        Step(1);
        ASSERT_EQ(layout.mShuffleMode, 0) << frame;
        ASSERT_TRUE(layout.mShuffleEffects.empty()) << frame;
    }
    EXPECT_EQ(layout.Tile(0).face, 1);
    EXPECT_EQ(layout.Tile(1).face, 1);
    EXPECT_EQ(Count("nomoremoves"), 1);

    TFlyWindow* box = Box(TBoardMahjong::kDeadEndWindowId);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(StepUntil([&] { return box->GetState() == TFlyWindow::kStateShown; }));
    Shot(("board_deadend_" + std::to_string(c.level) + ".png").c_str());
    ClickButton(box, c.button == TDeadEndResult::kUndo ? "undo" : "replay");
    ASSERT_TRUE(StepUntil([&] {
        return Box(TBoardMahjong::kDeadEndWindowId) == nullptr && board->mState == BoardStatePlaying &&
               board->mPauseCount == 0;
    }));
    // Either way all four tiles are back, with a move to make.
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(layout.IsPresent(t)) << t;
    EXPECT_FALSE(layout.HasNoMoves());
    if (c.button == TDeadEndResult::kUndo)
        EXPECT_EQ(Count("undo"), 1);
    else
        EXPECT_TRUE(layout.mUndoHistory.empty());
}

INSTANTIATE_TEST_SUITE_P(ClassicAndTenSeconds, DeadEndModeTest,
                         ::testing::Values(DeadEndCase{0, TDeadEndResult::kReplay},
                                           DeadEndCase{1, TDeadEndResult::kUndo}));

} // namespace
