#include "engine/objects/EngineState.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Display.h"
#include "engine/core/GameAppBase.h"
#include "engine/core/Logger.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OsServices.h"
#include "engine/core/Platform.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/Termins.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/Room.h"
#include "engine/text/FontManager.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/WindowManager.h"

void DeleteSceneFactories()
{
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
    delete ObjectFactory;
    ObjectFactory = nullptr;
    delete RoomFactory;
    RoomFactory = nullptr;
}

void ResetEngineState()
{
    // What holds scene objects and textures goes first, while the renderer,
    // the fonts and the sound manager they point at are still there.
    ClearGameCommands();
    // The hooks and pointers never owned by the engine (gone with the game
    // before this runs, so nothing below may call them), the switches, and
    // whatever else a module keeps for the process registered its reset
    // where it is defined (ProcessState.h); new state does the same.
    ProcessState::ResetAll();
    TMyWindowManager::Destroy();
    FreeGlobalTools();
    GivenToolRecords().clear();
    ClearExecuters();
    DeleteSceneFactories();
    InterfaceInfo.Clear();
    XmlCloseShared();

    TFontManager::Delete();
    TGameCursors::Destroy();
    ReleaseOsCursor();
    TMyMessageManager::Destroy();
    TSoundManager::Shutdown();
    TOpenAlDevice::Shutdown();

    TSettings::Destroy();
    TSettings::SetVolumeHook(nullptr);
    TSettings::SetPlayerHook(nullptr);
    TUserInfo::Destroy();
    TUserInfo::SetStageList(nullptr);
    TUserInfo::SetTotalScoreSink(nullptr);
    TTermins::DestroyInstance();
    SetHostCallback(nullptr, nullptr);

    TParticleEmitter::ResetSharedRandom();
    EngineSrand(1);
    Display() = TDisplayValues{};
    // A renderer still recorded belongs to whoever made it; only the record goes.
    if (TRendererInfo::Get())
        TRendererInfo::Release();

    TPlatform::Destroy();
    TLogger::Destroy();
}
