#include "engine/core/Settings.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>

#include "engine/core/Buffer.h"
#include "engine/core/Display.h"
#include "engine/core/DisplayModes.h"
#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/PlayerFile.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"

namespace {

const char* const kSettingsPath = "user:settings.dat";
constexpr int32_t kFormatMarker = 1000;
constexpr size_t kMinPlayerBytes = 4;  // id and an empty name

TSettings* gSettings = nullptr;
TSettings::TApplyVolumesFn gApplyVolumes = nullptr;
TSettings::TPlayerHookFn gPlayerHook = nullptr;

void TellPlayerHook(TSettings::TPlayerEvent event, int32_t playerId)
{
    if (gPlayerHook)
        gPlayerHook(event, playerId);
}

std::string ProfilePath(int32_t id)
{
    return StringFormat("user:user%d", id);
}

// Any file an id names, of any generation: a lost settings file must not hand
// an old player's id, and with it the old player's files, to a new player.
bool PlayerFilesExist(int32_t id)
{
    for (const char* base : {"user:user%d", "user:user%d_main", "user:user%d_bonus", "user:rewards%d"})
        for (const char* suffix : {"", kPreviousGenerationSuffix, kDamagedFileSuffix})
            if (FileExists(StringFormat(base, id) + suffix))
                return true;
    return false;
}

bool WindowIsFullscreen()
{
    SDL_Window* window = TPlatform::Instance()->Window();
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Lower case of the letters a player name may hold: Latin (with Latin-1 and
// Latin Extended-A), Greek and Cyrillic. Other characters stay as they are.
char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        if (c == 0x178)
            return 0xFF;
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
            return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x4C1 && c <= 0x4CE)
        return c % 2 == 1 ? c + 1 : c;
    return c;
}

std::u32string FoldName(const std::string& utf8)
{
    std::u32string s = DecodeUtf8(utf8);
    for (char32_t& c : s)
        c = FoldCase(c);
    return s;
}

}  // namespace

TSettings* TSettings::Create(const std::string& name)
{
    delete gSettings;
    if (name == "mysettings")
        gSettings = new TMySettings();
    else
        gSettings = new TDummySettings();
    return gSettings;
}

TSettings* TSettings::Instance()
{
    return gSettings;
}

void TSettings::Destroy()
{
    delete gSettings;
    gSettings = nullptr;
}

void TSettings::SetVolumeHook(TApplyVolumesFn apply)
{
    gApplyVolumes = apply;
}

void TSettings::SetPlayerHook(TPlayerHookFn hook)
{
    gPlayerHook = hook;
}

void TSettings::ResetCurrentProfile()
{
    TUserInfo::Instance()->Reset();
}

void TSettings::ResetUserInfo()
{
    TUserInfo::Instance()->Reset();
}

void ApplyUserVolumes()
{
    const TUserInfo* profile = TUserInfo::Instance();
    if (gApplyVolumes)
        gApplyVolumes(profile->MusicVolume(), profile->SoundVolume(), profile->VoiceVolume());
}

void TMySettings::InitGameToSettings()
{
    UpdateDisplayMode(mFullscreen, true);
    ApplyUserVolumes();
}

bool TMySettings::AddUser(const std::string& name)
{
    if (mPlayers.size() >= size_t(kMaxPlayers) || mLastId >= kMaxPlayerId) {
        TLogger::Log("settings: no room for another player (%zu players, last id %d)", mPlayers.size(), mLastId);
        return false;
    }
    int32_t id = mLastId + 1;
    const auto inUse = [this](int32_t candidate) {
        for (const TPlayer& p : mPlayers)
            if (p.id == candidate)
                return true;
        return PlayerFilesExist(candidate);
    };
    while (id <= kMaxPlayerId && inUse(id))
        ++id;
    if (id > kMaxPlayerId) {
        TLogger::Log("settings: no free player id after %d", mLastId);
        return false;
    }
    if (id != mLastId + 1)
        TLogger::Log("settings: ids %d to %d name files of earlier players, new player gets %d", mLastId + 1, id - 1, id);
    ClearCurrentProfile();
    mCurrent = UserCount();
    mLastId = id;
    mPlayers.push_back({mLastId, name});
    Save();
    SaveCurrentProfile();
    TellPlayerHook(TPlayerEvent::Added, mLastId);
    return true;
}

void TMySettings::ResetCurrentProfile()
{
    TUserInfo::Instance()->Reset();
    SaveCurrentProfile();
}

void TMySettings::RenameCurrentUser(const std::string& name)
{
    if (ValidIndex(mCurrent))
        mPlayers[size_t(mCurrent)].name = name;
    Save();
}

std::string TMySettings::UserName(int index) const
{
    return ValidIndex(index) ? mPlayers[size_t(index)].name : std::string();
}

void TMySettings::SelectUser(int index)
{
    if (!ValidIndex(index))
        return;
    TUserInfo::Instance()->Reset();
    mCurrent = index;
    LoadUserProfile(index);
    ApplyUserVolumes();
    Save();
    TellPlayerHook(TPlayerEvent::Selected, mPlayers[size_t(index)].id);
}

void TMySettings::DeleteUser(int index)
{
    if (!ValidIndex(index))
        return;
    if (index < mCurrent) {
        --mCurrent;
    } else if (index == mCurrent) {
        mCurrent = -1;
        TUserInfo::Instance()->ForgetPlayer();
    }
    const int32_t id = mPlayers[size_t(index)].id;
    const std::string base = ProfilePath(id);
    for (const char* suffix : {"", "_main", "_bonus"})
        RemovePlayerFile(base + suffix);
    mPlayers.erase(mPlayers.begin() + index);
    Save();
    TellPlayerHook(TPlayerEvent::Deleted, id);
}

bool TMySettings::HasUserName(const std::string& name) const
{
    const std::u32string wanted = FoldName(name);
    for (const TPlayer& p : mPlayers)
        if (FoldName(p.name) == wanted)
            return true;
    return false;
}

void TMySettings::ClearCurrentProfile()
{
    TUserInfo::Instance()->Reset();
}

void TMySettings::ReadFullscreenFromWindow()
{
    if (TPlatform::Instance()->Window())
        mFullscreen = WindowIsFullscreen();
}

bool TMySettings::ToggleFullscreen()
{
    const bool current = TPlatform::Instance()->Window() ? WindowIsFullscreen() : mFullscreen;
    UpdateDisplayMode(!current, true);
    return true;
}

bool TMySettings::SetDesignDisplayMode()
{
    TPlatform::Instance()->SetDisplayMode(1360, 768, WindowIsFullscreen());
    mWidescreen = false;
    return true;
}

bool TMySettings::Load()
{
    struct Read {
        bool reserved1, reserved2, fullscreen, widescreen, gameCursor;
        int current, lastId;
        std::vector<TPlayer> players;
    } read{};
    const auto readBody = [&read](TBufferBin& buffer) {
        const int32_t marker = buffer.ReadInt32();
        if (marker != kFormatMarker) {
            TLogger::Log("settings: %s has the format marker %d", kSettingsPath, marker);
            return false;
        }
        read.reserved1 = buffer.ReadBool();
        read.reserved2 = buffer.ReadBool();
        read.fullscreen = buffer.ReadBool();
        read.widescreen = buffer.ReadBool();
        read.gameCursor = buffer.ReadBool();
        read.current = buffer.ReadInt16();
        read.lastId = buffer.ReadInt16();
        const int count = buffer.ReadInt16();
        read.players.clear();
        if (count > 0 && size_t(count) > buffer.Remaining() / kMinPlayerBytes) {
            TLogger::Log("settings: %s lists more players than it holds", kSettingsPath);
            return false;
        }
        read.players.resize(size_t(std::max(count, 0)));
        for (TPlayer& p : read.players) {
            p.id = buffer.ReadInt16();
            if (!ReadCheckedString(buffer, p.name)) {
                TLogger::Log("settings: %s has a damaged player name", kSettingsPath);
                return false;
            }
        }
        if (!buffer.AtEnd()) {
            TLogger::Log("settings: %s has %zu bytes after its last player", kSettingsPath, buffer.Remaining());
            return false;
        }
        return true;
    };
    TBufferBin buffer;
    if (!LoadPlayerFile(kSettingsPath, buffer, readBody)) {
        if (FileExists(std::string(kSettingsPath) + kDamagedFileSuffix))
            TLogger::Log("settings: no good generation of %s, defaults used", kSettingsPath);
        return false;
    }
    mReserved1 = read.reserved1;
    mReserved2 = read.reserved2;
    mFullscreen = read.fullscreen;
    mWidescreen = read.widescreen;
    mGameCursor = read.gameCursor;
    mCurrent = read.current;
    mLastId = read.lastId;
    mPlayers = std::move(read.players);
    return true;
}

bool TMySettings::Save()
{
    TBufferBin buffer;
    buffer.WriteInt32(kFormatMarker);
    buffer.WriteBool(mReserved1);
    buffer.WriteBool(mReserved2);
    buffer.WriteBool(mFullscreen);
    buffer.WriteBool(mWidescreen);
    buffer.WriteBool(mGameCursor);
    buffer.WriteInt16(int16_t(mCurrent));
    buffer.WriteInt16(int16_t(mLastId));
    buffer.WriteInt16(int16_t(mPlayers.size()));
    for (const TPlayer& p : mPlayers) {
        buffer.WriteInt16(int16_t(p.id));
        buffer.WriteString(p.name);
    }
    if (!SavePlayerFile(kSettingsPath, buffer)) {
        TLogger::Log("settings: %s could not be saved", kSettingsPath);
        return false;
    }
    return true;
}

void TMySettings::SaveProgress()
{
    SaveCurrentProfile();
}

void TMySettings::UpdateDisplayMode(bool fullscreen, bool apply)
{
    ::UpdateDisplayMode(fullscreen, apply);
    if (apply)
        ReadFullscreenFromWindow();
}

bool TMySettings::LoadUserProfile(int index)
{
    if (!ValidIndex(index))
        return false;
    return TUserInfo::Instance()->Load(ProfilePath(mPlayers[size_t(index)].id));
}

bool TMySettings::SaveUserProfile(int index)
{
    if (!ValidIndex(index))
        return false;
    return TUserInfo::Instance()->Save(ProfilePath(mPlayers[size_t(index)].id));
}

void TDummySettings::InitGameToSettings()
{
    TPlatform::Instance()->SetDisplayMode(Display().realWidth, Display().realHeight, false);
}
