// om_solve: deals a layout file many times and decides each deal with the
// layout solver, to tell how often a layout can be cleared.
//
//   om_solve LAYOUT [DEALS] [NODE_LIMIT] [TILESET_FILE]
//
// LAYOUT is an XML layout file (or a key/value one, by the ".ini" ending);
// DEALS (default 100) deals are made with the seeds 1 ... DEALS; a deal whose
// search passes NODE_LIMIT (default 200000) moves counts as undecided. The
// faces come from TILESET_FILE (a tile-set file), by default the test tile set
// tests/fixtures/layouts/tiles.xml. Prints the solvable share, the share of
// deals without a move, the undecided share, the mean time to decide, and the
// share that still clears after one shuffle at the half-way point.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DealStats.h"
#include "engine/core/File.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/TileSet.h"

namespace {

bool CopyToUserFolder(const std::string& from, const std::string& name)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    TFile file;
    return file.Open("user:" + name, true) && file.Write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LAYOUT [DEALS] [NODE_LIMIT] [TILESET_FILE]\n", argv[0]);
        return 2;
    }
    const std::string layoutPath = argv[1];
    const int deals = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    const long limit = argc > 3 ? std::max(1L, std::atol(argv[3])) : 200000L;
    const std::string tilesPath =
        argc > 4 ? argv[4]
                 : (std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" /
                    "layouts" / "tiles.xml")
                       .string();

    // A private user folder: the program's log and copies go there.
    char pattern[] = "/tmp/om-solve-XXXXXX";
    if (const char* home = mkdtemp(pattern))
        setenv("XDG_DATA_HOME", home, 1);
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();

    const bool ini = layoutPath.size() > 4 && layoutPath.compare(layoutPath.size() - 4, 4, ".ini") == 0;
    const std::string layoutName = ini ? "solve.ini" : "solve.xml";
    if (!CopyToUserFolder(layoutPath, layoutName) || !CopyToUserFolder(tilesPath, "solvetiles.xml")) {
        std::fprintf(stderr, "cannot read %s or %s\n", layoutPath.c_str(), tilesPath.c_str());
        return 1;
    }
    TFile sets;
    const std::string list = "<sets><tileset path=\"user:solvetiles.xml\" name=\"solve\"/></sets>";
    if (sets.Open("user:solvesets.xml", true))
        sets.Write(list.data(), list.size());
    sets.Close();
    TTileSetList::Instance()->Load("user:solvesets.xml");
    TTileSetList::Instance()->Select(0);
    Layout_t::InitLayoutTables();

    auto layout = std::make_unique<Layout_t>();
    const bool loaded = ini ? layout->LoadIniLayout("user:" + layoutName) : layout->LoadXmlLayout("user:" + layoutName);
    if (!loaded || layout->mTileCount == 0) {
        std::fprintf(stderr, "%s holds no layout\n", layoutPath.c_str());
        return 1;
    }

    const TDealStats st = DealAndSolve(*layout, deals, static_cast<size_t>(limit));
    std::printf("%s: %d tiles, %d deals: solvable %.1f%%, no move at the deal %.1f%%, undecided %.1f%%, "
                "mean %.3f ms and %.0f moves tried per deal; clears after a shuffle at the half-way point %.1f%%\n",
                layout->mLayoutName.c_str(), layout->mTileCount, deals, 100.0 * st.solved / deals,
                100.0 * st.noMove / deals, 100.0 * st.undecided / deals, 1000.0 * st.seconds / deals,
                st.nodes / deals, 100.0 * st.shuffledSolved / deals);
    TTileSetList::Destroy();
    return 0;
}
