// The settings file and a player profile over arbitrary contents (the fuzz
// build skips the checksum, so the first four bytes stand in for it).
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    FuzzInputAsUserFile("settings.dat", data, size);
    TSettings::Create("mysettings")->Load();
    TSettings::Destroy();

    TUserInfo::Instance()->Load(FuzzInputAsUserFile("user1", data, size));
    TUserInfo::Destroy();
    return 0;
}
