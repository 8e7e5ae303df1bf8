// The picture header reader that decides, before any decoding, whether a
// picture file is loaded.
#include "engine/core/PictureFile.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0;
    int height = 0;
    ReadPictureSize(data, size, width, height);
    return 0;
}
