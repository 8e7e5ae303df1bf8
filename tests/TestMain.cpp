// Test entry: every test process runs headless and gets a private user
// folder root, so no test touches the real home folder. Every test starts from
// the state of a fresh process: after each one the game and the engine are
// reset, the user folder root emptied, and the program's clock stepped from
// the same tick again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestHome.h"
#include "engine/core/Clock.h"
#include "engine/core/Platform.h"
#include "engine/objects/ObjectTypes.h"
#include "game/GameState.h"
#include "game/screens/ScreensForBoard.h"

// Sanitizer settings travel with the binary so every way of running it agrees.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1";
}
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" OM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace {

// Where the program's clock stands when a test begins.
constexpr uint32_t kTestStartTick = 1000;

class FreshStateListener : public ::testing::EmptyTestEventListener {
public:
    FreshStateListener(std::string home, std::filesystem::path cwd) : mHome(std::move(home)), mCwd(std::move(cwd)) {}

    void OnTestStart(const ::testing::TestInfo&) override { TClock::UseStepped(kTestStartTick); }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ResetGameState();
        std::error_code ec;
        std::filesystem::current_path(mCwd, ec);
        if (mHome.empty())
            return;
        setenv("XDG_DATA_HOME", mHome.c_str(), 1);
        // The program's files go; fixtures the tests made once for the process stay.
        std::filesystem::remove_all(std::filesystem::path(mHome) / "Korrim Games", ec);
    }

private:
    std::string mHome;
    std::filesystem::path mCwd;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // As the program does at start: rooms make the object and tool types of
    // the objects library.
    RegisterObjectTypes();

    // OM_TEST_VIDEODRIVER=x11 runs the program tests on a real (for example
    // Xvfb) display instead; headless otherwise.
    const char* video = std::getenv("OM_TEST_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", video && *video ? video : "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    // As the program: the data folder is found beside the executable,
    // whatever folder the suite was started from.
    ChdirToExeFolder();

    // Folders of runs that were killed go; those of runs still going stay.
    RemoveStaleTestHomes(OM_TEST_HOME_BASE);
    const std::string home = MakeTestHome(OM_TEST_HOME_BASE);
    if (!home.empty())
        setenv("XDG_DATA_HOME", home.c_str(), 1);

    // What the program sets at its start: tests that make the board alone
    // see it open its windows as in play.
    TScreensForBoard::Install();

    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshStateListener(home, std::filesystem::current_path()));
    int result = RUN_ALL_TESTS();

    if (!home.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return result;
}
