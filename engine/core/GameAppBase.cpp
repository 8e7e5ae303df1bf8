/*
 * Sets up the display values from the desktop and design sizes, creates the application task
 * lazily, and holds the keep-awake switch and one process-wide host callback with its context.
 */
#include "engine/core/GameAppBase.h"

#include <SDL.h>

#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/Logger.h"

TGameAppBase::TGameAppBase()
{
    TDisplayValues& d = Display();
    d.scaleX = 1.0f;
    d.scaleY = 1.0f;
    mFocus.SetFocus(true);

    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        d.desktopWidth = desktop.w;
        d.desktopHeight = desktop.h;
    } else {
        // Without a desktop size every later rule would scale to zero.
        d.desktopWidth = d.designWidth;
        d.desktopHeight = d.designHeight;
        TLogger::Log("desktop size unknown (%s), assuming the design size", SDL_GetError());
    }
    TLogger::Log("mWidthBeforeStart =  %d  mHeightBeforeStart = %d", d.desktopWidth, d.desktopHeight);
    SDL_Rect usable{};
    // The usable size is written only when the query succeeds; otherwise it keeps its earlier
    // value.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        d.usableWidth = usable.w;
        d.usableHeight = usable.h;
    }

    // Until a window exists, the real and largest sizes start at the design size.
    d.realWidth = d.designWidth;
    d.realHeight = d.designHeight;
    d.largestWidth = unsigned(d.designWidth);
    d.largestHeight = unsigned(d.designHeight);
}

TGameAppBase::~TGameAppBase()
{
    delete mAppTask;
    mAppTask = nullptr;
}

void TGameAppBase::RunAppTask(float)
{
    RunAppTaskAt(TClock::Now());
}

void TGameAppBase::RunAppTaskAt(uint32_t now)
{
    // The task is made with the first call's time and may run in that same call if already due.
    if (!mAppTask)
        mAppTask = NewAppTask(now);
    if (mAppTask->IsDue(now))
        mAppTask->Execute(now);
}

void UpdateKeepAwake(bool fullscreen, bool focused)
{
    // SDL keeps its own state, so asking every frame costs nothing.
    if (fullscreen && focused)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void ClearKeepAwake()
{
    SDL_EnableScreenSaver();
}

static THostCallback gHostCallback = nullptr;
static void* gHostContext = nullptr;

void SetHostCallback(THostCallback callback, void* context)
{
    gHostCallback = callback;
    gHostContext = context;
}

// The two messages go in this order, each pointing at a four-byte local value that lives only
// during the call.
void NotifyHost(bool fullscreen)
{
    if (!gHostCallback)
        return;
    const int32_t zero = 0;
    const int32_t on = fullscreen ? 1 : 0;
    gHostCallback(gHostContext, 8, &zero, sizeof(zero));
    gHostCallback(gHostContext, 7, &on, sizeof(on));
}
