/*
 * Keeps the game's player list and display flags in one settings file and ties each listed player
 * to profile files named by a numeric id. TSettings::Create makes the process-wide instance that
 * Instance returns: TMySettings for "mysettings", TDummySettings for any other name.
 * TMySettings::Load reads the file through LoadPlayerFile and the shared body reader. When no
 * generation reads, it rebuilds the list from the profile files in the user folder. It then
 * repairs the list so that ids, names and the current index keep the rules the game relies on.
 * Each change to the list is saved at once and reported to the player hook, if one is set.
 */
#include "engine/core/Settings.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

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
// ReadSettingsBody keeps reading players only while at least this many bytes remain, and counts
// more than Remaining() / kMinPlayerBytes as too many.
constexpr size_t kMinPlayerBytes = 4;  // id and an empty name

// Owned here. Create and Destroy delete it, so any pointer taken from Instance before them is no
// longer valid.
TSettings* gSettings = nullptr;
// The hooks stay null until set, and a null hook is simply not called.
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
    // Four bases with three suffixes each make twelve file checks. An id is taken as soon as any
    // one of them exists.
    for (const char* base : {"user:user%d", "user:user%d_main", "user:user%d_bonus", "user:rewards%d"})
        for (const char* suffix : {"", kPreviousGenerationSuffix, kDamagedFileSuffix})
            if (FileExists(StringFormat(base, id) + suffix))
                return true;
    return false;
}

bool WindowIsFullscreen()
{
    SDL_Window* window = TPlatform::Instance()->Window();
    // A missing window reads as windowed. Desktop fullscreen counts as fullscreen because its SDL
    // flag includes the SDL_WINDOW_FULLSCREEN bit.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Lower case of the letters a player name may hold: Latin (with Latin-1 and
// Latin Extended-A), Greek and Cyrillic. Other characters stay as they are.
char32_t FoldCase(char32_t c)
{
    // ASCII capitals move by 32, so 'A' (0x41) becomes 0x61.
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // Code points from 0xC0 to 0xDE move by 32 except 0xD7. Code points from 0xDF to 0xFF fall
    // through every later test and come back unchanged.
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        if (c == 0x178)
            return 0xFF;
        // In these ranges capitals and small letters alternate in pairs. In the even ranges the
        // capital is even (0x100 becomes 0x101); in the odd ranges it is odd (0x139 becomes
        // 0x13A).
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
            return c + 1;
        return c;
    }
    // Greek capitals move by 32 (0x391 becomes 0x3B1), except 0x3A2, which has no capital. The
    // accented capitals below get their own offsets.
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
    // Cyrillic 0x400 to 0x40F maps by +80 onto 0x450 to 0x45F. The alternating pairs further down
    // lower even or odd code points by one, depending on the range.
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
    // Names are compared after folding, so "ANNA" and "anna" count as the same name for NameTaken
    // and HasUserName.
    std::u32string s = DecodeUtf8(utf8);
    for (char32_t& c : s)
        c = FoldCase(c);
    return s;
}

// A name the name dialog could have given.
bool IsWritableName(const std::string& name)
{
    const std::u32string s = DecodeUtf8(name);
    // The length is counted in code points, not UTF-8 bytes.
    return !s.empty() && s.size() <= size_t(TSettings::kMaxNameLength) &&
           std::all_of(s.begin(), s.end(), TSettings::IsNameChar);
}

// The letters of a stored name the dialog allows, at most as many as it takes.
std::string WritableLetters(const std::string& name)
{
    std::string out;
    size_t kept = 0;
    // Characters the dialog cannot type are dropped rather than replaced: "Al-ex 99" keeps
    // "Alex99". The result is cut at kMaxNameLength kept letters.
    for (char32_t c : DecodeUtf8(name)) {
        if (kept == size_t(TSettings::kMaxNameLength))
            break;
        if (TSettings::IsNameChar(c)) {
            AppendUtf8(out, c);
            ++kept;
        }
    }
    return out;
}

// Only players before upTo are compared. This lets the mending pass check each name against
// earlier names alone, so the first of two clashing names keeps it.
bool NameTaken(const std::vector<TMySettings::TPlayer>& players, size_t upTo, const std::string& name)
{
    const std::u32string folded = FoldName(name);
    for (size_t i = 0; i < upTo; ++i)
        if (FoldName(players[i].name) == folded)
            return true;
    return false;
}

// base when first is 0 and no earlier player has it; else base with the
// smallest number from first (from 2 for a taken base) that none has, within
// the length the dialog allows.
std::string UniqueName(const std::vector<TMySettings::TPlayer>& players, size_t upTo, const std::string& base,
                       int first)
{
    if (first == 0) {
        if (!NameTaken(players, upTo, base))
            return base;
        // A taken base falls through to numbered names: "Anna" taken by an earlier player gives
        // "Anna2", or "Anna3" if that is taken too.
        first = 2;
    }
    for (int n = first;; ++n) {
        const std::string digits = std::to_string(n);
        std::u32string letters = DecodeUtf8(base);
        // The base is cut in code points to leave room for the digits. A base already at the
        // maximum length L loses one letter for "2", and two letters once n reaches 10.
        letters.resize(std::min(letters.size(), size_t(TSettings::kMaxNameLength) - digits.size()));
        std::string candidate;
        for (char32_t c : letters)
            AppendUtf8(candidate, c);
        candidate += digits;
        if (!NameTaken(players, upTo, candidate))
            return candidate;
    }
}

// The id a profile file name gives ("user12", "user12.previous"); 0 for any
// other name.
int32_t ProfileIdOf(const std::string& fileName)
{
    // "user12" gives 12, while "user12_main" gives 0 because "12_main" holds a non-digit.
    if (fileName.rfind("user", 0) != 0)
        return 0;
    std::string digits = fileName.substr(4);
    const std::string previous = kPreviousGenerationSuffix;
    if (digits.size() > previous.size() && digits.compare(digits.size() - previous.size(), previous.size(), previous) == 0)
        digits.resize(digits.size() - previous.size());
    // A leading zero is refused so "user012" cannot name id 12 a second time. At most five digits
    // keeps stoi within int range before the kMaxPlayerId check.
    if (digits.empty() || digits.size() > 5 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int id = std::stoi(digits);
    return id <= TMySettings::kMaxPlayerId ? id : 0;
}

// A settings body as read; players hold those read before any damage.
struct TSettingsBody {
    int32_t marker = 0;
    bool reserved1 = false, reserved2 = false, fullscreen = false, widescreen = false, gameCursor = false;
    int current = 0, lastId = 0;
    std::vector<TMySettings::TPlayer> players;
};

enum class TBodyFault { None, Marker, TooManyPlayers, DamagedName, TrailingBytes };

// Reads a settings body as far as it goes and says what, if anything, is
// wrong with it; the players are read while bytes for one remain.
TBodyFault ReadSettingsBody(TBufferBin& buffer, TSettingsBody& body)
{
    body.marker = buffer.ReadInt32();
    if (body.marker != kFormatMarker)
        return TBodyFault::Marker;
    body.reserved1 = buffer.ReadBool();
    body.reserved2 = buffer.ReadBool();
    body.fullscreen = buffer.ReadBool();
    body.widescreen = buffer.ReadBool();
    body.gameCursor = buffer.ReadBool();
    body.current = buffer.ReadInt16();
    body.lastId = buffer.ReadInt16();
    const int count = buffer.ReadInt16();
    // This is judged before any player is read. A count of 10 with 20 bytes left gives 20 / 4 = 5,
    // so too many.
    const bool tooMany = count > 0 && size_t(count) > buffer.Remaining() / kMinPlayerBytes;
    body.players.clear();
    for (int i = 0; i < count && buffer.Remaining() >= kMinPlayerBytes; ++i) {
        TMySettings::TPlayer p;
        p.id = buffer.ReadInt16();
        // On a damaged name, the players read so far stay in body. SalvageNames relies on this.
        if (!ReadCheckedString(buffer, p.name))
            return tooMany ? TBodyFault::TooManyPlayers : TBodyFault::DamagedName;
        body.players.push_back(std::move(p));
    }
    if (tooMany)
        return TBodyFault::TooManyPlayers;
    // Any byte left after the listed players makes the body fail, even when every player read
    // well.
    return buffer.AtEnd() ? TBodyFault::None : TBodyFault::TrailingBytes;
}

// Names and the current player's id that a damaged settings file still holds
// whole: read as far as it goes, its checksum unchecked, each name taken only
// when the dialog could have written it.
void SalvageNames(const std::string& path, std::map<int32_t, std::string>& names, int32_t& currentId)
{
    std::string bytes;
    // Files shorter than 19 bytes are ignored. The first four bytes are dropped, and the body is
    // read from what follows.
    if (!ReadPlayerFileBytes(path, bytes) || bytes.size() < 4 + 15)
        return;
    TBufferBin buffer;
    buffer.LoadFromBytes(bytes.substr(4), false, 0);
    TSettingsBody body;
    // Only a wrong marker discards the file. Every other fault still yields the players read
    // before the damage.
    if (ReadSettingsBody(buffer, body) == TBodyFault::Marker)
        return;
    for (size_t i = 0; i < body.players.size(); ++i) {
        const TMySettings::TPlayer& p = body.players[i];
        // emplace keeps an id's first name, and currentId is only set while still 0. The damaged
        // file, searched first by RecoverPlayers, therefore wins over the previous generation.
        if (IsWritableName(p.name))
            names.emplace(p.id, p.name);
        if (int(i) == body.current && currentId == 0)
            currentId = p.id;
    }
}

}  // namespace

bool TSettings::IsNameChar(char32_t c)
{
    // The same set the dialog takes: ASCII letters and digits, plus the Cyrillic range 0x410 to
    // 0x44F.
    return (c >= 0x410 && c <= 0x44F) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'0' && c <= U'9');
}

TSettings* TSettings::Create(const std::string& name)
{
    // The old instance is deleted before the new one is made.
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
    // Music, sound and voice volumes of the current profile are handed to the hook. Without a hook
    // nothing happens.
    if (gApplyVolumes)
        gApplyVolumes(profile->MusicVolume(), profile->SoundVolume(), profile->VoiceVolume());
}

void TMySettings::InitGameToSettings()
{
    // apply is true, so the stored flag is corrected to what the window really shows afterwards.
    UpdateDisplayMode(mFullscreen, true);
    ApplyUserVolumes();
}

bool TMySettings::AddUser(const std::string& name)
{
    // Both limits are checked before FreeId, which alone would only find out later that no id is
    // left.
    if (mPlayers.size() >= size_t(kMaxPlayers) || mLastId >= kMaxPlayerId) {
        TLogger::Log("settings: no room for another player (%zu players, last id %d)", mPlayers.size(), mLastId);
        return false;
    }
    const int32_t id = FreeId();
    if (id == 0) {
        TLogger::Log("settings: no free player id after %d", mLastId);
        return false;
    }
    // FreeId skipped ids whose files still exist, so the gap is logged.
    if (id != mLastId + 1)
        TLogger::Log("settings: ids %d to %d name files of earlier players, new player gets %d", mLastId + 1, id - 1, id);
    // mCurrent takes UserCount() before the push. The profile is reset first, so
    // SaveCurrentProfile writes a fresh profile under the new id.
    ClearCurrentProfile();
    mCurrent = UserCount();
    mLastId = id;
    mPlayers.push_back({mLastId, name});
    Save();
    SaveCurrentProfile();
    TellPlayerHook(TPlayerEvent::Added, mLastId);
    return true;
}

int32_t TMySettings::FreeId() const
{
    // An id is in use when a listed player has it or any file of any generation bears it.
    const auto inUse = [this](int32_t candidate) {
        for (const TPlayer& p : mPlayers)
            if (p.id == candidate)
                return true;
        return PlayerFilesExist(candidate);
    };
    // Counting starts above the last id handed out and never goes back, so lower ids freed by
    // deletion are not reused. Past kMaxPlayerId the result is 0.
    int32_t id = std::max(mLastId, 0) + 1;
    while (id <= kMaxPlayerId && inUse(id))
        ++id;
    return id <= kMaxPlayerId ? id : 0;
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
    // The profile is reset before loading, so a failed load leaves the chosen player with a reset
    // profile. Load's result is not checked.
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
    // Indexes after the deleted one shift down. With current 2, deleting index 1 makes current 1.
    // Deleting the current player leaves no current player and makes the profile forget it.
    if (index < mCurrent) {
        --mCurrent;
    } else if (index == mCurrent) {
        mCurrent = -1;
        TUserInfo::Instance()->ForgetPlayer();
    }
    const int32_t id = mPlayers[size_t(index)].id;
    const std::string base = ProfilePath(id);
    // Only these three names are removed here. Any other file left under the id still keeps FreeId
    // from giving the id out again.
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
    // The window's real state wins over the stored flag, which can lag behind a change made
    // outside the settings.
    const bool current = TPlatform::Instance()->Window() ? WindowIsFullscreen() : mFullscreen;
    UpdateDisplayMode(!current, true);
    return true;
}

bool TMySettings::SetDesignDisplayMode()
{
    // The window keeps its current fullscreen state.
    TPlatform::Instance()->SetDisplayMode(1360, 768, WindowIsFullscreen());
    mWidescreen = false;
    return true;
}

bool TMySettings::Load()
{
    TSettingsBody read;
    // Only a body with no fault is accepted. Each fault is logged and refused, so LoadPlayerFile
    // can turn to another generation.
    const auto readBody = [&read](TBufferBin& buffer) {
        switch (ReadSettingsBody(buffer, read)) {
        case TBodyFault::None:
            return true;
        case TBodyFault::Marker:
            TLogger::Log("settings: %s has the format marker %d", kSettingsPath, read.marker);
            return false;
        case TBodyFault::TooManyPlayers:
            TLogger::Log("settings: %s lists more players than it holds", kSettingsPath);
            return false;
        case TBodyFault::DamagedName:
            TLogger::Log("settings: %s has a damaged player name", kSettingsPath);
            return false;
        case TBodyFault::TrailingBytes:
            TLogger::Log("settings: %s has %zu bytes after its last player", kSettingsPath, buffer.Remaining());
            return false;
        }
        return false;
    };
    TBufferBin buffer;
    bool previousLoaded = false;
    // previousLoaded reports that the accepted body came from the previous generation, not the
    // newest.
    if (!LoadPlayerFile(kSettingsPath, buffer, readBody, &previousLoaded)) {
        // Only into an empty list: a list in use is never replaced by guesses.
        if (mPlayers.empty() && RecoverPlayers(true))
            return true;
        // Nothing was recovered: a damaged copy on disk is logged, and the members keep their
        // defaults.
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
    // Loaded values may break the list's rules, so they are mended before any use.
    MendLoaded();
    // The list lost was the newer: a player added since the previous one was
    // saved (as every new player is) has a profile and no place in it.
    if (previousLoaded)
        RecoverPlayers(false);
    return true;
}

bool TMySettings::MendLoaded()
{
    bool mended = false;
    // The list the players dialog can show, the current player among it.
    if (mPlayers.size() > size_t(kMaxListedPlayers)) {
        TLogger::Log("settings: %zu players listed, only the first %d kept (their files stay)", mPlayers.size(),
                     kMaxListedPlayers);
        if (ValidIndex(mCurrent) && mCurrent >= kMaxListedPlayers) {
            std::swap(mPlayers[size_t(kMaxListedPlayers - 1)], mPlayers[size_t(mCurrent)]);
            mCurrent = kMaxListedPlayers - 1;
        }
        mPlayers.resize(size_t(kMaxListedPlayers));
        mended = true;
    }
    int32_t highest = 0;
    for (const TPlayer& p : mPlayers)
        highest = std::max(highest, p.id);
    // Raising mLastId to the highest listed id keeps FreeId from ever returning an id the list
    // already holds.
    if (mLastId < highest || mLastId > kMaxPlayerId) {
        TLogger::Log("settings: last id %d is below player id %d, raised", mLastId, highest);
        mLastId = highest;
        mended = true;
    }
    // One file per player: a player without an id of its own gets a fresh one,
    // so that deleting it never deletes another's progress.
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        TPlayer& p = mPlayers[i];
        bool shared = false;
        // A duplicated id is kept by its first holder; later holders get new ids.
        for (size_t j = 0; j < i; ++j)
            shared = shared || mPlayers[j].id == p.id;
        if (p.id >= 1 && !shared)
            continue;
        const int32_t id = FreeId();
        if (id == 0) {
            TLogger::Log("settings: the list's player %zu has the id %d and no free id is left: left out", i, p.id);
            if (mCurrent == int(i))
                mCurrent = -1;
            else if (mCurrent > int(i))
                --mCurrent;
            // i is unsigned. At 0, --i wraps and the loop's ++i brings it back to 0, so the player
            // now at the erased index is checked next.
            mPlayers.erase(mPlayers.begin() + long(i));
            --i;
        } else {
            TLogger::Log("settings: the list's player %zu has the id %d %s, given the id %d", i, p.id,
                         shared ? "of an earlier player" : "that no player can have", id);
            p.id = id;
            mLastId = id;
        }
        mended = true;
    }
    // Names as the name dialog writes them, each its own.
    for (size_t i = 0; i < mPlayers.size(); ++i) {
        TPlayer& p = mPlayers[i];
        if (IsWritableName(p.name) && !NameTaken(mPlayers, i, p.name))
            continue;
        std::string name = WritableLetters(p.name);
        // A name with no usable letters becomes "Player" with the index plus one, never the bare
        // base: index 2 gives "Player3" unless it is taken. Otherwise the letters are kept,
        // numbered only when taken.
        name = name.empty() ? UniqueName(mPlayers, i, "Player", int(i) + 1) : UniqueName(mPlayers, i, name, 0);
        TLogger::Log("settings: player %d has a name the game does not write, now \"%s\"", p.id, name.c_str());
        p.name = name;
        mended = true;
    }
    // A player listed is always current, as after any choice in the game.
    const int current = mPlayers.empty() ? -1 : ValidIndex(mCurrent) ? mCurrent : 0;
    if (current != mCurrent) {
        TLogger::Log("settings: current player %d is not in the list of %zu, now %d", mCurrent, mPlayers.size(),
                     current);
        mCurrent = current;
        mended = true;
    }
    return mended;
}

bool TMySettings::RecoverPlayers(bool listLost)
{
    namespace fs = std::filesystem;
    const auto listed = [this](int32_t id) {
        return std::any_of(mPlayers.begin(), mPlayers.end(), [id](const TPlayer& p) { return p.id == id; });
    };
    std::vector<int32_t> ids;
    std::error_code ec;
    // Errors end the scan quietly through ec, leaving ids possibly empty.
    for (const auto& entry : fs::directory_iterator(TPlatform::Instance()->UserFolder(), ec)) {
        const int32_t id = ProfileIdOf(entry.path().filename().string());
        // An id counts once, whether its current or previous generation file matched, and only
        // when one of them reads as good.
        if (id > 0 && !listed(id) && std::find(ids.begin(), ids.end(), id) == ids.end() &&
            (PlayerFileIsGood(ProfilePath(id)) || PlayerFileIsGood(ProfilePath(id) + kPreviousGenerationSuffix)))
            ids.push_back(id);
    }
    if (ids.empty())
        return false;
    // Sorting makes the recovered players join the list in id order.
    std::sort(ids.begin(), ids.end());
    std::map<int32_t, std::string> names;
    int32_t currentId = 0;
    for (const char* suffix : {kDamagedFileSuffix, kPreviousGenerationSuffix})
        SalvageNames(std::string(kSettingsPath) + suffix, names, currentId);

    // A list that names its current player keeps it.
    const bool choosesCurrent = !ValidIndex(mCurrent);
    std::string list;
    for (int32_t id : ids) {
        if (mPlayers.size() >= size_t(kMaxListedPlayers)) {
            TLogger::Log("settings: more profiles than the list holds, user%d and later left on disk", id);
            break;
        }
        const auto named = names.find(id);
        std::string name = named != names.end() ? named->second : std::string();
        // Salvaged names still pass UniqueName. An unnamed profile gets "Player" numbered by its
        // position, so the third listed player becomes "Player3" unless that is taken.
        name = UniqueName(mPlayers, mPlayers.size(), name.empty() ? "Player" : name,
                          name.empty() ? int(mPlayers.size()) + 1 : 0);
        if (choosesCurrent && id == currentId)
            mCurrent = int(mPlayers.size());
        mPlayers.push_back({id, name});
        // mLastId rises past every recovered id, so FreeId never hands one of them to a new
        // player.
        mLastId = std::max(mLastId, id);
        list += StringFormat(" %d:%s", id, name.c_str());
    }
    // Empty when the list was already full at the first id, so nothing changed and nothing is
    // saved.
    if (list.empty())
        return false;
    if (!ValidIndex(mCurrent))
        mCurrent = 0;
    if (listLost)
        TLogger::Log("settings: no good generation of %s, players brought back from their profiles:%s", kSettingsPath,
                     list.c_str());
    else
        TLogger::Log("settings: %s%s does not list every player, players brought back from their profiles:%s",
                     kSettingsPath, kPreviousGenerationSuffix, list.c_str());
    // The rebuilt list is written at once, so the next start reads it instead of recovering again.
    Save();
    return true;
}

bool TMySettings::Save()
{
    TBufferBin buffer;
    // Fields are written in the order ReadSettingsBody reads them. The current index, last id,
    // count and each id are narrowed to 16 bits.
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
    // Profiles are named by id, not list index, so reordering or deleting players never moves
    // another player's progress.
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
    // The dummy keeps no settings and opens windowed at the display's real size.
    TPlatform::Instance()->SetDisplayMode(Display().realWidth, Display().realHeight, false);
}
