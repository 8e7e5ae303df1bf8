#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>

#include "engine/core/Display.h"
#include "tests/engine/core/PlayerFilesFixture.h"

namespace {

struct HookLog {
    std::vector<std::string> calls;
} gHooks;

void RecordVolumes(float music, float sound, float voice)
{
    gHooks.calls.push_back("volumes " + std::to_string(int(music * 100)) + " " + std::to_string(int(sound * 100)) +
                           " " + std::to_string(int(voice * 100)));
}

}  // namespace

class SettingsTest : public PlayerFilesFixture {
protected:
    void SetUp() override
    {
        PlayerFilesFixture::SetUp();
        gHooks.calls.clear();
    }
    TMySettings* Make() { return static_cast<TMySettings*>(TSettings::Create("mysettings")); }

    // Everything the settings object holds, as one comparable text.
    static std::string State(const TMySettings* s)
    {
        std::string out = std::to_string(s->IsFullscreen()) + std::to_string(s->IsWidescreen()) +
                          std::to_string(s->UseGameCursor()) + " cur " + std::to_string(s->CurrentUserIndex()) +
                          " last " + std::to_string(s->LastId());
        for (const TMySettings::TPlayer& p : s->Players())
            out += " " + std::to_string(p.id) + ":" + p.name;
        return out;
    }
    // A file with both reserved flags, options off, ids at the 16-bit limit.
    static std::string UnusualBody()
    {
        return Le32(1000) + Bytes({1, 0, 0, 1, 0}) + Le16(0) + Le16(32767) + Le16(2) + Le16(5) + Str("Eve") +
               Le16(32767) + Str("Zed");
    }
};

TEST_F(SettingsTest, FirstStartAddsThePlayerAndWritesTheByteTable)
{
    TMySettings* s = Make();
    EXPECT_FALSE(s->Load());
    EXPECT_EQ(State(s), "101 cur -1 last 0");

    TUserInfo::Instance()->SetMusicVolume(0.3f);
    EXPECT_TRUE(s->AddUser("Al"));
    EXPECT_EQ(s->CurrentUserIndex(), 0);
    EXPECT_EQ(s->CurrentUserName(), "Al");
    EXPECT_TRUE(UserFileExists("settings.dat"));
    EXPECT_TRUE(UserFileExists("user1"));
    TUserInfo::Destroy();
    EXPECT_TRUE(s->LoadCurrentProfile());
    EXPECT_FLOAT_EQ(TUserInfo::Instance()->MusicVolume(), 0.3f);

    EXPECT_TRUE(s->AddUser("Бо"));
    const std::string body = Le32(1000) + Bytes({0, 0, 1, 0, 1}) + Le16(1) + Le16(2) + Le16(2)  //
                             + Le16(1) + Str("Al") + Le16(2) + Str("Бо");
    EXPECT_EQ(BodyOf("settings.dat"), body);

    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), "101 cur 1 last 2 1:Al 2:Бо");
}

TEST_F(SettingsTest, ReservedFlagsAndHighIdsSurviveAndNoIdIsGivenPastTheLimit)
{
    WriteChecked("settings.dat", UnusualBody());
    TMySettings* s = Make();
    ASSERT_TRUE(s->Load());
    EXPECT_EQ(State(s), "010 cur 0 last 32767 5:Eve 32767:Zed");
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(BodyOf("settings.dat"), UnusualBody());

    EXPECT_FALSE(s->AddUser("Ann"));
    EXPECT_EQ(s->UserCount(), 2);
    EXPECT_EQ(s->CurrentUserIndex(), 0);
    EXPECT_NE(ReadLog().find("no room for another player"), std::string::npos);
}

TEST_F(SettingsTest, LoadReplacesTheListInsteadOfAppending)
{
    WriteChecked("settings.dat", UnusualBody());
    TMySettings* s = Make();
    s->AddUser("Kim");  // overwrites the file with one player
    WriteChecked("settings.dat", UnusualBody());
    ASSERT_TRUE(s->Load());
    ASSERT_TRUE(s->Load());
    EXPECT_EQ(State(s), "010 cur 0 last 32767 5:Eve 32767:Zed");
}

TEST_F(SettingsTest, DamagedFilesChangeNothing)
{
    const std::string good = UnusualBody();
    std::string manyPlayers = good;
    manyPlayers.replace(13, 2, Le16(9000));
    std::string longName = good;
    longName.replace(17, 2, Le16(400));
    struct Case {
        const char* what;
        std::string file;
    };
    TBufferBin crcOfGood;
    for (char c : good)
        crcOfGood.PutByte(uint8_t(c));
    const Case cases[] = {
        {"wrong checksum", Le32(crcOfGood.Checksum(0) ^ 1) + good},
        {"shorter than a checksum", "\x01\x02"},
        {"empty body", Le32(0)},
    };
    const Case checksummed[] = {
        {"player count beyond the data", manyPlayers},
        {"name length beyond the data", longName},
    };

    TMySettings* s = Make();
    s->AddUser("Kim");
    s->SetUseGameCursor(false);
    const std::string before = State(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteUserFile("settings.dat", c.file);
        EXPECT_FALSE(s->Load());
        EXPECT_EQ(State(s), before);
    }
    for (const Case& c : checksummed) {
        SCOPED_TRACE(c.what);
        WriteChecked("settings.dat", c.file);
        EXPECT_FALSE(s->Load());
        EXPECT_EQ(State(s), before);
    }
    EXPECT_NE(ReadLog().find("settings.dat is damaged"), std::string::npos);

    // A count of zero or less means no players.
    std::string negative = good.substr(0, 15);
    negative.replace(13, 2, Le16(-4));
    WriteChecked("settings.dat", negative);
    EXPECT_TRUE(s->Load());
    EXPECT_EQ(s->UserCount(), 0);
}

// A file the settings cannot take whole is damaged, however good its
// checksum: the previous generation brings the players back.
TEST_F(SettingsTest, AFileNotReadWholeBringsBackThePreviousGeneration)
{
    std::string wrongMarker = UnusualBody();
    wrongMarker.replace(0, 4, Le32(1));
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"bytes left over", UnusualBody() + "x"},
        {"wrong format marker", wrongMarker},
        {"zero-filled", std::string(UnusualBody().size(), '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearUserFolder();
        TMySettings* s = Make();
        s->AddUser("Ann");
        s->AddUser("Bob");
        ASSERT_TRUE(s->Save());  // both generations hold both players
        const std::string players = State(s);
        WriteChecked("settings.dat", c.body);
        const std::string bad = ReadUserFile("settings.dat");

        s = Make();
        EXPECT_TRUE(s->Load());
        EXPECT_EQ(State(s), players);
        EXPECT_EQ(ReadUserFile("settings.dat.damaged"), bad);
    }
    const std::string log = ReadLog();
    EXPECT_NE(log.find("settings: user:settings.dat has 1 bytes after its last player"), std::string::npos);
    EXPECT_NE(log.find("settings: user:settings.dat has the format marker 1"), std::string::npos);
    EXPECT_NE(log.find("settings: user:settings.dat has the format marker 0"), std::string::npos);
}

// With the settings lost, a new player never takes an id whose files exist:
// the old players' files of every generation stay as they are.
TEST_F(SettingsTest, ANewPlayerAfterLostSettingsGetsAFreshId)
{
    TMySettings* s = Make();
    s->AddUser("Ann");
    s->AddUser("Bob");
    s->SaveCurrentProfile();
    WriteUserFile("rewards3", "r");
    WriteUserFile("user4.damaged", "d");
    const std::string ann = ReadUserFile("user1");
    const std::string bobBefore = ReadUserFile("user2.previous");
    std::filesystem::remove(UserPath("settings.dat"));
    std::filesystem::remove(UserPath("settings.dat.previous"));

    s = Make();
    EXPECT_TRUE(s->Load());  // the players come back from their profiles
    ASSERT_TRUE(s->AddUser("Cy"));
    EXPECT_EQ(State(s), "101 cur 2 last 5 1:Player1 2:Player2 5:Cy");
    EXPECT_EQ(ReadUserFile("user1"), ann);
    EXPECT_EQ(ReadUserFile("user2.previous"), bobBefore);
    EXPECT_EQ(ReadUserFile("rewards3"), "r");
    EXPECT_TRUE(UserFileExists("user5"));
    EXPECT_NE(ReadLog().find("new player gets 5"), std::string::npos);
}

TEST_F(SettingsTest, EveryTruncationIsRejectedOrLoadedSafely)
{
    const std::string body = UnusualBody();
    WriteChecked("settings.dat", body);
    const std::string file = ReadUserFile("settings.dat");
    TMySettings* s = Make();
    const std::string fresh = State(s);
    for (size_t len = 0; len < file.size(); ++len) {
        WriteUserFile("settings.dat", file.substr(0, len));
        EXPECT_FALSE(s->Load()) << len;
        EXPECT_EQ(State(s), fresh) << len;
    }
    for (size_t len = 0; len < body.size(); ++len) {
        s = Make();
        WriteChecked("settings.dat", body.substr(0, len));
        const bool loaded = s->Load();
        if (len > 15) {
            EXPECT_FALSE(loaded) << len;  // players counted but cut off
        }
        if (!loaded) {
            EXPECT_EQ(State(s), fresh) << len;
        }
    }
}

TEST_F(SettingsTest, DeletingMovesTheCurrentPlayerAndRemovesTheFiles)
{
    TMySettings* s = Make();
    s->AddUser("Ann");
    s->AddUser("Bob");
    s->AddUser("Cy");
    WriteUserFile("user1_main", "x");
    WriteUserFile("user1_bonus", "x");
    ASSERT_EQ(s->CurrentUserIndex(), 2);

    s->DeleteUser(0);
    EXPECT_EQ(s->CurrentUserIndex(), 1);
    EXPECT_EQ(s->CurrentUserName(), "Cy");
    EXPECT_FALSE(UserFileExists("user1"));
    EXPECT_FALSE(UserFileExists("user1_main"));
    EXPECT_FALSE(UserFileExists("user1_bonus"));
    EXPECT_TRUE(UserFileExists("user2"));

    s->DeleteUser(5);
    s->DeleteUser(-1);
    EXPECT_EQ(s->UserCount(), 2);

    // Deleting the current player drops its profile from memory too.
    TUserInfo::Instance()->AddPair("NewGame", "true");
    CurrentUserRecord()->totalScore = 900;
    s->DeleteUser(1);
    EXPECT_EQ(s->CurrentUserIndex(), -1);
    EXPECT_FALSE(TUserInfo::Instance()->HasKey("NewGame"));
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    EXPECT_FALSE(s->SaveCurrentProfile());

    // Ids are never reused.
    s->DeleteUser(0);
    EXPECT_EQ(s->UserCount(), 0);
    s->AddUser("Dee");
    EXPECT_EQ(s->Players()[0].id, 4);
    EXPECT_TRUE(UserFileExists("user4"));

    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), "101 cur 0 last 4 4:Dee");
}

TEST_F(SettingsTest, NamesCompareWithoutLetterCase)
{
    TMySettings* s = Make();
    s->AddUser("Mary");
    s->AddUser("Иван");
    s->AddUser("Åsa");
    s->AddUser("Σοφία");
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"MARY", true}, {"mary", true},   {"Mar", false},   {"Mary ", false},  {"иВАН", true},
        {"ИВАН", true}, {"Ивана", false}, {"åSA", true},    {"ÅSA", true},     {"ΣΟΦΊΑ", true},
        {"", false},    {"Asa", false},   {"Ivan", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s->HasUserName(c.name), c.found) << c.name;
}

TEST_F(SettingsTest, SelectingLoadsTheProfileAppliesItsVolumesAndSaves)
{
    TSettings::SetVolumeHook(RecordVolumes);
    TMySettings* s = Make();
    TUserInfo::Instance()->SetMusicVolume(0.2f);
    s->AddUser("Ann");
    TUserInfo::Instance()->SetMusicVolume(0.7f);
    CurrentUserRecord()->totalScore = 5;  // reset by the add
    s->AddUser("Bob");
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    CurrentUserRecord()->totalScore = 77;
    s->SaveProgress();

    s->SelectUser(0);
    EXPECT_EQ(s->CurrentUserIndex(), 0);
    EXPECT_FLOAT_EQ(TUserInfo::Instance()->MusicVolume(), 0.2f);
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    EXPECT_EQ(gHooks.calls, (std::vector<std::string>{"volumes 20 50 50"}));

    s->SelectUser(1);
    EXPECT_EQ(CurrentUserRecord()->totalScore, 77);
    s->SelectUser(2);  // out of range: nothing
    EXPECT_EQ(s->CurrentUserIndex(), 1);

    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->CurrentUserIndex(), 1);
}

TEST_F(SettingsTest, RenameAndResetGoThroughTheFiles)
{
    TMySettings* s = Make();
    s->RenameCurrentUser("Nobody");  // no current player
    EXPECT_EQ(s->UserCount(), 0);
    s->AddUser("Ann");
    s->RenameCurrentUser("Anna");
    CurrentUserRecord()->totalScore = 40;
    s->SaveCurrentProfile();
    s->ResetCurrentProfile();
    TUserInfo::Destroy();
    ASSERT_TRUE(s->LoadCurrentProfile());
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);

    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->UserName(0), "Anna");
    EXPECT_EQ(again->UserName(1), "");
    EXPECT_EQ(again->UserName(-1), "");
}

// A current index out of range would greet nobody and save no progress: the
// first player becomes current, and with no players none is.
TEST_F(SettingsTest, ACurrentIndexOutOfRangeBecomesTheFirstPlayer)
{
    WriteChecked("settings.dat", Le32(1000) + Bytes({0, 0, 1, 0, 1}) + Le16(7) + Le16(1) + Le16(1) + Le16(1) +
                                     Str("Ann"));
    TMySettings* s = Make();
    ASSERT_TRUE(s->Load());
    EXPECT_EQ(s->CurrentUserIndex(), 0);
    EXPECT_EQ(s->CurrentUserName(), "Ann");
    EXPECT_TRUE(s->SaveCurrentProfile());
    EXPECT_TRUE(UserFileExists("user1"));
    EXPECT_NE(ReadLog().find("settings: current player 7 is not in the list of 1, now 0"), std::string::npos);

    WriteChecked("settings.dat", Le32(1000) + Bytes({0, 0, 1, 0, 1}) + Le16(3) + Le16(1) + Le16(0));
    s = Make();
    ASSERT_TRUE(s->Load());
    EXPECT_EQ(s->CurrentUserIndex(), -1);
    EXPECT_FALSE(s->LoadCurrentProfile());
    EXPECT_FALSE(s->SaveCurrentProfile());
}

// Names are held to what the name dialog can give: its letters, at most ten
// of them, each name its own; every player keeps an id of its own.
TEST_F(SettingsTest, StoredNamesAndIdsAreHeldToWhatTheGameWrites)
{
    struct Case {
        int id;
        std::string name;
        const char* mended;
    };
    const Case cases[] = {
        {1, "Ann", "Ann"},
        {2, "Иван0z", "Иван0z"},
        {1, std::string(3000, 'x'), "xxxxxxxxxx"},  // the id of another player
        {4, std::string("A\0n\x01N", 5), "AnN2"},   // "Ann" once the refused bytes go
        {5, "\xFF\xFE", "Player5"},
        {6, "Åsa Σοφία", "sa"},
        {7, "Extra", ""},  // beyond the six the list holds
        {8, "More", ""},
    };
    std::string body = Le32(1000) + Bytes({0, 0, 1, 0, 1}) + Le16(0) + Le16(8) + Le16(int(std::size(cases)));
    for (const Case& c : cases)
        body += Le16(c.id) + Str(c.name);
    WriteChecked("settings.dat", body);
    TMySettings* s = Make();
    ASSERT_TRUE(s->Load());
    ASSERT_EQ(s->UserCount(), TSettings::kMaxListedPlayers);
    for (int i = 0; i < s->UserCount(); ++i)
        EXPECT_EQ(s->UserName(i), cases[i].mended) << i;
    EXPECT_EQ(s->Players()[2].id, 9);
    EXPECT_EQ(s->LastId(), 9);
    EXPECT_TRUE(s->HasUserName("player5"));
    const std::string log = ReadLog();
    EXPECT_NE(log.find("settings: 8 players listed, only the first 6 kept"), std::string::npos);
    EXPECT_NE(log.find("settings: the list's player 2 has the id 1 of an earlier player, given the id 9"), std::string::npos);
    EXPECT_NE(log.find("settings: player 4 has a name the game does not write, now \"AnN2\""), std::string::npos);
    // Saved as mended.
    ASSERT_TRUE(s->Save());
    // Create replaces the settings object, so read this one's state first.
    const std::string saved = State(s);
    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), saved);
}

// With no good generation of the list, the players come back from the
// profiles on disk: only good profiles of either generation, named as the
// game names them, no more than the list holds.
TEST_F(SettingsTest, PlayersComeBackFromTheProfilesWhenTheListIsLost)
{
    TMySettings* s = Make();
    for (const char* name : {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay"})
        s->AddUser(name);
    std::filesystem::rename(UserPath("user2"), UserPath("user2.previous"));
    WriteUserFile("user3", "not a profile");
    WriteUserFile("user007", ReadUserFile("user1"));
    WriteUserFile("user40000", ReadUserFile("user1"));
    WriteUserFile("user8.damaged", ReadUserFile("user1"));
    WriteUserFile("user9", ReadUserFile("user1"));
    WriteUserFile("user10", ReadUserFile("user1"));
    WriteUserFile("settings.dat", "lost");
    std::filesystem::remove(UserPath("settings.dat.previous"));

    s = Make();
    ASSERT_TRUE(s->Load());
    EXPECT_EQ(State(s), "101 cur 0 last 9 1:Player1 2:Player2 4:Player3 5:Player4 6:Player5 9:Player6");
    EXPECT_NE(ReadLog().find("players brought back from their profiles: 1:Player1 2:Player2 4:Player3"),
              std::string::npos);
    // Create replaces the settings object, so read this one's state first.
    const std::string recovered = State(s);
    TMySettings* again = Make();  // saved at once
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), recovered);
    // No new player takes an id with files.
    again->DeleteUser(5);
    ASSERT_TRUE(again->AddUser("Gil"));
    EXPECT_EQ(again->Players().back().id, 11);
}

// The list written when a player is added has that player; its previous
// generation has not. One changed byte anywhere in the newest list loads the
// previous one, and the added player comes back from the profile, named as
// the damaged list still has it; never more players than the list holds.
TEST_F(SettingsTest, APlayerTheLoadedGenerationLacksComesBackFromTheProfile)
{
    TMySettings* s = Make();
    for (const char* name : {"Alice", "Bob", "Carol", "Dave"})
        s->AddUser(name);
    const std::string good = ReadUserFile("settings.dat");
    const std::string previous = ReadUserFile("settings.dat.previous");
    const std::string listed = "101 cur 2 last 4 1:Alice 2:Bob 3:Carol 4:";
    const size_t alice = good.find("Alice");
    ASSERT_NE(alice, std::string::npos);

    for (size_t i = 0; i < good.size(); ++i) {
        SCOPED_TRACE(i);
        std::string bad = good;
        bad[i] = char(bad[i] ^ 0x10);
        WriteUserFile("settings.dat", bad);
        WriteUserFile("settings.dat.previous", previous);
        TMySettings* again = Make();
        ASSERT_TRUE(again->Load());
        const std::string state = State(again);
        EXPECT_EQ(state.substr(0, listed.size()), listed);
        // Its name whenever the damage leaves it whole (here: the checksum
        // or another player's letters); a name the game gives otherwise.
        if (i < 4 || (i >= alice && i < alice + 5)) {
            EXPECT_EQ(state, listed + "Dave");
        }
        EXPECT_EQ(ReadUserFile("settings.dat.damaged"), bad);
        // Written back at once: the next start needs no profile.
        TMySettings* next = Make();
        ASSERT_TRUE(next->Load());
        EXPECT_EQ(State(next), state);
    }
    EXPECT_NE(ReadLog().find("players brought back from their profiles: 4:Dave\n"), std::string::npos);

    // The previous list already holds six: the seventh player's files stay
    // on disk, unlisted.
    WriteUserFile("settings.dat", good);
    TMySettings* more = Make();
    ASSERT_TRUE(more->Load());
    for (const char* name : {"Eve", "Fay", "Gil"})
        more->AddUser(name);
    std::string bad = ReadUserFile("settings.dat");
    bad[0] = char(bad[0] ^ 0x10);
    WriteUserFile("settings.dat", bad);
    TMySettings* full = Make();
    ASSERT_TRUE(full->Load());
    EXPECT_EQ(State(full), "101 cur 5 last 6 1:Alice 2:Bob 3:Carol 4:Dave 5:Eve 6:Fay");
    EXPECT_TRUE(UserFileExists("user7"));
    EXPECT_NE(ReadLog().find("more profiles than the list holds, user7 and later left on disk"), std::string::npos);
}

// A save killed half way through its temporary file leaves the old settings
// loadable; a save that cannot write says so.
TEST_F(SettingsTest, InterruptedOrFailedSavesKeepThePreviousFile)
{
    TMySettings* s = Make();
    s->AddUser("Ann");
    const std::string saved = ReadUserFile("settings.dat");
    s->AddUser("Bob");
    const std::string next = ReadUserFile("settings.dat");
    WriteUserFile("settings.dat", saved);
    WriteUserFile("settings.dat.tmp", next.substr(0, next.size() / 2));

    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), "101 cur 0 last 1 1:Ann");

    std::filesystem::remove(UserPath("settings.dat.tmp"));
    std::filesystem::create_directory(UserPath("settings.dat.tmp"));
    again->AddUser("Cy");
    EXPECT_FALSE(again->Save());
    EXPECT_NE(ReadLog().find("settings.dat could not be saved"), std::string::npos);
    TMySettings* third = Make();
    ASSERT_TRUE(third->Load());
    EXPECT_EQ(State(third), "101 cur 0 last 1 1:Ann");
}

TEST_F(SettingsTest, WithoutAWindowOnlyTheOptionsAndVolumesChange)
{
    TMySettings* s = Make();
    s->InitGameToSettings();  // no volume hook yet: nothing to hand over
    EXPECT_TRUE(gHooks.calls.empty());

    TSettings::SetVolumeHook(RecordVolumes);
    s->InitGameToSettings();
    EXPECT_EQ(gHooks.calls, (std::vector<std::string>{"volumes 40 50 50"}));
    EXPECT_TRUE(s->IsFullscreen());  // no window to read back from
    EXPECT_TRUE(s->ToggleFullscreen());
    EXPECT_TRUE(s->SetDesignDisplayMode());
    EXPECT_TRUE(s->IsFullscreen());
    EXPECT_FALSE(s->IsWidescreen());
}

class SettingsWindowTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mWindow = SDL_CreateWindow("t", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(mWindow, nullptr) << SDL_GetError();
        TPlatform::Instance()->SetWindow(mWindow);
        Display() = TDisplayValues();
        Display().designWidth = 1360;
    }
    void TearDown() override
    {
        TPlatform::Instance()->SetWindow(nullptr);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Display() = TDisplayValues();
        SettingsTest::TearDown();
    }
    bool WindowFullscreen() const { return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0; }
    SDL_Window* mWindow = nullptr;
};

TEST_F(SettingsWindowTest, ApplyingFollowsTheWindowAsItReallyIs)
{
    TMySettings* s = Make();
    s->UpdateDisplayMode(false, false);  // sizes only: the option stays
    EXPECT_TRUE(s->IsFullscreen());
    EXPECT_FALSE(WindowFullscreen());

    s->InitGameToSettings();
    EXPECT_EQ(s->IsFullscreen(), WindowFullscreen());
    const bool before = WindowFullscreen();
    s->ToggleFullscreen();
    EXPECT_NE(WindowFullscreen(), before);
    EXPECT_EQ(s->IsFullscreen(), WindowFullscreen());
    s->ToggleFullscreen();
    EXPECT_EQ(WindowFullscreen(), before);
    EXPECT_EQ(s->IsFullscreen(), before);
}

TEST_F(SettingsWindowTest, DesignModeAndStandAloneSettingsSizeTheWindow)
{
    TMySettings* s = Make();
    s->SetDesignDisplayMode();
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    EXPECT_EQ(w, 1360);
    EXPECT_EQ(h, 768);
    EXPECT_FALSE(s->IsWidescreen());

    Display().realWidth = 1024;
    Display().realHeight = 600;
    TSettings* dummy = TSettings::Create("other");
    dummy->InitGameToSettings();
    SDL_GetWindowSize(mWindow, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(WindowFullscreen());
}

TEST_F(SettingsTest, OtherNamesGiveTheStandAloneSettings)
{
    TSettings* s = TSettings::Create("MySettings");  // the name is compared exactly
    EXPECT_EQ(TSettings::Instance(), s);
    EXPECT_EQ(dynamic_cast<TMySettings*>(s), nullptr);
    EXPECT_EQ(s->CurrentUserName(), "cheater");
    EXPECT_EQ(s->UserCount(), 1);
    EXPECT_TRUE(s->Load());
    EXPECT_TRUE(s->Save());
    EXPECT_FALSE(s->AddUser("Ann"));
    EXPECT_FALSE(UserFileExists("settings.dat"));
}

// One changed byte anywhere (its checksum included) must not cost the players:
// the damaged file is kept aside and the previous generation loads, and no
// later save overwrites the damaged copy.
TEST_F(SettingsTest, EveryChangedByteBringsBackThePreviousGeneration)
{
    TMySettings* s = Make();
    s->AddUser("Ann");
    s->AddUser("Bob");
    ASSERT_TRUE(s->Save());
    const std::string expected = State(s);
    const std::string good = ReadUserFile("settings.dat");
    const std::string previous = ReadUserFile("settings.dat.previous");
    ASSERT_EQ(previous, good);  // the same state saved twice

    for (size_t i = 0; i < good.size(); ++i) {
        SCOPED_TRACE(i);
        std::string bad = good;
        bad[i] = char(bad[i] ^ 0x5A);
        WriteUserFile("settings.dat", bad);
        TMySettings* again = Make();
        ASSERT_TRUE(again->Load());
        EXPECT_EQ(State(again), expected);
        EXPECT_FALSE(UserFileExists("settings.dat"));
        EXPECT_EQ(ReadUserFile("settings.dat.damaged"), bad);
        ASSERT_TRUE(again->Save());
        EXPECT_EQ(ReadUserFile("settings.dat"), good);
        EXPECT_EQ(ReadUserFile("settings.dat.previous"), previous);
        EXPECT_EQ(ReadUserFile("settings.dat.damaged"), bad);
    }
    EXPECT_NE(ReadLog().find("user:settings.dat is damaged, kept as user:settings.dat.damaged\n"
                             "user:settings.dat: the previous generation user:settings.dat.previous was loaded\n"),
              std::string::npos);
}

TEST_F(SettingsTest, GenerationsWhenOneOrBothAreMissingOrDamaged)
{
    TMySettings* s = Make();
    s->AddUser("Ann");
    const std::string first = ReadUserFile("settings.dat");
    EXPECT_FALSE(UserFileExists("settings.dat.previous"));  // nothing before the first save
    s->AddUser("Bob");
    EXPECT_EQ(ReadUserFile("settings.dat.previous"), first);

    // Only the previous generation left: it loads, and Bob, added after it
    // was saved, comes back from his profile (no copy of the list has his name).
    std::filesystem::remove(UserPath("settings.dat"));
    TMySettings* again = Make();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(State(again), "101 cur 0 last 2 1:Ann 2:Player2");

    // Both damaged and no profiles to take players from: defaults, and the
    // save that follows leaves the damaged current file where it was kept.
    for (const char* profile : {"user1", "user1.previous", "user2"})
        std::filesystem::remove(UserPath(profile));
    WriteUserFile("settings.dat", first.substr(0, 10));
    WriteUserFile("settings.dat.previous", "x");
    TMySettings* fresh = Make();
    const std::string defaults = State(fresh);
    EXPECT_FALSE(fresh->Load());
    EXPECT_EQ(State(fresh), defaults);
    ASSERT_TRUE(fresh->Save());
    EXPECT_EQ(ReadUserFile("settings.dat.damaged"), first.substr(0, 10));
    // A damaged file on disk does not become the previous generation.
    EXPECT_EQ(ReadUserFile("settings.dat.previous"), "x");
    EXPECT_NE(ReadLog().find("user:settings.dat.previous is damaged too\n"
                             "settings: no good generation of user:settings.dat, defaults used"),
              std::string::npos);

    // Deleting a player removes both generations of its profile.
    s = Make();
    s->AddUser("Cy");
    s->SaveCurrentProfile();
    const std::string cy = "user" + std::to_string(s->Players()[0].id);
    ASSERT_TRUE(UserFileExists(cy + ".previous"));
    s->DeleteUser(0);
    EXPECT_FALSE(UserFileExists(cy));
    EXPECT_FALSE(UserFileExists(cy + ".previous"));
}
