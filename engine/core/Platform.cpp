#include "engine/core/Platform.h"

#include <SDL.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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
