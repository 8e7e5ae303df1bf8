#include "game/GameApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "engine/core/AmbientPace.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/File.h"
#include "engine/core/InputDispatch.h"
#include "engine/core/Logger.h"
#include "engine/core/OsServices.h"
#include "engine/core/Platform.h"
#include "engine/core/MessageManager.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/UserInfo.h"
#include "game/board/BoardMahjong.h"
#include "game/board/DifficultyTable.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "game/board/ScoresHolder.h"
#include "game/board/StageList.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"
#include "game/screens/LogoWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/ScreensForBoard.h"
#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/Fader.h"
#include "engine/objects/EngineState.h"
#include "engine/objects/ObjectTypes.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/spaces/RoomExecuters.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/Room.h"
#include "engine/scene/Tool.h"
#include "engine/text/FontManager.h"
#include "engine/ui/AppTask.h"
#include "engine/ui/ClassicWindow.h"
#include "engine/core/PlayerFile.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/UIStyle.h"
#include "engine/ui/UIWindowInfo.h"
#include "engine/ui/WindowManager.h"

static TGameApp* gApp = nullptr;
static SDL_Window* gWindow = nullptr;

TGameApp::TGameApp()
{
    gApp = this;
}

TGameApp::~TGameApp()
{
    if (gApp == this)
        gApp = nullptr;
}

TGameApp* TGameApp::Instance()
{
    return gApp;
}

void TGameApp::SetWindow(SDL_Window* window)
{
    gWindow = window;
}

SDL_Window* TGameApp::Window()
{
    return gWindow;
}

const std::vector<std::string>& TGameApp::StartupDataFiles()
{
    static const std::vector<std::string> files = {
        "termins.xml",
        "ui/interface.xml",
        "settings.xml",
        "main.xml",
        "stages.xml",
        "fonts.xml",
        "sounds.xml",
        "user:settings.dat",
        "user:user1",
        "cursors.xml",
        "scoresholder.xml",
        "rewards.xml",
        "user:rewards1",
        "tilesets/tilesets.xml",
    };
    return files;
}

const std::vector<std::string>& TGameApp::EssentialDataFiles()
{
    static const std::vector<std::string> files = {
        "ui/interface.xml", "stages.xml", "fonts.xml", "ui/mainmenu.xml", "tilesets/tilesets.xml",
    };
    return files;
}

namespace {

// The styles the screens' files take from "ui/interface.xml": without one,
// the buttons and texts of every window lose their pictures or their font.
const char* const kSharedStyles[] = {"text",   "textwrapped", "textlight", "title",
                                     "button", "smallbutton", "checkbox",  "slider"};

bool InterfaceUsable()
{
    const char* missing = nullptr;
    for (const char* name : kSharedStyles) {
        if (!missing && !InterfaceInfo.FindStyle(name))
            missing = name;
    }
    // The board's window, and the buttons it cannot be left or played without.
    if (!missing && !dynamic_cast<TUIClassicWindow*>(InterfaceInfo.FindBox("board")))
        missing = "board";
    for (const char* name : {"menubtn", "undobtn"}) {
        if (!missing && !dynamic_cast<TUIMyButton*>(InterfaceInfo.FindBox(name)))
            missing = name;
    }
    if (missing)
        TLogger::Log("ui/interface.xml has no \"%s\"", missing);
    return !missing;
}

// Every stage holds a level: an empty stage would be an empty map.
bool StagesUsable()
{
    const TStageList* stages = TStageList::Instance();
    for (int i = 0; i < stages->StageCount(); ++i) {
        if (stages->Stage(i)->levels.empty()) {
            TLogger::Log("stages.xml: stage %d holds no level", i + 1);
            return false;
        }
    }
    if (stages->StageCount() == 0)
        TLogger::Log("stages.xml holds no stage");
    return stages->StageCount() > 0;
}

// Every font the shared styles and the board's texts name: a label without
// its font draws nothing.
bool FontsUsable()
{
    std::vector<std::string> fonts;
    for (const char* name : kSharedStyles) {
        if (const TUIStyle* style = InterfaceInfo.FindStyle(name))
            fonts.push_back(style->mFont);
    }
    for (const auto& box : InterfaceInfo.Boxes()) {
        if (const auto* text = dynamic_cast<const TUIText*>(box.get()))
            fonts.push_back(text->mFont);
        if (const auto* button = dynamic_cast<const TUIMyButton*>(box.get()))
            fonts.push_back(button->mFont);
    }
    for (const std::string& font : fonts) {
        if (!font.empty() && !TFontManager::Instance()->GetFont(font)) {
            TLogger::Log("fonts.xml has no font \"%s\"", font.c_str());
            return false;
        }
    }
    return true;
}

// A window built from its file only to be checked for the controls named:
// neither its background (for the main menu a full-screen picture) nor its
// other controls are made, which would cost the start their pictures.
class TWindowFileCheck : public TClassicWindow {
public:
    TWindowFileCheck(const std::string& fileName, std::initializer_list<const char*> controls)
        : TClassicWindow(fileName, false), mControls(controls.begin(), controls.end())
    {
        LoadFromXml(fileName, false);
    }
    void ApplyWindowInfo(TUIClassicWindow*) override {}
    TMyWindow* CreateControl(TUIBaseBox* box) override
    {
        const bool named = box && std::find(mControls.begin(), mControls.end(), box->mName) != mControls.end();
        return named ? TClassicWindow::CreateControl(box) : nullptr;
    }

private:
    std::vector<std::string> mControls;
};

// The main menu's window, with a way into the game and a way out: the first
// screen the player can act on.
bool MainMenuUsable()
{
    const std::initializer_list<const char*> controls = {"main_play", "main_exit"};
    return TWindowFileCheck("ui/mainmenu.xml", controls).CanBeShown(controls);
}

// A full or read-only user folder: the player learns that progress is not
// kept, and where, and plays on. The box opens at the next update, so that it
// lands above whatever dialog the failed save came from.
std::string gUnsavedFolder;

void NoteSaveFailed(const std::string& folder)
{
    gUnsavedFolder = folder;
}

void TellSaveFailed()
{
    TMyWindowManager* wm = TMyWindowManager::Existing();
    if (gUnsavedFolder.empty() || !wm)
        return;
    std::string text = GetTermins()->GetUtf8Text("CannotSaveText");
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, gUnsavedFolder);
    TLogger::Log("progress cannot be saved in %s: the player is told", gUnsavedFolder.c_str());
    gUnsavedFolder.clear();
    auto* box = new TMessageBoxOkWindow(nullptr, "CannotSave", "", -1);
    box->SetMessageUtf8(text);
    AddWindowOrTell(box, TMessageBoxOkWindow::kControls, nullptr);
}

}  // namespace

bool TGameApp::Start()
{
    // Each step logs its line once its loader exists; a missing file is logged
    // by the loader and the step has no effect.
    TLogger::Log("int start");
    // A start after an earlier one in the same process reads the file anew.
    InterfaceInfo.Clear();
    if (TiXmlElement* root = XmlOpenShared("ui/interface.xml"))
        InterfaceInfo.Load(root);
    XmlCloseShared();
    TLogger::Log("load ui/interface.xml complete");
    // The files the game cannot go on without are checked as they land; the
    // stage list before the profile, whose results follow it.
    if (!InterfaceUsable())
        return RefuseStart("ui/interface.xml");
    TMyWindowManager::Instance()->AddFader(new TFaderShadow());
    TDifficultyTable::Instance()->LoadFile("settings.xml");
    TLogger::Log("load settings complete");
    XmlOpenDocument("main.xml", mMainDocument);
    LoadStages();
    TLogger::Log("load stages complete");
    if (!StagesUsable())
        return RefuseStart("stages.xml");
    TiXmlDocument* fonts = nullptr;
    if (TiXmlElement* root = XmlOpenDocument("fonts.xml", fonts))
        TFontManager::Instance()->LoadFromXml(root);
    delete fonts;
    TLogger::Log("load fonts complete");
    if (!FontsUsable())
        return RefuseStart("fonts.xml");
    if (!MainMenuUsable())
        return RefuseStart("ui/mainmenu.xml");
    RegisterObjectTypes();
    if (!ObjectFactory)
        ObjectFactory = new TObjectFactory();
    if (!RoomFactory)
        RoomFactory = new TRoomFactory();
    if (!EffectorsFactory)
        EffectorsFactory = new TEffectorsFactory();
    RegisterExecuters();
    TSoundManager::Instance()->Load("sounds.xml");
    TLogger::Log("load sounds complete");
    TSettings::SetVolumeHook([](float music, float sound, float voice) {
        TSoundManager* sounds = TSoundManager::Instance();
        sounds->SetMusicVolume(music);
        sounds->SetSoundVolume(sound, 0);
        sounds->SetSoundVolume(voice, 1);
    });
    SetSaveFailedHook(NoteSaveFailed);
    TSettings* settings = TSettings::Instance();
    settings->Load();
    TLogger::Log("load settings complete");
    settings->LoadCurrentProfile();
    TLogger::Log("load userinfo complete");
    settings->InitGameToSettings();
    TLogger::Log("InitGameToSettings complete");
    TMyWindow::SetSoundPlayer([](const std::string& id) {
        if (TSoundManager::Exists())
            TSoundManager::Instance()->Play(id);
    });
    TGameCursors* cursors = TGameCursors::Instance();
    cursors->LoadFromFile("cursors.xml");
    cursors->SetCustomCursor(settings->UseGameCursor());
    TScoresHolder::Load("scoresholder.xml");
    LoadRewards("rewards.xml");
    LoadCurrentPlayerRewards();
    TSettings::SetPlayerHook(RewardsFollowPlayer);
    TScreensForBoard::Install();
    TUserInfo::SetTotalScoreSink([](int32_t total) { TRewardConnector::Instance()->mTotalScore = total; });
    TLogger::Log("load rewards complete");
    TTileSetList::Instance()->Load("tilesets/tilesets.xml");
    TLogger::Log("load tilesets complete");
    // Without a tile set no level of any mode can be played.
    if (TTileSetList::Instance()->Count() == 0)
        return RefuseStart("tilesets/tilesets.xml");
    TTileSetList::Instance()->Select(0);
    Layout_t::InitLayoutTables();
    TLogger::Log("LayoutsInit complete");
    TRewardConnector::Instance()->ZeroLevelCounters();
    TRewardConnector::Instance()->mLevelsCompleted = 0;
    TLogger::Log("int complete");

    if (FileExists("branding/splash1.jpg") || FileExists("branding/splash1.png")) {
        TLogger::Log("run logos window");
        TMyWindowManager::Instance()->PushScreen(new TLogosWindow(), false, 0);
    } else {
        TLogger::Log("run mainmenu window");
        ShowMainMenu(false);
    }
    return true;
}

bool TGameApp::RefuseStart(const std::string& file)
{
    // The whole path, so that the player can find the file.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(ResolveLogicalPath(file), error);
    mStartRefusal = "Ostravine Mahjong 2 cannot start: its file " +
                    (error ? ResolveLogicalPath(file) : path.lexically_normal().string()) +
                    " is damaged or missing. Installing the game again mends it.";
    TLogger::Log("%s", mStartRefusal.c_str());
    return false;
}

namespace {

// Keys, text, the mouse, touch and the window itself.
bool IsPlayerInput(uint32_t type)
{
    return type == SDL_WINDOWEVENT || (type >= SDL_KEYDOWN && type < SDL_JOYAXISMOTION) ||
           (type >= SDL_FINGERDOWN && type <= SDL_MULTIGESTURE);
}

// The pointer moving with no button held: what it hovers is drawn at once,
// but the decoration stays at its paced rate.
bool IsPointerOnly(const SDL_Event& event)
{
    return event.type == SDL_MOUSEMOTION && event.motion.state == 0;
}

}  // namespace

void TGameApp::Tick()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The system ending the program is a way out like any other: the
        // saves run before it goes.
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING)
            mQuit = true;
        if (IsPlayerInput(event.type)) {
            mLastInputTick = TClock::Now();
            if (!IsPointerOnly(event))
                mLastActionTick = mLastInputTick;
        }
        // Shown again, uncovered or resized: the window's pixels are redrawn whole.
        if (event.type == SDL_WINDOWEVENT)
            if (TRendererInfo* info = TRendererInfo::Get())
                info->Invalidate();
        mRecords.clear();
        TranslateSdlEvent(event, mRecords);
        for (const TEngineEvent& record : mRecords) {
            if (!HandleEvent(record)) {
                mQuit = true;
                return;
            }
        }
    }
    if (mQuit)
        return;

    const uint32_t now = TClock::Now();
    mPacer.SetIdle(now - mLastInputTick >= kIdleAfterMs);
    AmbientPace::BeginFrame(now, mLastActionTick);
    if (now != mLastTick)
        Update(float(now - mLastTick) / 1000.0f);
    mLastTick = now;

    TRendererInfo* info = TRendererInfo::Get();
    if (!info || !info->mRenderer)
        return;
    info->BeginFrame(info->mRetainFrames);
    Draw();
    info->EndFrame();
    const TFrameResult shown = info->PresentFrame();
    if (!mFirstFrameShown) {
        mFirstFrameShown = true;
        TLogger::Log("first frame shown");  // the end of the start, for timing it
    }
    // Left alone and nothing changed: only paced decoration is moving, so the
    // loop waits for its next step, or for input.
    if (shown == TFrameResult::kUnchanged && AmbientPace::Paced()) {
        const uint32_t wait = AmbientPace::UntilNextStep(TClock::Now());
        if (TClock::Stepped()) {
            TClock::Wait(wait);
            return;
        }
        // A moving pointer sends many events a frame: they are taken
        // together on the next frame's time, not one frame each.
        if (SDL_WaitEventTimeout(nullptr, int(wait)) == 1)
            if (const uint32_t rest = mPacer.AfterPresent(TClock::Now()))
                TClock::Wait(rest);
        return;
    }
    if (const uint32_t wait = mPacer.AfterPresent(TClock::Now()))
        TClock::Wait(wait);
}

TMyTask* TGameApp::NewAppTask(uint32_t now)
{
    return new TMyAppTask(now);
}

void TGameApp::Update(float dt)
{
    if (TSoundManager::Exists())
        TSoundManager::Instance()->Update(dt);
    TGameCursors::Instance()->Update(dt);
    if (TMyMessageManager* messages = TMyMessageManager::Existing())
        messages->Flush();
    RunAppTask(0.0f);
    TellSaveFailed();
    const bool fullscreen = gWindow && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    UpdateKeepAwake(fullscreen, Focus().HasFocus());
}

void TGameApp::Draw()
{
    const TDisplayValues& d = Display();
    if (TRendererInfo* info = TRendererInfo::Get())
        SDL_RenderSetScale(info->mRenderer, d.scaleX, d.scaleY);
    TMyWindowManager::Instance()->Draw();
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->Draw();
}

bool TGameApp::HandleEvent(const TEngineEvent& in)
{
    TEngineEvent event = in;
    ConvertToDesignArea(event, Display());
    if (event.type == kEventMouseLeave)
        TGameCursors::Instance()->SetMouseInside(false);
    if (event.type == kEventQuit) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return false;
    }
    if (event.type == kEventMouseMove) {
        TGameCursors* cursors = TGameCursors::Instance();
        cursors->SetMouseInside(true);
        cursors->SetMousePos(event.x, event.y);
    }
    if (event.type == kEventFocus) {
        const TPauseWindowStep step = Focus().Apply(event.value != 0);
        if (TSoundManager::Exists())
            TSoundManager::Instance()->SetPaused(event.value == 0);
        TMyWindowManager::Instance()->SetAllPaused(event.value == 0);
        switch (step) {
        case TPauseWindowStep::Add:
            // A card its file cannot give is logged and left out; the game
            // pauses all the same, and the player asked for nothing to be told.
            AddWindowIfUsable(new TPauseWindow(), TPauseWindow::kControls);
            break;
        case TPauseWindowStep::Remove:
            // Null when no card could be shown.
            delete TMyWindowManager::Instance()->RemoveWindowById(TPauseWindow::kWindowId);
            break;
        case TPauseWindowStep::None:
            break;
        }
    }
    if ((event.type == kEventLeftDown || event.type == kEventLeftUp) && !TGameCursors::Instance()->IsCustomCursor())
        TGameCursors::Instance()->SetMousePos(event.x, event.y);
    TMyWindowManager::Instance()->HandleInput(event);
    if (mInputObserver)
        mInputObserver(event);
    return true;
}

void TGameApp::Teardown()
{
    SetSaveFailedHook(nullptr);
    gUnsavedFolder.clear();
    // Every way out saves what the quit box saves: the list and the current
    // player's profile, which holds the volumes, and the player's rewards
    // (and makes again a user folder deleted while the game ran).
    if (TSettings* settings = TSettings::Instance()) {
        settings->Save();
        settings->SaveCurrentProfile();
        SaveCurrentPlayerRewards();
        TSettings::Destroy();
    }
    TMyMessageManager::Destroy();
    TGameCursors::Destroy();
    TTermins::DestroyInstance();
    ClearRewards();
    TBoardMahjong::Destroy();
    DeleteSceneFactories();
    TDifficultyTable::Destroy();
    TFontManager::Delete();
    TMyWindowManager::Destroy();
    // After the windows, whose rooms point at them.
    FreeGlobalTools();
    ClearExecuters();
    TScoresHolder::Clear(true);
    // Tile pictures go while the renderer still exists.
    TTileSetList::Destroy();
    TStageList::Destroy();
    if (gApp) {
        delete gApp->mMainDocument;
        gApp->mMainDocument = nullptr;
    }
    ClearKeepAwake();
    delete gApp;
    gApp = nullptr;
    TSoundManager::Shutdown();
    TPlatform::Destroy();
    TLogger::Destroy();
}

void TGameApp::Shutdown()
{
    Teardown();
    ReleaseOsCursor();
    TRendererInfo::Destroy();
    if (gWindow)
        SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    IMG_Quit();
    SDL_Quit();
}
