// The shipped layouts of the logical-pair modes, dealt under 100 seeds each
// with the shipped tile sets: every tile shows a face of the mode, the dealt
// pairs are of the mode's kind, and the solver clears nearly every deal.
#include <filesystem>
#include <map>
#include <memory>

#include "game/layouts/LayoutGreatWallDomino.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/LayoutOneCollLogic.h"
#include "game/layouts/LayoutSolitare13.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

// Root of the source tree, from the OM_SOURCE_DIR definition; shipped tile sets and layouts are
// read relative to it.
const std::filesystem::path kRoot = std::filesystem::path(OM_SOURCE_DIR);

// Reads a whole file byte for byte; a file that cannot be opened gives an empty string, so the
// load that uses it fails.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Copies shipped tile sets and layouts into the user area, deals them under seeds 1 to 100 and
// counts the deals the solver clears.
class ModeLayoutsTest : public LayoutFixture {
protected:
    // Makes the shipped tile set current (its pictures are not needed).
    void UseSet(const std::string& name)
    {
        // The set is copied into the user area and named alone in modesets.xml, so index 0 of the
        // list is this set.
        WriteUserFile("modeset.xml", ReadText(kRoot / "assets" / "tilesets" / (name + ".xml")));
        WriteUserFile("modesets.xml", "<sets><tileset path=\"user:modeset.xml\" name=\"m\"/></sets>");
        // Destroying the list first means Instance creates a new one that reads only this
        // one-entry file.
        TTileSetList::Destroy();
        TTileSetList::Instance()->Load("user:modesets.xml");
        TTileSetList::Instance()->Select(0);
    }
    bool LoadShipped(Layout_t& target, const std::string& name)
    {
        const std::string path =
            WriteUserFile(name + ".xml", ReadText(kRoot / "assets" / "layouts" / "modes" / (name + ".xml")));
        // A file that parses but yields no tiles also counts as a failed load.
        return target.LoadXmlLayout(path) && target.mTileCount > 0;
    }
    // Every present tile shows an ordinary entry of the current set.
    static void ExpectOrdinaryFaces(const Layout_t& layout, const std::string& what)
    {
        const TTileSet* set = TTileSetList::Instance()->Current();
        for (int s = 0; s < layout.mTileCount; ++s) {
            // EntryOfFace yields null for a face outside the set, and the assertion also rejects
            // any entry whose type is not 0.
            const TTileInfo* e = set->EntryOfFace(layout.Tile(s).face);
            ASSERT_TRUE(e && e->type == 0) << what << " tile " << s;
        }
    }
    // Like ModeFixture's SolvedDeals but for any layout, with mustHaveMove chosen per mode;
    // returns how many of the 100 deals the solver clears.
    template <typename Check>
    int Solved(Layout_t& layout, bool mustHaveMove, Check check)
    {
        int solved = 0;
        for (int seed = 1; seed <= 100; ++seed) {
            EngineSrand(uint32_t(seed));
            layout.Deal(mustHaveMove);
            // check runs after each deal and before the solver, so it sees the freshly dealt
            // faces.
            check(seed);
            TLayoutSolver solver;
            solved += solver.Solve(layout) == TSolveResult::Solved ? 1 : 0;
        }
        return solved;
    }
    // The backward deal's pairs are removable by the mode's rule.
    static void ExpectDealtPairsMatch(Layout_t& layout, int seed)
    {
        // Walks every pass of the backward deal and checks each recorded pair with CanMatch in
        // tile form.
        for (const auto& pass : layout.mDealPasses)
            for (const TIntPoint& p : pass.pairs)
                ASSERT_TRUE(layout.CanMatch(p.x, p.y, false)) << seed;
    }
};

// Three logical-pair layouts dealt with the pairs set; at least 95 of the 100 deals must be
// cleared.
TEST_F(ModeLayoutsTest, LogicalPairs)
{
    UseSet("pairs");
    for (const char* name : {"pairs_bridge", "pairs_towers", "pairs_steps"}) {
        LayoutLogicPair_t mode;
        ASSERT_TRUE(LoadShipped(mode, name)) << name;
        const int solved = Solved(mode, true, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            ExpectDealtPairsMatch(mode, seed);
        });
        EXPECT_GE(solved, 95) << name;
    }
}

TEST_F(ModeLayoutsTest, SolitaireThirteen)
{
    // The card layouts use the cards14 set instead of the pairs set.
    UseSet("cards14");
    for (const char* name : {"cards_fan", "cards_terrace", "cards_cross"}) {
        LayoutSolitare13_t mode;
        ASSERT_TRUE(LoadShipped(mode, name)) << name;
        const int solved = Solved(mode, true, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            ExpectDealtPairsMatch(mode, seed);
        });
        EXPECT_GE(solved, 95) << name;
    }
}

TEST_F(ModeLayoutsTest, GreatWallDomino)
{
    UseSet("pairs");
    for (const char* name : {"domino_wall", "domino_keep", "domino_gate"}) {
        LayoutGreatWallDomino_t mode;
        ASSERT_TRUE(LoadShipped(mode, name)) << name;
        const int solved = Solved(mode, true, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            // Each couple of faces lies on as many key-1 as key-2 tiles.
            std::map<int, int> halves;
            // The couple number is (face + 1) / 2, so faces 7 and 8 both give 4; a key-1 tile adds
            // one and any other key subtracts one, so each total must be zero.
            for (int s = 0; s < mode.mTileCount; ++s)
                halves[(mode.Tile(s).face + 1) / 2] += mode.Tile(s).key == 1 ? 1 : -1;
            for (const auto& [couple, n] : halves)
                ASSERT_EQ(n, 0) << name << " seed " << seed << " couple " << couple;
        });
        EXPECT_GE(solved, 95) << name;
    }
}

TEST_F(ModeLayoutsTest, OnePairPerLayer)
{
    UseSet("pairs");
    for (const char* name : {"layers_tower", "layers_stack", "layers_wide"}) {
        LayoutOneCollLogic_t mode;
        ASSERT_TRUE(LoadShipped(mode, name)) << name;
        // Dealt with mustHaveMove false, yet each deal must leave exactly one pair in mPairs and
        // all 100 deals must be solved.
        const int solved = Solved(mode, false, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            ASSERT_EQ(mode.mPairs.size(), 1u) << name << " seed " << seed;
        });
        EXPECT_EQ(solved, 100) << name;
    }
}

} // namespace
