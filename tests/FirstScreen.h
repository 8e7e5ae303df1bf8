#pragma once
// Tests that drive the real program with a screen of their own take the
// program's first screen (the main menu, window id 5) away first, so that
// its first-run dialog neither covers their screen nor takes their keys.
// Tests of the first run itself forget every player before they start.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/WindowManager.h"

namespace firstscreen {

inline void TakeAway()
{
    while (TMyWindow* menu = TMyWindowManager::Instance()->RemoveWindowById(5))
        delete menu;
}

// The program's user folder under the tests' private XDG_DATA_HOME.
inline std::filesystem::path UserFolder()
{
    const char* home = std::getenv("XDG_DATA_HOME");
    return std::filesystem::path(home ? home : ".") / "Korrim Games" / "OstravineMahjong2";
}

// Deletes the settings and every profile, so the next start is a first run.
inline void ForgetPlayers()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(UserFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings", 0) == 0 || name.rfind("user", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace firstscreen
