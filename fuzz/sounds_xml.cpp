// "sounds.xml" as the sound manager reads it, entries and playlists included.
#include "engine/audio/SoundManager.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    // Entries name sounds relative to the data folder, as the game's own do.
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->Load(FuzzInputAsUserFile("sounds.xml", data, size));
    sounds->Play("btnmousedown");
    sounds->Update(0.016f);
    return 0;
}
