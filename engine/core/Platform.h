#pragma once
// The platform record: game and company names, the one SDL window, and the
// per-user folder derived from them.
#include <string>

struct SDL_Window;

class TPlatform {
public:
    static TPlatform* Instance();
    static void Destroy();

    void SetGameName(const std::string& name) { mGameName = name; }
    void SetCompanyName(const std::string& name) { mCompanyName = name; }
    const std::string& GameName() const { return mGameName; }
    const std::string& CompanyName() const { return mCompanyName; }

    void SetWindow(SDL_Window* window) { mWindow = window; }
    SDL_Window* Window() const { return mWindow; }

    // Puts the window at the size, windowed or in the desktop-sized fullscreen,
    // centred; every refusal is logged.
    void SetDisplayMode(int width, int height, bool fullscreen);
    // Sets the icon "assets/icon.png" on the stored window; a missing picture
    // is logged and the window keeps its default icon.
    void SetWindowIcon();

    std::string CompanyFolder() const;
    std::string UserFolder() const;
    // Every missing level of the user folder; failures show up at the first write.
    void CreateUserFolders() const;
    // Claims the user folder for this process (a lock on a file in it that the
    // system drops when the process ends; in a folder that takes no new file,
    // on the folder itself). Taken also when no user folder could be made
    // (or a file stands in its way), where nothing is written; CannotTake
    // when the lock file cannot be used (a folder in its place, no
    // permission), with LockProblem saying why.
    enum class TLockResult { Taken, HeldByAnother, CannotTake };
    TLockResult LockUserFolder();
    const std::string& LockProblem() const { return mLockProblem; }
    void UnlockUserFolder();
    // X11's input method reads the locale's whole compose table (some 10 ms)
    // at every start unless it has a cache folder: unless the player named
    // one, "compose-cache" in the user folder becomes it. Before the video
    // starts.
    void UseComposeCache() const;

    static constexpr const char* kLockFileName = "instance.lock";

    TPlatform() = default;
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

private:
    // Gives the window that size, centred on the screen.
    void CoverWithWindow(int width, int height);

    int mLockFd = -1;
    std::string mLockProblem;
    std::string mGameName;
    std::string mCompanyName;
    SDL_Window* mWindow = nullptr;
};

// The per-user data root (XDG_DATA_HOME, else ~/.local/share, with the home
// from HOME or else from the password database). Never the file-system
// root: with no home at all the working directory is used.
std::string GetAppDataFolder();
// Makes the executable's folder the working directory so "assets/" resolves.
void ChdirToExeFolder();
