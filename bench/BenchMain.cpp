// Benchmark entry: every run is headless (dummy video, silent audio) and gets
// a private, temporary user folder, so measuring never touches the real home
// folder or the player's files. The log's lines stay in that folder's log.txt
// and stay off the terminal, so the results table is readable.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/File.h"
#include "engine/core/Platform.h"
#include "engine/objects/ObjectTypes.h"

namespace {

void QuietLog(void*, int, SDL_LogPriority, const char*) {}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    RegisterObjectTypes();

    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "om-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "om_bench: no temporary user folder could be made\n");
        return 1;
    }
    const std::string home = pattern;
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    ChdirToExeFolder();
    if (!FileExists("fonts.xml")) {
        std::fprintf(stderr, "om_bench: no data folder beside the executable (assets/fonts.xml)\n");
        std::filesystem::remove_all(home, ec);
        return 1;
    }
    SDL_LogSetOutputFunction(QuietLog, nullptr);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::remove_all(home, ec);
    return 0;
}
