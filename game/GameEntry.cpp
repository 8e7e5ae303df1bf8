#include "game/GameEntry.h"

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

int GameMain()
{
    TPlatform* platform = TPlatform::Instance();
    ChdirToExeFolder();
    platform->SetGameName("OstravineMahjong2");
    platform->SetCompanyName("Korrim Games");
    platform->CreateUserFolders();
    TLogger::Log("int start");
    TPlatform::Destroy();
    TLogger::Destroy();
    return 0;
}
