// The settings file and a player profile over arbitrary bodies. The input is
// stored behind a correct checksum so that the readers get past it.
#include <string>

#include "engine/core/Buffer.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "fuzz/FuzzCommon.h"

namespace {

void StoreChecked(const char* path, const uint8_t* data, size_t size)
{
    TBufferBin b;
    for (size_t i = 0; i < size; ++i)
        b.PutByte(data[i]);
    b.SaveToFile(path, true, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    StoreChecked("user:settings.dat", data, size);
    TSettings* settings = TSettings::Create("mysettings");
    // Whatever loads must save and load again.
    if (settings->Load() && (!settings->Save() || !settings->Load()))
        __builtin_trap();
    TSettings::Destroy();

    StoreChecked("user:user1", data, size);
    TUserInfo* profile = TUserInfo::Instance();
    profile->Load("user:user1");
    if (!profile->Save("user:user1") || !profile->Load("user:user1"))
        __builtin_trap();
    TUserInfo::Destroy();
    return 0;
}
