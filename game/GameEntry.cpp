#include "game/GameEntry.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Display.h"
#include "engine/core/DisplayModes.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/Termins.h"
#include "game/GameApp.h"

std::string GameWindowTitle()
{
    return TTermins::Instance()->GetUtf8Text("GameName");
}

// Releases what a failed start made; the process may start again after it.
static int FailStart()
{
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

    TPlatform* platform = TPlatform::Instance();
    ChdirToExeFolder();
    // The names and the user folder come before the terms, so that a line the
    // terms log on failure opens "log.txt" in the user folder and not beside it.
    platform->SetGameName("OstravineMahjong2");
    platform->SetCompanyName("Korrim Games");
    platform->CreateUserFolders();
    TTermins::Instance()->LoadXml("termins.xml");

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
        TPlatform::Destroy();
        return 1;
    }
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1");
    SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "2");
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

    if (!app->Start())
        return FailStart();
    app->SetLastTick(SDL_GetTicks());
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
    return GameShutdown();
}
