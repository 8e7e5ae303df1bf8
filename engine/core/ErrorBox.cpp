#include "engine/core/ErrorBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

bool VideoDriverShowsWindows(const char* driver)
{
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

bool HeadlessRequested()
{
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && *chosen && !VideoDriverShowsWindows(chosen);
}

void TellPlayer(const std::string& text)
{
    std::fprintf(stderr, "ostravine: %s\n", text.c_str());
    if (!HeadlessRequested())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ostravine Mahjong 2", text.c_str(), nullptr);
}
