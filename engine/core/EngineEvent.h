#pragma once
// The engine's input record and its translation from SDL events. Nothing past
// the dispatcher ever sees an SDL event.
#include <cstdint>
#include <vector>

union SDL_Event;

enum TEngineEventType : int32_t {
    kEventNone = -1,
    kEventQuit = 0,
    kEventLeftDown = 1,
    kEventRightButton = 2, // value 1 pressed, 0 released
    kEventLeftUp = 3,
    kEventMouseMove = 4,   // value 1 left only, 2 right only, else 0
    kEventMouseLeave = 5,
    kEventKeyDown = 7,
    kEventKeyUp = 8,
    kEventText = 9,        // value: one Unicode code point
    kEventFocus = 12,      // value 1 gained, 0 lost
};

struct TEngineEvent {
    int32_t type = kEventNone;
    int32_t value = 0;
    int32_t x = 0; // window pixels from the translator, design units after the dispatcher
    int32_t y = 0;
    int32_t modifiers = 0;
};
static_assert(sizeof(TEngineEvent) == 20);

// Appends the records made from one SDL event to out and returns how many.
// Most events give one record or none; text input gives one per code point.
int TranslateSdlEvent(const SDL_Event& event, std::vector<TEngineEvent>& out);
