#pragma once
// Tests that drive the real program with a screen of their own take the
// program's first screens (the logo window and the main menu, window id 5)
// away first, so that neither the main menu the logos give way to nor its
// first-run dialog covers their screen or takes their keys.
// Tests of the first run itself forget every player before they start.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <vector>

#include "engine/ui/WindowManager.h"
#include "game/screens/LogoWindow.h"
#include "game/screens/MainMenu.h"

namespace firstscreen {

inline void TakeAwayLogos()
{
    TMyWindowManager* wm = TMyWindowManager::Instance();
    for (TMyWindow* screen : std::vector<TMyWindow*>(wm->GetScreens())) {
        if (dynamic_cast<TLogosWindow*>(screen))
            delete wm->RemoveWindow(screen);
    }
}

inline void TakeAway()
{
    TakeAwayLogos();
    while (TMyWindow* menu = TMyWindowManager::Instance()->RemoveWindowById(5))
        delete menu;
}

// Tests of the main menu start where a start without title cards would: the
// logos taken away and the main menu the first screen.
inline void SkipLogos()
{
    TakeAwayLogos();
    ShowMainMenu(false);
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
