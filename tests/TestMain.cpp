// Test entry: every test process runs headless and gets a fresh, private user
// folder root, so no test touches the real home folder or another test's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/objects/ObjectTypes.h"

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

    std::filesystem::create_directories(OM_TEST_HOME_BASE);
    std::string pattern = std::string(OM_TEST_HOME_BASE) + "/home-XXXXXX";
    std::string home;
    if (char* made = mkdtemp(pattern.data())) {
        home = made;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }

    int result = RUN_ALL_TESTS();

    if (!home.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return result;
}
