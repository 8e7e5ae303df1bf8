// Saved states of the value track and the timer, read from a byte buffer and
// then played.
#include "engine/core/Buffer.h"
#include "engine/core/Timer.h"
#include "engine/graphics/ValueTrack.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    TBaseBuffer buffer;
    for (size_t i = 0; i < size; ++i)
        buffer.PutByte(data[i]);
    TValueTrack track;
    track.LoadState(buffer);
    for (int i = 0; i < 64 && !track.Advance(0.25f); ++i)
        track.Value();
    TTimer timer;
    timer.Load(buffer);
    for (int i = 0; i < 8 && !timer.Advance(0.5f); ++i) {
    }
    TBaseBuffer saved;
    track.SaveState(saved);
    return 0;
}
