// The real program, started as a child process on a copy of its data with one
// start-up file missing, empty or cut in half, must reach the end of its start
// routine and end cleanly with exit code 0 when asked to quit.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "game/GameApp.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Half };

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Mirrors the data folder with links, so only the damaged file is a real copy.
void MirrorAssets(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::canonical(entry.path()), target);
    }
}

void DamageFile(const fs::path& file, Damage damage)
{
    std::string content;
    if (fs::exists(file))
        content = ReadFile(file);
    fs::remove(file);
    if (damage == Damage::Missing)
        return;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (damage == Damage::Half)
        out << content.substr(0, content.size() / 2);
}

struct RunResult {
    bool reachedEnd = false;
    int exitCode = -1;
    std::string log;
};

RunResult RunProgram(const fs::path& exe, const fs::path& home)
{
    RunResult result;
    const fs::path log = home / "Korrim Games" / "OstravineMahjong2" / "log.txt";
    // A previous run's log would announce the end of a start that has not happened yet.
    fs::remove(log);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(log) && ReadFile(log).find("\nint complete\n") != std::string::npos) {
            result.reachedEnd = true;
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            result.log = ReadFile(log);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SDL turns SIGTERM into a quit event: the normal way out.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.log = ReadFile(log);
    return result;
}

// "user:settings.dat" with one player (id 1) and that player's "user:user1".
void WritePlayerFiles(const fs::path& home)
{
    const std::string saved = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    TSettings* settings = TSettings::Create("mysettings");
    ASSERT_TRUE(settings->AddUser("Anna"));
    EXPECT_TRUE(settings->SaveCurrentProfile());
    EXPECT_TRUE(settings->Save());
    TSettings::Destroy();
    TLogger::Destroy();
    TPlatform::Destroy();
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    ASSERT_TRUE(fs::exists(home / "Korrim Games" / "OstravineMahjong2" / "user1"));
}

class DamagedDataStart : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(DamagedDataStart, ReachesTheEndOfStartAndQuitsCleanly)
{
    const std::string file = GetParam();
    const fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    for (Damage damage : {Damage::Missing, Damage::Empty, Damage::Half}) {
        const fs::path root = fs::path(std::getenv("XDG_DATA_HOME")) / ("run-" + std::to_string(int(damage)));
        const fs::path home = root / "home";
        fs::create_directories(home / "Korrim Games" / "OstravineMahjong2");
        MirrorAssets(exeDir / "assets", root / "assets");
        // A link keeps the program's own path, so it finds the mirrored data beside it.
        std::error_code ec;
        fs::create_hard_link(exeDir / "ostravine", root / "ostravine", ec);
        if (ec)
            fs::copy_file(exeDir / "ostravine", root / "ostravine");

        if (file.rfind("user:", 0) == 0) {
            // Player files: a player with a saved profile, then the file damaged.
            WritePlayerFiles(home);
            DamageFile(home / "Korrim Games" / "OstravineMahjong2" / file.substr(5), damage);
        } else {
            DamageFile(root / "assets" / file, damage);
        }

        const RunResult run = RunProgram(root / "ostravine", home);
        EXPECT_TRUE(run.reachedEnd) << file << " damage " << int(damage) << "\n" << run.log;
        EXPECT_EQ(run.exitCode, 0) << file << " damage " << int(damage) << "\n" << run.log;
        fs::remove_all(root);
    }
}

INSTANTIATE_TEST_SUITE_P(StartupFiles, DamagedDataStart, ::testing::ValuesIn(TGameApp::StartupDataFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
