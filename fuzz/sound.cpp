// The Ogg Vorbis sound stream: opening, the first two buffers, refills and
// the rewind of a looping stream, over the null OpenAL backend.
#include "engine/audio/OpenAlDevice.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    const std::string path = ResolveLogicalPath(FuzzInputAsUserFile("sound.ogg", data, size));
    TOpenAlDevice* device = TOpenAlDevice::Instance();
    uint32_t handle = device->OpenStream(path);
    if (handle == 0)
        return 0;
    if (device->PlayStream(handle, size % 2 == 1, 0.5f) != 0) {
        for (int i = 0; i < 4; ++i)
            device->UpdateStreams();
        device->StopStream(handle);
        device->PlayStream(handle, false, 1.0f);
    }
    device->ReleaseStream(handle);
    return 0;
}
