// Bottom pairs memory: what the cells take after a deal, the face-down rule,
// the ten-second reveal and the delayed removal, emptying and refilling, the
// hold bonus, the empty-cells rule and undo.
#include <set>

#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/layouts/LayoutModeSupport.h"
#include "tests/game/layouts/ShippedData.h"

using namespace layouttest;

namespace {

// The cell reports, one line each.
class CellListener : public RecordingListener {
public:
    void OnExtraCellPairTaken(LayoutCell*, int index) override { calls.push_back("Taken " + std::to_string(index)); }
    void OnExtraCellCleared(LayoutCell*, int index) override { calls.push_back("Cleared " + std::to_string(index)); }
    void OnExtraCellBonusPair(LayoutCell*, int index) override { calls.push_back("Bonus " + std::to_string(index)); }
    int CountOf(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

class MemoryTest : public ModeFixture<LayoutBottomPairsMemory_t> {
protected:
    void SetUp() override
    {
        ModeFixture::SetUp();
        shipped::UseSet("ivory");
        mode.SetListener(&cells);
    }
    // Free tiles in two rows, with the given faces, the cells filled afresh.
    void LoadFaces(const std::vector<int>& faces)
    {
        std::vector<std::string> items;
        for (size_t i = 0; i < faces.size(); ++i)
            items.push_back("0;" + std::to_string(i / 8 * 4) + ";" + std::to_string(i % 8 * 4) + ";1;0");
        ASSERT_TRUE(LoadModeItems(items));
        SetModeFaces(faces);
        mode.ResetSelection();
        mode.InitExtraCells();
        mode.FillExtraCells();
        cells.Clear();
    }
    std::vector<int> CellFaces() const
    {
        std::vector<int> faces;
        for (const LayoutCell& c : mode.mExtraCells)
            faces.push_back(c.face);
        return faces;
    }
    int CellOf(int face) const
    {
        for (size_t i = 0; i < mode.mExtraCells.size(); ++i)
            if (mode.mExtraCells[i].face == face)
                return int(i);
        return -1;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.01f) {
            mode.Update(0.01f);
            mode.UpdateExtraCells(0.01f);
        }
    }
    // Both clicks of a pair, then the removal's tenth of a second.
    void TakePair(int a, int b)
    {
        ClickMode(a);
        ASSERT_TRUE(ClickMode(b));
        Run(0.12f);
        ASSERT_FALSE(mode.IsPresent(a));
        ASSERT_FALSE(mode.IsPresent(b));
    }
    CellListener cells;
};

TEST_F(MemoryTest, CellsTakeFreeTilesFacesFirstFaceDown)
{
    LoadFaces({1, 1, 2, 2, 3, 3, 4, 4});
    // Free tiles first, latest slot first; four faces for five cells.
    EXPECT_EQ(CellFaces(), (std::vector<int>{4, 3, 2, 1, -1}));
    for (const LayoutCell& c : mode.mExtraCells)
        EXPECT_EQ(c.revealed, 0);
    EXPECT_EQ(mode.mExtraCellSlots, 5);
    EXPECT_EQ(mode.mBackFace, TTileSetList::Instance()->Current()->FindTileSetEntryByType(15));
    // A deal fills the cells the same way, with faces of the board.
    ASSERT_TRUE(shipped::LoadLayout(mode, "memory_hall"));
    EngineSrand(3);
    mode.Deal(true);
    std::set<int> shown;
    for (const LayoutCell& c : mode.mExtraCells) {
        ASSERT_NE(c.face, -1);
        EXPECT_TRUE(shown.insert(c.face).second);
        bool onBoard = false;
        for (int t = 0; t < mode.mTileCount; ++t)
            onBoard = onBoard || (mode.IsPresent(t) && mode.Tile(t).face == c.face);
        EXPECT_TRUE(onBoard) << c.face;
    }
}

TEST_F(MemoryTest, FaceDownCellsBlockPairsThatTheHintSees)
{
    LoadFaces({1, 1, 2, 2, 3, 3, 4, 4});
    ASSERT_FALSE(mode.mPairs.empty());
    EXPECT_FALSE(mode.HasNoMoves());
    // The hint's second point names the cell of the pair's face.
    const auto& entry = mode.mPairs.front();
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_EQ(mode.mExtraCells[size_t(entry[1].x)].face, mode.Tile(entry[0].x).face);
    EXPECT_EQ(entry[1].y, -2);
    ClickMode(0);
    EXPECT_TRUE(ClickMode(1));
    Run(0.5f);
    EXPECT_TRUE(mode.IsPresent(0));
    EXPECT_EQ(mode.mSelected, 1);
}

TEST_F(MemoryTest, ARevealLastsTenSecondsAndThePairGoesATenthAfterTheClick)
{
    LoadFaces({1, 1, 2, 2, 3, 3, 4, 4});
    const int cell = CellOf(1);
    mode.RevealCell(cell);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].revealed, 1);
    Run(9.9f);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].revealed, 1);
    ClickMode(0);
    ASSERT_TRUE(ClickMode(1));
    EXPECT_TRUE(mode.IsPresent(0));
    Run(0.05f);
    EXPECT_TRUE(mode.IsPresent(0));
    Run(0.06f);
    EXPECT_FALSE(mode.IsPresent(0));
    // Face 2: shown at 10 s, face down again after.
    const int other = CellOf(2);
    mode.RevealCell(other);
    Run(9.95f);
    EXPECT_EQ(mode.mExtraCells[size_t(other)].revealed, 1);
    Run(0.1f);
    EXPECT_EQ(mode.mExtraCells[size_t(other)].revealed, 0);
}

TEST_F(MemoryTest, TheOnlyPairEmptiesTheCellWhichTakesAnUnshownFace)
{
    LoadFaces({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    ASSERT_EQ(CellOf(1), -1);
    const int cell = CellOf(2);
    mode.RevealCell(cell);
    TakePair(2, 3);
    EXPECT_EQ(cells.CountOf("Cleared " + std::to_string(cell)), 1);
    EXPECT_EQ(cells.CountOf("Bonus " + std::to_string(cell)), 0);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].face, 1);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].revealed, 0);
}

TEST_F(MemoryTest, ASecondPairWithinTheHoldEarnsTheBonus)
{
    LoadFaces({1, 1, 1, 1, 2, 2, 3, 3});
    const int cell = CellOf(1);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].pairCount, 2);
    mode.RevealCell(cell);
    TakePair(0, 1);
    EXPECT_EQ(cells.CountOf("Taken " + std::to_string(cell)), 1);
    EXPECT_NEAR(mode.mExtraCells[size_t(cell)].holdTime, 5.0f, 0.2f);
    Run(2.0f);
    TakePair(2, 3);
    EXPECT_EQ(cells.CountOf("Bonus " + std::to_string(cell)), 1);
    EXPECT_EQ(cells.CountOf("Cleared " + std::to_string(cell)), 1);
    // No face left that is not shown: the cell stays empty.
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].face, -1);
}

TEST_F(MemoryTest, TheHoldRunsOutAndTheCellStartsAfresh)
{
    LoadFaces({2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 1, 1});
    const int cell = CellOf(1);
    ASSERT_GE(cell, 0);
    mode.RevealCell(cell);
    TakePair(10, 11);
    Run(4.8f);
    EXPECT_EQ(cells.CountOf("Cleared " + std::to_string(cell)), 0);
    Run(0.3f);
    EXPECT_EQ(cells.CountOf("Cleared " + std::to_string(cell)), 1);
    // Refilled, free faces first: face 1 again, face down, counted afresh.
    const LayoutCell& c = mode.mExtraCells[size_t(cell)];
    EXPECT_EQ(c.face, 1);
    EXPECT_EQ(c.revealed, 0);
    EXPECT_EQ(c.pairsTaken, 0);
    EXPECT_EQ(c.pairCount, 1);
}

TEST_F(MemoryTest, WithEveryCellEmptyAnyFreeEqualPairGoes)
{
    LoadFaces({1, 1, 2, 2});
    mode.InitExtraCells();
    mode.RebuildPairList();
    EXPECT_TRUE(mode.IsPairRemovable(0, 1));
    EXPECT_FALSE(mode.IsPairRemovable(0, 2));
    TakePair(0, 1);
    // The cells took face 2 after the pair.
    EXPECT_EQ(CellFaces(), (std::vector<int>{2, -1, -1, -1, -1}));
}

TEST_F(MemoryTest, UndoPutsTheCellsBackFaceDown)
{
    LoadFaces({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    const std::vector<int> before = CellFaces();
    const int cell = CellOf(2);
    mode.RevealCell(cell);
    TakePair(2, 3);
    ASSERT_NE(CellFaces(), before);
    mode.Undo();
    EXPECT_TRUE(mode.IsPresent(2));
    EXPECT_EQ(CellFaces(), before);
    EXPECT_EQ(mode.mExtraCells[size_t(cell)].revealed, 0);
    EXPECT_TRUE(mode.mUndoHistory.empty());
}

TEST_F(MemoryTest, CellsNeverLockOutABoardWithFreePairs)
{
    // Slots 0 and 1: a free pair of 7s at the ends of a row whose middle
    // tiles (slots 9-13, faces 1-5) are blocked at both sides; slots 2 and
    // 3: a free pair of 6s; slots 4-8: the free partners of the blocked
    // tiles. Taken latest slot first, the free tiles' faces 5, 4, 3, 2, 1
    // would fill all five cells with faces that have no free pair.
    std::vector<std::string> items = {"0;8;0;1;0", "0;8;12;1;0", "0;0;0;1;0", "0;0;4;1;0"};
    for (int i = 0; i < 5; ++i)
        items.push_back("0;0;" + std::to_string(8 + 4 * i) + ";1;0");
    for (int i = 0; i < 5; ++i)
        items.push_back("0;8;" + std::to_string(2 + 2 * i) + ";1;0");
    ASSERT_TRUE(LoadModeItems(items));
    SetModeFaces({7, 7, 6, 6, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5});
    ASSERT_FALSE(mode.IsTileFree(9));
    mode.ResetSelection();
    mode.InitExtraCells();
    mode.FillExtraCells();
    EXPECT_FALSE(mode.HasNoMoves());
    EXPECT_NE(CellOf(6), -1);
    EXPECT_NE(CellOf(7), -1);
    // Cells stuck on faces without a free pair give way at the next fill.
    for (int i = 0; i < 5; ++i)
        mode.mExtraCells[size_t(i)].face = i + 1;
    mode.FillExtraCells();
    EXPECT_FALSE(mode.HasNoMoves());
    const int cell = CellOf(7);
    ASSERT_NE(cell, -1);
    mode.RevealCell(cell);
    TakePair(0, 1);
    // With the ends gone the middle row opens; the board still clears.
    TLayoutSolver solver;
    EXPECT_EQ(solver.Solve(mode), TSolveResult::Solved);
}

} // namespace
