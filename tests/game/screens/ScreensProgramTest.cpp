// The logo window, the game menu and the help book in the real program on
// the headless drivers, driven by SDL events. With OM_SHOTS set to a folder,
// the screens are also saved there as PNG pictures to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FirstScreen.h"
#include "SdlEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/LogoWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MoreGames.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

using namespace sdltest;
using screentest::Journal;

// Each test starts the whole program on the headless drivers and feeds it SDL events. The scale
// maps design units to output pixels.
class ScreensProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GameStartup(), 0);
        // The whole design area in the window, no shift.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(TRendererInfo::Get()->mRenderer, &w, &h);
        // The design area is fitted whole into the output with no offset, so design point (x, y)
        // is pixel (x * scale, y * scale). A 680 by 384 output gives scale 0.5.
        scale = std::min(w / 1360.0f, h / 768.0f);
        TDisplayValues& d = Display();
        d.scaleX = scale;
        d.scaleY = scale;
        d.offsetX = 0;
        d.offsetY = 0;
    }
    void TearDown() override
    {
        // The program is shut down only if it still exists.
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }

    // Ticks the program until done answers true (about 6 s at most).
    static void TickUntil(const std::function<bool()>& done)
    {
        // At most 300 ticks with the clock advanced 20 ms each, about 6 s of program time,
        // stopping as soon as done answers true. A failed assert here ends only this helper, not
        // the test.
        for (int i = 0; i < 300 && !done(); ++i) {
            TClock::Advance(20);
            ASSERT_TRUE(GameRunTicks(1));
        }
    }

    // Moves to, presses and releases on the middle of a window.
    static inline float scale = 1.0f;

    // The window's centre is converted from design units to pixels and sent as a motion, a press
    // and a release. One tick handles all three. A 160 by 40 window at 600,300 with scale 0.5 is
    // clicked at 340,160.
    static void ClickOn(TMyWindow* window)
    {
        ASSERT_NE(window, nullptr);
        int x = 0, y = 0;
        window->GetAbsolutePos(x, y);
        x = int((x + window->GetW() / 2) * scale);
        y = int((y + window->GetH() / 2) * scale);
        Push(Motion(0, x, y));
        Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
        ASSERT_TRUE(GameRunTicks(1));
    }

    // Draws a frame and answers the colour at a design point; saves the frame
    // as <OM_SHOTS>/<name>.png when OM_SHOTS is set.
    static uint32_t Shot(const char* name, int x, int y)
    {
        SDL_Renderer* renderer = TRendererInfo::Get()->mRenderer;
        // The frame is cleared to black first, so any pixel nothing drew reads as 0.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        TGameApp::Instance()->Draw();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch), 0);
        // The design point is scaled to output pixels, and a point outside the output reads as 0.
        x = int(x * scale);
        y = int(y * scale);
        // Each row starts y times pitch bytes into the surface, and the pixel is the x-th 32-bit
        // value in that row.
        const uint32_t pixel =
            x < w && y < h ? reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] : 0;
        // Pictures are saved only when OM_SHOTS names a folder, and the name is reused, so a
        // repeated name overwrites the earlier picture.
        if (const char* dir = std::getenv("OM_SHOTS"))
            IMG_SavePNG(s, (std::string(dir) + "/" + name + ".png").c_str());
        SDL_FreeSurface(s);
        // The alpha byte is masked off, so the answer is the RGB colour alone and black is 0.
        return pixel & 0xFFFFFF;
    }

    static TMyWindowManager* Wm() { return TMyWindowManager::Instance(); }

    screentest::Recorder recorder;
};

} // namespace

TEST_F(ScreensProgramTest, StartUpShowsTheTitleCardUntilAClickEndsIt)
{
    ASSERT_FALSE(Wm()->GetScreens().empty());
    auto* logos = dynamic_cast<TLogosWindow*>(Wm()->GetScreens().back());
    ASSERT_NE(logos, nullptr);
    // At startup the top screen must be the logos window holding exactly one card.
    ASSERT_EQ(logos->Logos().size(), 1u);
    EXPECT_EQ(logos->Logos()[0].image, "branding/splash1.png");
    TickUntil([logos] { return logos->State() == TLogosWindow::kShown; });
    ASSERT_EQ(logos->State(), TLogosWindow::kShown);
    EXPECT_FALSE(logos->Sprite().GetTexture().IsNull());
    // Centre and corner are sampled in separate frames.
    EXPECT_NE(Shot("logo", 680, 200), 0u); // the card lies in the middle
    EXPECT_EQ(Shot("logo", 20, 20), 0u);   // on black

    // A press anywhere on the card starts its fade-out at once.
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(600 * scale), int(300 * scale)));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(logos->State(), TLogosWindow::kFadingOut);
    // The window gives way to the main menu through the screen fader.
    TickUntil([] { return Wm()->FindWindowById(TMainMenu::kWindowId) != nullptr && !Wm()->GetRunningFader(); });
    ASSERT_EQ(Wm()->GetScreens().size(), 1u);
    EXPECT_NE(dynamic_cast<TMainMenu*>(Wm()->GetScreens().back()), nullptr);
}

TEST_F(ScreensProgramTest, TheMainMenuLeadsToTheMoreGamesScreenAndTheBookAndBack)
{
    // Unlike the first test, the logo card is skipped so the menu is ready at once.
    firstscreen::SkipLogos();
    auto* menu = dynamic_cast<TMainMenu*>(Wm()->FindWindowById(TMainMenu::kWindowId));
    ASSERT_NE(menu, nullptr);
    // A first run asks for a name first: that dialog is put aside here.
    TickUntil([] { return Wm()->GetPopups().size() > 0; });
    // The popups are copied before removal, because removing a window changes the manager's list
    // while the loop walks it.
    for (TMyWindow* popup : std::vector<TMyWindow*>(Wm()->GetPopups()))
        delete Wm()->RemoveWindow(popup);
    ASSERT_TRUE(GameRunTicks(1));

    ClickOn(menu->FindChild("main_help"));
    // The help book opens as the window with id 333 and reports to the menu.
    auto* help = dynamic_cast<THelpWindow*>(Wm()->FindWindowById(333));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetFlyListener(), menu);
    TickUntil([help] { return help->GetState() == TFlyWindow::kStateShown; });
    // The test waits until the book is fully shown before clicking close, and then until it has
    // left the manager.
    ClickOn(help->CloseButton());
    TickUntil([] { return Wm()->FindWindowById(333) == nullptr; });

    ClickOn(menu->FindChild("main_moregames"));
    TMoreGamesWindow* more = nullptr;
    // The lambda keeps its last lookup in more, so the window is at hand once it is the top screen
    // and no fader runs.
    TickUntil([&more] {
        more = Wm()->GetScreens().empty() ? nullptr : dynamic_cast<TMoreGamesWindow*>(Wm()->GetScreens().back());
        return more && !Wm()->GetRunningFader();
    });
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(Wm()->GetScreens().size(), 1u);
    EXPECT_NE(Shot("moregames", 680, 384), 0u);
    // Going back must leave the main menu as the single screen again.
    ClickOn(more->FindChild("moregames_back"));
    TickUntil([] { return Wm()->FindWindowById(TMainMenu::kWindowId) != nullptr && !Wm()->GetRunningFader(); });
    ASSERT_EQ(Wm()->GetScreens().size(), 1u);
    EXPECT_NE(dynamic_cast<TMainMenu*>(Wm()->GetScreens().back()), nullptr);
}

TEST_F(ScreensProgramTest, TheGameMenuAnswersTheBoardAndOpensTheBook)
{
    firstscreen::TakeAway();
    // The menu is added as a popup with the recorder as its listener, so the recorder hears what
    // the board would.
    auto* menu = new TGameMenuWindow("ui/gamemenu.xml", &recorder);
    Wm()->AddWindow(menu);
    // The classic game's sets, as the board's game type will choose them.
    menu->UseTileSets(TStageList::Instance()->FindGameTypeTilesets(0));
    TickUntil([menu] { return menu->GetState() == TFlyWindow::kStateShown; });
    ASSERT_EQ(menu->GetState(), TFlyWindow::kStateShown);
    // The sets for game type 0 start on ivory. After the preview check, next moves to index 1.
    ASSERT_EQ(TTileSetList::Instance()->Current()->name, "ivory");
    // The preview of the chosen set stands in the tray.
    EXPECT_NE(Shot("gamemenu", 680, 646), Shot("gamemenu", 500, 690));
    ClickOn(menu->FindChild("next"));
    EXPECT_EQ(menu->TileSetIndex(), 1);
    Shot("gamemenu-jade", 0, 0);

    // Help: forward and back through the pages, then closed.
    ClickOn(menu->FindChild("gamemenu_help"));
    // The book replaces the menu on screen until it closes.
    auto* help = dynamic_cast<THelpWindow*>(Wm()->FindWindowById(333));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(menu->mVisible);
    TickUntil([help] { return help->GetState() == TFlyWindow::kStateShown; });
    EXPECT_NE(Shot("help-page1", 680, 384), 0u);
    ClickOn(help->NextButton());
    ClickOn(help->NextButton());
    EXPECT_EQ(help->Book().mPageIndex, 2);
    Shot("help-page3", 0, 0);
    ClickOn(help->PrevButton());
    EXPECT_EQ(help->Book().mPageIndex, 1);
    // Twelve clicks use next while it is visible and prev after that, so the walk reaches the last
    // page and turns back. It saves pages 9 and 12 as it passes them.
    for (int i = 0; i < 12; ++i) {
        ClickOn(help->NextButton()->mVisible ? help->NextButton() : help->PrevButton());
        if (help->Book().mPageIndex == 8 || help->Book().mPageIndex == 11)
            Shot(("help-page" + std::to_string(help->Book().mPageIndex + 1)).c_str(), 0, 0);
    }
    Shot("help-last", 0, 0);
    ClickOn(help->CloseButton());
    TickUntil([] { return Wm()->FindWindowById(333) == nullptr; });
    EXPECT_TRUE(menu->mVisible);

    // The options hide the menu until they close; the difficulty choice
    // opens over the menu, which stays.
    ClickOn(menu->FindChild("gamemenu_options"));
    auto* options = dynamic_cast<TFlyWindow*>(Wm()->FindWindowById(TOptionsWindow::kWindowId));
    ASSERT_NE(options, nullptr);
    // Options hide the menu while they are open. The difficulty dialog opens over a menu that
    // stays visible and listens to it.
    EXPECT_FALSE(menu->mVisible);
    TickUntil([options] { return options->GetState() == TFlyWindow::kStateShown; });
    ClickOn(options->FindChild("ok"));
    TickUntil([] { return Wm()->FindWindowById(TOptionsWindow::kWindowId) == nullptr; });
    EXPECT_TRUE(menu->mVisible);
    ClickOn(menu->FindChild("gamemenu_changedifficulty"));
    auto* difficulty = dynamic_cast<TFlyWindow*>(Wm()->FindWindowById(TSelectDifficultyModeWindow::kWindowId));
    ASSERT_NE(difficulty, nullptr);
    EXPECT_TRUE(menu->mVisible);
    EXPECT_EQ(difficulty->GetFlyListener(), menu);
    TickUntil([difficulty] { return difficulty->GetState() == TFlyWindow::kStateShown; });
    // The difficulty dialog is taken away directly, and the recorder must still be empty, since
    // the menu itself has not closed.
    delete Wm()->RemoveWindow(difficulty);
    EXPECT_TRUE(recorder.calls.empty());

    // Quit, cancelled: the menu is back; confirmed: the board hears 3.
    ClickOn(menu->FindChild("gamemenu_quit"));
    // The quit box is found by id 44. Answering no returns to the menu with nothing reported.
    auto* box = dynamic_cast<TFlyWindow*>(Wm()->FindWindowById(44));
    ASSERT_NE(box, nullptr);
    TickUntil([box] { return box->GetState() == TFlyWindow::kStateShown; });
    Shot("quitgame", 0, 0);
    ClickOn(box->FindChild("no"));
    TickUntil([] { return Wm()->FindWindowById(44) == nullptr; });
    EXPECT_TRUE(menu->mVisible);
    EXPECT_TRUE(recorder.calls.empty());
    ClickOn(menu->FindChild("gamemenu_quit"));
    box = dynamic_cast<TFlyWindow*>(Wm()->FindWindowById(44));
    ASSERT_NE(box, nullptr);
    TickUntil([box] { return box->GetState() == TFlyWindow::kStateShown; });
    // Answering yes closes the menu, id 10, and the recorder hears result 3.
    ClickOn(box->FindChild("yes"));
    TickUntil([] { return Wm()->FindWindowById(10) == nullptr; });
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 3"}));

    // The set chosen with next is still current after the menu has closed.
    EXPECT_EQ(TTileSetList::Instance()->Current()->name, "jade");

    // Continue and replay.
    for (const char* name : {"gamemenu_continue", "gamemenu_replay"}) {
        // A fresh menu is built for each button. Continue closes with result 4 and replay with
        // result 5, appended after the quit's 3.
        menu = new TGameMenuWindow("ui/gamemenu.xml", &recorder);
        Wm()->AddWindow(menu);
        TickUntil([menu] { return menu->GetState() == TFlyWindow::kStateShown; });
        ClickOn(menu->FindChild(name));
        TickUntil([] { return Wm()->FindWindowById(10) == nullptr; });
    }
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 3", "closed 10 4", "closed 10 5"}));
}
