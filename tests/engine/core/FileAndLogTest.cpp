#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
