// The Ogg Theora movie reader: headers, packets, looping and the conversion.
#include <vector>

#include "engine/graphics/VideoWindow.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    TVideoWindow video;
    video.SetLoops(-1);
    video.SetSideBySideAlpha(size % 2 == 1);
    if (video.Open(FuzzInputAsUserFile("movie.ogv", data, size)) <= 0.f)
        return 0;
    const size_t width = size_t(video.PictureWidth());
    const size_t height = size_t(video.PictureHeight());
    // Headers may claim pictures far larger than anything worth allocating.
    const bool convert = width * height <= (1u << 20);
    std::vector<uint32_t> pixels(convert ? width * height : 0);
    TVideoPixels out{pixels.data(), int(width), int(width), int(height)};
    for (int i = 0; i < 32 && video.AdvanceTo(float(i) * 0.05f); ++i) {
        if (convert && video.IsSideBySideAlpha())
            video.WriteAlphaFrame(out, true);
        else if (convert)
            video.WriteFrame(out, i % 2 == 0);
        if (video.RestartMark())
            video.ClearRestartMark();
    }
    video.AlphaAt(0, 0);
    return 0;
}
