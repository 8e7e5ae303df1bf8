/*
 * Turns one SDL event into zero or more engine records. Window, key and mouse events each go
 * through TranslateOne and give at most one record, while text input is decoded from UTF-8 into
 * one record per code point.
 */
#include "engine/core/EngineEvent.h"

#include <SDL.h>

#include "engine/core/StringUtils.h"

namespace {

// Either Alt key counts for Alt+F4.
constexpr uint16_t kAltMask = KMOD_LALT | KMOD_RALT;

TEngineEvent Make(int32_t type, int32_t value, int32_t x = 0, int32_t y = 0, int32_t modifiers = 0)
{
    TEngineEvent e;
    e.type = type;
    e.value = value;
    e.x = x;
    e.y = y;
    e.modifiers = modifiers;
    return e;
}

bool TranslateOne(const SDL_Event& event, TEngineEvent& e)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
            e = Make(kEventMouseLeave, 0);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            e = Make(kEventFocus, 1);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e = Make(kEventFocus, 0);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            e = Make(kEventQuit, 0);
            return true;
        default:
            return false;
        }
    case SDL_KEYDOWN: {
        const int32_t key = event.key.keysym.sym;
        // Cut to 16 bits, so the modifier value is never negative.
        const int32_t mods = uint16_t(event.key.keysym.mod);
        const bool altF4 = (mods & kAltMask) != 0 && key == SDLK_F4;
        // Alt+F4 becomes a quit record instead of a key press, with the key still in value.
        e = Make(altF4 ? kEventQuit : kEventKeyDown, key, 0, 0, mods);
        return true;
    }
    case SDL_KEYUP:
        e = Make(kEventKeyUp, event.key.keysym.sym, 0, 0, uint16_t(event.key.keysym.mod));
        return true;
    case SDL_MOUSEMOTION: {
        const uint32_t state = event.motion.state;
        // Only a single held button counts: left and right held together give 0, the same as none.
        const int32_t value = state == SDL_BUTTON_LMASK ? 1 : state == SDL_BUTTON_RMASK ? 2 : 0;
        e = Make(kEventMouseMove, value, event.motion.x, event.motion.y);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const int32_t x = event.button.x;
        const int32_t y = event.button.y;
        // Left press and release are separate types with value 1. Right uses one type with value 1
        // or 0. Middle and other buttons give no record.
        if (event.button.button == SDL_BUTTON_LEFT) {
            e = Make(down ? kEventLeftDown : kEventLeftUp, 1, x, y);
            return true;
        }
        if (event.button.button == SDL_BUTTON_RIGHT) {
            e = Make(kEventRightButton, down ? 1 : 0, x, y);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace

int TranslateSdlEvent(const SDL_Event& event, std::vector<TEngineEvent>& out)
{
    if (event.type == SDL_TEXTINPUT) {
        // The text field is a zero-ended UTF-8 buffer of fixed size; bound the scan by it.
        const char* text = event.text.text;
        size_t len = 0;
        while (len < sizeof(event.text.text) && text[len] != '\0')
            ++len;
        int count = 0;
        for (char32_t cp : DecodeUtf8(std::string(text, len))) {
            out.push_back(Make(kEventText, int32_t(cp)));
            ++count;
        }
        return count;
    }
    TEngineEvent e;
    // Unhandled events append nothing and report 0.
    if (!TranslateOne(event, e))
        return 0;
    out.push_back(e);
    return 1;
}
