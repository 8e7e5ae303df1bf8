#include "engine/core/Platform.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/PictureFile.h"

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

TPlatform::~TPlatform()
{
    UnlockUserFolder();
}

// The account's home from the password database: an existing folder, never the root.
static std::string AccountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (size_t(1) << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] != '/' || found->pw_dir[1] == '\0')
        return {};
    struct stat st {};
    if (::stat(found->pw_dir, &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return found->pw_dir;
}

std::string GetAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && home[1] != '\0')
        return std::string(home) + "/.local/share";
    // Started without an environment (a service, a bare exec): beside the
    // executable would be unwritable for an installed game.
    const std::string account = AccountHome();
    if (!account.empty())
        return account + "/.local/share";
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
    // Every missing level, from the data root down; SDL's own helper is not
    // used because it would also take a relative XDG_DATA_HOME.
    const std::string folder = UserFolder();
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/')
            ::mkdir(folder.substr(0, i).c_str(), 0700);
    }
}

void TPlatform::UseComposeCache() const
{
    if (std::getenv("XCOMPOSECACHE"))
        return;
    // The library takes only a folder of the player's own, closed to others.
    const std::string folder = UserFolder() + "/compose-cache";
    ::mkdir(folder.c_str(), 0700);
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

TPlatform::TLockResult TPlatform::LockUserFolder()
{
    mLockProblem.clear();
    if (mLockFd >= 0)
        return TLockResult::Taken;
    const std::string folder = UserFolder();
    const std::string path = folder + "/" + kLockFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    const int createError = errno;
    if (fd < 0 && (createError == EACCES || createError == EPERM || createError == EROFS ||
                   createError == ENOSPC || createError == EDQUOT)) {
        // A folder that takes no new file: a lock file already there still
        // locks when open for reading, and without one the folder itself is
        // the lock, so a read-only folder is guarded too.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else if (fd < 0 && (createError == ENOENT || createError == ENOTDIR)) {
        // No user folder could be made (a level missing, or a file standing
        // where one should be): nothing is written, nothing to guard.
        return TLockResult::Taken;
    }
    const int openError = errno;
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))) {
        ::close(fd);
        fd = -1;
        mLockProblem = path + " is not a file";
    } else if (fd < 0) {
        mLockProblem = path + ": " + std::strerror(openError == ENOENT ? createError : openError);
    }
    if (fd < 0)
        return TLockResult::CannotTake;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK)
            return TLockResult::HeldByAnother;
        mLockProblem = path + ": " + std::strerror(lockError);
        return TLockResult::CannotTake;
    }
    mLockFd = fd;
    return TLockResult::Taken;
}

void TPlatform::UnlockUserFolder()
{
    if (mLockFd >= 0)
        ::close(mLockFd);
    mLockFd = -1;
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

void TPlatform::CoverWithWindow(int width, int height)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    if (w != width || h != height)
        SDL_SetWindowSize(mWindow, width, height);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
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
    // Without a window manager a full-screen request changes nothing on the
    // screen, while SDL reports the full size and the game draws for it: the
    // window would keep its windowed size and cut the picture off. Sized and
    // centred first, it covers the screen with or without one.
    if (fullscreen && !(SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN))
        CoverWithWindow(width, height);
    // Fullscreen is the desktop-sized one: no mode switch, the scale rules fit it.
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        TLogger::Log("Error SDL_SetWindowFullscreen");
    SDL_SetWindowSize(mWindow, width, height);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // SDL keeps its last error text: only one set by the calls above is news.
    if (const char* error = SDL_GetError(); error && *error)
        TLogger::Log("ERROR: %s", error);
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
    SDL_Surface* icon = LoadPictureSurface(kIconPath);
    if (!icon) {
        TLogger::Log("window icon %s not loaded", kIconPath);
        return;
    }
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}
