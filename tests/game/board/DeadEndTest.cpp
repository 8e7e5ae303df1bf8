// Boards that cannot be cleared: a level never starts on one its solver
// proves dead, and in every mode a dead end no shuffle can mend says so at
// once and offers undo or the level again, in the modes that shuffle by
// themselves too; a dead end a shuffle mends still offers the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/FlyWindow.h"
#include "game/layouts/GameModes.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutBottomRemoveBuyOne.h"
#include "game/layouts/LayoutFindNumber.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"
#include "tests/game/layouts/ShippedData.h"

using boardtest::BoardPlayTest;
using boardtest::Count;
using boardtest::gSounds;

namespace {

// A tile on another and two tiles beside them (slots: the lower, the upper,
// the two beside), each tile one half of a domino. The deal's first pass sets
// one of the three free tiles aside; when that is the upper one, the stacked
// pair gets one face and the board is dead.
const char* kStackAndTwo = R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <info name="stackandtwo" items="4" layers="2" rows="9" cols="28"/>
  <coll i="0;7;16;1;1"/>
  <coll i="1;7;16;1;2"/>
  <coll i="0;7;20;1;1"/>
  <coll i="0;7;24;1;2"/>
</layout>)";

// Three layers of two tiles (slots 0, 1 the lowest ... 4, 5 the top).
const char* kThreeLayers = R"(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <info name="threelayers" items="6" layers="3" rows="9" cols="28"/>
  <coll i="0;7;16;1;0"/>
  <coll i="0;7;20;1;0"/>
  <coll i="1;7;16;1;0"/>
  <coll i="1;7;20;1;0"/>
  <coll i="2;7;16;1;0"/>
  <coll i="2;7;20;1;0"/>
</layout>)";

// Every mode of pairs on that layout, with a tile set it takes, and faces for
// the four slots: the two beside can be taken, which leaves the stacked two
// that no deal can clear.
struct DeadEndCase {
    int32_t mode;
    const char* tileSet;
    int faces[4];
    // The button that leaves the dead end.
    int32_t button;
};

const DeadEndCase kDeadEnds[] = {
    {kModeClassic, "ivory", {1, 1, 2, 2}, TDeadEndResult::kReplay},
    {kModeLogicalPair, "pairs", {1, 2, 1, 2}, TDeadEndResult::kUndo},
    // Queens go on the kings the foundations start with.
    {kModeSolitare, "cards", {12, 12, 12, 12}, TDeadEndResult::kReplay},
    // Fives: the target can only be ten.
    {kModeFindNumber, "numbers", {5, 5, 5, 5}, TDeadEndResult::kUndo},
    {kModeOneMinute, "ivory", {1, 1, 2, 2}, TDeadEndResult::kReplay},
    {kModeAllByPicture, "jade", {1, 1, 1, 1}, TDeadEndResult::kUndo},
    {kModeCrossedLines, "ivory", {1, 1, 2, 2}, TDeadEndResult::kReplay},
    {kModeBottomMemory, "jade", {1, 1, 1, 1}, TDeadEndResult::kUndo},
    {kModeGreatWallDomino, "pairs", {1, 2, 1, 2}, TDeadEndResult::kReplay},
    {kMode10SecShuffle, "ivory", {1, 1, 2, 2}, TDeadEndResult::kUndo},
    // An ace and a king make fourteen.
    {kModeSolitare13, "cards14", {1, 2, 1, 2}, TDeadEndResult::kReplay},
    {kModeBalanceRedBlue, "redblue", {1, 1, 1, 1}, TDeadEndResult::kUndo},
};

std::string Level(const std::string& file, int32_t mode, const std::string& set)
{
    return "    <level type=\"mahjong\" filename=\"user:" + file + "\" laytype=\"" + std::to_string(mode) +
           "\" name=\"" + GameModeOf(mode).name + "\" tileset=\"" + set + "\"/>\n";
}

// Level i is the case i of the table; the one-pair-per-layer level comes last.
std::string Stages()
{
    std::string xml = "<stages folder=\"\">\n  <stage mapimage=\"\" slideshow=\"\" templeinfo=\"\">\n";
    for (const DeadEndCase& c : kDeadEnds)
        xml += Level("stackandtwo.xml", c.mode, c.tileSet);
    xml += Level("threelayers.xml", kModeLogicOnePair, "pairs");
    xml += "  </stage>\n  <back day=\"\" night=\"\" heroday=\"\" heronight=\"\" herox=\"0\" heroy=\"0\"/>\n";
    auto sets = [](int32_t mode, const std::string& set) {
        return "  <tilesets gametype=\"" + std::to_string(mode) + "\" canchange=\"0\" tilesets=\"" + set + "\"/>\n";
    };
    for (const DeadEndCase& c : kDeadEnds)
        xml += sets(c.mode, c.tileSet);
    return xml + sets(kModeLogicOnePair, "pairs") + "</stages>";
}

constexpr int kOnePairPerLayerLevel = int(std::size(kDeadEnds));

class DeadEndTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        shipped::WriteUserFile("stackandtwo.xml", kStackAndTwo);
        shipped::WriteUserFile("threelayers.xml", kThreeLayers);
        UseStages(Stages().c_str());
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
    // Waits for the box to land and clicks one of its buttons.
    static void Answer(TFlyWindow* box, const char* button)
    {
        ASSERT_NE(box, nullptr) << button;
        ASSERT_TRUE(StepUntil([&] { return box->GetState() == TFlyWindow::kStateShown; }));
        ClickButton(box, button);
    }
    // A mode's notice of its moves (crossed lines: no two pairs cross on
    // four tiles) is read and closed.
    static void CloseRuleNotice()
    {
        Step(30);
        if (TFlyWindow* notice = Box(TBoardMahjong::kRuleNoticeWindowId)) {
            Answer(notice, "ok");
            ASSERT_TRUE(StepUntil([&] { return Box(TBoardMahjong::kRuleNoticeWindowId) == nullptr; }));
        }
    }
    // Gives the tiles these faces and lets the mode's cells and move list
    // follow, as a deal would.
    static void Arrange(Layout_t& layout, const std::vector<int>& faces)
    {
        for (size_t t = 0; t < faces.size(); ++t)
            layout.SetTileFace(int(t), faces[t]);
        if (auto* memory = dynamic_cast<LayoutBottomPairsMemory_t*>(&layout)) {
            memory->InitExtraCells();
            memory->FillExtraCells();
        } else if (auto* picture = dynamic_cast<LayoutBottomRemoveBuyOne_t*>(&layout)) {
            picture->InitExtraCells();
            picture->FillExtraCells();
        } else if (auto* numbers = dynamic_cast<LayoutFindNumber_t*>(&layout)) {
            numbers->SetNextTarget();
        }
        layout.RebuildPairList();
    }
    // Takes the pair as a player would: in the memory mode its cell is first
    // turned face up; the pair has gone once the call returns.
    static void TakePair(Layout_t& layout, int a, int b)
    {
        const int face = layout.Tile(a).face;
        if (dynamic_cast<LayoutBottomPairsMemory_t*>(&layout))
            for (LayoutCell& cell : layout.mExtraCells)
                if (cell.face == face && !cell.revealed)
                    scriptedplay::MoveAndRelease(cell.x, cell.y);
        scriptedplay::ClickTile(layout, a);
        scriptedplay::ClickTile(layout, b);
        ASSERT_TRUE(StepUntil([&] { return !layout.IsPresent(a) && !layout.IsPresent(b); }, 30));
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

// The shipped campaign: on every level, boards of its tiles reached by play
// and by taking free tiles off whatever their faces are judged, shuffled as
// the game shuffles and given to the solver. A board told "no way through" is
// never one the solver then clears; a board whose every deal the shuffle
// proves dead was told so before the shuffle.
class DeadEndCampaignTest : public BoardPlayTest {
protected:
    struct Tally {
        int beyond = 0;  // boards told no shuffle can clear them
        int cleared = 0; // boards the solver cleared after their shuffle
    };
    // The verdict on the board as it stands, then its shuffle and the solver.
    static void Judge(Layout_t& layout, const std::string& where, Tally& tally)
    {
        const bool beyond = layout.NoShuffleCanClear();
        layout.DealClearable();
        const bool everyDealDead = layout.mEveryDealDead;
        TLayoutSolver solver(4000);
        const bool cleared = solver.Solve(layout) == TSolveResult::Solved;
        EXPECT_FALSE(beyond && cleared) << where;
        EXPECT_FALSE(everyDealDead && !beyond) << where << ": the shuffle found what the verdict missed";
        tally.beyond += beyond ? 1 : 0;
        tally.cleared += cleared ? 1 : 0;
    }
    // Random moves of the mode until none is left.
    static void PlayAtRandom(Layout_t& layout, std::mt19937& random)
    {
        while (!layout.IsLevelComplete()) {
            std::vector<TIntPoint> moves;
            for (const auto& entry : layout.mPairs) {
                if (entry.empty())
                    continue;
                // A mode that lists single tiles: each with a partner it may go with.
                const TIntPoint p = entry[0];
                for (int t = 0; t < layout.mTileCount; ++t)
                    if (p.y >= 0 ? t == p.y : t != p.x && layout.IsPresent(t) && layout.IsPairRemovable(p.x, t))
                        moves.push_back({p.x, t});
            }
            if (moves.empty())
                return;
            const TIntPoint move = moves[random() % moves.size()];
            layout.mSelected = move.x;
            layout.mPointed = move.y;
            layout.RemoveSelectedPair();
        }
    }
    // Free tiles taken off one at a time whatever their faces, the lowest
    // first (so that stacks are left); each even count of ten or fewer
    // tiles left is judged on the way.
    static void TakeLowFreeTiles(Layout_t& layout, std::mt19937& random, const std::string& where, Tally& tally)
    {
        for (;;) {
            if (layout.mPresentCount <= 10 && layout.mPresentCount % 2 == 0)
                Judge(layout, where + " by shape, " + std::to_string(layout.mPresentCount) + " left", tally);
            int lowest = -1;
            for (int t = 0; t < layout.mTileCount; ++t)
                if (layout.IsPresent(t) && layout.IsTileUncoveredByIndex(t) && layout.IsTileSideFree(t) &&
                    (lowest < 0 || layout.Tile(t).layer < layout.Tile(lowest).layer ||
                     (layout.Tile(t).layer == layout.Tile(lowest).layer && random() % 2)))
                    lowest = t;
            if (lowest < 0 || layout.mPresentCount <= 2)
                return;
            layout.RemoveTile(lowest, 0, false, true);
        }
    }
};

TEST_F(DeadEndCampaignTest, NoWayThroughIsNeverToldOfABoardAShuffleClears)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    TStageList* stages = TStageList::Instance();
    ASSERT_GT(stages->CountLevels(), 0);
    std::map<int32_t, Tally> played;
    std::map<int32_t, Tally> shaped;
    for (int g = 0; g < stages->CountLevels(); ++g) {
        auto* level = dynamic_cast<TLevelInfoMahjong*>(stages->GetLevel(g));
        ASSERT_NE(level, nullptr) << g;
        ASSERT_TRUE(board->SelectLevelTileSet(*level)) << level->fileName;
        Layout_t* layout = board->GetLayoutForType(level->layoutType);
        layout->SetListener(nullptr);
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            const std::string where = level->fileName + " seed " + std::to_string(seed);
            std::mt19937 random(seed);
            for (bool byShape : {false, true}) {
                // One pair per layer takes whole layers, never two free tiles.
                if (byShape && level->layoutType == kModeLogicOnePair)
                    continue;
                layout->RemoveAllTiles();
                ASSERT_TRUE(layout->LoadXmlLayout(level->fileName)) << where;
                EngineSrand(seed);
                layout->DealClearable();
                if (byShape) {
                    TakeLowFreeTiles(*layout, random, where, shaped[level->layoutType]);
                    continue;
                }
                PlayAtRandom(*layout, random);
                if (!layout->IsLevelComplete())
                    Judge(*layout, where + " by play", played[level->layoutType]);
            }
        }
        layout->RemoveAllTiles();
    }
    // Every mode of pairs met boards beyond a shuffle, and boards a shuffle cleared.
    for (const auto& [mode, tally] : shaped) {
        EXPECT_GT(tally.beyond, 0) << GameModeOf(mode).name;
        EXPECT_GT(tally.cleared, 0) << GameModeOf(mode).name;
    }
    EXPECT_EQ(played[kModeLogicOnePair].beyond, 0);
}

class DeadEndModeTest : public DeadEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(DeadEndModeTest, TwoStackedTilesLeftEndWithTheDeadEndBoxAtOnceAndNoShuffle)
{
    const DeadEndCase& c = kDeadEnds[GetParam()];
    TBoardMahjong* board = PlayLevel(0, GetParam());
    ASSERT_NE(board, nullptr);
    Layout_t& layout = *board->GetActiveLayout();
    ASSERT_EQ(layout.mTileCount, 4);
    CloseRuleNotice();
    Arrange(layout, {c.faces[0], c.faces[1], c.faces[2], c.faces[3]});
    gSounds.clear();
    TakePair(layout, 2, 3);
    EXPECT_TRUE(StepUntil([&] { return Box(TBoardMahjong::kDeadEndWindowId) != nullptr; }, 120));
    EXPECT_EQ(Box(TBoardMahjong::kNoMovesWindowId), nullptr);
    EXPECT_EQ(Count("nomoremoves"), 1);

    // Half a minute on: no shuffle starts by itself and the faces stay.
    for (int frame = 0; frame < 1800; ++frame) {
        Step(1);
        ASSERT_EQ(layout.mShuffleMode, 0) << frame;
        ASSERT_TRUE(layout.mShuffleEffects.empty()) << frame;
    }
    EXPECT_EQ(layout.Tile(0).face, c.faces[0]);
    EXPECT_EQ(layout.Tile(1).face, c.faces[1]);
    EXPECT_EQ(Count("nomoremoves"), 1);

    TFlyWindow* box = Box(TBoardMahjong::kDeadEndWindowId);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(StepUntil([&] { return box->GetState() == TFlyWindow::kStateShown; }));
    Shot(("board_deadend_" + std::to_string(c.mode) + ".png").c_str());
    ClickButton(box, c.button == TDeadEndResult::kUndo ? "undo" : "replay");
    ASSERT_TRUE(StepUntil(
        [&] { return Box(TBoardMahjong::kDeadEndWindowId) == nullptr && board->mState == BoardStatePlaying; }));
    CloseRuleNotice();
    ASSERT_TRUE(StepUntil([&] { return board->mPauseCount == 0; }));
    // Either way all four tiles are back, with a move to make.
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(layout.IsPresent(t)) << t;
    EXPECT_FALSE(layout.HasNoMoves());
    if (c.button == TDeadEndResult::kUndo)
        EXPECT_EQ(Count("undo"), 1);
    else
        EXPECT_TRUE(layout.mUndoHistory.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, DeadEndModeTest, ::testing::Range(0, int(std::size(kDeadEnds))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(GameModeOf(kDeadEnds[info.param].mode).name);
                         });

// A pair takes its whole layer and any deal gives each layer a pair: a layer
// left without one is mended by the shuffle the no-moves box offers.
TEST_F(DeadEndTest, OnePairPerLayerOffersTheShuffleThatMendsALayerWithoutAPair)
{
    TBoardMahjong* board = PlayLevel(0, kOnePairPerLayerLevel);
    ASSERT_NE(board, nullptr);
    Layout_t& layout = *board->GetActiveLayout();
    ASSERT_EQ(layout.mTileCount, 6);
    // The top layer holds a couple, the middle one none.
    Arrange(layout, {1, 2, 1, 3, 1, 2});
    gSounds.clear();
    TakePair(layout, 4, 5);
    ASSERT_TRUE(StepUntil([&] { return Box(TBoardMahjong::kNoMovesWindowId) != nullptr; }, 120));
    EXPECT_EQ(Box(TBoardMahjong::kDeadEndWindowId), nullptr);
    EXPECT_EQ(Count("nomoremoves"), 1);
    Answer(Box(TBoardMahjong::kNoMovesWindowId), "ok");
    ASSERT_TRUE(StepUntil([&] { return Box(TBoardMahjong::kNoMovesWindowId) == nullptr && board->mPauseCount == 0; }));

    TMyWindow* shuffle = board->mShuffleButton;
    ASSERT_NE(shuffle, nullptr);
    int x = 0, y = 0;
    shuffle->GetAbsolutePos(x, y);
    scriptedplay::MoveAndRelease(float(x + shuffle->GetW() / 2), float(y + shuffle->GetH() / 2));
    EXPECT_EQ(Count("shuffle"), 1);
    ASSERT_TRUE(StepUntil([&] { return layout.mShuffleMode == 0 && layout.mShuffleEffects.empty(); }));
    Step(30);
    EXPECT_FALSE(layout.HasNoMoves());
    EXPECT_EQ(Box(TBoardMahjong::kDeadEndWindowId), nullptr);
    EXPECT_EQ(Box(TBoardMahjong::kNoMovesWindowId), nullptr);
}

} // namespace
