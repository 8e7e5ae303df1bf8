// Checksummed files read as a mixed stream of fields until the data runs out.
#include "engine/core/Buffer.h"
#include "fuzz/FuzzCommon.h"

// Each loop reads one selector byte, and its value modulo 6 picks the field read that follows. The
// loop stops after 4096 fields, so an input that never reaches its end still finishes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    const std::string path = FuzzInputAsUserFile("fuzz.dat", data, size);
    TBufferBin buffer;
    if (!buffer.LoadFromFile(path, true, 0))
        return 0;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4096 && !buffer.AtEnd(); ++i) {
        // Example: a selector byte of 13 gives 1, so an Int32 is read next.
        switch (buffer.ReadByte() % 6) {
        case 0: buffer.ReadInt16(); break;
        case 1: buffer.ReadInt32(); break;
        case 2: buffer.ReadFixed1000(); break;
        case 3: buffer.ReadString(); break;
        case 4: buffer.ReadBytes(bytes); break;
        default: {
            TBufferBin blob;
            // A blob becomes a buffer of its own, and one string is read from it.
            buffer.ReadBlob(blob);
            blob.ReadString();
        }
        }
    }
    return 0;
}
