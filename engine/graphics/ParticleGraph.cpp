/*
 * Parses keyframe strings into piecewise-linear graphs and samples them. Both graph kinds store
 * the spans between consecutive keys at parse time, so sampling only walks those spans through
 * FindSegment and blends inside the one found.
 */
#include "engine/graphics/ParticleGraph.h"

#include <cmath>
#include <cstdio>

#include "engine/core/StringUtils.h"
#include "engine/graphics/SafeTrunc.h"

// The segment holding x (x made local to it), or -1 when x lies at or past
// the last key.
static int FindSegment(const std::vector<float>& dt, float& x)
{
    // Subtracts spans until x goes negative; with spans {0.5, 0.5}, x = 0.7 ends in segment 1 with
    // a local x of 0.2.
    for (size_t i = 0; i < dt.size(); ++i) {
        x -= dt[i];
        if (x < 0.0f) {
            x += dt[i];
            return int(i);
        }
    }
    return -1;
}

void ParticleGraph::Parse(const std::string& text)
{
    mT.clear();
    mV.clear();
    std::vector<std::string> pieces;
    SplitString(text, ';', pieces);
    for (const std::string& piece : pieces) {
        float t = 0.0f, v = 0.0f;
        if (std::sscanf(piece.c_str(), "%f,%f", &t, &v) != 2 || !std::isfinite(t) || !std::isfinite(v))
            continue;
        mT.push_back(t);
        mV.push_back(v);
    }
    mDt.clear();
    mDv.clear();
    // For n keys this stores n - 1 spans; for example, "0,1;0.5,3;1,2" gives spans {0.5, 0.5} and
    // changes {2, -1}.
    for (size_t i = 0; i + 1 < mT.size(); ++i) {
        mDt.push_back(mT[i + 1] - mT[i]);
        mDv.push_back(mV[i + 1] - mV[i]);
    }
}

float ParticleGraph::ValueAt(float x) const
{
    if (x > 1.0f)
        x = 1.0f;
    if (mV.empty())
        return 0.0f;
    if (mV.size() == 1)
        return mV[0];
    float r = x;
    const int i = FindSegment(mDt, r);
    if (i < 0)
        return mV[0];
    // A key written before the one ahead of it leaves a segment of no length.
    if (mDt[size_t(i)] == 0.0f)
        return mV[size_t(i)];
    // Keys near the float limits can overflow in between; such a value counts as 0.
    const float v = mV[size_t(i)] + (r / mDt[size_t(i)]) * mDv[size_t(i)];
    return std::isfinite(v) ? v : 0.0f;
}

void ParticleColorGraph::Parse(const std::string& text)
{
    mT.clear();
    mColors.clear();
    std::vector<std::string> pieces, parts;
    SplitString(text, ';', pieces);
    for (const std::string& piece : pieces) {
        SplitString(piece, ',', parts);
        float t = 0.0f;
        int color = 0;
        if (parts.size() < 2 || !StrToFloat(parts[0], t) || !std::isfinite(t) || !StrToInt(parts[1], color))
            continue;
        mT.push_back(t);
        mColors.push_back(uint32_t(color));
    }
    mDt.clear();
    for (size_t i = 0; i + 1 < mT.size(); ++i)
        mDt.push_back(mT[i + 1] - mT[i]);
}

uint32_t ParticleColorGraph::ColorAt(float x) const
{
    if (mColors.empty())
        return 0;
    if (mColors.size() == 1)
        return mColors[0];
    float r = x;
    const int i = FindSegment(mDt, r);
    if (i < 0)
        return mColors[0];
    const uint32_t a = mColors[size_t(i)];
    const uint32_t b = mColors[size_t(i) + 1];
    const float f = mDt[size_t(i)] != 0.0f ? r / mDt[size_t(i)] : 0.0f;
    // Each colour byte moves from the earlier key toward the later one, truncated; red going from
    // 0 to 255 gives 127 halfway.
    uint32_t out = a & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        const int64_t c = ca + int64_t(TruncToInt(double(cb - ca) * double(f)));
        out |= (uint32_t(c) & 0xFFu) << shift;
    }
    return out;
}
