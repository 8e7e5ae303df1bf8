// The real program on a copy of its data with level files damaged: every
// refusal is logged with its true reason, a mode falls back to its next listed
// tile set, and a level that cannot be played sends the player back to the
// map with a message instead of leaving a board that cannot be left.
//
// The program reads the data beside its own executable, so the cases run in a
// second test process started from a link to this executable that sits beside
// a mirror of the data; the cases damage that mirror one after the other.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/board/BoardMahjong.h"
#include "game/layouts/TileSet.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapWindow.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/TipWindow.h"
#include "tests/FirstScreen.h"
#include "tests/ProcessWait.h"
#include "tests/game/board/ScriptedPlay.h"

namespace fs = std::filesystem;

namespace {

// Names the mirror the second process may damage; nothing else is touched.
const char* const kMirrorVariable = "OM_TEST_DATA_MIRROR";

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path ExeFolder()
{
    return fs::canonical("/proc/self/exe").parent_path();
}

// A PNG whose header announces width x height; nothing behind it decodes.
std::string PngHeader(uint32_t width, uint32_t height)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // CRC, never checked before the size
    png += std::string(64, '\x55');
    return png;
}

using Change = std::function<std::string(const std::string&)>;

Change CutInHalf()
{
    return [](const std::string& good) { return good.substr(0, good.size() / 2); };
}

Change ReplaceWith(std::string content)
{
    return [content](const std::string&) { return content; };
}

// Each (from, to) replaced once, in order; a missing one leaves a mark the
// case's checks cannot miss.
Change Edit(std::vector<std::pair<std::string, std::string>> edits)
{
    return [edits](const std::string& good) {
        std::string content = good;
        for (const auto& [from, to] : edits) {
            const size_t at = content.find(from);
            if (at == std::string::npos)
                return "edit not applied: " + from;
            content.replace(at, from.size(), to);
        }
        return content;
    };
}

std::string StackedTiles(int count)
{
    std::string tiles;
    for (int i = 0; i < count; ++i)
        tiles += "  <coll i=\"0;2;2;1;1\"/>\n";
    return tiles;
}

const char* const kFirstLayout = "layouts/campaign/first_pairs.xml";

enum class Outcome { Refused, Played };

struct Case {
    const char* what;
    std::vector<std::pair<std::string, Change>> changes;  // data file, its change
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
    Outcome outcome;
    const char* tileSet;  // the set played with
    const char* damagedFile = nullptr;  // the game's file a refusal names, not the level
};

// The lines of a file that hold none of the parts.
Change WithoutLinesHolding(std::vector<std::string> parts)
{
    return [parts](const std::string& good) {
        std::istringstream in(good);
        std::string line, kept;
        while (std::getline(in, line)) {
            bool holds = false;
            for (const std::string& part : parts)
                holds = holds || line.find(part) != std::string::npos;
            if (!holds)
                kept += line + "\n";
        }
        return kept;
    };
}

std::u16string Wide(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The mirrored data file replaced by a real file for one case, then linked
// back to the shipped one.
class DamagedFile {
public:
    DamagedFile(const fs::path& link, const Change& change) : mLink(link), mTarget(fs::read_symlink(link))
    {
        const std::string content = change(ReadFile(mLink));
        fs::remove(mLink);
        std::ofstream(mLink, std::ios::binary) << content;
    }
    ~DamagedFile()
    {
        fs::remove(mLink);
        fs::create_symlink(mTarget, mLink);
    }

private:
    fs::path mLink;
    fs::path mTarget;
};

class BadLevelDataInMirror : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* mirror = std::getenv(kMirrorVariable);
        if (!mirror || fs::path(mirror) != ExeFolder())
            GTEST_SKIP() << "runs only in the process BadLevelData starts";
    }
    static void Step(int count)
    {
        for (int i = 0; i < count; ++i)
            TMyWindowManager::Instance()->Update(1.0f / 60.0f);
    }
    // The box of a refused level: the level's own, or one that names the
    // game's damaged file in its text.
    static TMessageBoxOkWindow* RefusalBox(const char* damagedFile)
    {
        for (TMyWindow* popup : TMyWindowManager::Instance()->GetPopups()) {
            auto* message = dynamic_cast<TMessageBoxOkWindow*>(popup);
            if (!message || !message->GetCaption() || !message->GetMessage())
                continue;
            if (!damagedFile && message->GetCaption()->GetTextKey() == "LevelRefused")
                return message;
            if (damagedFile && message->GetCaption()->GetTextKey() == "DamagedFile" &&
                message->GetMessage()->GetText().find(Wide(std::string("assets/") + damagedFile)) !=
                    std::u16string::npos)
                return message;
        }
        return nullptr;
    }
    static bool OnTheMapWithTheRefusal(const char* damagedFile = nullptr)
    {
        TMyWindowManager* wm = TMyWindowManager::Instance();
        bool map = false;
        for (TMyWindow* screen : wm->GetScreens())
            map = map || dynamic_cast<TMapWindow*>(screen) != nullptr;
        return map && RefusalBox(damagedFile) && wm->FindWindowById(TRoomWindow::kWindowId) == nullptr;
    }
    static bool Playing()
    {
        TBoardMahjong* board = TBoardMahjong::Existing();
        return board && board->mState == BoardStatePlaying;
    }
    // The first level of the campaign opened from the room, stepped until it
    // is played or refused (or for as long as either would take).
    static void OpenFirstLevel(const char* damagedFile = nullptr)
    {
        firstscreen::TakeAway();
        TUserProgress* record = CurrentUserRecord();
        record->stage = 0;
        record->level = 0;
        EngineSrand(1);
        ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(new TRoomWindow(), true, 1));
        for (int i = 0; i < 2000 && !Playing() && !OnTheMapWithTheRefusal(damagedFile); ++i)
            Step(1);
    }
};

} // namespace

TEST_F(BadLevelDataInMirror, EachCaseIsLoggedAndLeavesAUsableScreen)
{
    const std::string layout = kFirstLayout;
    const std::string refusedLayout = "level 1 of stage 1 refused: its layout cannot be used";
    const Case cases[] = {
        // The result window is checked where it opens, at the level's end.
        {"result window malformed",
         {{"ui/levelcomplete.xml", CutInHalf()}},
         {},
         {"refused"},
         Outcome::Played,
         "ivory"},
        {"tile-set list without the mode's sets",
         {{"tilesets/tilesets.xml", WithoutLinesHolding({"name=\"ivory\"", "name=\"jade\""})}},
         {"tile set ivory is not listed", "tile set jade is not listed",
          "level 1 of stage 1 refused: no tile set of the level can be used",
          "the player is told that tilesets/tilesets.xml is damaged"},
         {},
         Outcome::Refused,
         nullptr,
         "tilesets/tilesets.xml"},
        {"tile set malformed",
         {{"tilesets/ivory.xml", CutInHalf()}},
         {"XML tilesets/ivory.xml is malformed: ", "tile set ivory cannot be used: 0 entries",
          "tile set jade used in place of ivory"},
         {"File not found tilesets/ivory.xml", "laytype 0 of"},
         Outcome::Played,
         "jade"},
        {"no tile set of the mode usable",
         {{"tilesets/ivory.xml", CutInHalf()}, {"tilesets/jade.xml", CutInHalf()}},
         {"tile set jade cannot be used: 0 entries", "level 1 of stage 1 refused: no tile set of the level can be used",
          "the player is told that tilesets/ivory.xml is damaged"},
         {},
         Outcome::Refused,
         nullptr,
         "tilesets/ivory.xml"},
        {"tile picture far larger than drawn",
         {{"tilesets/ivory/dots1.png", ReplaceWith(PngHeader(12000, 12000))}},
         {"picture tilesets/ivory/dots1 is 12000 x 12000, drawn at 58 x 68: refused",
          "tile set ivory cannot be used: no picture tilesets/ivory/dots1", "tile set jade used in place of ivory"},
         {},
         Outcome::Played,
         "jade"},
        {"layout malformed",
         {{layout, CutInHalf()}},
         {"XML " + layout + " is malformed: ", refusedLayout},
         {"File not found " + layout},
         Outcome::Refused,
         nullptr},
        {"layout without tiles",
         {{layout, ReplaceWith("<layout><info name=\"x\" items=\"0\" layers=\"1\" rows=\"10\" cols=\"24\"/></layout>")}},
         {"Layout " + layout + " holds no tiles", refusedLayout},
         {},
         Outcome::Refused,
         nullptr},
        {"odd tile count and unknown laytype",
         {{layout, Edit({{"items=\"8\"", "items=\"9\""}, {"</layout>", "  <coll i=\"0;0;0;1;1\"/>\n</layout>"}})},
          {"stages.xml", Edit({{"filename=\"first_pairs.xml\" laytype=\"0\"", "filename=\"first_pairs.xml\" laytype=\"99\""}})}},
         {"laytype 99 of " + layout + " is unknown, played as the classic game",
          "Layout " + layout + " holds 9 tiles, an odd count"},
         {},
         Outcome::Played,
         "ivory"},
        // A layout holds 500 tiles at most: the 8 it had, then 492 in one place.
        {"thousands of tiles on one cell",
         {{layout, Edit({{"items=\"8\"", "items=\"3008\""}, {"</layout>", StackedTiles(3000) + "</layout>"}})}},
         {"Layout " + layout + " puts 492 tiles on layer 0, row 2, column 2"},
         {},
         Outcome::Played,
         "ivory"},
    };
    const fs::path assets = ExeFolder() / "assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<DamagedFile>> damaged;
        for (const auto& [file, change] : c.changes)
            damaged.push_back(std::make_unique<DamagedFile>(assets / file, change));
        ASSERT_EQ(GameStartup(), 0);
        OpenFirstLevel(c.damagedFile);
        const std::string log = ReadFile(TLogger::Instance()->FilePath());
        for (const std::string& line : c.logged)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        for (const std::string& line : c.notLogged)
            EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
        if (c.outcome == Outcome::Refused) {
            EXPECT_TRUE(OnTheMapWithTheRefusal(c.damagedFile)) << log;
        } else {
            EXPECT_TRUE(Playing()) << log;
            TTileSet* set = TTileSetList::Instance()->At(TTileSetList::Instance()->CurrentIndex());
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->name, c.tileSet);
        }
        EXPECT_EQ(GameShutdown(), 0);
    }
}

// A level won while the result window's file is damaged (cut, or without its
// buttons): the result is recorded and on disk, the board ends the level once
// and the player is on the map, told which file kept the result from showing.
TEST_F(BadLevelDataInMirror, AWinBehindADamagedResultWindowIsKeptAndToldOnTheMap)
{
    const std::pair<const char*, Change> damages[] = {
        {"cut", CutInHalf()},
        {"without buttons", WithoutLinesHolding({"type=\"button\""})},
    };
    const fs::path assets = ExeFolder() / "assets";
    for (const auto& [what, change] : damages) {
        SCOPED_TRACE(what);
        DamagedFile damaged(assets / kLevelCompleteFileName, change);
        ASSERT_EQ(GameStartup(), 0);
        TSettings* settings = TSettings::Instance();
        ASSERT_TRUE(settings->AddUser("Anna"));
        settings->SelectUser(0);
        for (int page = 1; page <= 14; ++page)
            MarkHelpPageSeen(page);
        MarkTipSeen(kTipGameType);
        MarkTipSeen(kTipHint);
        OpenFirstLevel();
        ASSERT_TRUE(Playing());
        TBoardMahjong* board = TBoardMahjong::Existing();
        const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
        ASSERT_FALSE(pairs.empty());
        for (const TIntPoint& pair : pairs) {
            scriptedplay::ClickPair(board, pair);
            Step(30);
        }
        for (int i = 0; i < 3000 && !OnTheMapWithTheRefusal(kLevelCompleteFileName); ++i)
            Step(1);
        const std::string told = std::string("the player is told that ") + kLevelCompleteFileName + " is damaged";
        EXPECT_TRUE(OnTheMapWithTheRefusal(kLevelCompleteFileName));
        EXPECT_EQ(board->mState, BoardStateIdle);
        EXPECT_EQ(board->mLevelCompleteWindow, nullptr);
        const int score = CurrentUserRecord()->Result(0) ? CurrentUserRecord()->Result(0)->bestScore : 0;
        EXPECT_GT(score, 0);
        // The level ends once: no second save, box or map.
        Step(120);
        const std::string log = ReadFile(TLogger::Instance()->FilePath());
        EXPECT_EQ(log.find(told), log.rfind(told)) << log;
        EXPECT_NE(log.find(told), std::string::npos) << log;
        // What the profile on disk holds, read back over the record in memory.
        *CurrentUserRecord()->Result(0) = TLevelResult();
        ASSERT_TRUE(settings->LoadCurrentProfile());
        ASSERT_NE(CurrentUserRecord()->Result(0), nullptr);
        EXPECT_EQ(CurrentUserRecord()->Result(0)->bestScore, score);
        EXPECT_EQ(GameShutdown(), 0);
    }
}

// A map its file cannot give (cut, without its buttons, without the boxes
// that place the markers) is not shown, wherever it is asked for: the player
// is on the main menu, which has a way out, with a box naming the file.
TEST_F(BadLevelDataInMirror, ADamagedMapIsRefusedOnTheMainMenu)
{
    const std::pair<const char*, Change> damages[] = {
        {"cut", CutInHalf()},
        {"without buttons", WithoutLinesHolding({"type=\"button\""})},
        {"without the markers' places", WithoutLinesHolding({"name=\"BoardXY\""})},
    };
    const fs::path assets = ExeFolder() / "assets";
    for (const auto& [what, change] : damages) {
        // Asked for from the main menu, and from the board's room.
        for (const bool fromMenu : {true, false}) {
            SCOPED_TRACE(std::string(what) + (fromMenu ? " from the menu" : " from the room"));
            DamagedFile damaged(assets / TMapWindow::kFileName, change);
            ASSERT_EQ(GameStartup(), 0);
            TMyWindowManager* wm = TMyWindowManager::Instance();
            firstscreen::TakeAway();
            if (fromMenu) {
                ShowMainMenu(false);
            } else {
                ASSERT_TRUE(wm->PushScreen(new TRoomWindow(), false, 0));
            }
            Step(5);
            ShowMapWindow();
            Step(120);
            bool map = false;
            for (TMyWindow* screen : wm->GetScreens())
                map = map || dynamic_cast<TMapWindow*>(screen) != nullptr;
            EXPECT_FALSE(map);
            ASSERT_FALSE(wm->GetScreens().empty());
            EXPECT_NE(dynamic_cast<TMainMenu*>(wm->GetScreens().back()), nullptr);
            EXPECT_NE(RefusalBox(TMapWindow::kFileName), nullptr);
            EXPECT_EQ(GameShutdown(), 0);
        }
    }
}

// Starts the cases above in a test process beside a mirror of the data.
TEST(BadLevelData, EachCaseIsLoggedAndLeavesAUsableScreen)
{
    const fs::path from = ExeFolder();
    const fs::path root = fs::path(std::getenv("XDG_DATA_HOME")) / "bad-level-data";
    fs::remove_all(root);
    // Links, so only a damaged file is a real copy.
    for (const auto& entry : fs::recursive_directory_iterator(from / "assets")) {
        const fs::path target = root / "assets" / fs::relative(entry.path(), from / "assets");
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::canonical(entry.path()), target);
    }
    std::error_code ec;
    fs::create_hard_link(fs::canonical("/proc/self/exe"), root / "om_tests", ec);
    if (ec)
        fs::copy_file(fs::canonical("/proc/self/exe"), root / "om_tests");
    const fs::path output = root / "output.txt";

    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kMirrorVariable, root.c_str(), 1);
        // The child runs its tests whole, whatever shard this process is.
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        if (FILE* out = std::fopen(output.c_str(), "w")) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        const std::string program = (root / "om_tests").string();
        execl(program.c_str(), program.c_str(), "--gtest_filter=BadLevelDataInMirror.*", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    const bool ended =
        testsupport::WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, {}, pid, 240);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string text = ReadFile(output);
    EXPECT_TRUE(ended) << text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    // The cases ran, not skipped or filtered away.
    EXPECT_NE(text.find("[  PASSED  ] 3 tests."), std::string::npos) << text;
    EXPECT_EQ(text.find("SKIPPED"), std::string::npos) << text;
    fs::remove_all(root);
}
