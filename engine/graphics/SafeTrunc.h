#pragma once
// Truncation of computed floats to int32 for values that come from data files:
// NaN gives 0 and anything beyond the int32 range stops at its end, so a wild
// number in a particle or path file never makes the conversion undefined.
#include <cmath>
#include <cstdint>

inline int32_t TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}
