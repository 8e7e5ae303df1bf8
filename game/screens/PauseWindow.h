#pragma once
// The card shown while the game is paused: added as a popup when the program
// window loses the focus and taken away when it comes back. Its controls are
// all disabled; a space or an escape character closes it. Main thread only.
#include <cstdint>

#include "engine/ui/ClassicWindow.h"
#include "game/board/BoardScreens.h"

class TPauseWindow : public TClassicWindow {
public:
    static constexpr int32_t kWindowId = TWindowIds::kPause;

    // From "ui/pause.xml"; every descendant disabled.
    TPauseWindow();
    ~TPauseWindow() override;

    void DrawSelf() override;
    // Space (32) or escape (27) closes the card with result 0; the children
    // never see the characters.
    void OnTextInput(int32_t code) override;
};
