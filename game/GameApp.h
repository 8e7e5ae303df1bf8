#pragma once
// The application: the start routine, one main-loop tick, the per-frame update
// and draw, the input dispatcher, and the ordered teardown. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineEvent.h"
#include "engine/core/FramePacer.h"
#include "engine/core/GameAppBase.h"

struct SDL_Window;
class TiXmlDocument;

// fly windows: also derives TFlyWindowListener once the window tree lands
class TGameApp : public TGameAppBase {
public:
    TGameApp();
    ~TGameApp() override;

    // The application object while the program runs, else null.
    static TGameApp* Instance();

    // Loads every data file in order and picks the first screen; false, with
    // StartRefusal set and logged, when a file the game cannot go on without
    // is damaged.
    bool Start();
    // What the player is told when Start refused to go on; empty otherwise.
    const std::string& StartRefusal() const { return mStartRefusal; }
    // One main-loop iteration: events, update, draw, present.
    void Tick();
    void Update(float dt);
    void Draw();
    // Dispatches one record; false when quitting was requested.
    bool HandleEvent(const TEngineEvent& event);

    bool QuitRequested() const { return mQuit; }
    void RequestQuit() { mQuit = true; }
    // The tick the next update measures from; set just before the loop.
    void SetLastTick(uint32_t tick) { mLastTick = tick; }
    void SetupPacing(int refreshRate, bool presentWaits) { mPacer.Setup(refreshRate, presentWaits); }

    // Sees every record as it is handed on to the windows, in design units.
    using TInputObserver = std::function<void(const TEngineEvent&)>;
    void SetInputObserver(TInputObserver observer) { mInputObserver = std::move(observer); }

    // Every data file the entry and the start routine read, as logical paths,
    // in reading order; kept beside the start routine so robustness tests see
    // each file as its step lands.
    static const std::vector<std::string>& StartupDataFiles();
    // Those of them, and the main menu's window file, that the game cannot go
    // on without: a damaged one ends the start.
    static const std::vector<std::string>& EssentialDataFiles();

    // Releases everything the program made, in order; deletes the application.
    static void Teardown();
    // Teardown, then the renderer, the window, SDL_image and SDL.
    static void Shutdown();

    // The one window, kept here as well as in the platform record, which the
    // teardown deletes before the window goes.
    static void SetWindow(SDL_Window* window);
    static SDL_Window* Window();

protected:
    TMyTask* NewAppTask(uint32_t now) override;

private:
    // Logs what the player is told of the damaged file and answers false.
    bool RefuseStart(const std::string& file);

    bool mQuit = false;
    bool mFirstFrameShown = false;
    uint32_t mLastTick = 0;
    // The loop slows to half rate this long after the player's last input.
    static constexpr uint32_t kIdleAfterMs = 1000;
    uint32_t mLastInputTick = 0;
    // The last input other than the pointer moving on its own; the
    // decoration's pace counts from it.
    uint32_t mLastActionTick = 0;
    TFramePacer mPacer;
    std::vector<TEngineEvent> mRecords;
    TInputObserver mInputObserver;
    // "main.xml", loaded at start and kept unread until the end.
    TiXmlDocument* mMainDocument = nullptr;
    std::string mStartRefusal;
};
