#pragma once
// The private user-folder root of one test process: "home-<pid>-XXXXXX" below
// a shared base, so that a run killed before its end leaves a folder the next
// run can tell from that of a run still going beside it (the shards of CI).
#include <string>

// Removes every "home-<pid>-…" folder below `base` whose process is gone;
// folders of running processes, and anything else, stay.
void RemoveStaleTestHomes(const std::string& base);
// Makes a fresh folder for this process below `base`; empty when that fails.
std::string MakeTestHome(const std::string& base);
