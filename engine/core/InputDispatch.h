#pragma once
// The engine half of input dispatch: window pixels to the design area, and the
// focus state with its pause-window bookkeeping. The application's dispatcher
// (TGameApp::HandleEvent) builds on these.
#include "engine/core/Display.h"
#include "engine/core/EngineEvent.h"

// x = truncate(x / scaleX - offsetX), y likewise, in single precision. Applied
// to every record whatever its type.
void ConvertToDesignArea(TEngineEvent& event, const TDisplayValues& display);

enum class TPauseWindowStep { None, Add, Remove };

// The process-wide focus flag (read by the keep-awake request) and whether a
// pause window is up, so that repeated losses add only one.
class TFocusState {
public:
    bool HasFocus() const { return mFocus; }
    void SetFocus(bool focus) { mFocus = focus; }
    bool PauseWindowShown() const { return mPauseWindowShown; }

    // Applies a focus record, logs "Got Focus" / "Lost Focus", and says what
    // becomes of the pause window.
    TPauseWindowStep Apply(bool gained);

private:
    bool mFocus = true;
    bool mPauseWindowShown = false;
};
