#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

namespace fs = std::filesystem;

namespace {

class UserFolderTest : public UserDataFixture {
protected:
};

}  // namespace

TEST_F(UserFolderTest, LogicalPathsResolve)
{
    const std::string user = std::string(std::getenv("XDG_DATA_HOME")) + "/Korrim Games/OstravineMahjong2";
    EXPECT_EQ(TPlatform::Instance()->UserFolder(), user);
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"user:settings.dat", user + "/settings.dat"},
        {"textures/gui/sh1", "assets/textures/gui/sh1"},
        {"assets/x.png", "assets/x.png"},
        {"/data/assets/x.png", "/data/assets/x.png"},
        {"a/user:b", "assets/a/user:b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveLogicalPath(c.in), c.out) << c.in;
}

TEST_F(UserFolderTest, UserFoldersAreCreatedBothLevels)
{
    EXPECT_TRUE(fs::is_directory(TPlatform::Instance()->CompanyFolder()));
    EXPECT_TRUE(fs::is_directory(TPlatform::Instance()->UserFolder()));
}

TEST(AppDataFolder, NeverTheFileSystemRoot)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(GetAppDataFolder(), ".");
    setenv("HOME", "/", 1);
    EXPECT_EQ(GetAppDataFolder(), ".");
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(GetAppDataFolder(), ".");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(GetAppDataFolder(), "/home/p/.local/share");
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(UserFolderTest, FileCopiesShareTheHandle)
{
    TFile writer;
    ASSERT_TRUE(writer.Open("user:data.bin", true));
    EXPECT_EQ(writer.Write("abcd", 4), 4u);
    writer.Close();

    TFile a;
    ASSERT_TRUE(a.Open("user:data.bin", false));
    EXPECT_EQ(a.Size(), 4);
    TFile b = a;
    a.Close();
    EXPECT_FALSE(a.IsOpen());
    ASSERT_TRUE(b.IsOpen());
    char buf[4];
    EXPECT_EQ(b.Read(buf, 4), 1);
    EXPECT_EQ(b.Read(buf, 1), 0);
    b.Close();
    EXPECT_EQ(b.Read(buf, 1), -1);
    EXPECT_EQ(b.Size(), -1);

    TFile missing;
    EXPECT_FALSE(missing.Open("user:nothing-here", false));
    EXPECT_FALSE(FileExists("user:nothing-here"));
    EXPECT_TRUE(FileExists("user:data.bin"));
}

TEST_F(UserFolderTest, AtomicWriteReplacesWholeFile)
{
    ASSERT_TRUE(WriteFileAtomic("user:a.dat", "first", 5));
    ASSERT_TRUE(WriteFileAtomic("user:a.dat", "second!", 7));
    std::string text;
    ASSERT_TRUE(ReadWholeFile("user:a.dat", text));
    EXPECT_EQ(text, "second!");
    EXPECT_FALSE(FileExists("user:a.dat.tmp"));
    EXPECT_FALSE(WriteFileAtomic("user:no/such/folder/x", "x", 1));
}

TEST_F(UserFolderTest, LogHoldsExactlyTheLinesOfTheLastRun)
{
    TLogger::Log("first run %d", 1);
    TLogger::Destroy();
    TLogger::Log("second run %s", "a");
    TLogger::Log("100%% sure %c!", 'x');
    TLogger::Log("%s", std::string(20000, 'w').c_str());
    const std::string path = TLogger::Instance()->FilePath();
    EXPECT_EQ(path, TPlatform::Instance()->UserFolder() + "/log.txt");
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, "second run a\n100% sure x!\n" + std::string(10239, 'w') + "\n");
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

// A relative XDG_DATA_HOME is passed over for ~/.local/share, and every
// missing level of that is made; nothing is made from the relative value.
TEST(AppDataFolder, EveryMissingLevelIsMadeAndNothingFromARelativeValue)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const fs::path scratch = fs::path(savedXdg) / "levels";
    const fs::path cwd = scratch / "cwd";
    fs::create_directories(cwd);
    const fs::path savedCwd = fs::current_path();
    fs::current_path(cwd);
    setenv("XDG_DATA_HOME", "rel/data", 1);
    setenv("HOME", (scratch / "home").c_str(), 1);  // holds nothing yet

    TPlatform platform;
    platform.SetGameName("OstravineMahjong2");
    platform.SetCompanyName("Korrim Games");
    platform.CreateUserFolders();
    EXPECT_TRUE(fs::is_directory(scratch / "home/.local/share/Korrim Games/OstravineMahjong2"));
    EXPECT_FALSE(fs::exists(cwd / "rel"));
    EXPECT_TRUE(fs::is_empty(cwd));

    fs::current_path(savedCwd);
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(scratch);
}

// Only one process at a time holds a user folder; the claim ends with its holder.
TEST_F(UserFolderTest, OneHolderOfTheUserFolderAtATime)
{
    auto* first = new TPlatform();
    TPlatform second;
    for (TPlatform* p : {first, &second}) {
        p->SetGameName("OstravineMahjong2");
        p->SetCompanyName("Korrim Games");
    }
    EXPECT_TRUE(first->LockUserFolder());
    EXPECT_TRUE(first->LockUserFolder());  // asking again changes nothing
    EXPECT_FALSE(second.LockUserFolder());
    delete first;
    EXPECT_TRUE(second.LockUserFolder());
    second.UnlockUserFolder();
}

// The compose cache goes in a closed folder of the user folder, unless the
// player named one.
TEST_F(UserFolderTest, ComposeCacheFolder)
{
    const char* saved = std::getenv("XCOMPOSECACHE");
    const std::string savedValue = saved ? saved : "";
    const std::string folder = TPlatform::Instance()->UserFolder() + "/compose-cache";

    setenv("XCOMPOSECACHE", "/elsewhere", 1);
    TPlatform::Instance()->UseComposeCache();
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/elsewhere");
    EXPECT_FALSE(fs::exists(folder));

    unsetenv("XCOMPOSECACHE");
    TPlatform::Instance()->UseComposeCache();
    ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), folder);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    if (saved)
        setenv("XCOMPOSECACHE", savedValue.c_str(), 1);
    else
        unsetenv("XCOMPOSECACHE");
}

// A named pipe, a folder or a device in place of a data file reads as a
// missing file, at once: opening a pipe would wait for a writer forever.
TEST_F(UserFolderTest, OnlyRegularFilesOpen)
{
    const std::string folder = TPlatform::Instance()->UserFolder();
    ASSERT_EQ(::mkfifo((folder + "/pipe.xml").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder.xml");
    fs::create_symlink("/dev/zero", folder + "/zero.xml");
    for (const char* name : {"user:pipe.xml", "user:folder.xml", "user:zero.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileExists(name));
        TFile file;
        EXPECT_FALSE(file.Open(name, false));
        std::string bytes;
        EXPECT_FALSE(ReadWholeFile(name, bytes));
    }
    TFile write;
    EXPECT_FALSE(write.Open("user:pipe.xml", true));
    EXPECT_TRUE(WriteFileAtomic("user:ok.txt", "x", 1));
    EXPECT_TRUE(FileExists("user:ok.txt"));
    TFile read;
    ASSERT_TRUE(read.Open("user:ok.txt", false));
    EXPECT_EQ(read.Size(), 1);
}
