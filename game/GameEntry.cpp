#include "game/GameEntry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/ErrorBox.h"
#include "engine/core/DisplayModes.h"
#include "engine/core/Logger.h"
#include "engine/core/OsServices.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/Termins.h"
#include "game/GameApp.h"

std::string GameWindowTitle()
{
    return TTermins::Instance()->GetUtf8Text("GameName");
}

static bool RequestedDriver()
{
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && *chosen;
}

// Releases what a failed start made; the process may start again after it.
static int FailStart()
{
    // The sound manager where the start made one, and the device opened early.
    TSoundManager::Shutdown();
    TRendererInfo::Destroy();
    if (SDL_Window* window = TGameApp::Window())
        SDL_DestroyWindow(window);
    TGameApp::SetWindow(nullptr);
    delete TGameApp::Instance();
    TTermins::DestroyInstance();
    TPlatform::Destroy();
    TLogger::Destroy();
    IMG_Quit();
    SDL_Quit();
    return 1;
}

int GameStartup()
{
    // A fresh picture of the screen and a fresh log for every start.
    Display() = TDisplayValues();
    TLogger::Destroy();
    // Every start deals and shuffles otherwise.
    EngineSrand(EntropySeed());

    TPlatform* platform = TPlatform::Instance();
    ChdirToExeFolder();
    // The names and the user folder come before the terms, so that a line the
    // terms log on failure opens "log.txt" in the user folder and not beside it.
    platform->SetGameName("OstravineMahjong2");
    platform->SetCompanyName("Korrim Games");
    platform->CreateUserFolders();
    // Before the first log line: a second instance must not replace the log.
    switch (platform->LockUserFolder()) {
    case TPlatform::TLockResult::Taken:
        break;
    case TPlatform::TLockResult::HeldByAnother:
        TellPlayer("Ostravine Mahjong 2 is already running.");
        TPlatform::Destroy();
        return 1;
    case TPlatform::TLockResult::CannotTake: {
        // Two copies on one folder would overwrite each other's saves.
        const std::string text =
            "Ostravine Mahjong 2 cannot check that no other copy is running, so it does not start (" +
            platform->LockProblem() + ").";
        TLogger::Log("%s", text.c_str());
        TellPlayer(text);
        TPlatform::Destroy();
        TLogger::Destroy();
        return 1;
    }
    }
    platform->UseComposeCache();
    // OpenAL's context takes tens of milliseconds to make: it is made beside
    // the rest of the start.
    TOpenAlDevice::OpenEarly();
    TTermins::Instance()->LoadXml("termins.xml");

    // Sound goes through OpenAL: SDL's own audio would only probe the sound
    // servers a second time.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ostravine: no video driver could be opened (%s)\n", SDL_GetError());
        TLogger::Log("SDL not started: %s", SDL_GetError());
        return FailStart();
    }
    // Running unseen until interrupted helps nobody.
    if (!RequestedDriver() && !VideoDriverShowsWindows(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "ostravine: no display to show the game on (only the %s video driver opened)\n",
                     SDL_GetCurrentVideoDriver());
        TLogger::Log("no display: the %s video driver shows no window", SDL_GetCurrentVideoDriver());
        return FailStart();
    }
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1");
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    TGameApp* app = new TGameApp();
    app->Focus().SetFocus(true);

    TDisplayValues& d = Display();
    d.designWidth = 1360;
    d.designHeight = 768;
    ChooseScreenResolution();

    TSettings::Create("mysettings")->UpdateDisplayMode(false, false);

    TLogger::Log("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", d.realWidth, d.realHeight);
    d.scaleX = float(d.realWidth) / 1360.0f;
    d.scaleY = float(d.realHeight) / 768.0f;

    const std::string title = GameWindowTitle();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          d.realWidth, d.realHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_MAXIMIZED);
    TLogger::Log("create window mRealResolutionWidth =  %d  mRealResolutionHeight = %d", d.windowedWidth,
                 d.windowedHeight);
    if (!window) {
        TLogger::Log("window not created: %s", SDL_GetError());
        return FailStart();
    }
    TGameApp::SetWindow(window);
    platform->SetWindow(window);
    // The icon goes on a window that exists.
    platform->SetWindowIcon();

    if (!TRendererInfo::Create(window)) {
        TLogger::Log("no renderer could be made: %s", SDL_GetError());
        return FailStart();
    }
    const TRendererInfo* renderer = TRendererInfo::Get();
    app->SetupPacing(renderer->mRefreshRate, renderer->mPresentWaits);

    if (!app->Start()) {
        // Told once the window is gone, so that a full-screen window cannot
        // hide the box.
        const std::string refusal = app->StartRefusal();
        const int code = FailStart();
        if (!refusal.empty())
            TellPlayer(refusal);
        return code;
    }
    app->SetLastTick(TClock::Now());
    return 0;
}

bool GameRunTicks(int count)
{
    TGameApp* app = TGameApp::Instance();
    for (int i = 0; i < count && app && !app->QuitRequested(); ++i)
        app->Tick();
    return !GameQuitRequested();
}

bool GameQuitRequested()
{
    TGameApp* app = TGameApp::Instance();
    return !app || app->QuitRequested();
}

int GameShutdown()
{
    TGameApp::Shutdown();
    return 0;
}

int GameMain()
{
    const int failed = GameStartup();
    if (failed)
        return failed;
    while (!GameQuitRequested())
        GameRunTicks(1);
    // The process ends here: the saves and the program's own teardown run in
    // full, the window and SDL are left to the system. Destroying a fullscreen
    // window makes SDL take it out of fullscreen first and wait up to 100 ms
    // for a window manager to confirm, which is most of a quit without one.
    TGameApp::Teardown();
    ReleaseOsCursor();
    TRendererInfo::Destroy();
    return 0;
}
