// What may reach the browser opener and the cursor loader.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/OsServices.h"
#include "tests/engine/core/FakeOpener.h"

TEST(OsServicesTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* text;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org/games", true},
        {"https://example.org/?a=1&b=2", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {" http://example.org", false},
        {"-https://example.org", false},
        {"--url=https://example.org", false},
        {"http://example.org/\nrm", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableAddress(c.text), c.openable) << c.text;
        if (!c.openable) {
            EXPECT_FALSE(OpenWithShell(c.text)) << c.text;
        }
    }
}

TEST(OsServicesTest, CursorPicturesStayInTheDataFolder)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const char* refused[] = {"../secret", "/etc/hostname", "cursors/../../x", "..", "", "no/such/cursor"};
    for (const char* name : refused)
        EXPECT_FALSE(SetOsCursorFromPng(name, 0, 0)) << name;
    ReleaseOsCursor();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}


TEST(OsServicesTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShellAndIsNotWaitedFor)
{
    testsupport::FakeOpener opener;
    const std::string address = "https://example.org/a b;touch${IFS}hacked&x=$(id)";
    ASSERT_TRUE(OpenWithShell(address));
    // Returned while the opener still runs: the frame is not held up.
    EXPECT_FALSE(opener.Finished());
    EXPECT_EQ(opener.Args(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists("hacked"));
    // The opener is no child of ours, so nothing is left to reap.
    int status = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_TRUE(opener.Release());
    EXPECT_TRUE(opener.WaitFinished());

    // Refused addresses never start it: the next opener started is the next allowed address's.
    std::filesystem::remove(opener.dir / "args");
    std::filesystem::remove(opener.dir / "finished");
    EXPECT_FALSE(OpenWithShell("-https://example.org"));
    EXPECT_FALSE(OpenWithShell(""));
    ASSERT_TRUE(OpenWithShell("https://example.org/next"));
    EXPECT_EQ(opener.Args(), "https://example.org/next\n");
}
