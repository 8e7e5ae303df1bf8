// SDL events to engine records, window pixels to the design area, and the
// focus state's pause-window bookkeeping.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/EngineEvent.h"
#include "engine/core/InputDispatch.h"
#include "SdlEvents.h"

namespace {

using namespace sdltest;






// One row of the translation table: the SDL event, whether a record is expected, and the record's
// fields when one is.
struct TranslationCase {
    const char* name;
    SDL_Event event;
    bool produced;
    TEngineEvent expected;
};

// Builds an expected record in TEngineEvent's field order: type, value, x, y, modifiers.
TEngineEvent Rec(int32_t type, int32_t value, int32_t x = 0, int32_t y = 0, int32_t mods = 0)
{
    return TEngineEvent{type, value, x, y, mods};
}

} // namespace

TEST(EngineEventTest, TranslatesEveryEventKind)
{
    // Alt+F4 on either side becomes type 0, the same as a window close, and its release is still
    // an ordinary key-up. Right button down and up share type 2 with value 1 or 0, while left uses
    // types 1 and 3. Motion reports value 1 for the left button alone and 2 for the right alone.
    // Both together, or the middle button, give 0.
    const TranslationCase cases[] = {
        {"window close", WindowEvent(SDL_WINDOWEVENT_CLOSE), true, Rec(0, 0)},
        {"leave", WindowEvent(SDL_WINDOWEVENT_LEAVE), true, Rec(5, 0)},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true, Rec(12, 1)},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, Rec(12, 0)},
        {"window resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), false, {}},
        {"enter", WindowEvent(SDL_WINDOWEVENT_ENTER), false, {}},
        {"key down", Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT), true, Rec(7, SDLK_a, 0, 0, KMOD_LSHIFT)},
        {"F4 alone", Key(SDL_KEYDOWN, SDLK_F4, KMOD_NONE), true, Rec(7, SDLK_F4)},
        {"F4 with ctrl", Key(SDL_KEYDOWN, SDLK_F4, KMOD_LCTRL), true, Rec(7, SDLK_F4, 0, 0, KMOD_LCTRL)},
        {"left Alt+F4", Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), true, Rec(0, SDLK_F4, 0, 0, KMOD_LALT)},
        {"right Alt+F4", Key(SDL_KEYDOWN, SDLK_F4, KMOD_RALT | KMOD_NUM), true,
         Rec(0, SDLK_F4, 0, 0, KMOD_RALT | KMOD_NUM)},
        {"Alt+F4 released", Key(SDL_KEYUP, SDLK_F4, KMOD_LALT), true, Rec(8, SDLK_F4, 0, 0, KMOD_LALT)},
        {"key up", Key(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE), true, Rec(8, SDLK_ESCAPE)},
        {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), true, Rec(1, 1, 10, 20)},
        {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21), true, Rec(3, 1, 11, 21)},
        {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 22), true, Rec(2, 1, 12, 22)},
        {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 13, 23), true, Rec(2, 0, 13, 23)},
        {"middle down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1), false, {}},
        {"middle up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1), false, {}},
        {"motion, no button", Motion(0, 5, 6), true, Rec(4, 0, 5, 6)},
        {"motion, left", Motion(SDL_BUTTON_LMASK, 5, 6), true, Rec(4, 1, 5, 6)},
        {"motion, right", Motion(SDL_BUTTON_RMASK, 5, 6), true, Rec(4, 2, 5, 6)},
        {"motion, left and right", Motion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 5, 6), true, Rec(4, 0, 5, 6)},
        {"motion, middle", Motion(SDL_BUTTON_MMASK, 5, 6), true, Rec(4, 0, 5, 6)},
    };
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TEngineEvent> out;
        // The returned count must equal the records appended, and untranslated events append none.
        const int made = TranslateSdlEvent(c.event, out);
        ASSERT_EQ(made, c.produced ? 1 : 0);
        ASSERT_EQ(out.size(), size_t(made));
        if (!c.produced)
            continue;
        EXPECT_EQ(out[0].type, c.expected.type);
        EXPECT_EQ(out[0].value, c.expected.value);
        EXPECT_EQ(out[0].x, c.expected.x);
        EXPECT_EQ(out[0].y, c.expected.y);
        EXPECT_EQ(out[0].modifiers, c.expected.modifiers);
    }
}

// SDL_QUIT is among the ignored types, so closing reaches the engine only through the window-close
// event above.
TEST(EngineEventTest, IgnoresEventsTheEngineDoesNotUse)
{
    const Uint32 types[] = {SDL_QUIT, SDL_MOUSEWHEEL, SDL_JOYBUTTONDOWN, SDL_USEREVENT};
    for (Uint32 type : types) {
        SDL_Event e{};
        e.type = type;
        std::vector<TEngineEvent> out;
        EXPECT_EQ(TranslateSdlEvent(e, out), 0) << type;
        EXPECT_TRUE(out.empty());
    }
}

// Text is decoded from UTF-8 into one kEventText record per code point. An invalid byte yields
// U+FFFD in its place, so the characters after it are still reported.
TEST(EngineEventTest, TextInputGivesOneRecordPerCodePoint)
{
    struct Case {
        const char* text;
        std::vector<int32_t> codePoints;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {'a'}},
        {"\xC3\xA9", {0xE9}},                             // é: two bytes, one record
        {"\xD0\x96x", {0x416, 'x'}},                      // Cyrillic Zhe then x
        {"\xE2\x82\xAC\xF0\x9F\x80\x84", {0x20AC, 0x1F004}}, // euro sign, a mahjong tile
        {"\xFF", {0xFFFD}},                               // a stray byte is replaced, not cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TEngineEvent> out;
        EXPECT_EQ(TranslateSdlEvent(Text(c.text), out), int(c.codePoints.size()));
        ASSERT_EQ(out.size(), c.codePoints.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].type, kEventText);
            EXPECT_EQ(out[i].value, c.codePoints[i]);
            EXPECT_EQ(out[i].x, 0);
            EXPECT_EQ(out[i].modifiers, 0);
        }
    }
}

// With no terminator, decoding stops at the end of the fixed text array: one 'z' record per byte
// of it, and nothing read beyond.
TEST(EngineEventTest, TextInputWithoutTerminatorStaysInsideTheBuffer)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    memset(e.text.text, 'z', sizeof(e.text.text));
    std::vector<TEngineEvent> out;
    EXPECT_EQ(TranslateSdlEvent(e, out), int(sizeof(e.text.text)));
}

TEST(EngineEventTest, ConvertsWindowPixelsToTheDesignArea)
{
    struct Case {
        const char* name;
        float scaleX, scaleY;
        int offsetX;
        int x, y;
        int designX, designY;
    };
    // Conversion is int(x / scale) minus offsetX. For example, 400 / (800 / 1024) = 512, plus 168
    // gives 680. 1 / (1360 / 1280) is about 0.94 and truncates to 0. Points off the area stay
    // negative rather than being clamped.
    const Case cases[] = {
        {"identity", 1.0f, 1.0f, 0, 100, 200, 100, 200},
        {"4:3 offset, origin", 1.0f, 1.0f, -168, 0, 0, 168, 0},
        {"4:3 offset, right edge", 1.0f, 1.0f, -168, 1023, 767, 1191, 767},
        {"half scale", 0.5f, 0.5f, 0, 300, 10, 600, 20},
        {"800x600 window, 4:3", 800.0f / 1024.0f, 600.0f / 768.0f, -168, 400, 300, 680, 384},
        {"truncates toward zero", 1360.0f / 1280.0f, 1.0f, 0, 1, 0, 0, 0},
        {"outside on the left", 1.0f, 1.0f, 0, -3, -4, -3, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDisplayValues d;
        d.scaleX = c.scaleX;
        d.scaleY = c.scaleY;
        d.offsetX = c.offsetX;
        // Type and value are checked afterwards, so the conversion may touch only x and y.
        TEngineEvent e{kEventLeftDown, 1, c.x, c.y, 0};
        ConvertToDesignArea(e, d);
        EXPECT_EQ(e.x, c.designX);
        EXPECT_EQ(e.y, c.designY);
        EXPECT_EQ(e.type, kEventLeftDown);
        EXPECT_EQ(e.value, 1);
    }
}

TEST(EngineEventTest, KeyRecordsAlsoPassThroughTheConversion)
{
    TDisplayValues d;
    d.offsetX = -168;
    // A key record with x 0 still gets the offset subtracted and comes out at 168, so key records
    // do not bypass the conversion.
    TEngineEvent e{kEventKeyDown, SDLK_SPACE, 0, 0, 0};
    ConvertToDesignArea(e, d);
    EXPECT_EQ(e.x, 168);
    EXPECT_EQ(e.y, 0);
}

// A focus state starts focused. Only a focus change that needs the pause window shown or hidden
// returns Add or Remove. Repeated losses or gains return None, so at most one pause window is up
// at a time.
TEST(FocusStateTest, RepeatedLossAddsOnePauseWindow)
{
    TFocusState focus;
    EXPECT_TRUE(focus.HasFocus());
    // A gain with no pause window up (the first gain of every start) removes nothing.
    EXPECT_EQ(focus.Apply(true), TPauseWindowStep::None);

    EXPECT_EQ(focus.Apply(false), TPauseWindowStep::Add);
    EXPECT_FALSE(focus.HasFocus());
    EXPECT_EQ(focus.Apply(false), TPauseWindowStep::None);
    EXPECT_TRUE(focus.PauseWindowShown());

    EXPECT_EQ(focus.Apply(true), TPauseWindowStep::Remove);
    EXPECT_TRUE(focus.HasFocus());
    EXPECT_FALSE(focus.PauseWindowShown());
    EXPECT_EQ(focus.Apply(true), TPauseWindowStep::None);

    // The next loss brings a new one.
    EXPECT_EQ(focus.Apply(false), TPauseWindowStep::Add);
}
