#pragma once
// The card shown while the game is paused: added as a popup when the program
// window loses the focus (when its file can give it) and taken away when it
// comes back. Its controls are all disabled; a space or an escape character
// closes it. Main thread only.
#include <cstdint>
#include <initializer_list>

#include "engine/ui/ClassicWindow.h"
#include "game/board/BoardScreens.h"

class TPauseWindow : public TClassicWindow {
public:
    static constexpr int32_t kWindowId = TWindowIds::kPause;
    // Nothing is clicked on the card: it needs only its window description.
    static constexpr std::initializer_list<const char*> kControls = {};

    // From "ui/pause.xml"; every descendant disabled.
    TPauseWindow();
    ~TPauseWindow() override;

    void DrawSelf() override;
    // Space (32) or escape (27) closes the card with result 0; the children
    // never see the characters.
    void OnTextInput(int32_t code) override;
};
