/*
 * Names each test home after the pid of the process that made it, then spots stale folders by
 * parsing that pid back out of the name and probing it with signal 0. MakeTestHome makes names
 * that OwnerOf accepts, and RemoveStaleTestHomes deletes only those whose owner the probe reports
 * gone.
 */
#include "TestHome.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

const std::string kPrefix = "home-";

// The pid in "home-<pid>-XXXXXX", or 0 when the name is not of that form.
pid_t OwnerOf(const std::string& name)
{
    if (name.compare(0, kPrefix.size(), kPrefix) != 0)
        return 0;
    const size_t dash = name.find('-', kPrefix.size());
    // No second dash, or an empty pid, makes the name foreign: "home-x1y2z3" has no dash after the
    // prefix and "home--abc" has an empty pid, so both give 0 and stay.
    if (dash == std::string::npos || dash == kPrefix.size())
        return 0;
    pid_t pid = 0;
    for (size_t i = kPrefix.size(); i < dash; ++i) {
        // The bound is checked before each digit is added, so pid stays below about 10^8 and
        // cannot overflow; a longer number makes the name foreign.
        if (name[i] < '0' || name[i] > '9' || pid > 10000000)
            return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool IsRunning(pid_t pid)
{
    // EPERM: it exists but belongs to someone else.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

void RemoveStaleTestHomes(const std::string& base)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const pid_t owner = OwnerOf(entry.path().filename().string());
        // Owner 0 means the entry is not a test home; a live pid, or one that kill cannot probe,
        // keeps the folder.
        if (owner <= 0 || IsRunning(owner))
            continue;
        std::error_code removeEc;
        std::filesystem::remove_all(entry.path(), removeEc);
    }
}

std::string MakeTestHome(const std::string& base)
{
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string pattern = base + "/" + kPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
        return made;
    return {};
}
