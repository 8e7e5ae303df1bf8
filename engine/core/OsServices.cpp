/*
 * Operating-system helpers: checking a web address and opening it through xdg-open in a detached
 * process, setting a colour cursor from a picture under assets/ while a file static keeps the
 * cursor made last, and returning freed heap to the system under glibc.
 */
#include "engine/core/OsServices.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/PictureFile.h"
#include "engine/core/StringUtils.h"

bool IsOpenableAddress(const std::string& text)
{
    const std::string lower = StrToLower(text.substr(0, 8));
    const size_t schemeEnd = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (schemeEnd == 0 || text.size() == schemeEnd)
        return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool OpenWithShell(const std::string& text)
{
    if (!IsOpenableAddress(text)) {
        TLogger::Log("OpenWithShell refused %s", text.c_str());
        return false;
    }
    // Twice forked so the opener is never left as a zombie of ours.
    const pid_t child = fork();
    if (child < 0) {
        TLogger::Log("OpenWithShell could not start xdg-open");
        return false;
    }
    if (child == 0) {
        // The grandchild runs xdg-open. If execvp fails it falls through to _exit like the child,
        // which skips the copied process's exit handlers and stdio flushing.
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(text.c_str()), nullptr};
            execvp("xdg-open", argv);
        }
        _exit(0);
    }
    int status = 0;
    // Only the short-lived child is awaited, so true means the opener was started, not that it
    // succeeded.
    waitpid(child, &status, 0);
    return true;
}

static SDL_Cursor* gOsCursor = nullptr;

// Names come from data files: they stay inside the data folder.
static bool StaysInDataFolder(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    // Whole components between slashes are compared: "ui/../x" is refused, while "a..b" passes.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool SetOsCursorFromPng(const std::string& name, int hotspotX, int hotspotY)
{
    if (!StaysInDataFolder(name)) {
        TLogger::Log("cursor picture %s refused", name.c_str());
        return false;
    }
    std::string path = "assets/" + name;
    if (name.find('.') == std::string::npos)
        path += ".png";
    if (!FileExists(path))
        return false;
    SDL_Surface* surface = LoadPictureSurface(path);
    if (!surface)
        return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotspotX, hotspotY);
    SDL_FreeSurface(surface);
    if (!cursor)
        return false;
    // The new cursor is set before the old one is freed, so SDL never holds a freed cursor.
    SDL_SetCursor(cursor);
    if (gOsCursor)
        SDL_FreeCursor(gOsCursor);
    gOsCursor = cursor;
    return true;
}

void ReleaseOsCursor()
{
    if (gOsCursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(gOsCursor);
    }
    gOsCursor = nullptr;
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
