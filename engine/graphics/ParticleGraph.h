#pragma once
// Keyframe graphs of the particle-effect files: values over an emitter's
// normalised time or a particle's normalised age. Key times are relative: the
// first key stands at 0 whatever its time, each later one the difference of
// the written times after the one before it.
#include <cstdint>
#include <string>
#include <vector>

class ParticleGraph {
public:
    // "t,v;t,v;..."; a piece that is not two finite numbers is skipped.
    void Parse(const std::string& text);
    // 0 without keys; past the last key (x is limited to 1) the first key's value.
    float ValueAt(float x) const;
    size_t KeyCount() const { return mT.size(); }

private:
    std::vector<float> mT;
    std::vector<float> mV;
    std::vector<float> mDt;
    std::vector<float> mDv;
};

class ParticleColorGraph {
public:
    // "t,colour;..." with the colour a decimal or "0x" hexadecimal ARGB
    // integer; a piece without both parts, or not strictly numeric, is skipped.
    void Parse(const std::string& text);
    // 0 without keys; red, green and blue blend between keys, the alpha byte
    // is the earlier key's; past the last key the first key's colour.
    uint32_t ColorAt(float x) const;
    size_t KeyCount() const { return mT.size(); }

private:
    std::vector<float> mT;
    std::vector<uint32_t> mColors;
    std::vector<float> mDt;
};
