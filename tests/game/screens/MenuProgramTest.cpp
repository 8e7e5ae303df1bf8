// The main menu and its dialogs in the real program on the headless drivers,
// driven by SDL events: the first run (name, difficulty, confirmation), the
// greeting after a restart, the player list (create, refuse, delete), the
// options (volumes, full screen), the quit box, and the menu's boxes when
// "More games" changes the screen under them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/GameAppBase.h"
#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/Shadow.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/board/BoardMahjong.h"
#include "game/board/DifficultyTable.h"
#include "game/layouts/LayoutSolver.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapWindow.h"
#include "game/screens/MoreGames.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/SelectUserWindow.h"
#include "game/screens/TipWindow.h"
#include "game/screens/UserNameWindow.h"
#include "tests/FirstScreen.h"
#include "tests/ProgramTicks.h"
#include "tests/SdlEvents.h"
#include "tests/game/board/ScriptedPlay.h"

namespace {

using namespace sdltest;
using namespace programticks;

TMyWindowManager* Wm()
{
    return TMyWindowManager::Instance();
}

TSettings* Settings()
{
    return TSettings::Instance();
}

class MenuProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts as a first run: no settings, no profiles.
        firstscreen::ForgetPlayers();
        Start();
    }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }
    void Start()
    {
        TMainMenu::ResetTitleSound();
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::SkipLogos();
        ASSERT_TRUE(GameRunTicks(1));
    }
    void Restart()
    {
        ASSERT_EQ(GameShutdown(), 0);
        Start();
    }

    // Ticks for that much of the program's time.
    static void RunFor(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += kFrameMs) {
            TClock::Advance(kFrameMs);
            GameRunTicks(1);
        }
    }
    static TMainMenu* Menu() { return dynamic_cast<TMainMenu*>(Wm()->FindWindowById(TMainMenu::kWindowId)); }

    // A press and release at a design-area point, sent as window pixels;
    // handled at the next tick.
    static void PushClickAt(int x, int y)
    {
        const TDisplayValues& d = Display();
        const int px = int((float(x) + float(d.offsetX)) * d.scaleX + 0.5f);
        const int py = int((float(y) + float(d.offsetY)) * d.scaleY + 0.5f);
        Push(Motion(0, px, py));
        Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, py));
        Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, px, py));
    }
    static void ClickAt(int x, int y)
    {
        PushClickAt(x, y);
        GameRunTicks(1);
    }
    static void PushClick(TMyWindow* control, int atX = -1)
    {
        ASSERT_NE(control, nullptr);
        int x = 0;
        int y = 0;
        control->GetAbsolutePos(x, y);
        PushClickAt(x + (atX >= 0 ? atX : control->GetW() / 2), y + control->GetH() / 2);
    }
    static void Click(TMyWindow* control, int atX = -1)
    {
        PushClick(control, atX);
        GameRunTicks(1);
    }
    static void ClickNamed(TMyWindow* window, const std::string& name)
    {
        ASSERT_NE(window, nullptr);
        Click(window->FindChild(name));
    }
    // Answers the message box of that id with its first button.
    static std::string AnswerBox(int32_t id, const std::string& button = "ok")
    {
        auto* box = WaitShown<TFlyWindow>(id);
        if (!box)
            return "no box";
        std::string message;
        if (auto* ok = dynamic_cast<TMessageBoxOkWindow*>(box))
            message = ToUtf8(ok->GetMessage()->GetText());
        if (auto* okCancel = dynamic_cast<TMessageBoxOkCancelWindow*>(box))
            message = ToUtf8(okCancel->GetMessage()->GetText());
        ClickNamed(box, button);
        WaitGone(id);
        return message;
    }
    // Types text into the name dialog and confirms it.
    static void EnterName(const char* utf8)
    {
        auto* dialog = WaitShown<TUserNameWindow>(TUserNameWindow::kWindowId);
        ASSERT_NE(dialog, nullptr);
        Push(Text(utf8));
        GameRunTicks(1);
        ClickNamed(dialog, "ok");
        ASSERT_TRUE(WaitGone(TUserNameWindow::kWindowId));
    }
    static TMapWindow* Map()
    {
        for (TMyWindow* screen : Wm()->GetScreens()) {
            if (auto* map = dynamic_cast<TMapWindow*>(screen))
                return map;
        }
        return nullptr;
    }
    // The confirmed difficulty leads to the map; its "menu" button back.
    static void BackFromMap()
    {
        ASSERT_TRUE(RunUntil([] { return Map() != nullptr && Menu() == nullptr; }));
        ClickNamed(Map(), "menu");
        ASSERT_TRUE(RunUntil([] { return Menu() != nullptr && Map() == nullptr; }));
    }
    static TMoreGamesWindow* MoreGames()
    {
        return Wm()->GetScreens().empty() ? nullptr : dynamic_cast<TMoreGamesWindow*>(Wm()->GetScreens().back());
    }
    // The More Games screen in place of the menu, the fade over.
    static bool WaitMoreGames()
    {
        return RunUntil([] { return MoreGames() && !Wm()->GetRunningFader(); });
    }
    // A box the screen change left behind is answered, as a player would:
    // before boxes went with the menu that was a call into the freed menu.
    static void AnswerLeftover(int32_t id, const std::string& button)
    {
        if (auto* box = WaitShown<TFlyWindow>(id)) {
            ADD_FAILURE() << "box " << id << " left over the More Games screen";
            Click(box->FindChild(button));
            RunFor(1000);
        }
    }
    // A first run's player on normal difficulty, back at the menu.
    static void NewPlayerAtMenu(const char* name)
    {
        EnterName(name);
        auto* difficulty = WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId);
        ASSERT_NE(difficulty, nullptr);
        ClickNamed(difficulty, "normalcb");
        ClickNamed(difficulty, "ok");
        AnswerBox(TMainMenu::kDifficultyConfirmId);
        BackFromMap();
    }
    // The options opened from the menu, the music slider clicked at that
    // tenth of its travel; the volume it gave.
    static float SetMusicInOptions(int tenths)
    {
        Click(Menu()->FindChild("main_options"));
        auto* options = WaitShown<TOptionsWindow>(TOptionsWindow::kWindowId);
        auto* music = options ? dynamic_cast<TBaseSlider*>(options->FindChildById(TOptionsWindow::kMusicSliderId))
                              : nullptr;
        if (!music) {
            ADD_FAILURE() << "no options with a music slider";
            return -1.0f;
        }
        Click(music, music->mMargin + music->GetTravel() * tenths / 10);
        EXPECT_NEAR(TUserInfo::Instance()->MusicVolume(), float(tenths) / 10.0f, 0.01f);
        return TUserInfo::Instance()->MusicVolume();
    }
    static void OkInOptions()
    {
        ClickNamed(Wm()->FindWindowById(TOptionsWindow::kWindowId), "ok");
        ASSERT_TRUE(WaitGone(TOptionsWindow::kWindowId));
    }
    // The current player's id; with none, a failure and -1 rather than a
    // crash that would take the tests after this one with it.
    static int32_t CurrentPlayerId()
    {
        const auto* settings = static_cast<const TMySettings*>(Settings());
        const int index = settings ? settings->CurrentUserIndex() : -1;
        const size_t players = settings ? settings->Players().size() : 0;
        if (index < 0 || size_t(index) >= players) {
            ADD_FAILURE() << "no current player: index " << index << " of " << players << " players";
            return -1;
        }
        return settings->Players()[size_t(index)].id;
    }
    static std::string CurrentProfilePath()
    {
        return "user:user" + std::to_string(CurrentPlayerId());
    }
    // Sends the way out, lets the program end as it would, and starts again
    // with nothing of the player in memory, as a new process would.
    void QuitBy(const SDL_Event& event)
    {
        Push(event);
        EXPECT_TRUE(RunUntil([] { return GameQuitRequested(); }));
        ASSERT_EQ(GameShutdown(), 0);
        TUserInfo::Destroy();
        Start();
    }
    static std::string NameShown()
    {
        // The menu shows the current player at its next update, which the
        // application task runs at its own pace.
        RunFor(50);
        auto* label = dynamic_cast<TSimpleTextImage*>(Menu()->FindChild("namelbl"));
        return label ? ToUtf8(label->GetText()) : "no label";
    }
};

} // namespace

TEST_F(MenuProgramTest, FirstRunAsksForANameThenTheDifficultyAndARestartGreetsThePlayer)
{
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Wm()->GetScreens().back(), Menu());

    // No player: the name dialog opens by itself and darkens the menu.
    auto* dialog = WaitShown<TUserNameWindow>(TUserNameWindow::kWindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(Menu()->GetShadow(), nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive() == SDL_TRUE);

    // An empty name cannot be confirmed.
    ClickNamed(dialog, "ok");
    RunFor(100);
    ASSERT_EQ(Wm()->FindWindowById(TUserNameWindow::kWindowId), dialog);
    EXPECT_EQ(dialog->GetState(), TFlyWindow::kStateShown);

    // Underscore and space are refused; the name stays UTF-8 end to end.
    Push(Text("Аня_1 Z"));
    GameRunTicks(1);
    EXPECT_EQ(dialog->GetName(), "Аня1Z");
    ClickNamed(dialog, "ok");
    ASSERT_TRUE(WaitGone(TUserNameWindow::kWindowId));
    ASSERT_EQ(Settings()->UserCount(), 1);
    EXPECT_EQ(Settings()->UserName(0), "Аня1Z");

    // The difficulty dialog follows, on casual.
    auto* difficulty = WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId);
    ASSERT_NE(difficulty, nullptr);
    // The menu stays darkened from one dialog to the next.
    ASSERT_NE(Menu()->GetShadow(), nullptr);
    EXPECT_NE(Menu()->GetShadow()->mState, kShadowFalling);
    EXPECT_EQ(difficulty->GetDifficulty(), 0);
    EXPECT_TRUE(dynamic_cast<TMyButton*>(difficulty->FindChild("casualcb"))->mTicked);
    EXPECT_EQ(TUserInfo::Instance()->Difficulty(), TUserInfo::kNoDifficulty);
    ClickNamed(difficulty, "ok");
    EXPECT_EQ(AnswerBox(TMainMenu::kDifficultyConfirmId),
              "Your difficulty is set. You can change it at any time from the game menu.");
    EXPECT_EQ(TUserInfo::Instance()->Difficulty(), 0);
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("NewGame", "true"));
    BackFromMap();
    EXPECT_EQ(NameShown(), "Аня1Z");

    // A restart greets the player by name and asks nothing.
    Restart();
    ASSERT_NE(Menu(), nullptr);
    RunFor(200);
    EXPECT_EQ(Wm()->FindWindowById(TUserNameWindow::kWindowId), nullptr);
    EXPECT_EQ(NameShown(), "Аня1Z");
    EXPECT_EQ(TUserInfo::Instance()->Difficulty(), 0);
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("NewGame", "true"));
    const TBaseMahjongSettings* casual = TDifficultyTable::Instance()->Preset(0);
    ASSERT_NE(casual, nullptr);
    EXPECT_EQ(TUserInfo::Instance()->MahjongSettings()->hintRecharge, casual->hintRecharge);
}

TEST_F(MenuProgramTest, PlayerListCreatesRefusesAndDeletes)
{
    EnterName("Alice");
    auto* difficulty = WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId);
    ASSERT_NE(difficulty, nullptr);
    ClickNamed(difficulty, "cancel");
    ASSERT_TRUE(WaitGone(TSelectDifficultyModeWindow::kWindowId));
    EXPECT_EQ(Wm()->FindWindowById(TMainMenu::kDifficultyConfirmId), nullptr); // cancelled: no box

    // A second player through the list.
    Click(Menu()->FindChild("main_profiles"));
    auto* list = WaitShown<TSelectUserWindow>(TSelectUserWindow::kWindowId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ToUtf8(list->GetNameLabel(0)->GetText()), "Alice");
    EXPECT_TRUE(list->GetNameLabel(0)->mSelected);
    ClickNamed(list, "create");
    EnterName("Борис");
    ASSERT_EQ(Settings()->UserCount(), 2);
    EXPECT_EQ(ToUtf8(list->GetNameLabel(1)->GetText()), "Борис");
    EXPECT_TRUE(list->GetNameLabel(1)->mSelected);
    EXPECT_FALSE(list->GetNameLabel(0)->mSelected);

    // The same name in other case is refused, in Latin and in Cyrillic.
    for (const char* other : {"aLICE", "бОРИС"}) {
        ClickNamed(list, "create");
        EnterName(other);
        // The list stays darkened under the box the name dialog opened as it went.
        ASSERT_NE(WaitShown<TFlyWindow>(TSelectUserWindow::kRefusedBoxId), nullptr);
        ASSERT_NE(list->GetShadow(), nullptr);
        EXPECT_NE(list->GetShadow()->mState, kShadowFalling);
        EXPECT_EQ(AnswerBox(TSelectUserWindow::kRefusedBoxId),
                  "A player of that name exists already. Please choose another name.");
        EXPECT_EQ(Settings()->UserCount(), 2) << other;
    }

    // Six at most: the seventh is refused with its box, no name dialog.
    for (const char* name : {"Cara", "Dan", "Eve"}) {
        ClickNamed(list, "create");
        EnterName(name);
    }
    ClickNamed(list, "create");
    EnterName("Fay");
    ASSERT_EQ(Settings()->UserCount(), 6);
    ClickNamed(list, "create");
    EXPECT_EQ(AnswerBox(TSelectUserWindow::kRefusedBoxId),
              "There is room for six players. Delete one to make room for a new player.");
    EXPECT_EQ(Wm()->FindWindowById(TUserNameWindow::kWindowId), nullptr);
    EXPECT_EQ(Settings()->UserCount(), 6);

    // Pick the second player, delete it after the warning; cancelling keeps it.
    Click(list->GetNameLabel(1));
    EXPECT_EQ(list->GetSelected(), 1);
    ClickNamed(list, "delete");
    // The question names the player and stands below the list's first
    // names, not on top of the list's own buttons; the list darkens under it.
    if (auto* question = WaitShown<TFlyWindow>(TSelectUserWindow::kDeleteWarningId)) {
        int listX = 0, listY = 0;
        list->GetNameLabel(3)->GetAbsolutePos(listX, listY);
        EXPECT_GE(question->mY, listY + list->GetNameLabel(3)->mH);
        EXPECT_LE(question->mY + question->mH, 768);
        EXPECT_NE(question->mY, list->mY);
    } else {
        ADD_FAILURE() << "no delete question";
    }
    EXPECT_EQ(AnswerBox(TSelectUserWindow::kDeleteWarningId, "cancel"),
              "Delete the player Борис and all of their progress?");
    EXPECT_EQ(Settings()->UserCount(), 6);
    ClickNamed(list, "delete");
    AnswerBox(TSelectUserWindow::kDeleteWarningId);
    ASSERT_EQ(Settings()->UserCount(), 5);
    EXPECT_EQ(Settings()->UserName(1), "Cara");
    EXPECT_EQ(list->GetSelected(), 0);
    EXPECT_EQ(ToUtf8(list->GetNameLabel(5)->GetText()), "");

    // Closing applies the pick: the first player is current again.
    Click(list->GetNameLabel(3));
    ClickNamed(list, "ok");
    ASSERT_TRUE(WaitGone(TSelectUserWindow::kWindowId));
    EXPECT_EQ(Settings()->CurrentUserIndex(), 3);
    EXPECT_EQ(NameShown(), "Eve");
}

TEST_F(MenuProgramTest, OptionsMoveTheVolumesAndSwitchFullScreenAndTheQuitBoxSavesAndEnds)
{
    NewPlayerAtMenu("Vol");

    Click(Menu()->FindChild("main_options"));
    auto* options = WaitShown<TOptionsWindow>(TOptionsWindow::kWindowId);
    ASSERT_NE(options, nullptr);
    // The menu darkens under the options as under its other dialogs.
    ASSERT_NE(Menu()->GetShadow(), nullptr);
    EXPECT_NE(Menu()->GetShadow()->mState, kShadowFalling);

    // A click on the track moves the thumb there: music to about 0.8, sound to 0.25.
    auto* music = dynamic_cast<TBaseSlider*>(options->FindChildById(TOptionsWindow::kMusicSliderId));
    auto* sound = dynamic_cast<TBaseSlider*>(options->FindChildById(TOptionsWindow::kSoundSliderId));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    Click(music, music->mMargin + music->GetTravel() * 8 / 10);
    Click(sound, sound->mMargin + sound->GetTravel() / 4);
    EXPECT_NEAR(TUserInfo::Instance()->MusicVolume(), 0.8f, 0.01f);
    EXPECT_NEAR(TUserInfo::Instance()->SoundVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(TSoundManager::Instance()->GetMusicVolume(), 0.8f, 0.01f);
    EXPECT_NEAR(TSoundManager::Instance()->GetSoundVolume(), 0.25f, 0.01f);

    // Full screen and back; the box follows the real state, and an installed
    // host hears of every toggle.
    static std::vector<std::pair<uint32_t, int32_t>> heard;
    heard.clear();
    SetHostCallback(
        [](void*, uint32_t message, const void* value, uint32_t) {
            heard.push_back({message, *static_cast<const int32_t*>(value)});
        },
        nullptr);
    auto* fullscreen = dynamic_cast<TMyButton*>(options->FindChild("fullscreen"));
    ASSERT_NE(fullscreen, nullptr);
    // A new player's game is in full screen. On a desktop 600 high, leaving
    // it is refused with a box, and the host hears of no toggle.
    ASSERT_TRUE(Settings()->IsFullscreen());
    {
        const int height = Display().desktopHeight;
        Display().desktopHeight = 600;
        Click(fullscreen);
        // The box stands in the panel's place: one OK button on screen.
        ASSERT_NE(WaitShown<TFlyWindow>(-1), nullptr);
        EXPECT_FALSE(options->mVisible);
        EXPECT_EQ(AnswerBox(-1), "Your screen is too small to play in a window, so the game stays in full screen.");
        RunFor(kFrameMs);
        EXPECT_TRUE(options->mVisible);
        EXPECT_TRUE(Settings()->IsFullscreen());
        EXPECT_TRUE(fullscreen->mTicked);
        EXPECT_TRUE(heard.empty());
        Display().desktopHeight = height;
    }
    const bool was = Settings()->IsFullscreen();
    Click(fullscreen);
    GameRunTicks(1);
    EXPECT_NE(Settings()->IsFullscreen(), was);
    EXPECT_EQ(fullscreen->mTicked, Settings()->IsFullscreen());
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, int32_t>>{{8, 0}, {7, Settings()->IsFullscreen() ? 1 : 0}}));
    Click(fullscreen);
    GameRunTicks(1);
    EXPECT_EQ(Settings()->IsFullscreen(), was);
    EXPECT_EQ(fullscreen->mTicked, was);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard[heard.size() - 2], (std::pair<uint32_t, int32_t>{8, 0}));
    EXPECT_EQ(heard.back(), (std::pair<uint32_t, int32_t>{7, was ? 1 : 0}));
    SetHostCallback(nullptr, nullptr);

    // The game cursor switch.
    auto* cursor = dynamic_cast<TMyButton*>(options->FindChild("customcursor"));
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->mTicked);
    Click(cursor);
    EXPECT_FALSE(TGameCursors::Instance()->IsCustomCursor());
    EXPECT_FALSE(Settings()->UseGameCursor());

    ClickNamed(options, "ok");
    ASSERT_TRUE(WaitGone(TOptionsWindow::kWindowId));

    // The quit box ends the program; what was chosen is on disk.
    Click(Menu()->FindChild("main_exit"));
    auto* box = WaitShown<TMessageBoxOkCancelWindow>(TMainMenu::kQuitBoxId);
    ASSERT_NE(box, nullptr);
    ClickNamed(box, "ok");
    EXPECT_TRUE(RunUntil([] { return GameQuitRequested(); }));
    EXPECT_EQ(GameShutdown(), 0);

    Start();
    EXPECT_EQ(Settings()->CurrentUserName(), "Vol");
    EXPECT_EQ(TUserInfo::Instance()->Difficulty(), 1);
    EXPECT_NEAR(TUserInfo::Instance()->MusicVolume(), 0.8f, 0.01f);
    EXPECT_NEAR(TUserInfo::Instance()->SoundVolume(), 0.25f, 0.01f);
    EXPECT_FALSE(Settings()->UseGameCursor());
}

// Options' OK writes what they changed at once, so a kill later loses none
// of it: what a start after a kill would read is on disk.
TEST_F(MenuProgramTest, OptionsOkWritesTheVolumesAndTheCursorChoiceAtOnce)
{
    NewPlayerAtMenu("Vol");
    const float music = SetMusicInOptions(7);
    Click(Wm()->FindWindowById(TOptionsWindow::kWindowId)->FindChild("customcursor"));
    EXPECT_FALSE(Settings()->UseGameCursor());
    OkInOptions();

    TUserInfo profile;
    ASSERT_TRUE(profile.Load(CurrentProfilePath()));
    EXPECT_NEAR(profile.MusicVolume(), music, 0.001f);
    TMySettings list;
    ASSERT_TRUE(list.Load());
    EXPECT_FALSE(list.UseGameCursor());
}

// Every orderly way out keeps the volume chosen, as the quit box does: the
// window's close button, Alt+F4, a quit (SIGTERM and SIGINT come as one) and
// the system ending the program; with the options closed or still open.
TEST_F(MenuProgramTest, EveryWayOutKeepsTheVolumeChosen)
{
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    struct Way {
        const char* what;
        SDL_Event event;
        bool ok;
    };
    const Way ways[] = {
        {"quit after OK", Quit(), true},
        {"quit with the options open", Quit(), false},
        {"window closed after OK", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
        {"Alt+F4 with the options open", Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), false},
        {"app terminating after OK", terminating, true},
    };
    NewPlayerAtMenu("Vol");
    int tenths = 1;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const float music = SetMusicInOptions(tenths);
        if (way.ok)
            OkInOptions();
        QuitBy(way.event);
        EXPECT_EQ(Settings()->CurrentUserName(), "Vol");
        EXPECT_NEAR(TUserInfo::Instance()->MusicVolume(), music, 0.001f);
        tenths += 2;
    }
}

// The user folder deleted while the game runs: the quit writes it again,
// with the current player's progress.
TEST_F(MenuProgramTest, AUserFolderDeletedWhileRunningComesBackAtQuitWithTheProgress)
{
    NewPlayerAtMenu("Vol");
    std::filesystem::remove_all(firstscreen::UserFolder());
    ASSERT_NO_FATAL_FAILURE(QuitBy(Quit()));

    EXPECT_EQ(Settings()->CurrentUserName(), "Vol");
    EXPECT_EQ(TUserInfo::Instance()->Difficulty(), 1);
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("NewGame", "true"));
    EXPECT_EQ(Wm()->FindWindowById(TUserNameWindow::kWindowId), nullptr);
    // The rewards and statistics come back beside the profile.
    const int32_t id = CurrentPlayerId();
    ASSERT_NE(id, -1);
    EXPECT_TRUE(std::filesystem::is_regular_file(firstscreen::UserFolder() / ("rewards" + std::to_string(id))));
}

TEST_F(MenuProgramTest, NameDialogLeavesTextInputAsItFoundIt)
{
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        auto* dialog = new TUserNameWindow(nullptr);
        EXPECT_TRUE(SDL_IsTextInputActive() == SDL_TRUE);
        delete dialog;
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, active);
    }
}

TEST_F(MenuProgramTest, ASettingsFileWithMorePlayersThanSlotsShowsTheFirstSix)
{
    const char* names[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8"};
    for (const char* name : names)
        ASSERT_TRUE(Settings()->AddUser(name));
    ASSERT_EQ(Settings()->CurrentUserIndex(), 7);
    Click(Menu()->FindChild("main_profiles"));
    auto* list = WaitShown<TSelectUserWindow>(TSelectUserWindow::kWindowId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelected(), 7);
    for (int i = 0; i < TSelectUserWindow::kSlots; ++i) {
        EXPECT_EQ(ToUtf8(list->GetNameLabel(i)->GetText()), names[i]);
        EXPECT_FALSE(list->GetNameLabel(i)->mSelected) << i;
    }
    ClickNamed(list, "create");
    EXPECT_EQ(AnswerBox(TSelectUserWindow::kRefusedBoxId),
              "There is room for six players. Delete one to make room for a new player.");
    // Deleting the picked eighth player works although it has no slot.
    ClickNamed(list, "delete");
    AnswerBox(TSelectUserWindow::kDeleteWarningId);
    EXPECT_EQ(Settings()->UserCount(), 7);
    EXPECT_EQ(Settings()->UserName(6), "G7");
    EXPECT_TRUE(list->GetNameLabel(0)->mSelected);
}

// The main road: a first run leads from the name and the difficulty to the
// map, whose first tip is closed with "ok"; a marker plays its level, which is
// won by clicks; after a restart "play" leads to the map again without the tip.
TEST_F(MenuProgramTest, FirstRunReachesTheMapAndAMarkerPlaysItsLevel)
{
    EnterName("Mira");
    auto* difficulty = WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId);
    ASSERT_NE(difficulty, nullptr);
    ClickNamed(difficulty, "ok");
    AnswerBox(TMainMenu::kDifficultyConfirmId);
    ASSERT_TRUE(RunUntil([] { return Map() != nullptr && Menu() == nullptr; }));
    TMapWindow* map = Map();
    ASSERT_EQ(map->GetStage(), 0);
    ASSERT_FALSE(map->GetMarkers().empty());

    // Tip 10 comes 1.5 s after the map shows, beside the first marker.
    ASSERT_TRUE(RunUntil([] { return Wm()->FindWindowById(TipWindow::kWindowId) != nullptr; }));
    auto* tip = dynamic_cast<TipWindow*>(Wm()->FindWindowById(TipWindow::kWindowId));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->mTipNumber, kTipMapClickToPlay);
    RunUntil([tip] { return tip->GetFade().mValue >= 1.0f; });
    ClickNamed(tip, "ok");
    ASSERT_TRUE(WaitGone(TipWindow::kWindowId));
    EXPECT_TRUE(CurrentUserRecord()->tips[kTipMapClickToPlay]);

    // The first marker: its level in the room window, won by the pairs the solver finds.
    const TMapMarker& first = *map->GetMarkers()[0];
    ClickAt(first.x + first.w / 2, first.y + first.h / 2);
    TBoardMahjong* board = TBoardMahjong::Instance();
    ASSERT_TRUE(RunUntil([board] {
        return Wm()->FindWindowById(TRoomWindow::kWindowId) != nullptr && board->mState == BoardStatePlaying;
    }));
    EXPECT_EQ(CurrentUserRecord()->stage, 0);
    EXPECT_EQ(CurrentUserRecord()->level, 0);
    // The classic rules page comes first; its close button shows after 1.5 s.
    auto* rules = WaitShown<THelpWindow>(THelpWindow::kWindowId);
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(RunUntil([rules] { return rules->CloseButton()->mVisible; }));
    Click(rules->CloseButton());
    ASSERT_TRUE(WaitGone(THelpWindow::kWindowId));
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_GT(layout->mTileCount, 0);
    // The winning order, found by the solver on the layout (the board does not hear it).
    TLayoutSolver solver;
    layout->SetListener(nullptr);
    ASSERT_EQ(solver.Solve(*layout), TSolveResult::Solved);
    layout->SetListener(board);
    for (const TIntPoint& pair : solver.Solution()) {
        for (int tile : {pair.x, pair.y}) {
            scriptedplay::ClickTile(*layout, tile);
            RunUntil([board] { return !board->mPairEffectsPending; });
        }
    }
    EXPECT_TRUE(RunUntil([board] { return board->LevelWon(); }));

    // Back again: the map without the tip already seen.
    Restart();
    ClickNamed(Menu(), "main_play");
    ASSERT_TRUE(RunUntil([] { return Map() != nullptr && Menu() == nullptr; }));
    RunFor(2500);
    EXPECT_EQ(Wm()->FindWindowById(TipWindow::kWindowId), nullptr);
}

TEST_F(MenuProgramTest, TheBackgroundRoomRunsBehindTheMenuAndStartsAfreshWithEachMenu)
{
    ASSERT_NE(Menu(), nullptr);
    TRoom& room = Menu()->GetRoom();
    ASSERT_FALSE(room.mObjects.empty());
    EXPECT_TRUE(room.mNavigation);
    EXPECT_EQ(room.mShowCount, 1u);
    const bool musicBefore = TSoundManager::Instance()->IsMusicPlaying("mainmenu");
    const float glowBefore = room.FindObject("moonglow")->mAlpha;
    RunUntil([&] { return room.FindObject("moonglow")->mAlpha != glowBefore; });
    EXPECT_NE(room.FindObject("moonglow")->mAlpha, glowBefore) << "the scene moves";

    // The menu's clicks never reach the room's objects.
    ClickAt(150, 60);
    EXPECT_EQ(room.FindObject("lanternleft")->mClickCount, -1);

    // The glow brightens from 0.35 to 0.8 over its first 4 s; a new menu's
    // room starts it again from the beginning.
    ASSERT_TRUE(RunUntil([&] { return room.FindObject("moonglow")->mAlpha > 0.6f; }));
    TMainMenu* first = Menu();
    ShowMainMenu(true);
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu() != first; }));
    TRoom& again = Menu()->GetRoom();
    EXPECT_LT(again.FindObject("moonglow")->mAlpha, 0.6f);
    EXPECT_EQ(TSoundManager::Instance()->IsMusicPlaying("mainmenu"), musicBefore) << "the music plays on";
}

// A new player's first start: "More games" clicked before the menu's first
// update opens the name box during the fade. The box goes with the menu.
TEST_F(MenuProgramTest, TheNewPlayerBoxGoesWithTheMenuWhenMoreGamesIsClickedFirst)
{
    ASSERT_EQ(Wm()->FindWindowById(TUserNameWindow::kWindowId), nullptr);
    ClickNamed(Menu(), "main_moregames");
    ASSERT_NE(Wm()->GetRunningFader(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Wm()->FindWindowById(TUserNameWindow::kWindowId) != nullptr; }));
    ASSERT_NE(Menu(), nullptr) << "the box opens while the menu fades";

    ASSERT_TRUE(WaitMoreGames());
    EXPECT_EQ(Wm()->GetScreens().size(), 1u);
    EXPECT_TRUE(Wm()->GetPopups().empty());
    EXPECT_TRUE(Wm()->GetPending().empty());
    AnswerLeftover(TUserNameWindow::kWindowId, "cancel");

    // Back on the menu the player is asked again, and the name is kept.
    ClickNamed(MoreGames(), "moregames_back");
    ASSERT_TRUE(RunUntil([] { return Menu() != nullptr && !Wm()->GetRunningFader(); }));
    EnterName("Nia");
    EXPECT_EQ(Settings()->UserCount(), 1);
    EXPECT_NE(WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId), nullptr);
}

// Every box the menu opens, opened in the same moment as "More games" is
// clicked: a box up first takes the click on "More games", and the menu stays
// under it; after "More games" the box goes with the menu at the screen
// change. Never the box over the More Games screen.
TEST_F(MenuProgramTest, EveryMenuBoxOpenedAsMoreGamesIsClickedLeavesOneOrTheOther)
{
    EnterName("Ola");
    ClickNamed(WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId), "cancel");
    ASSERT_TRUE(WaitGone(TSelectDifficultyModeWindow::kWindowId));

    const struct {
        const char* opener;
        int32_t box;
        const char* answer;
    } boxes[] = {
        {"main_profiles", TSelectUserWindow::kWindowId, "ok"},
        {"main_options", TOptionsWindow::kWindowId, "ok"},
        {"main_help", THelpWindow::kWindowId, "help_close"},
        {"main_exit", TMainMenu::kQuitBoxId, "cancel"},
    };
    for (const auto& b : boxes) {
        for (const bool boxFirst : {true, false}) {
            SCOPED_TRACE(std::string(b.opener) + (boxFirst ? ", box first" : ", More games first"));
            ASSERT_NE(Menu(), nullptr);
            // Both clicks in one frame's input.
            PushClick(Menu()->FindChild(boxFirst ? b.opener : "main_moregames"));
            PushClick(Menu()->FindChild(boxFirst ? "main_moregames" : b.opener));
            GameRunTicks(1);
            RunFor(2000);
            if (boxFirst) {
                // The box, up first, takes the second click: the menu stays.
                ASSERT_EQ(MoreGames(), nullptr);
                ASSERT_NE(Menu(), nullptr);
                auto* box = WaitShown<TFlyWindow>(b.box);
                ASSERT_NE(box, nullptr);
                Click(box->FindChild(b.answer));
                ASSERT_TRUE(WaitGone(b.box));
            } else {
                ASSERT_NE(MoreGames(), nullptr);
                EXPECT_EQ(Wm()->GetScreens().size(), 1u);
                EXPECT_TRUE(Wm()->GetPopups().empty());
                EXPECT_TRUE(Wm()->GetPending().empty());
                AnswerLeftover(b.box, b.answer);
                ClickNamed(MoreGames(), "moregames_back");
                ASSERT_TRUE(RunUntil([] { return Menu() != nullptr && !Wm()->GetRunningFader(); }));
            }
        }
    }
}
