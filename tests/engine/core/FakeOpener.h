#pragma once
// A stand-in "xdg-open" put first on PATH: it writes the arguments it gets,
// one a line, then waits until the test lets it go (Release) and leaves a
// mark, so tests see what the opener received and that nobody waited for it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProcessWait.h"

namespace testsupport {

class FakeOpener {
public:
    FakeOpener()
    {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::string pattern = std::string(home && *home ? home : "/tmp") + "/opener-XXXXXX";
        dir = mkdtemp(pattern.data());
        mkfifo((dir / "gate").c_str(), 0600);
        // The arguments appear at once (renamed into place), complete.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args.tmp").string()
               << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\nread x < \""
               << (dir / "gate").string() << "\"\ntouch \"" << (dir / "finished").string() << "\"\n";
        script.close();
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener()
    {
        // An opener still held would never end; one let go ends before its folder goes.
        if (Release())
            WaitFinished();
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The arguments of the opener started last (waits up to 5 s for them).
    std::string Args() const
    {
        WaitUntil([this] { return std::filesystem::exists(dir / "args"); }, {dir}, 0, 5);
        std::ifstream in(dir / "args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Lets the opener whose arguments were written finish (it is at the gate
    // or about to be); nothing when none was started.
    bool Release() const
    {
        if (!std::filesystem::exists(dir / "args"))
            return false;
        const int fd = open((dir / "gate").c_str(), O_WRONLY);
        if (fd < 0)
            return false;
        const bool written = write(fd, "\n", 1) == 1;
        close(fd);
        return written;
    }
    // Waits up to 5 s for the opener to have finished.
    bool WaitFinished() const
    {
        return WaitUntil([this] { return Finished(); }, {dir}, 0, 5);
    }
    bool Finished() const { return std::filesystem::exists(dir / "finished"); }

    std::filesystem::path dir;
    std::string oldPath;
};

} // namespace testsupport
