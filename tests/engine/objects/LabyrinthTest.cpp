// The labyrinth: straight moves along a row or a column, walls, timing and
// the arrival at the end cell.
#include <gtest/gtest.h>

#include "engine/objects/Labyrinth.h"
#include "engine/objects/PuzzleTestSupport.h"

using namespace puzzletest;

namespace {

// 3 x 4 cells of 20 x 20 from (100, 100); walls marked 1.
//   row 0:  .  .  .  #
//   row 1:  #  .  #  .
//   row 2:  S  .  .  .      start (2, 0), end (0, 1); any value but 1 is free
std::string Maze(const std::string& attrs = R"(rows="3" cols="4")", const std::string& desc = R"(start_i="2" start_j="0" end_i="0" end_j="1")",
                 const std::string& rows = R"(<map row="0 0 0 1"/><map row="1 0 1 0"/><map row="0 0 2 0"/>)",
                 const std::string& ball = R"(<object id="ball" w="10" h="10"/>)")
{
    // The maze tag names its ball child by id, uses its hint as the refusal text and raises "out"
    // on arrival; rect sets the 20 x 20 cell size.
    return R"(<object type="labyrinth_object" id="maze" x="100" y="100" ballobj="ball" hint="blocked" eflags="out" )" +
           attrs + R"(><rect width="20" height="20"/><map_desc )" + desc + ">" + rows + "</map_desc>" + ball +
           "</object>";
}

// The cell's centre.
int Cx(int col) { return 100 + col * 20 + 10; }
// Cy(2) is 100 + 40 + 10 = 150. The 10 x 10 ball sits with its top-left corner 5 short of the
// centre on each axis.
int Cy(int row) { return 100 + row * 20 + 10; }

struct MazeRoom : PuzzleRoom {
    explicit MazeRoom(const std::string& xml) : PuzzleRoom(xml)
    {
        Show();
        maze = Find<TLabyrinthObject>("maze");
    }
    // Clicks the centre of the cell; row 2, column 3 is (170, 150).
    bool ClickCell(int row, int col) { return Click(Cx(col), Cy(row)); }
    TLabyrinthObject* maze = nullptr;
};

} // namespace

TEST(Labyrinth, RefusedClicksMoveNothing)
{
    struct Case {
        const char* why;
        int row, col;
    };
    // From the start (2, 0): its own cell; (0, 0), with the wall at (1, 0) in between; (1, 1), off
    // both the row and the column; and (1, 0), itself a wall. Each case runs in a fresh room.
    for (const Case& c : {Case{"own cell", 2, 0}, Case{"wall on the way", 0, 0}, Case{"diagonal", 1, 1},
                          Case{"wall in the target", 1, 0}}) {
        SCOPED_TRACE(c.why);
        MazeRoom room(Maze());
        room.ClickCell(c.row, c.col);
        EXPECT_TRUE(room.maze->mRefused);
        EXPECT_EQ(room.maze->GetRefusalText(), "blocked");
        EXPECT_FALSE(room.maze->mMover.mActive);
        EXPECT_EQ(room.space.Count("move"), 0);
        // The ball stays at the start, with its top-left at (105, 145).
        EXPECT_EQ(room.Find("ball")->mX, Cx(0) - 5);
        EXPECT_EQ(room.Find("ball")->mY, Cy(2) - 5);
    }
    // From (2, 3) the wall in the target cell (0, 3) refuses; (1, 3) is free.
    MazeRoom room(Maze());
    // Three cells along row 2 take 0.3 s, so half a second ends the move before the next clicks.
    room.ClickCell(2, 3);
    room.Run(0.5f);
    room.ClickCell(0, 3);
    EXPECT_TRUE(room.maze->mRefused);
    room.ClickCell(1, 3);
    EXPECT_FALSE(room.maze->mRefused);
    EXPECT_EQ(room.maze->GetRefusalText(), "");
}

TEST(Labyrinth, ThreeCellsAlongARowTakeThreeTenths)
{
    MazeRoom room(Maze());
    TObject* ball = room.Find("ball");
    // The move from column 0 to column 3 starts one move command and marks the ball active while
    // it runs.
    room.ClickCell(2, 3);
    EXPECT_EQ(room.space.Count("move"), 1);
    EXPECT_TRUE(ball->IsActive());
    // At 0.1 s per cell, 0.15 s is 1.5 cells, 30 px past the start. 0.28 s is still short of 0.3
    // s, and 0.31 s is past it.
    room.Run(0.15f);
    EXPECT_NEAR(ball->mX, Cx(0) + 30 - 5, 1); // half way
    room.Run(0.13f);
    EXPECT_TRUE(room.maze->mMover.mActive);
    room.Run(0.03f);
    EXPECT_FALSE(room.maze->mMover.mActive);
    EXPECT_FALSE(ball->IsActive());
    EXPECT_EQ(ball->mX, Cx(3) - 5);
    EXPECT_EQ(ball->mY, Cy(2) - 5);
    EXPECT_EQ(room.flags.Count("out"), 0); // not the end cell
}

TEST(Labyrinth, EachArrivalAtTheEndReportsOnce)
{
    MazeRoom room(Maze());
    // One cell to (2, 1), then two cells up column 1 to the end cell (0, 1), taking 0.2 s, so the
    // flag comes due between 0.1 s and 0.3 s.
    room.ClickCell(2, 1);
    room.Run(0.2f);
    room.ClickCell(0, 1);
    room.Run(0.1f);
    EXPECT_EQ(room.flags.Count("out"), 0); // still on the way
    room.Run(0.2f);
    EXPECT_EQ(room.flags.Count("out"), 1);
    // Staying on the end cell does not report again, but leaving to (0, 2) and coming back does.
    room.Run(1.0f);
    EXPECT_EQ(room.flags.Count("out"), 1);
    room.ClickCell(0, 2);
    room.Run(0.2f);
    room.ClickCell(0, 1);
    room.Run(0.2f);
    EXPECT_EQ(room.flags.Count("out"), 2);
}

TEST(Labyrinth, LockedMazeTakesNoClick)
{
    MazeRoom room(Maze(R"(rows="3" cols="4" locked="1")"));
    EXPECT_FALSE(room.ClickCell(2, 3));
    EXPECT_FALSE(room.maze->mMover.mActive);
}

// Mends: a grid that cannot be played stays idle; missing cells are walls.
TEST(Labyrinth, UnplayableMazesStayIdle)
{
    struct Case {
        const char* why;
        std::string xml;
    };
    // Zero rows, negative columns, 10^10 cells, a start in row 3 of a three-row grid, an end in
    // column -1, and a maze whose ball child is absent.
    const Case cases[] = {
        {"no rows", Maze(R"(rows="0" cols="4")")},
        {"negative columns", Maze(R"(rows="3" cols="-4")")},
        {"too many cells", Maze(R"(rows="100000" cols="100000")")},
        {"start outside", Maze(R"(rows="3" cols="4")", R"(start_i="3" start_j="0" end_i="0" end_j="1")")},
        {"end outside", Maze(R"(rows="3" cols="4")", R"(start_i="2" start_j="0" end_i="0" end_j="-1")")},
        {"no ball", Maze(R"(rows="3" cols="4")", R"(start_i="2" start_j="0" end_i="0" end_j="1")",
                         R"(<map row="0 0 0 0"/><map row="0 0 0 0"/><map row="0 0 0 0"/>)", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MazeRoom room(c.xml);
        // These clicks would be legal moves in the playable maze, and the run gives them time to
        // finish; none may start a move or report an arrival.
        room.ClickCell(2, 3);
        room.ClickCell(2, 1);
        room.Run(0.5f);
        EXPECT_FALSE(room.maze->IsPlayable());
        EXPECT_EQ(room.space.Count("move"), 0);
        EXPECT_EQ(room.flags.Count("out"), 0);
    }
    // Only the first row is given: the others are walls.
    MazeRoom shortMap(Maze(R"(rows="3" cols="4")", R"(start_i="0" start_j="0" end_i="2" end_j="0")",
                           R"(<map row="0 0"/>)"));
    // Row 0 gives values for columns 0 and 1 only, so the move to (0, 1) is allowed, while (0, 2)
    // and (1, 1) are refused.
    shortMap.ClickCell(0, 1);
    EXPECT_FALSE(shortMap.maze->mRefused);
    shortMap.Run(0.2f);
    shortMap.ClickCell(0, 2); // missing value in row 0
    EXPECT_TRUE(shortMap.maze->mRefused);
    shortMap.ClickCell(1, 1); // missing row
    EXPECT_TRUE(shortMap.maze->mRefused);
}
