// The suite's private user-folder roots: a killed run's folder is removed at
// the next start, a running one's (a parallel shard's) is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TestHome.h"

namespace fs = std::filesystem;

TEST(TestHome, OnlyFoldersOfEndedProcessesAreRemoved)
{
    const fs::path base = fs::path(std::getenv("XDG_DATA_HOME")) / "homes";
    fs::create_directories(base);

    // A process that has ended: its pid is free.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    const std::string dead = "home-" + std::to_string(child) + "-a1b2c3";
    const std::string running = "home-" + std::to_string(getpid()) + "-d4e5f6";
    const std::string init = "home-1-g7h8i9";  // running, and maybe not ours to signal
    for (const std::string& name : {dead, running, init, std::string("home-x1y2z3"), std::string("other")}) {
        fs::create_directories(base / name / "Korrim Games");
        std::ofstream(base / name / "Korrim Games" / "log.txt") << "left\n";
    }

    RemoveStaleTestHomes(base.string());
    EXPECT_FALSE(fs::exists(base / dead));
    EXPECT_TRUE(fs::exists(base / running / "Korrim Games" / "log.txt"));
    EXPECT_TRUE(fs::exists(base / init));
    EXPECT_TRUE(fs::exists(base / "home-x1y2z3"));
    EXPECT_TRUE(fs::exists(base / "other"));

    // A new folder carries this process's pid, so the next start keeps it while it runs.
    const std::string made = MakeTestHome(base.string());
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(fs::path(made).filename().string().rfind("home-" + std::to_string(getpid()) + "-", 0), 0u);
    RemoveStaleTestHomes(base.string());
    EXPECT_TRUE(fs::is_directory(made));
    fs::remove_all(base);
}
