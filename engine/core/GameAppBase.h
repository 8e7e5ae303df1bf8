#pragma once
// The application object's engine half: measures the desktop, creates the
// log, owns the application task and the focus state. Also the keep-awake
// request and the optional host notification of the same layer.
#include <cstdint>

#include "engine/core/InputDispatch.h"
#include "engine/core/Task.h"

// window tree: derives TMyButtonListener once the window tree lands
class TGameAppBase {
public:
    TGameAppBase();
    virtual ~TGameAppBase();
    TGameAppBase(const TGameAppBase&) = delete;
    TGameAppBase& operator=(const TGameAppBase&) = delete;

    // Runs the application task when due, creating it on the first call. The
    // argument is not used.
    virtual void RunAppTask(float);
    void RunAppTaskAt(uint32_t now);

    TMyTask* AppTask() const { return mAppTask; }
    TFocusState& Focus() { return mFocus; }
    const TFocusState& Focus() const { return mFocus; }

protected:
    // The task that advances the windows; it belongs to the window layer, so
    // the program makes it.
    virtual TMyTask* NewAppTask(uint32_t now) = 0;

private:
    TMyTask* mAppTask = nullptr;
    TFocusState mFocus;
};

// Keeps the display awake while the game runs fullscreen with the focus, and
// lets it sleep otherwise. Called once per frame.
void UpdateKeepAwake(bool fullscreen, bool focused);
// Drops the request at the end of the program.
void ClearKeepAwake();

// Optional host callback: context, message id, value, value size in bytes.
using THostCallback = void (*)(void* context, uint32_t message, const void* value, uint32_t size);
void SetHostCallback(THostCallback callback, void* context);
// Tells an installed host about a fullscreen toggle: message 8 with 0, then
// message 7 with 1 or 0. Nothing when no host is installed.
void NotifyHost(bool fullscreen);
