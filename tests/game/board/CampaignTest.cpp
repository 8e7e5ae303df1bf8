// The shipped campaign, level by level from "stages.xml": every level names a
// layout that its mode's layout class reads without a log line, with a tile
// count the mode takes and a tile set that exists; every stage has its
// backdrop, hero, map picture, slideshow and history book; every level deals
// a valid face on every tile under 20 seeds. The checks walk whatever the file
// holds, so they hold for levels and modes added later.
//
// CampaignLong plays the whole campaign through the real program: each level
// is dealt with a fixed seed, the solver's pairs are clicked through SDL
// events, and the progress record moves level by level to the end of the
// campaign, where "next" is disabled. With OM_SHOT_DIR set it saves the last
// level of each stage as it begins.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/TileSet.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/MapWindow.h"
#include "game/screens/PagedBook.h"
#include "game/screens/RoomWindow.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

namespace fs = std::filesystem;

namespace {

// The board's game types: classic plus its twelve modes.
const std::set<int> kModes = {0, 4, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr int kMaxTiles = 144;

std::string LogText()
{
    std::ifstream in(TLogger::Instance()->FilePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PictureExists(const std::string& name)
{
    return !name.empty() && (fs::exists("assets/" + name + ".png") || fs::exists("assets/" + name + ".jpg"));
}

struct TLevelRef {
    int stage;
    int level;
    const TLevelInfoMahjong* info;
};

std::vector<TLevelRef> Levels()
{
    std::vector<TLevelRef> out;
    TStageList* stages = TStageList::Instance();
    for (int s = 0; s < stages->StageCount(); ++s)
        for (size_t l = 0; l < stages->Stage(s)->levels.size(); ++l)
            out.push_back({s, int(l), dynamic_cast<const TLevelInfoMahjong*>(stages->Stage(s)->levels[l])});
    return out;
}

std::string Where(const TLevelRef& ref)
{
    return "stage " + std::to_string(ref.stage + 1) + " level " + std::to_string(ref.level + 1) + " (" +
           (ref.info ? ref.info->fileName : std::string("not mahjong")) + ")";
}

// The tile set a level takes: its own, or the first of its game type's rule.
std::string TileSetOf(const TLevelInfoMahjong& level)
{
    if (!level.tileSet.empty())
        return level.tileSet;
    const TGameTypeTilesets* rule = TStageList::Instance()->FindGameTypeTilesets(level.layoutType);
    return rule && !rule->tilesets.empty() ? rule->tilesets.front() : std::string();
}

// Why the mode cannot take this layout; empty when it can.
std::string CountProblem(const Layout_t& layout, int gameType)
{
    const int n = layout.mTileCount;
    if (n < 2 || n % 2 || n > kMaxTiles)
        return std::to_string(n) + " tiles";
    if (gameType == 25) {
        // Great-wall domino: every tile is one half of a domino, as many of each half.
        int ones = 0;
        int twos = 0;
        for (int s = 0; s < n; ++s) {
            ones += layout.Tile(s).key == 1 ? 1 : 0;
            twos += layout.Tile(s).key == 2 ? 1 : 0;
        }
        if (ones != twos || ones + twos != n)
            return "domino keys " + std::to_string(ones) + " / " + std::to_string(twos);
    }
    return {};
}

class Campaign : public boardtest::BoardPlayTest {
protected:
    void SetUp() override
    {
        boardtest::BoardPlayTest::SetUp();
        ASSERT_GT(TStageList::Instance()->CountLevels(), 0);
        board = TBoardMahjong::Instance();
    }
    // The level's layout class with the level's tile set, its file read.
    Layout_t* Load(const TLevelInfoMahjong& level)
    {
        TTileSetList::Instance()->SelectByName(TileSetOf(level));
        Layout_t* layout = board->GetLayoutForType(level.layoutType);
        layout->SetListener(nullptr);
        layout->RemoveAllTiles();
        return layout->LoadXmlLayout(level.fileName) ? layout : nullptr;
    }

    TBoardMahjong* board = nullptr;
};

} // namespace

TEST_F(Campaign, HoldsSixStagesOfTwelveLevelsAndEveryModeEasyFirst)
{
    TStageList* stages = TStageList::Instance();
    ASSERT_GE(stages->StageCount(), 6);
    std::set<std::string> layouts;
    std::map<int, int> firstTiles; // game type -> tiles of its first level
    std::map<int, int> mostTiles;
    for (int s = 0; s < stages->StageCount(); ++s)
        EXPECT_GE(stages->Stage(s)->levels.size(), 12u) << "stage " << s + 1;
    int classicFirst = 0;
    for (const TLevelRef& ref : Levels()) {
        ASSERT_NE(ref.info, nullptr) << Where(ref);
        EXPECT_EQ(kModes.count(ref.info->layoutType), 1u) << Where(ref);
        layouts.insert(ref.info->fileName);
        Layout_t* layout = Load(*ref.info);
        ASSERT_NE(layout, nullptr) << Where(ref);
        const int type = ref.info->layoutType;
        if (!firstTiles.count(type))
            firstTiles[type] = layout->mTileCount;
        mostTiles[type] = std::max(mostTiles[type], layout->mTileCount);
        classicFirst += ref.stage == 0 && type == 0 ? 1 : 0;
    }
    EXPECT_GE(layouts.size(), 40u);
    EXPECT_EQ(firstTiles.size(), kModes.size());
    // Classic play holds most of the first stage.
    EXPECT_GT(2 * classicFirst, int(stages->Stage(0)->levels.size()));
    // Each mode comes first on a small layout and grows later.
    for (const auto& [type, tiles] : firstTiles) {
        EXPECT_LE(tiles, 40) << GameTypeName(type);
        EXPECT_LE(tiles, mostTiles[type]) << GameTypeName(type);
    }
}

TEST_F(Campaign, EveryStageHasItsBackdropHeroMapSlideshowAndBook)
{
    TStageList* stages = TStageList::Instance();
    ASSERT_GE(stages->backs.size(), size_t(stages->StageCount()));
    for (int s = 0; s < stages->StageCount(); ++s) {
        const TStageInfo* stage = stages->Stage(s);
        const TStageBack& back = stages->Back(s);
        for (const std::string& picture : {back.day, back.night, back.heroDay, back.heroNight, stage->mapImage})
            EXPECT_TRUE(PictureExists(picture)) << "stage " << s + 1 << ": " << picture;
        // The hero stands inside the design area.
        EXPECT_GE(back.heroX, 0);
        EXPECT_GE(back.heroY, 0);
        EXPECT_LT(back.heroX, 1360);
        EXPECT_LT(back.heroY, 768);

        TiXmlDocument* doc = nullptr;
        TiXmlElement* root = XmlOpenDocument(stage->slideshow, doc);
        ASSERT_NE(root, nullptr) << "stage " << s + 1 << ": " << stage->slideshow;
        int pictures = 0;
        for (TiXmlElement* e = root->FirstChildElement("image"); e; e = e->NextSiblingElement("image")) {
            EXPECT_TRUE(PictureExists(XmlGetString(e, "image", ""))) << stage->slideshow;
            ++pictures;
        }
        delete doc;
        EXPECT_GE(pictures, 2) << stage->slideshow;

        const std::string before = LogText();
        PagedBook book;
        book.Load(stage->templeInfo);
        EXPECT_GE(book.PageCount(), 1) << "stage " << s + 1 << ": " << stage->templeInfo;
        EXPECT_EQ(LogText(), before) << stage->templeInfo;
        // Every line's term has its text.
        for (int p = 0; p < book.PageCount(); ++p)
            for (const PagedBookLine& line : book.Page(p)->mLines)
                EXPECT_EQ(line.text.find(u"map_stage"), std::u16string::npos) << stage->templeInfo << " page " << p;
    }
}

TEST_F(Campaign, EveryLevelLoadsInItsModeWithoutALogLine)
{
    for (const TLevelRef& ref : Levels()) {
        ASSERT_NE(ref.info, nullptr) << Where(ref);
        const std::string set = TileSetOf(*ref.info);
        ASSERT_NE(TTileSetList::Instance()->Find(set), nullptr) << Where(ref) << ": tile set " << set;
        const std::string before = LogText();
        Layout_t* layout = Load(*ref.info);
        ASSERT_NE(layout, nullptr) << Where(ref);
        EXPECT_EQ(LogText(), before) << Where(ref);
        EXPECT_EQ(CountProblem(*layout, ref.info->layoutType), "") << Where(ref);
        EXPECT_EQ(layout->mPresentCount, layout->mTileCount) << Where(ref);
    }
}

TEST_F(Campaign, EveryLevelDealsAValidFaceOnEveryTile)
{
    for (const TLevelRef& ref : Levels()) {
        ASSERT_NE(ref.info, nullptr) << Where(ref);
        Layout_t* layout = Load(*ref.info);
        ASSERT_NE(layout, nullptr) << Where(ref);
        const TTileSet* set = TTileSetList::Instance()->Current();
        ASSERT_NE(set, nullptr);
        // A mode still dealt by the plain layout gives the classic deck's faces,
        // which need not be the mode's own; they still show a picture.
        const bool ownRules = ref.info->layoutType == 0 || typeid(*layout) != typeid(Layout_t);
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            EngineSrand(seed);
            layout->Deal(true);
            for (int s = 0; s < layout->mTileCount; ++s) {
                const TTileInfo* entry = set->EntryOfFace(layout->Tile(s).face);
                ASSERT_TRUE(entry && (entry->type == 0 || !ownRules) && entry->picture.GetTexture())
                    << Where(ref) << " seed " << seed << " tile " << s << " face " << layout->Tile(s).face;
            }
            EXPECT_FALSE(layout->mPairs.empty()) << Where(ref) << " seed " << seed;
        }
    }
}

// The jade play panel that every stage backdrop shows (first and last pixels):
// whole inside the columns 168 … 1191 that a 4:3 screen shows.
constexpr int kPanelLeft = 176, kPanelTop = 40, kPanelRight = 1183, kPanelBottom = 645;

TEST_F(Campaign, EveryLevelsTilesLieOnThePlayPanelNearItsMiddle)
{
    for (const TLevelRef& ref : Levels()) {
        ASSERT_NE(ref.info, nullptr) << Where(ref);
        Layout_t* layout = Load(*ref.info);
        ASSERT_NE(layout, nullptr) << Where(ref);
        ASSERT_GT(layout->mTileCount, 0) << Where(ref);
        // The tile pictures: 58 x 68, centred on the sprite's point.
        int left = 1360, right = 0, top = 768, bottom = 0;
        for (int s = 0; s < layout->mTileCount; ++s) {
            const LayoutCell& tile = layout->Tile(s);
            left = std::min(left, int(tile.x) - 29);
            right = std::max(right, int(tile.x) + 29);
            top = std::min(top, int(tile.y) - 34);
            bottom = std::max(bottom, int(tile.y) + 34);
        }
        EXPECT_TRUE(left > kPanelLeft && right <= kPanelRight && top > kPanelTop && bottom <= kPanelBottom)
            << Where(ref) << ": tiles at x " << left << " … " << right << ", y " << top << " … " << bottom;
        // Off the panel's middle by at most 12 px: half the 24 px step a layout moves by.
        EXPECT_LE(std::abs((left + right) - (kPanelLeft + kPanelRight + 1)), 24) << Where(ref);
    }
}

// ---- the whole campaign, played ----

namespace {

constexpr int kFindNumber = 20;

class CampaignLong : public Campaign {
protected:
    // Steps until the board plays; false when it does not get there.
    bool UntilPlaying()
    {
        return StepUntil([&] { return board->mState == BoardStatePlaying; }, 3000);
    }
};

} // namespace

TEST_F(CampaignLong, TheSolverPlaysEveryLevelToTheEndOfTheCampaign)
{
    const std::vector<TLevelRef> levels = Levels();
    TUserProgress* record = CurrentUserRecord();
    record->Reset(levels.size());
    ReadAllRules();
    record->stage = 0;
    record->level = 0;
    EngineSrand(35);
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(new TRoomWindow(), true, 1));
    ASSERT_TRUE(StepUntil([] { return TBoardMahjong::Existing() != nullptr; }));
    board = TBoardMahjong::Existing();

    for (size_t g = 0; g < levels.size(); ++g) {
        const TLevelRef& ref = levels[g];
        ASSERT_TRUE(UntilPlaying()) << Where(ref);
        ASSERT_EQ(board->mStageIndex, ref.stage) << Where(ref);
        ASSERT_EQ(board->mLevelIndex, ref.level) << Where(ref);
        ASSERT_EQ(board->mGameType, ref.info->layoutType) << Where(ref);
        Layout_t* layout = board->GetActiveLayout();
        // With OM_SHOT_DIR set: each stage's last level as it begins.
        if (g + 1 == levels.size() || levels[g + 1].stage != ref.stage)
            Shot(("campaign_stage" + std::to_string(ref.stage + 1) + ".png").c_str());

        // Every mode clears nearly all of its deals, not all: a deal the solver
        // did not clear is dealt again, as a player may restart the level, and
        // a level with five such deals in a row fails.
        TLayoutSolver solver;
        TSolveResult result = TSolveResult::DeadEnd;
        for (int attempt = 0; attempt < 5; ++attempt) {
            layout->SetListener(nullptr);
            result = solver.Solve(*layout);
            layout->SetListener(board);
            if (result == TSolveResult::Solved)
                break;
            EngineSrand(uint32_t(1000 + g * 10 + size_t(attempt)));
            board->StartLevel(ref.stage, ref.level);
            ASSERT_TRUE(UntilPlaying()) << Where(ref);
            layout = board->GetActiveLayout();
        }
        ASSERT_EQ(result, TSolveResult::Solved) << Where(ref) << " in " << GameTypeName(ref.info->layoutType);
        {
            // The solver's pairs, played by clicks.
            auto* memory = dynamic_cast<LayoutBottomPairsMemory_t*>(layout);
            const bool quads = dynamic_cast<LayoutCrossedLines_t*>(layout) != nullptr;
            std::vector<TIntPoint> moves = solver.Solution();
            // Find the number draws a new target and all by picture a new
            // picture after each pair, so the play is planned again from the
            // board as it is after every pair.
            const bool replan = ref.info->layoutType == kFindNumber || ref.info->layoutType == 22;
            while (!moves.empty()) {
                const TIntPoint p = moves.front();
                moves.erase(moves.begin());
                // Bottom memory: the pair's face is turned up in its cell first.
                if (memory) {
                    const int face = layout->Tile(p.x).face;
                    for (LayoutCell& cell : memory->mExtraCells)
                        if (cell.face == face && !cell.revealed)
                            scriptedplay::MoveAndRelease(cell.x, cell.y);
                }
                scriptedplay::ClickTile(*layout, p.x);
                scriptedplay::ClickTile(*layout, p.y);
                if (memory)
                    Step(12);
                // Crossed lines hold a pair until its crossing partner comes,
                // and tell once when no two pairs cross any more.
                if (!quads) {
                    ASSERT_FALSE(layout->IsPresent(p.y)) << Where(ref);
                } else {
                    Step(30);
                    auto* box = dynamic_cast<TFlyWindow*>(
                        TMyWindowManager::Instance()->FindWindowById(TBoardMahjong::kRuleNoticeWindowId));
                    if (box) {
                        ASSERT_TRUE(StepUntil([&] { return box->GetState() == TFlyWindow::kStateShown; }))
                            << Where(ref);
                        ClickButton(box, "ok");
                        ASSERT_TRUE(StepUntil([] {
                            return TMyWindowManager::Instance()->FindWindowById(
                                       TBoardMahjong::kRuleNoticeWindowId) == nullptr;
                        })) << Where(ref);
                    }
                }
                if (replan && !moves.empty()) {
                    layout->SetListener(nullptr);
                    const TSolveResult again = solver.Solve(*layout);
                    layout->SetListener(board);
                    ASSERT_EQ(again, TSolveResult::Solved) << Where(ref);
                    moves = solver.Solution();
                }
            }
        }
        TLevelCompleteWindow* window = WaitForResultWindow(board);
        ASSERT_NE(window, nullptr) << Where(ref);
        ASSERT_TRUE(board->LevelWon()) << Where(ref);

        const bool lastOfStage = g + 1 == levels.size() || levels[g + 1].stage != ref.stage;
        const bool last = g + 1 == levels.size();
        ASSERT_EQ(board->mNextStep, last ? 2 : lastOfStage ? 0 : 1) << Where(ref);
        if (last) {
            EXPECT_TRUE(window->NextButton()->mDisabled);
            break;
        }
        EngineSrand(uint32_t(35 + g + 1));
        ClickButton(window, "nextlevel");
        if (lastOfStage) {
            // The next stage begins on the map: its first marker opens the level.
            ASSERT_TRUE(StepUntil([] { return dynamic_cast<TMapWindow*>(TopScreen()) != nullptr; })) << Where(ref);
            ASSERT_EQ(record->stage, ref.stage + 1);
            record->level = 0;
            ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(new TRoomWindow(), true, 1));
        } else {
            ASSERT_TRUE(StepUntil([&] { return board->mLevelCompleteWindow == nullptr; })) << Where(ref);
        }
    }
    // The end of the campaign: the record starts over at the first stage.
    EXPECT_EQ(board->mNextStep, 2);
    EXPECT_EQ(record->stage, 0);
    EXPECT_EQ(record->level, -1);
}
