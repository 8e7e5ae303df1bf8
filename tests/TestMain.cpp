// Test entry: every test process gets a fresh, private user folder root so
// that no test touches the real home folder or another test's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    const char* base = std::getenv("OM_TEST_HOME_BASE");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/home-XXXXXX";
    std::string home;
    if (char* made = mkdtemp(pattern.data())) {
        home = made;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);

    int result = RUN_ALL_TESTS();

    if (!home.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return result;
}
