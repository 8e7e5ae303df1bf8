// Crossed lines: the segment test, the splits, the quad grouping (the fast
// one against the plain four-fold loop), the crossing-quad deal and boards
// that clear, the move list of crossing and lone pairs, the box when the
// crossings run out and the texts when they come back, play with a held
// pair, the load-time bonus conversion and the line drawer's pieces.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/core/Termins.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/layouts/LayoutModeSupport.h"
#include "tests/game/layouts/ShippedData.h"

using namespace layouttest;

namespace {

TEST(SegmentsCrossTest, Table)
{
    const struct {
        TIntPoint a, b, c, d;
        bool cross;
        const char* what;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "an X"},
        {{0, 0}, {10, 0}, {10, 0}, {20, 5}, true, "touching end points"},
        {{0, 0}, {10, 0}, {5, 0}, {5, 8}, true, "a T: an end on the other segment"},
        {{0, 0}, {10, 0}, {5, 1}, {5, 8}, false, "a T that stops short"},
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, "collinear and overlapping"},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, "parallel"},
        {{0, 0}, {10, 10}, {20, 0}, {11, 9}, false, "would cross when extended"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentsCross(c.a, c.b, c.c, c.d), c.cross) << c.what;
}

using CrossedTest = ModeFixture<LayoutCrossedLines_t>;

// Four tiles at the corners of a square: the diagonals cross.
const std::vector<std::string> kSquare = {"0;0;0;1;0", "0;0;8;1;0", "0;6;0;1;0", "0;6;8;1;0"};

TEST_F(CrossedTest, SplitsAndEqualTiles)
{
    ASSERT_TRUE(LoadModeItems(kSquare));
    // 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    EXPECT_TRUE(mode.LinesCross(0, 3, 1, 2));
    EXPECT_FALSE(mode.LinesCross(0, 1, 2, 3));
    EXPECT_EQ(mode.FindCrossingSplit({0, 3, 1, 2}), 0);
    EXPECT_EQ(mode.FindCrossingSplit({0, 1, 2, 3}), 1); // a-d, b-c: 0-3 and 1-2
    EXPECT_EQ(mode.FindCrossingSplit({0, 1, 3, 2}), 2); // a-c, b-d: 0-3 and 1-2
    EXPECT_EQ(mode.FindCrossingSplit({0, 3, 0, 2}), -1);
    EXPECT_FALSE(mode.LinesCross(0, 3, 3, 1));
}

TEST_F(CrossedTest, FastGroupingGivesThePlainLoopsResult)
{
    ASSERT_TRUE(shipped::LoadLayout(mode, "cross_grand"));
    for (int seed = 1; seed <= 60; ++seed) {
        EngineSrand(uint32_t(seed));
        std::vector<int> tiles;
        for (int t = 0; t < mode.mTileCount; ++t)
            if (EngineRand() % 3 == 0)
                tiles.push_back(t);
        for (size_t k = 1; k < tiles.size(); ++k)
            std::swap(tiles[k], tiles[size_t(EngineRand()) % (k + 1)]);
        std::vector<TQuad> fast, plain;
        std::vector<int> fastLeft, plainLeft;
        mode.GroupCrossingQuads(tiles, fast, fastLeft);
        mode.GroupCrossingQuadsPlain(tiles, plain, plainLeft);
        ASSERT_EQ(fast, plain) << seed;
        ASSERT_EQ(fastLeft, plainLeft) << seed;
        for (const TQuad& q : fast)
            ASSERT_TRUE(mode.LinesCross(q[0], q[1], q[2], q[3])) << seed;
    }
    // Fewer than four tiles all stay over.
    std::vector<TQuad> quads;
    std::vector<int> left;
    mode.GroupCrossingQuads({3, 1, 2}, quads, left);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(left, (std::vector<int>{3, 1, 2}));
}

TEST_F(CrossedTest, TheDealGivesCrossingQuadsAndBoardsThatClear)
{
    // A move is two removable pairs that cross, taken together, or one
    // removable pair that crosses no other, taken on its own: the hint, the
    // no-moves test and the solver read the same list.
    shipped::UseSet("ivory");
    TLayoutSolver solver(20000);
    for (const char* name : {"cross_diamond", "cross_fan", "cross_grand"}) {
        ASSERT_TRUE(shipped::LoadLayout(mode, name));
        int cleared = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            EngineSrand(uint32_t(seed));
            mode.Deal(true);
            ASSERT_FALSE(mode.mPairs.empty()) << name << " " << seed;
            for (int t = 0; t < mode.mTileCount; ++t)
                ASSERT_GE(mode.Tile(t).face, 1) << seed;
            bool crossing = false;
            for (const auto& entry : mode.mPairs) {
                ASSERT_TRUE(entry.size() == 1 || entry.size() == 2);
                for (const TIntPoint& pair : entry)
                    ASSERT_TRUE(mode.IsPairRemovable(pair.x, pair.y));
                if (entry.size() == 2) {
                    crossing = true;
                    std::set<int> tiles{entry[0].x, entry[0].y, entry[1].x, entry[1].y};
                    ASSERT_EQ(tiles.size(), 4u);
                    ASSERT_TRUE(mode.LinesCross(entry[0].x, entry[0].y, entry[1].x, entry[1].y));
                } else {
                    for (const auto& other : mode.mPairs)
                        for (const TIntPoint& pair : other)
                            ASSERT_FALSE(mode.LinesCross(entry[0].x, entry[0].y, pair.x, pair.y));
                }
            }
            EXPECT_TRUE(crossing) << name << " " << seed;
            cleared += solver.Solve(mode) == TSolveResult::Solved ? 1 : 0;
        }
        EXPECT_GE(cleared, 9) << name;
    }
}

TEST_F(CrossedTest, WhenTheCrossingsRunOutPairsGoOneAtATimeAndTheBoxSaysSoOnce)
{
    // A square whose diagonals cross and, far right, two pairs in a row.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;8;1;0", "0;6;0;1;0", "0;6;8;1;0", "0;0;20;1;0", "0;0;24;1;0",
                               "0;0;28;1;0", "0;0;32;1;0"}));
    SetModeFaces({1, 2, 2, 1, 3, 3, 4, 4});
    mode.RebuildPairList();
    EXPECT_EQ(mode.TakeRuleNotice(), nullptr);
    ASSERT_TRUE(mode.HasCrossingMove());
    ClickMode(0);
    ASSERT_TRUE(ClickMode(3));
    ClickMode(1);
    ASSERT_TRUE(ClickMode(2));
    ASSERT_FALSE(mode.IsPresent(0));
    // No two pairs cross now, but pairs are left: not a dead end.
    EXPECT_FALSE(mode.HasCrossingMove());
    EXPECT_FALSE(mode.HasNoMoves());
    ASSERT_TRUE(mode.NextHint());
    EXPECT_EQ(mode.GetCurrentHint().size(), 1u);
    ASSERT_NE(mode.TakeRuleNotice(), nullptr);
    ClickMode(4);
    ASSERT_TRUE(ClickMode(5));
    EXPECT_FALSE(mode.IsPresent(4));
    EXPECT_EQ(mode.TakeRuleNotice(), nullptr); // told once
    ClickMode(6);
    ASSERT_TRUE(ClickMode(7));
    EXPECT_TRUE(mode.IsLevelComplete());
}

TEST_F(CrossedTest, CrossingsThatComeBackAfterTheBoxAreTakenTogetherAsTheTextsSay)
{
    // Left, a square whose diagonals cross; right, another square whose top
    // row lies under a pair of the upper layer.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;8;1;0", "0;6;0;1;0", "0;6;8;1;0", "0;0;20;1;0", "0;0;28;1;0",
                               "0;6;20;1;0", "0;6;28;1;0", "1;0;20;1;0", "1;0;28;1;0"},
                              2));
    SetModeFaces({1, 2, 2, 1, 3, 4, 4, 3, 5, 5});
    mode.RebuildPairList();
    ASSERT_TRUE(mode.HasCrossingMove());
    // Two crossing pairs go together.
    ClickMode(0);
    ASSERT_TRUE(ClickMode(3));
    ASSERT_TRUE(mode.IsPresent(0));
    ClickMode(1);
    ASSERT_TRUE(ClickMode(2));
    ASSERT_FALSE(mode.IsPresent(0));
    // The crossings run out: the box is due, and the upper pair goes alone.
    ASSERT_FALSE(mode.HasCrossingMove());
    ASSERT_NE(mode.TakeRuleNotice(), nullptr);
    ClickMode(8);
    ASSERT_TRUE(ClickMode(9));
    ASSERT_FALSE(mode.IsPresent(8));
    // Taking it uncovered two crossing pairs: a pair is held again.
    EXPECT_TRUE(mode.HasCrossingMove());
    ClickMode(4);
    ASSERT_TRUE(ClickMode(7));
    EXPECT_TRUE(mode.IsPresent(4));
    EXPECT_EQ(mode.mHeldFirst, 4);
    ClickMode(5);
    ASSERT_TRUE(ClickMode(6));
    EXPECT_TRUE(mode.IsLevelComplete());

    // What the box and the rules page tell the player must hold on such a
    // board: crossing pairs go together, lone ones alone, and crossings
    // can come back after the box.
    ASSERT_TRUE(TTermins::Instance()->LoadXml(
        shipped::WriteUserFile("termins.xml", shipped::ReadText(shipped::Root() / "assets" / "termins.xml"))));
    const struct {
        const char* key;
        std::vector<const char*> says, never;
    } texts[] = {
        {"NoCrossingsText", {"again"}, {"from now on", "any more", "anymore"}},
        {"help_crossedlines_rules", {"together", "alone"}, {}},
        {"help_crossedlines_goal", {"again"}, {"from now on", "any more", "anymore"}},
    };
    for (const auto& t : texts) {
        std::string text = TTermins::Instance()->GetUtf8Text(t.key);
        ASSERT_NE(text, t.key);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* phrase : t.says)
            EXPECT_NE(text.find(phrase), std::string::npos) << t.key << " lacks \"" << phrase << "\": " << text;
        for (const char* phrase : t.never)
            EXPECT_EQ(text.find(phrase), std::string::npos) << t.key << " claims \"" << phrase << "\": " << text;
    }
}

TEST_F(CrossedTest, ARowThatNeverCrossesIsDealtInPairsAndPlayedOneByOne)
{
    // One row: every segment lies on one line, so nothing crosses; the deal
    // still pairs the tiles as they come free, and they go pair by pair.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;2;1;0", "0;0;4;1;0", "0;0;6;1;0", "0;0;8;1;0", "0;0;10;1;0"}));
    mode.Deal(true);
    EXPECT_FALSE(mode.HasNoMoves());
    EXPECT_FALSE(mode.HasCrossingMove());
    std::map<int, int> faces;
    for (int t = 0; t < mode.mTileCount; ++t)
        ++faces[mode.Tile(t).face];
    for (const auto& [face, n] : faces)
        EXPECT_EQ(n % 2, 0) << face;
    TLayoutSolver solver;
    EXPECT_EQ(solver.Solve(mode), TSolveResult::Solved);
}

TEST_F(CrossedTest, AHeldPairGoesWithAPairThatCrossesIt)
{
    ASSERT_TRUE(LoadModeItems(kSquare));
    // Diagonal pairs: 0-3 and 1-2.
    SetModeFaces({1, 2, 2, 1});
    mode.RebuildPairList();
    ASSERT_EQ(mode.mPairs.size(), 1u);
    ClickMode(0);
    ASSERT_TRUE(ClickMode(3));
    // Held, not removed: it stays marked.
    EXPECT_TRUE(mode.IsPresent(0));
    EXPECT_EQ(mode.mHeldFirst, 0);
    EXPECT_EQ(mode.mHeldSecond, 3);
    EXPECT_TRUE(mode.IsSelected(0));
    EXPECT_TRUE(mode.IsSelected(3));
    // The hint's partners: the two other tiles of the crossing move.
    LayoutCellList matches;
    mode.CollectSelectedMatches(matches);
    ASSERT_EQ(matches.size(), 2u);
    ClickMode(1);
    ASSERT_TRUE(ClickMode(2));
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(mode.IsPresent(t)) << t;
    EXPECT_EQ(mode.mCurrentMove.size(), 4u);
    EXPECT_TRUE(mode.IsLevelComplete());
    // One undo brings all four back.
    mode.Undo();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(mode.IsPresent(t)) << t;
    EXPECT_EQ(mode.mHeldFirst, -1);
}

TEST_F(CrossedTest, APairThatDoesNotCrossTheHeldOneIsRefusedAndAClickLetsTheHoldGo)
{
    // A square and, far right, a pair standing side by side.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;8;1;0", "0;6;0;1;0", "0;6;8;1;0", "0;0;20;1;0", "0;0;24;1;0"}));
    SetModeFaces({1, 2, 2, 1, 3, 3});
    mode.RebuildPairList();
    ClickMode(0);
    ASSERT_TRUE(ClickMode(3));
    ASSERT_EQ(mode.mHeldFirst, 0);
    listener.Clear();
    ClickMode(4);
    EXPECT_TRUE(ClickMode(5));
    EXPECT_TRUE(mode.IsPresent(4));
    EXPECT_EQ(mode.mSelected, 5);
    EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), "PairRejected"), listener.calls.end());
    // A click on a held tile lets the pair go; nothing is removed.
    ClickMode(0);
    EXPECT_EQ(mode.mHeldFirst, -1);
    EXPECT_TRUE(mode.IsPresent(0));
    // With nothing held, a pair that crosses no other pair goes at once.
    mode.mSelected = -1;
    ClickMode(4);
    ASSERT_TRUE(ClickMode(5));
    EXPECT_FALSE(mode.IsPresent(4));
    EXPECT_FALSE(mode.IsPresent(5));
}

TEST_F(CrossedTest, AnOddNumberOfChangeAndRemoverTilesMakesOneMoreTilePlain)
{
    // Types: change (3), remover (5), change (3), swap (2), target (7), swap (2).
    ASSERT_TRUE(LoadModeItems({"0;0;0;3;0", "0;0;4;5;0", "0;0;8;3;0", "0;0;12;7;0", "0;0;16;2;0", "0;0;20;2;0"}));
    EXPECT_EQ(mode.Tile(0).type, 0);
    EXPECT_EQ(mode.Tile(1).type, 0);
    EXPECT_EQ(mode.Tile(2).type, 0);
    EXPECT_EQ(mode.Tile(3).type, 6); // a target stays
    EXPECT_EQ(mode.Tile(4).type, 0); // the first further typed tile
    EXPECT_EQ(mode.Tile(5).type, 1);
}

// Records the pieces instead of drawing them.
class TRecordingLine : public TLineDrawer {
public:
    struct TPiece {
        float x, y, angle;
        TRect rect;
    };
    std::vector<TPiece> pieces;

protected:
    void DrawPiece(float x, float y, float angle, const TRect& rect) override
    {
        pieces.push_back(TPiece{x, y, angle, rect});
    }
};

TEST(LineDrawerTest, MiddleWidthCutsTheTextureAndZeroIsRefused)
{
    TRecordingLine line;
    line.mSprite.mParams.mSrcW = 48.0f;
    line.mSprite.mParams.mSrcH = 16.0f;
    line.SetMiddleWidth(16);
    EXPECT_EQ(line.mLeftCapRect.w, 16);
    EXPECT_EQ(line.mMiddleRect.x, 16);
    EXPECT_EQ(line.mRightCapRect.x, 32);
    EXPECT_EQ(line.mRightCapRect.h, 16);
    EXPECT_TRUE(line.IsReady());
    line.SetMiddleWidth(0);
    EXPECT_FALSE(line.IsReady());
    line.mX1 = 0;
    line.mY1 = 0;
    line.mX2 = 100;
    line.mY2 = 0;
    line.Draw();
    EXPECT_TRUE(line.pieces.empty());
}

TEST(LineDrawerTest, PiecesAlongTheSegment)
{
    const struct {
        int x2, y2;
        size_t pieces;   // middle pieces, the partial one, the two caps
        int lastWidth;   // width of the partial piece, 0 when none
        const char* what;
    } cases[] = {
        {20, 0, 1, 0, "shorter than two caps: the left cap alone"},
        {64, 0, 5, 0, "len - cap an exact multiple of the middle: no partial piece"},
        {60, 0, 5, 12, "a partial piece of 12 against the right cap"},
        {0, 0, 0, 0, "length 0 draws nothing"},
    };
    for (const auto& c : cases) {
        TRecordingLine line;
        line.mSprite.mParams.mSrcW = 48.0f;
        line.mSprite.mParams.mSrcH = 16.0f;
        line.SetMiddleWidth(16);
        line.mX1 = 0;
        line.mY1 = 0;
        line.mX2 = c.x2;
        line.mY2 = c.y2;
        line.Draw();
        ASSERT_EQ(line.pieces.size(), c.pieces) << c.what;
        if (c.pieces == 1) {
            EXPECT_FLOAT_EQ(line.pieces[0].angle, 0.0f);
            EXPECT_EQ(line.pieces[0].rect.x, 0);
        }
        if (c.lastWidth > 0) {
            const auto& partial = line.pieces[line.pieces.size() - 3];
            EXPECT_EQ(partial.rect.w, c.lastWidth) << c.what;
            // Against the right cap: its right edge at x2 - cap / 2.
            EXPECT_FLOAT_EQ(partial.x + float(c.lastWidth) / 2.0f, float(c.x2) - 8.0f) << c.what;
        }
        if (c.pieces >= 3) {
            EXPECT_FLOAT_EQ(line.pieces.back().x, float(c.x2)) << c.what;
            EXPECT_FLOAT_EQ(line.pieces[line.pieces.size() - 2].x, 0.0f) << c.what;
        }
    }
    // A turned line: every piece carries the segment's angle.
    TRecordingLine line;
    line.mSprite.mParams.mSrcW = 48.0f;
    line.mSprite.mParams.mSrcH = 16.0f;
    line.SetMiddleWidth(16);
    line.mX1 = 10;
    line.mY1 = 10;
    line.mX2 = 10;
    line.mY2 = 90;
    line.Draw();
    ASSERT_GE(line.pieces.size(), 3u);
    for (const auto& piece : line.pieces)
        EXPECT_NEAR(piece.angle, 1.5707963f, 1e-5f);
}

} // namespace
