#include "engine/core/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Logger.h"

static TPlatform* gPlatform = nullptr;

TPlatform* TPlatform::Instance()
{
    if (!gPlatform)
        gPlatform = new TPlatform();
    return gPlatform;
}

void TPlatform::Destroy()
{
    delete gPlatform;
    gPlatform = nullptr;
}

std::string GetAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && home[1] != '\0')
        return std::string(home) + "/.local/share";
    return ".";
}

std::string TPlatform::CompanyFolder() const
{
    return GetAppDataFolder() + "/" + mCompanyName;
}

std::string TPlatform::UserFolder() const
{
    return CompanyFolder() + "/" + mGameName;
}

void TPlatform::CreateUserFolders() const
{
    // SDL creates both levels where it can; mkdir covers a root SDL refuses.
    if (!mCompanyName.empty() && !mGameName.empty()) {
        if (char* pref = SDL_GetPrefPath(mCompanyName.c_str(), mGameName.c_str()))
            SDL_free(pref);
    }
    ::mkdir(CompanyFolder().c_str(), 0755);
    ::mkdir(UserFolder().c_str(), 0755);
}

void ChdirToExeFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return;
    if (::chdir(base) != 0) {
        // Stay where we are; "assets/" then resolves against the start folder.
    }
    SDL_free(base);
}

void TPlatform::SetDisplayMode(int width, int height, bool fullscreen)
{
    if (!mWindow)
        return;
    SDL_ClearError();
    SDL_DisplayMode mode{};
    SDL_DisplayMode desktop{};
    // The format of the desktop: drivers refuse formats they do not list.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        mode.format = desktop.format;
    mode.w = width;
    mode.h = height;
    if (SDL_SetWindowDisplayMode(mWindow, &mode) != 0)
        TLogger::Log("ERROR SET DISPLAY MODE: %s", SDL_GetError());
    // Fullscreen is the desktop-sized one: no mode switch, the scale rules fit it.
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        TLogger::Log("Error SDL_SetWindowFullscreen");
    SDL_SetWindowSize(mWindow, width, height);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    TLogger::Log("ERROR: %s", SDL_GetError());
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    TLogger::Log("set window size: w=%d h=%d  neww=%d newh=%d", width, height, w, h);
}

void TPlatform::SetWindowIcon()
{
    static const char* const kIconPath = "assets/icon.png";
    if (!mWindow)
        return;
    SDL_Surface* icon = IMG_Load(kIconPath);
    if (!icon) {
        TLogger::Log("window icon %s not loaded: %s", kIconPath, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}
