// Shuffles: the board a shuffle leaves clears as a fresh deal does, an
// automatic shuffle after another one gives other faces, and loading a
// particle effect never decides what the deal draws.
#include <string>
#include <vector>

#include "engine/core/IniFile.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/layouts/LayoutTimed.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

// A tile on another and two tiles beside them. The deal's first pass finds
// three free tiles and sets one aside; when that is the upper tile of the
// stack, the two stacked tiles get one face and the board cannot be cleared.
const std::vector<std::string> kStackAndTwo = {"0;0;0;1;0", "1;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0"};

std::vector<int> Faces(const Layout_t& layout)
{
    std::vector<int> faces;
    for (int s = 0; s < layout.mTileCount; ++s)
        faces.push_back(layout.Tile(s).face);
    return faces;
}

// Runs a started shuffle to its end.
void FinishShuffle(Layout_t& layout)
{
    for (int i = 0; i < 40 && layout.mShuffleMode != 0; ++i)
        layout.Update(0.1f);
}

void LoadEffect()
{
    ParticleSystem effect;
    const std::string text = "[Main]\nTime=1\n[Item]\nNUMBER=0,10\nLIFE=0,1\n";
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), true);
    effect.LoadFromIni(ini);
}

class ShuffleTest : public ModeFixture<Layout10SecShuffle_t> {};

TEST_F(ShuffleTest, EveryShuffleLeavesABoardTheSolverClears)
{
    // By the button (the plain layout) and by the ten seconds.
    Layout_t& plain = layout;
    ASSERT_TRUE(LoadItems(kStackAndTwo, 2));
    ASSERT_TRUE(LoadModeItems(kStackAndTwo, 2));
    auto clears = [&](Layout_t& board) {
        // Nobody heard of the shuffle's trial pairs.
        for (const std::string& call : listener.calls)
            EXPECT_TRUE(call.rfind("Shuffle", 0) == 0) << call;
        listener.Clear();
        board.SetListener(nullptr);
        TLayoutSolver solver;
        const bool solved = solver.Solve(board) == TSolveResult::Solved;
        board.SetListener(&listener);
        return solved;
    };
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        EngineSrand(seed);
        listener.Clear();
        plain.StartShuffleEffects();
        FinishShuffle(plain);
        EXPECT_TRUE(clears(plain)) << "button, seed " << seed;

        EngineSrand(seed);
        mode.ResetSelection();
        for (int i = 0; i < 101 && mode.mShuffleMode == 0; ++i)
            mode.Update(0.1f);
        ASSERT_EQ(mode.mShuffleMode, 1);
        FinishShuffle(mode);
        EXPECT_TRUE(clears(mode)) << "ten seconds, seed " << seed;
    }
}

TEST_F(ShuffleTest, TwoAutomaticShufflesInARowDiffer)
{
    // Between them the board loads effects, as a bonus's flashes do.
    ASSERT_TRUE(LoadMode("big144.xml"));
    mode.ResetSelection();
    std::vector<std::vector<int>> seen;
    for (int n = 0; n < 4; ++n) {
        LoadEffect();
        for (int i = 0; i < 101 && mode.mShuffleMode == 0; ++i)
            mode.Update(0.1f);
        FinishShuffle(mode);
        seen.push_back(Faces(mode));
    }
    for (size_t i = 1; i < seen.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(seen[i], seen[j]) << "shuffles " << j << " and " << i;
}

TEST_F(ShuffleTest, LoadingAnEffectLeavesTheDealAsTheSeedNamesIt)
{
    ASSERT_TRUE(LoadMode("big144.xml"));
    EngineSrand(17);
    mode.Deal(true);
    const std::vector<int> dealt = Faces(mode);
    EngineSrand(17);
    LoadEffect();
    EngineRand(); // an effect drawing its numbers
    mode.Deal(true);
    EXPECT_EQ(Faces(mode), dealt);
}

} // namespace
