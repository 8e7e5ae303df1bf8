// The board's checks of a level's data before it is played: the tile set
// (with the mode's next listed set in its place) and the layout. A level that
// cannot be played is refused: logged with the reason, the player told in a
// message box, which names the game's damaged file where the level's own
// files are not to blame, and sent back to the map.
#include "game/board/BoardMahjong.h"

#include <map>
#include <tuple>

#include "engine/core/Logger.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/WindowManager.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"

namespace {

constexpr const char* kTileSetListFile = "tilesets/tilesets.xml";

} // namespace

bool TBoardMahjong::SelectLevelTileSet(const TLevelInfoMahjong& level)
{
    // The first check of a level: nothing is to blame yet.
    mRefusedFile.clear();
    TTileSetList* sets = TTileSetList::Instance();
    std::vector<std::string> names;
    if (!level.tileSet.empty())
        names.push_back(level.tileSet);
    if (const TGameTypeTilesets* rule = TStageList::Instance()->FindGameTypeTilesets(level.layoutType))
        names.insert(names.end(), rule->tilesets.begin(), rule->tilesets.end());
    if (names.empty()) {
        // Nothing named: the set chosen before, when it can be used.
        TTileSet* current = sets->At(sets->CurrentIndex());
        return current && current->Usable(true);
    }
    const TTileSet* firstListed = nullptr;
    for (const std::string& name : names) {
        TTileSet* set = sets->Find(name);
        if (!set) {
            TLogger::Log("tile set %s is not listed", name.c_str());
            continue;
        }
        if (!firstListed)
            firstListed = set;
        if (!set->Usable(true))
            continue;
        if (name != names.front())
            TLogger::Log("tile set %s used in place of %s", name.c_str(), names.front().c_str());
        sets->SelectByName(name);
        return true;
    }
    // Every level of the mode is refused alike: the list is to blame, or the
    // mode's own set, which no other set could stand in for.
    mRefusedFile = firstListed ? firstListed->path : kTileSetListFile;
    return false;
}

bool TBoardMahjong::LayoutUsable(Layout_t& layout, const std::string& path)
{
    if (layout.mTileCount == 0) {
        TLogger::Log("Layout %s holds no tiles", path.c_str());
        return false;
    }
    if (layout.mTileCount % 2 != 0)
        TLogger::Log("Layout %s holds %d tiles, an odd count", path.c_str(), layout.mTileCount);
    // Two tiles in one place hide each other.
    std::map<std::tuple<int, int, int>, int> placed;
    for (int slot = 0; slot < layout.mTileCount; ++slot) {
        const LayoutCell& cell = layout.Tile(slot);
        ++placed[{cell.layer, cell.row, cell.col}];
    }
    for (const auto& [place, count] : placed) {
        if (count > 1) {
            TLogger::Log("Layout %s puts %d tiles on layer %d, row %d, column %d", path.c_str(), count,
                         std::get<0>(place), std::get<1>(place), std::get<2>(place));
        }
    }
    return true;
}

void TBoardMahjong::RefuseLevel(const std::string& reason)
{
    TLogger::Log("TBoardMahjong: level %d of stage %d refused: %s", mLevelIndex + 1, mStageIndex + 1,
                 reason.c_str());
    mState = BoardStateIdle;
    mLevel = nullptr;
    mRefused = true;
}

bool TBoardMahjong::LeaveRefusedLevel()
{
    if (!mRefused)
        return false;
    mRefused = false;
    if (mShadow)
        mShadow->FadeOut();
    GoToMap();
    if (!mRefusedFile.empty())
        TellDamagedFile(nullptr, mRefusedFile, "SharedFileRefusedText");
    else
        AddWindowOrTell(new TMessageBoxOkWindow(nullptr, "LevelRefused", "LevelRefusedText", -1),
                        TMessageBoxOkWindow::kControls, nullptr);
    mRefusedFile.clear();
    return true;
}
