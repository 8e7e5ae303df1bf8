#pragma once
// Floats of the scene objects' saved state: int32 of the value x 1000,
// truncated toward zero, in single precision. A value that reads back exactly
// from some n (as every loaded value does) saves as such an n, where the
// product alone can fall just short of it; so a record saved again after
// loading holds the same bytes instead of drifting by 0.001 on every save.
#include <cmath>
#include <cstdint>

#include "engine/core/Buffer.h"
#include "engine/graphics/SafeTrunc.h"

inline float FromStateFixed(int32_t v)
{
    return float(v) / 1000.0f;
}

// The lowest integer near v x 1000 that reads back as exactly v, or false
// when none does. Taking the lowest makes the choice independent of where
// the search starts; far from 0 several integers read back as one float.
inline bool LowestStateFixed(float v, int32_t& out)
{
    const float scaled = std::fabs(v * 1000.0f);
    if (!(scaled < 2.2e9f)) // NaN, or no int32 reads back as v
        return false;
    const float spacing = scaled > 1.0f ? scaled * 1.2e-7f : 0.0f;
    const int64_t radius = 4 + int64_t(spacing * 4.0f);
    const int64_t centre = TruncToInt(v * 1000.0f);
    for (int64_t k = centre - radius; k <= centre + radius; ++k) {
        if (k < INT32_MIN || k > INT32_MAX)
            continue;
        if (FromStateFixed(int32_t(k)) == v) {
            out = int32_t(k);
            return true;
        }
    }
    return false;
}

inline int32_t ToStateFixed(float v)
{
    int32_t exact = 0;
    if (LowestStateFixed(v, exact))
        return exact;
    // Truncated, then stated the way the value it reads back as is stated.
    const int32_t t = TruncToInt(v * 1000.0f);
    return LowestStateFixed(FromStateFixed(t), exact) ? exact : t;
}

inline void WriteStateFixed(TBaseBuffer& buffer, float v)
{
    buffer.WriteInt32(ToStateFixed(v));
}

inline float ReadStateFixed(TBaseBuffer& buffer)
{
    return FromStateFixed(buffer.ReadInt32());
}
