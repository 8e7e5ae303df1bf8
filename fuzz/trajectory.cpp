// Trajectory files: counts, names and point records, then the spline and
// length computations over whatever paths were read.
#include "engine/graphics/TrajectoryPath.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    TrajectoryList list;
    list.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (uint32_t i = 0; i < list.Count(); ++i) {
        TrajectoryPath* path = list.Get(i);
        path->ComputeSegmentLengths();
        path->ComputeTotalLength();
        path->PlaceAt(0, 0);
    }
    return 0;
}
