#include <gtest/gtest.h>

#include "engine/graphics/ParticleGraph.h"

TEST(ParticleGraph, ValuesOverRelativeKeyTimes)
{
    struct Case {
        const char* keys;
        float x;
        float want;
    };
    const Case cases[] = {
        {"", 0.5f, 0.0f},
        {"0.3,7", 0.9f, 7.0f},
        // The first key stands at 0 and the second 0.8 later.
        {"0.2,5;1,10", 0.0f, 5.0f},
        {"0.2,5;1,10", 0.4f, 7.5f},
        {"0.2,5;1,10", 0.8f, 5.0f}, // at or past the last key: the first key's value
        {"0,1;1,3", 0.5f, 2.0f},
        {"0,1;1,3", 1.0f, 1.0f},
        {"0,1;2,3", 7.0f, 2.0f},   // x is limited to 1
        {" 0,4 ;; 0.5,8 ", 0.25f, 6.0f},
        {"0,1;junk;1,3", 0.5f, 2.0f},       // a piece that is not two numbers is skipped
        {"0,1;nan,5;1,3", 0.5f, 2.0f},
        {"0,2;0,9;1,4", 0.0f, 9.0f},
        {"0,2;0,9;1,4", -0.5f, 2.0f},     // a segment of no length is never divided by
        {"0,-3e38;1,3e38", 0.5f, 0.0f},   // an overflowing blend counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " at " + std::to_string(c.x));
        ParticleGraph g;
        g.Parse(c.keys);
        EXPECT_FLOAT_EQ(g.ValueAt(c.x), c.want);
    }
}

TEST(ParticleGraph, ColourKeysBlendRedGreenBlueAndKeepTheAlpha)
{
    struct Case {
        const char* keys;
        float x;
        uint32_t want;
    };
    const Case cases[] = {
        {"", 0.5f, 0u},
        {"0,0xFF000000;1,0xFFFFFFFF", 0.5f, 0xFF7F7F7Fu},
        {"0,0x80FF0000;1,0xFF0000FF", 0.25f, 0x80C0003Fu}, // alpha is key i's
        {"0,0x10203040;1,0xFFFFFFFF", 1.0f, 0x10203040u},  // past the last key: the first colour
        {"0,255;0.5,0", 0.25f, 128u},                      // decimal colours
        {"0,0xFF00FF00;0.5x,1;1,0xFF000000", 0.5f, 0xFF008000u}, // strict numbers: "0.5x" is skipped
        {"0,0xFF00FF00;0.3", 0.9f, 0xFF00FF00u},           // a key without its colour is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ParticleColorGraph g;
        g.Parse(c.keys);
        EXPECT_EQ(g.ColorAt(c.x), c.want);
    }
}
