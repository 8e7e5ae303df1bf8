// A player's name typed into an edit field of the real program: SDL key and
// text-input events pushed into the queue travel through the event
// translation, the dispatcher and the window manager, and the field measures
// with the game's own "default" font.
#include <gtest/gtest.h>

#include "tests/FirstScreen.h"

#include <SDL.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"

namespace {

// Takes what the new-profile name takes: Cyrillic А…я, Latin letters, digits.
class NameListener : public TMyEditListener {
public:
    bool AcceptChar(int32_t, int32_t c) override
    {
        return (c >= 0x410 && c <= 0x44F) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9');
    }
    void OnEditEnter(int32_t, const std::u16string& text) override
    {
        ++enters;
        entered = text;
    }
    int enters = 0;
    std::u16string entered;
};

void PushText(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode key, Uint16 modifiers = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class EditWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
        screen = new TMyWindow();
        screen->SetRect(0, 0, 1360, 768);
        field = new TMyEditWindow(screen);
        field->SetRect(500, 300, 300, 40);
        field->SetEditListener(&listener);
        ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(screen, false, 0));
    }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }

    NameListener listener;
    TMyWindow* screen = nullptr;
    TMyEditWindow* field = nullptr;
};

} // namespace

TEST_F(EditWindowProgramTest, CyrillicNameTypedThroughSdlTextInput)
{
    ASSERT_NE(field->GetLabel()->mFont, nullptr);
    SDL_StartTextInput();
    // One event may carry several characters; each key also sends its key event.
    PushKey(SDLK_UNKNOWN);
    PushText("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"); // Иван
    PushText("!");                                // refused by the listener
    PushText("\xF0\x9F\x98\x80");                 // outside the 16-bit range
    PushText("7");
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(field->GetText(), u"Иван7");
    EXPECT_EQ(field->mCaret, 5);

    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_BACKSPACE);
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(field->GetText(), u"Ива");

    // Typing and deleting at the end are one run: Ctrl+Z takes it all back,
    // a second one restores it; keypad Enter reports the name.
    PushKey(SDLK_z, KMOD_LCTRL);
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(field->GetText(), u"");
    PushKey(SDLK_z, KMOD_RCTRL);
    PushKey(SDLK_KP_ENTER);
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(field->GetText(), u"Ива");
    EXPECT_EQ(listener.enters, 1);
    EXPECT_EQ(listener.entered, u"Ива");

    // Eleven letters keep the first ten.
    PushKey(SDLK_END);
    PushText("\xD0\xBD\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5\xD0\xB6"); // набвгдеж
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(field->GetText(), u"Иванабвгде");
    EXPECT_EQ(field->mCaret, 10);
    SDL_StopTextInput();
}
