// Texture windows: the cut into cells, and the scrolling window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/objects/UVObjects.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

// Each case lists the expected column widths and row count. The window is split at whole numbers,
// so 0.25 to 1.25 gives columns of 0.75 and 0.25, and v from 0.5 to 2.5 gives three rows. Empty,
// reversed, infinite, NaN and over-long windows give no cells. A window exactly kMaxUvRepeats wide
// is still cut.
TEST(UvCells, CutIntoWholeRepetitions)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float u1, v1, u2, v2;
        std::vector<float> widths; // of the columns
        size_t rows;
    } cases[] = {
        {"three copies side by side", 0, 0, 3, 1, {1, 1, 1}, 1},
        {"shifted by a quarter", 0.25f, 0, 1.25f, 1, {0.75f, 0.25f}, 1},
        {"two rows", 0, 0.5f, 1, 2.5f, {1}, 3},
        {"empty window", 1, 0, 1, 1, {}, 0},
        {"reversed window", 2, 0, 1, 1, {}, 0},
        {"infinite edge", 0, 0, inf, 1, {}, 0},
        {"not a number", nan, 0, 1, 1, {}, 0},
        {"too many repetitions", 0, 0, 1, 1e9f, {}, 0},
        {"as many as allowed", 0, 0, float(kMaxUvRepeats), 1, std::vector<float>(kMaxUvRepeats, 1.0f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TUvCell> cells;
        BuildUvCells(c.u1, c.v1, c.u2, c.v2, cells);
        // The ASSERT stops a case before the loop below indexes cells that are not there.
        ASSERT_EQ(cells.size(), c.widths.size() * c.rows);
        for (size_t i = 0; i < c.widths.size(); ++i) {
            // Cells are stored column by column, so cells[i * rows] is the first cell of column i.
            const TUvCell& cell = cells[i * c.rows];
            EXPECT_NEAR(cell.r - cell.l, c.widths[i], 1e-6f);
            // Every cell lies inside one repetition.
            EXPECT_LE(cell.r, std::floor(cell.l) + 1.0f + 1e-6f);
        }
    }
}

// On the 40 x 30 texture, u from 0.25 to 1.25 draws source x 10, width 30 at screen x 10. It then
// draws source x 0, width 10 at 10 + 30 = 40. Afterwards the sprite's own position and source
// rectangle must be as they were before the draw.
TEST(UVObject, DrawsThroughTheWindowAndRestoresTheSprite)
{
    auto space = Load(R"(<object type="uv_obj" id="u" x="10" y="20" u1="0.25" u2="1.25"/>)");
    auto* o = Find<TUVObject>(*space, "u");
    ASSERT_NE(o, nullptr);
    o->LoadResources();
    ASSERT_NE(o->mSprite, nullptr);
    SizedTexture* texture = GiveTexture(*o->mSprite, 40, 30);
    o->Update(0.0f);
    o->Draw();
    // The right three quarters, then the left quarter next to them.
    ASSERT_EQ(texture->draws.size(), 2u);
    const TDrawParams& a = texture->draws[0];
    const TDrawParams& b = texture->draws[1];
    EXPECT_FLOAT_EQ(a.mSrcX, 10.0f);
    EXPECT_FLOAT_EQ(a.mSrcW, 30.0f);
    EXPECT_FLOAT_EQ(a.mSrcH, 30.0f);
    EXPECT_FLOAT_EQ(a.mTransform.m[2][0], 10.0f);
    EXPECT_FLOAT_EQ(b.mSrcX, 0.0f);
    EXPECT_FLOAT_EQ(b.mSrcW, 10.0f);
    EXPECT_FLOAT_EQ(b.mTransform.m[2][0], 40.0f);
    EXPECT_FLOAT_EQ(b.mTransform.m[2][1], 20.0f);
    EXPECT_FLOAT_EQ(o->mSprite->mX, 10.0f);
    EXPECT_FLOAT_EQ(o->mSprite->mY, 20.0f);
    EXPECT_EQ(o->mSprite->mParams.mFlags & kDrawSourceRect, 0u);
    EXPECT_FLOAT_EQ(o->mSprite->mParams.mSrcW, 0.0f);
}

// With a 2 s period and a 1 s delay, each 0.5 s step scrolls v by a quarter of an image. At 1.5 s
// of scrolling v1 is 0.75; the next step reaches 1.0 and the one after shows 0.25 again.
// Descending runs the same values negative, and u never moves. In the second part, two 1 s updates
// of a 4 s period give only 0.25, a single update's worth.
TEST(UVSpinObject, ScrollsOneImagePerPeriodAfterItsDelay)
{
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        auto space = Load(std::string(R"(<object type="uvspin_obj" id="u" time="2" stime="1" v1="0" v2="1" asc=")") +
                          (ascending ? "1" : "0") + R"("/>)");
        auto* o = Find<TUVSpinObject>(*space, "u");
        ASSERT_NE(o, nullptr);
        const float sign = ascending ? 1.0f : -1.0f;
        Step(*o, 0.5f, 2);
        EXPECT_FLOAT_EQ(o->mV1, 0.0f) << "still for a second";
        o->Update(0.5f);
        EXPECT_FLOAT_EQ(o->mV1, 0.25f * sign);
        EXPECT_FLOAT_EQ(o->mV2, 1.0f + 0.25f * sign);
        Step(*o, 0.5f, 2);
        EXPECT_FLOAT_EQ(o->mV1, 0.75f * sign);
        o->Update(0.5f);
        EXPECT_FLOAT_EQ(o->mU1, 0.0f);
        o->Update(0.5f);
        EXPECT_FLOAT_EQ(o->mV1, 0.25f * sign) << "the offset jumps back to the same picture";
    }
    auto space = Load(R"(<object type="uvspin_obj" id="u" time="4"/>)");
    auto* o = Find<TUVSpinObject>(*space, "u");
    ASSERT_NE(o, nullptr);
    o->Update(1.0f);
    o->Update(1.0f);
    EXPECT_FLOAT_EQ(o->mV1, 0.25f) << "without a delay the scroll starts at the first update";
}
