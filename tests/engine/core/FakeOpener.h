#pragma once
// A stand-in "xdg-open" put first on PATH: it writes each argument it gets on
// a line of its own, waits a second, then leaves a mark, so tests see what the
// opener received and that nobody waited for it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace testsupport {

class FakeOpener {
public:
    FakeOpener()
    {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::string pattern = std::string(home && *home ? home : "/tmp") + "/opener-XXXXXX";
        dir = mkdtemp(pattern.data());
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << (dir / "args").string()
               << "\"; done\nsleep 1\ntouch \"" << (dir / "finished").string() << "\"\n";
        script.close();
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener()
    {
        setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The arguments written so far (waits up to 5 s for the first).
    std::string Args() const
    {
        for (int i = 0; i < 100 && !std::filesystem::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(dir / "args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool Finished() const { return std::filesystem::exists(dir / "finished"); }

    std::filesystem::path dir;
    std::string oldPath;
};

} // namespace testsupport
