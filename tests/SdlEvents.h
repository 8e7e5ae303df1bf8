/*
 * Every builder starts from a zero-filled SDL_Event and sets only the type and the fields that
 * kind of event reads, so all other fields, such as timestamps and ids, stay zero; Push then puts
 * one event on SDL's own queue.
 */
#pragma once
// Builders for the SDL events tests feed to the translator or push into the
// running program.
#include <SDL.h>
#include <gtest/gtest.h>

namespace sdltest {

inline SDL_Event Quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

inline SDL_Event WindowEvent(Uint8 kind, Uint32 windowId = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = windowId;
    return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event Motion(Uint32 state, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event Text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL_strlcpy writes at most the field's size less one byte and always ends the copy with a
    // terminator, so longer input is cut short, possibly inside a multi-byte UTF-8 character.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}

inline void Push(SDL_Event e)
{
    // ASSERT_EQ inside a void helper returns only from Push, not from the calling test, so a
    // failed push marks the test failed while the caller goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

} // namespace sdltest
