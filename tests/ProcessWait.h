#pragma once
// Waits on another process without sleeping: it wakes when something changes
// in the given folders (inotify) or when the child ends (a pidfd), and looks
// again. The time limit only bounds a process that never gets there.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace testsupport {

// Until ready() holds or `seconds` pass; answers ready(). A change in any of
// `folders` (made or not yet) wakes it, and so does the end of `child` (0: none).
inline bool WaitUntil(const std::function<bool()>& ready, const std::vector<std::filesystem::path>& folders,
                      pid_t child, int seconds)
{
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    int ended = child > 0 ? int(syscall(SYS_pidfd_open, child, 0)) : -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool result = false;
    while (true) {
        // Watches first, then the look: a change after the look always wakes
        // the poll. A folder not made yet is watched through its nearest
        // existing parent, which wakes the wait when the next folder down appears.
        for (std::filesystem::path folder : folders) {
            std::error_code ec;
            while (!std::filesystem::is_directory(folder, ec) && folder.has_relative_path())
                folder = folder.parent_path();
            inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE);
        }
        if ((result = ready()))
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{events, POLLIN, 0}, {ended, POLLIN, 0}};
        poll(fds, ended >= 0 ? 2 : 1, int(left.count()));
        char drain[4096];
        while (read(events, drain, sizeof drain) > 0) {
        }
        if (ended >= 0 && (fds[1].revents & POLLIN)) {
            close(ended);
            ended = -1;
        }
    }
    if (ended >= 0)
        close(ended);
    close(events);
    return result;
}

}  // namespace testsupport
