// The real program on a copy of its data with one level file malformed: every
// refusal is logged with its true reason, a mode falls back to its next listed
// tile set, and a level that cannot be played sends the player back to the
// map with a message instead of a board that cannot be left.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/board/BoardMahjong.h"
#include "game/board/TileSet.h"
#include "game/screens/MapWindow.h"
#include "game/screens/RoomWindow.h"
#include "tests/FirstScreen.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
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

const char* const kFirstLayout = "layouts/campaign/first_pairs.xml";

class BadLevelData : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldCwd = fs::current_path();
        mRoot = fs::path(std::getenv("XDG_DATA_HOME")) / "bad-level-data";
        fs::remove_all(mRoot);
        // The data folder mirrored with links, so only a changed file is a copy.
        const fs::path from = mOldCwd / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = mRoot / "assets" / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(fs::canonical(entry.path()), target);
        }
        fs::current_path(mRoot);
    }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
        fs::current_path(mOldCwd);
        fs::remove_all(mRoot);
    }
    void Replace(const std::string& file, const std::string& content)
    {
        const fs::path p = mRoot / "assets" / file;
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << content;
    }
    // The shipped file cut in half, as a broken copy would leave it.
    void CutInHalf(const std::string& file)
    {
        const std::string content = ReadFile(mOldCwd / "assets" / file);
        Replace(file, content.substr(0, content.size() / 2));
    }
    void ReplaceText(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string content = ReadFile(mOldCwd / "assets" / file);
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        Replace(file, content);
    }

    // Starts the program and the first level of the campaign, and runs until
    // its layout is dealt (or for as long as that would take).
    void PlayFirstLevel()
    {
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
        TUserProgress* record = CurrentUserRecord();
        record->stage = 0;
        record->level = 0;
        ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(new TRoomWindow(), false, 0));
        Step(600);
    }
    static void Step(int count)
    {
        for (int i = 0; i < count; ++i)
            TMyWindowManager::Instance()->Update(1.0f / 60.0f);
    }
    static std::string Log() { return ReadFile(TLogger::Instance()->FilePath()); }
    static bool OnTheMapWithTheRefusal()
    {
        TMyWindowManager* wm = TMyWindowManager::Instance();
        bool map = false;
        for (TMyWindow* screen : wm->GetScreens())
            map = map || dynamic_cast<TMapWindow*>(screen) != nullptr;
        bool box = false;
        for (TMyWindow* popup : wm->GetPopups()) {
            auto* message = dynamic_cast<TMessageBoxOkWindow*>(popup);
            box = box || (message && message->GetCaption() && message->GetCaption()->GetTextKey() == "LevelRefused");
        }
        return map && box && wm->FindWindowById(TRoomWindow::kWindowId) == nullptr;
    }
    static bool Playing() { return TBoardMahjong::Instance()->mState == BoardStatePlaying; }

    fs::path mOldCwd;
    fs::path mRoot;
};

}  // namespace

TEST_F(BadLevelData, AMalformedResultWindowRefusesTheLevel)
{
    CutInHalf("ui/levelcomplete.xml");
    PlayFirstLevel();
    const std::string log = Log();
    EXPECT_NE(log.find("XML ui/levelcomplete.xml is malformed: "), std::string::npos) << log;
    EXPECT_EQ(log.find("File not found ui/levelcomplete.xml"), std::string::npos) << log;
    EXPECT_NE(log.find("level 1 of stage 1 refused: its result window cannot be shown"), std::string::npos) << log;
    EXPECT_TRUE(OnTheMapWithTheRefusal());
}

TEST_F(BadLevelData, AMalformedTileSetGivesWayToTheModesNextSet)
{
    CutInHalf("tilesets/ivory.xml");
    PlayFirstLevel();
    const std::string log = Log();
    EXPECT_NE(log.find("XML tilesets/ivory.xml is malformed: "), std::string::npos) << log;
    EXPECT_NE(log.find("tile set ivory cannot be used: 0 entries"), std::string::npos) << log;
    EXPECT_NE(log.find("tile set jade used in place of ivory"), std::string::npos) << log;
    EXPECT_EQ(TTileSetList::Instance()->Current()->name, "jade");
    EXPECT_TRUE(Playing());
}

// A tile picture of 12000 x 12000 is refused from its header, never decoded.
TEST_F(BadLevelData, AHugeTilePictureIsRefusedUnreadAndTheNextSetTakesOver)
{
    Replace("tilesets/ivory/dots1.png", PngHeader(12000, 12000));
    PlayFirstLevel();
    const std::string log = Log();
    EXPECT_NE(log.find("picture tilesets/ivory/dots1 is 12000 x 12000, drawn at 58 x 68: refused"), std::string::npos)
        << log;
    EXPECT_NE(log.find("tile set ivory cannot be used: no picture tilesets/ivory/dots1"), std::string::npos) << log;
    EXPECT_EQ(TTileSetList::Instance()->Current()->name, "jade");
    EXPECT_TRUE(Playing());
}

TEST_F(BadLevelData, NoUsableTileSetRefusesTheLevel)
{
    CutInHalf("tilesets/ivory.xml");
    CutInHalf("tilesets/jade.xml");
    PlayFirstLevel();
    const std::string log = Log();
    EXPECT_NE(log.find("tile set jade cannot be used: 0 entries"), std::string::npos) << log;
    EXPECT_NE(log.find("level 1 of stage 1 refused: no tile set of the level can be used"), std::string::npos) << log;
    EXPECT_TRUE(OnTheMapWithTheRefusal());
}

TEST_F(BadLevelData, AMalformedOrEmptyLayoutRefusesTheLevel)
{
    const std::string layout = std::string("assets/") + kFirstLayout;
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    const std::string good = ReadFile(mOldCwd / layout);
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "XML layouts/campaign/first_pairs.xml is malformed: "},
        {"no tiles", "<layout><info name=\"x\" items=\"0\" layers=\"1\" rows=\"10\" cols=\"24\"/></layout>",
         "Layout layouts/campaign/first_pairs.xml holds no tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replace(kFirstLayout, c.content);
        PlayFirstLevel();
        const std::string log = Log();
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("level 1 of stage 1 refused: its layout cannot be used"), std::string::npos) << log;
        EXPECT_TRUE(OnTheMapWithTheRefusal());
        EXPECT_EQ(GameShutdown(), 0);
    }
}

// Odd data that can still be played is logged, not refused.
TEST_F(BadLevelData, OddLayoutsAndUnknownModesAreLogged)
{
    ReplaceText(kFirstLayout, "items=\"8\"", "items=\"9\"");
    std::string stacked;
    for (int i = 0; i < 3000; ++i)
        stacked += "  <coll i=\"0;2;2;1;1\"/>\n";
    ReplaceText(kFirstLayout, "</layout>", "  <coll i=\"0;0;0;1;1\"/>\n</layout>");
    ReplaceText("stages.xml", "filename=\"first_pairs.xml\" laytype=\"0\"", "filename=\"first_pairs.xml\" laytype=\"99\"");
    PlayFirstLevel();
    const std::string log = Log();
    EXPECT_NE(log.find("laytype 99 of layouts/campaign/first_pairs.xml is unknown, played as the classic game"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Layout layouts/campaign/first_pairs.xml holds 9 tiles, an odd count"), std::string::npos)
        << log;
    EXPECT_TRUE(Playing());
    EXPECT_EQ(GameShutdown(), 0);

    ReplaceText(kFirstLayout, "items=\"8\"", "items=\"3008\"");
    std::string content = ReadFile(mRoot / "assets" / kFirstLayout);
    content.replace(content.find("</layout>"), 9, stacked + "</layout>");
    Replace(kFirstLayout, content);
    PlayFirstLevel();
    // A layout holds 500 tiles at most: the first 8, then 492 in one place.
    EXPECT_NE(Log().find("Layout layouts/campaign/first_pairs.xml puts 492 tiles on layer 0, row 2, column 2"),
              std::string::npos);
}
