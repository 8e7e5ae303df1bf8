#pragma once
// Floats of the scene objects' saved state: int32 of the value x 1000,
// truncated toward zero, in single precision. A value that is exactly some
// n / 1000 (as every loaded value is) saves as n, where the product alone can
// fall just short of it; so a record saved again after loading holds the same
// numbers instead of drifting by 0.001 on every save.
#include <cstdint>

#include "engine/core/Buffer.h"
#include "engine/graphics/SafeTrunc.h"

inline int32_t ToStateFixed(float v)
{
    const int32_t t = TruncToInt(v * 1000.0f);
    if (v > 0.0f && t < INT32_MAX && float(t + 1) / 1000.0f == v)
        return t + 1;
    if (v < 0.0f && t > INT32_MIN && float(t - 1) / 1000.0f == v)
        return t - 1;
    return t;
}

inline float FromStateFixed(int32_t v)
{
    return float(v) / 1000.0f;
}

inline void WriteStateFixed(TBaseBuffer& buffer, float v)
{
    buffer.WriteInt32(ToStateFixed(v));
}

inline float ReadStateFixed(TBaseBuffer& buffer)
{
    return FromStateFixed(buffer.ReadInt32());
}
