// The real program on the headless drivers with a recording test screen:
// SDL events pushed into the queue travel through the event translation, the
// dispatcher and the window manager into the window; the cursor set is the
// game's own cursors.xml.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/File.h"
#include "engine/graphics/Cursors.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "FirstScreen.h"
#include "SdlEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

using uitest::Journal;
using uitest::TestWindow;

namespace {

using namespace sdltest;





class GameWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
        // Two window pixels per design unit, no shift.
        TDisplayValues& d = Display();
        d.scaleX = 2.0f;
        d.scaleY = 2.0f;
        d.offsetX = 0;
        d.offsetY = 0;
        screen = new TestWindow(&journal, "S", nullptr, 0, 0, 1360, 768);
        button = new TestWindow(&journal, "B", screen, 100, 100, 50, 50);
        button->mHandCursor = true;
        ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(screen, false, 0));
    }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }

    Journal journal;
    TestWindow* screen = nullptr;
    TestWindow* button = nullptr;
};

} // namespace

TEST_F(GameWindowsTest, StartUpLoadsTheCursorsAndTheScreenFader)
{
    TGameCursors* cursors = TGameCursors::Existing();
    ASSERT_NE(cursors, nullptr);
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    EXPECT_TRUE(cursors->IsCustomCursor());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Every name a window selects exists in both kinds, with its picture.
    for (const char* name : {"default", "hand", "handspot", "drag", "text"}) {
        int kinds = 0;
        for (const TGameCursor* c : cursors->GetCursors()) {
            if (c->mName != name)
                continue;
            ++kinds;
            if (c->mSystem)
                EXPECT_TRUE(FileExists(c->mFileName + ".png")) << c->mFileName;
            else
                EXPECT_TRUE(c->mSprite.mTexture) << c->mFileName;
        }
        EXPECT_EQ(kinds, 2) << name;
    }
    EXPECT_EQ(TMyWindowManager::Instance()->GetFaders().size(), 1u);
}

TEST_F(GameWindowsTest, SdlEventsReachTheWindowUnderThePointer)
{
    TGameCursors* cursors = TGameCursors::Existing();
    Push(Motion(0, 220, 220)); // design (110, 110)
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(journal, (Journal{"B enter", "B move 10,10 b0"}));
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand");
    EXPECT_EQ(cursors->GetMouseX(), 110);

    journal.clear();
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 220, 220));
    Push(Motion(SDL_BUTTON_LMASK, 500, 220)); // off the button while held
    Push(Motion(SDL_BUTTON_LMASK, 230, 224)); // and back
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 230, 224));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 230, 224));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 230, 224));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 230, 224));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(journal, (Journal{"B down 10,10 b1", "B leave", "S enter", "S move 250,110 b1", "S leave",
                                "B drag 150,10 b1", "B enter", "B move 15,12 b1", "B drag 15,12 b1",
                                "B up 15,12 b1", "B down 15,12 b2", "B up 15,12 b2"}));

    // Keys and text go to the top screen, which offers them to its children.
    journal.clear();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xD0\xAF", sizeof(text.text.text)); // U+042F
    Push(text);
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(journal, (Journal{"S key 97", "B key 97", "S text 1071", "B text 1071"}));

    // The pointer leaving the window hides the game cursor until it moves again.
    Push(WindowEvent(SDL_WINDOWEVENT_LEAVE, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_FALSE(cursors->IsMouseInside());
    Push(Motion(0, 10, 10));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_TRUE(cursors->IsMouseInside());
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
}

TEST_F(GameWindowsTest, TheApplicationTaskUpdatesWindowsUntilTheFocusIsLost)
{
    for (int i = 0; i < 5 && screen->mUpdates == 0; ++i) {
        TClock::Advance(20);
        ASSERT_TRUE(GameRunTicks(1));
    }
    EXPECT_GT(screen->mUpdates, 0);
    EXPECT_GT(screen->mDraws, 0);

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_TRUE(screen->IsPaused());
    const int updates = screen->mUpdates;
    TClock::Advance(20);
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(screen->mUpdates, updates);

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_FALSE(screen->IsPaused());

    // A screen that reports done is removed and, with auto-delete, deleted.
    bool gone = false;
    const size_t screens = TMyWindowManager::Instance()->GetScreens().size();
    screen->mDeleted = &gone;
    screen->mAutoDelete = true;
    screen->mDone = true;
    for (int i = 0; i < 5 && !gone; ++i) {
        TClock::Advance(20);
        ASSERT_TRUE(GameRunTicks(1));
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(TMyWindowManager::Instance()->GetScreens().size(), screens - 1);
}
