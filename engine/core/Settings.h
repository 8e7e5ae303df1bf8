#pragma once
// The settings object: the player list, the current player and the display
// options, saved in the checksummed file "user:settings.dat". It loads and
// saves the current player's profile ("user:user%d", TUserInfo) and is the
// one place through which players are added, renamed, selected and deleted.
// TMySettings is the real one; TDummySettings stands alone without files.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class TSettings {
public:
    // Hands the profile's volumes to the sound manager; installed once the
    // sound manager exists.
    using TApplyVolumesFn = void (*)(float music, float sound, float voice);

    // "mysettings" gives a TMySettings, any other name a TDummySettings; the
    // result becomes the process-wide settings object (replacing any).
    static TSettings* Create(const std::string& name);
    // Null before Create and after Destroy.
    static TSettings* Instance();
    static void Destroy();

    static void SetVolumeHook(TApplyVolumesFn apply);

    // Told when the current player changes: a player added (and made
    // current), selected, or deleted (the id is the deleted player's).
    enum class TPlayerEvent { Added, Selected, Deleted };
    using TPlayerHookFn = void (*)(TPlayerEvent event, int32_t playerId);
    static void SetPlayerHook(TPlayerHookFn hook);

    // What the game lets a player list hold: six players, names of at most
    // ten letters typed in the name dialog. Files are held to it when loaded.
    static constexpr int kMaxListedPlayers = 6;
    static constexpr int kMaxNameLength = 10;
    // Latin letters, Cyrillic А … я and digits.
    static bool IsNameChar(char32_t c);

    virtual ~TSettings() = default;
    virtual void InitGameToSettings() {}
    // False when the player was not added.
    virtual bool AddUser(const std::string&) { return false; }
    virtual void ResetCurrentProfile();
    virtual void ResetUserInfo();
    virtual void RenameCurrentUser(const std::string&) {}
    virtual std::string CurrentUserName() const { return std::string(); }
    virtual std::string UserName(int) const { return std::string(); }
    virtual void SelectUser(int) {}
    virtual int CurrentUserIndex() const { return 0; }
    virtual int UserCount() const { return 0; }
    virtual void DeleteUser(int) {}
    virtual bool HasUserName(const std::string&) const { return false; }
    virtual void ClearCurrentProfile() {}
    virtual bool IsFullscreen() const { return true; }
    virtual void ReadFullscreenFromWindow() {}
    virtual bool ToggleFullscreen() { return true; }
    virtual bool IsWidescreen() const { return true; }
    virtual bool SetDesignDisplayMode() { return true; }
    virtual bool UseGameCursor() const { return true; }
    virtual void SetUseGameCursor(bool) {}
    virtual bool LoadCurrentProfile() { return true; }
    virtual bool Load() { return true; }
    virtual bool SaveCurrentProfile() { return true; }
    virtual bool Save() { return true; }
    virtual void SaveProgress() {}
    virtual void UpdateDisplayMode(bool, bool) {}
};

class TMySettings : public TSettings {
public:
    struct TPlayer {
        int32_t id = 0;
        std::string name;  // UTF-8
    };
    // The file keeps the current index, the ids and the count in 16 bits.
    static constexpr int kMaxPlayerId = 0x7FFF;
    static constexpr int kMaxPlayers = 0x7FFF;

    void InitGameToSettings() override;
    bool AddUser(const std::string& name) override;
    void ResetCurrentProfile() override;
    void RenameCurrentUser(const std::string& name) override;
    std::string CurrentUserName() const override { return UserName(mCurrent); }
    std::string UserName(int index) const override;
    void SelectUser(int index) override;
    int CurrentUserIndex() const override { return mCurrent; }
    int UserCount() const override { return int(mPlayers.size()); }
    // Deleting the current player also drops its profile from memory.
    void DeleteUser(int index) override;
    // Letter case is ignored in Latin, Greek and Cyrillic letters.
    bool HasUserName(const std::string& name) const override;
    void ClearCurrentProfile() override;
    bool IsFullscreen() const override { return mFullscreen; }
    // Nothing without a window.
    void ReadFullscreenFromWindow() override;
    // Switches to the opposite of the window's state (of the option when
    // there is no window yet).
    bool ToggleFullscreen() override;
    bool IsWidescreen() const override { return mWidescreen; }
    bool SetDesignDisplayMode() override;
    bool UseGameCursor() const override { return mGameCursor; }
    void SetUseGameCursor(bool on) override { mGameCursor = on; }
    bool LoadCurrentProfile() override { return LoadUserProfile(mCurrent); }
    // Replaces the list and the options, each value held to what the game
    // writes (mended and logged). With no good generation of the file an
    // empty list takes the players back from the profiles on disk (ids kept,
    // names where a damaged copy still holds them); otherwise false, with
    // nothing changed. When the previous generation was loaded, profiles it
    // does not name come back the same way.
    bool Load() override;
    bool SaveCurrentProfile() override { return SaveUserProfile(mCurrent); }
    // The result of the write; the old file stays intact when it fails.
    bool Save() override;
    void SaveProgress() override;
    // The platform's display decision, then (with apply) the fullscreen
    // option is read back from the window.
    void UpdateDisplayMode(bool fullscreen, bool apply) override;

    bool LoadUserProfile(int index);
    bool SaveUserProfile(int index);

    int LastId() const { return mLastId; }
    const std::vector<TPlayer>& Players() const { return mPlayers; }

private:
    bool ValidIndex(int index) const { return index >= 0 && size_t(index) < mPlayers.size(); }
    // The next id after the last one that no listed player and no file on
    // disk uses; 0 when none is left.
    int32_t FreeId() const;
    // True when something had to be mended (and was logged).
    bool MendLoaded();
    // Lists the players whose profile (either generation) is good and whom
    // the list does not name, up to what it holds, with the names a damaged
    // or previous copy of the list still holds whole; saves the list. listLost
    // says no generation of the list could be read. False when none was added.
    bool RecoverPlayers(bool listLost);

    bool mReserved1 = false;
    bool mReserved2 = false;
    std::vector<TPlayer> mPlayers;
    bool mFullscreen = true;
    bool mWidescreen = false;
    bool mGameCursor = true;
    int mCurrent = -1;
    int mLastId = 0;
};

// Settings without files or players, for running the game stand-alone.
class TDummySettings : public TSettings {
public:
    // The real size as a window.
    void InitGameToSettings() override;
    std::string CurrentUserName() const override { return "cheater"; }
    int UserCount() const override { return 1; }
};

// Passes the current profile's music, sound and voice volumes to the volume
// hook (nothing when none is installed).
void ApplyUserVolumes();
