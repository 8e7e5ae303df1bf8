// om_campaign: deals every layout of the campaign many times with the layout of
// its level's game type and the tile set the level takes, and decides each deal
// with the layout solver. One line per distinct (layout, game type, tile set):
//
//   layout <TAB> game type <TAB> mode name <TAB> tile set <TAB> tiles <TAB>
//   solvable % <TAB> no move at the deal % <TAB> undecided % <TAB> ms per deal <TAB>
//   clears after a shuffle at the half-way point %
//
//   om_campaign [DEALS] [NODE_LIMIT] [LAYOUT [GAME_TYPE]]
//
// Run from the build folder (it reads assets/stages.xml and the shipped tile
// sets as the game does); DEALS (default 1000) deals use the seeds 1 ... DEALS,
// a search passing NODE_LIMIT (default 200000) moves counts as undecided; with
// LAYOUT only the levels of that layout (base name) are dealt, and with
// GAME_TYPE too that layout is dealt once in that game type instead (to try a
// layout for a level before the campaign takes it). Every deal is also played
// half-way (by the solver's pairs when it cleared the deal), shuffled as the
// game shuffles, and decided again.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "DealStats.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

int main(int argc, char** argv)
{
    const int deals = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const long limit = argc > 2 ? std::max(1L, std::atol(argv[2])) : 200000L;
    const std::string only = argc > 3 ? argv[3] : "";
    const int forcedType = argc > 4 ? std::atoi(argv[4]) : -1;

    char pattern[] = "/tmp/om-campaign-XXXXXX";
    if (const char* home = mkdtemp(pattern))
        setenv("XDG_DATA_HOME", home, 1);
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();

    if (!LoadStages() || !TTileSetList::Instance()->Load("tilesets/tilesets.xml")) {
        std::fprintf(stderr, "run from the build folder: assets/stages.xml or the tile sets are missing\n");
        return 1;
    }
    Layout_t::InitLayoutTables();
    TBoardMahjong* board = TBoardMahjong::Instance();
    TStageList* stages = TStageList::Instance();

    std::set<std::tuple<std::string, int, std::string>> done;
    for (int g = 0; g < stages->CountLevels(); ++g) {
        auto* level = dynamic_cast<TLevelInfoMahjong*>(stages->GetLevel(g));
        if (!level || (!only.empty() && level->layoutBaseName != only))
            continue;
        const int type = forcedType >= 0 ? forcedType : level->layoutType;
        std::string set = forcedType >= 0 ? "" : level->tileSet;
        if (set.empty())
            if (const TGameTypeTilesets* rule = stages->FindGameTypeTilesets(type))
                if (!rule->tilesets.empty())
                    set = rule->tilesets.front();
        if (!done.insert({level->fileName, forcedType >= 0 ? -1 : type, set}).second)
            continue;
        if (!set.empty())
            TTileSetList::Instance()->SelectByName(set);
        Layout_t* layout = board->GetLayoutForType(type);
        layout->SetListener(nullptr);
        if (!layout->LoadXmlLayout(level->fileName) || layout->mTileCount == 0) {
            std::printf("%s\t%d\t%s\t%s\t0\t0\t0\t0\t0\t0\n", level->layoutBaseName.c_str(), type,
                        GameTypeName(type).c_str(), set.c_str());
            continue;
        }
        const TDealStats st = DealAndSolve(*layout, deals, static_cast<size_t>(limit));
        std::printf("%s\t%d\t%s\t%s\t%d\t%.1f\t%.1f\t%.1f\t%.3f\t%.1f\n", level->layoutBaseName.c_str(),
                    type, GameTypeName(type).c_str(), set.c_str(), layout->mTileCount,
                    100.0 * st.solved / deals, 100.0 * st.noMove / deals, 100.0 * st.undecided / deals,
                    1000.0 * st.seconds / deals, 100.0 * st.shuffledSolved / deals);
        std::fflush(stdout);
        layout->RemoveAllTiles();
    }
    TBoardMahjong::Destroy();
    TStageList::Destroy();
    TTileSetList::Destroy();
    return 0;
}
