/*
 * Tests the 2D transform matrix, whose translation sits in row 2, along with colour packing and
 * small math helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Matrix3.h"

TEST(Matrix3, MultiplyKeepsLeftTranslationAndTakesAxes)
{
    TMatrix3 id, b, out;
    b.m[0][0] = 2;
    b.m[0][1] = 3;
    b.m[1][0] = 4;
    b.m[1][1] = 5;
    b.SetTranslation(9, 9);
    // Multiplying the identity by b copies b's 2x2 axes but not its translation of 9, 9, and the
    // third column stays zero.
    TMatrix3::Multiply(out, id, b);
    EXPECT_FLOAT_EQ(out.m[0][0], 2);
    EXPECT_FLOAT_EQ(out.m[0][1], 3);
    EXPECT_FLOAT_EQ(out.m[1][0], 4);
    EXPECT_FLOAT_EQ(out.m[1][1], 5);
    EXPECT_FLOAT_EQ(out.m[2][0], 0);
    EXPECT_FLOAT_EQ(out.m[2][1], 0);
    EXPECT_FLOAT_EQ(out.m[0][2], 0);

    TMatrix3 t;
    t.SetTranslation(5, 7);
    // Scaling after setting the translation changes only the diagonal; the translation row stays
    // 5, 7.
    t.Scale(2, 3);
    EXPECT_FLOAT_EQ(t.m[0][0], 2);
    EXPECT_FLOAT_EQ(t.m[1][1], 3);
    EXPECT_FLOAT_EQ(t.m[2][0], 5);
    EXPECT_FLOAT_EQ(t.m[2][1], 7);
}

TEST(Matrix3, RotateTurnsClockwiseWithYDown)
{
    TMatrix3 m;
    // 1.5707964 is the float nearest a quarter turn, so cos is near 0 and sin is 1, with the sine
    // in m[0][1] and its negation in m[1][0].
    m.Rotate(1.5707964f);
    EXPECT_NEAR(m.m[0][0], 0, 1e-6);
    EXPECT_FLOAT_EQ(m.m[0][1], 1);
    EXPECT_FLOAT_EQ(m.m[1][0], -1);
    EXPECT_NEAR(m.m[1][1], 0, 1e-6);

    TMatrix3 s;
    s.ScaleUniform(2);
    // Rotate combines with the existing scale instead of replacing it, so each entry carries the
    // factor 2.
    s.Rotate(0.5f);
    EXPECT_NEAR(s.m[0][0], 2 * std::cos(0.5), 1e-5);
    EXPECT_NEAR(s.m[0][1], 2 * std::sin(0.5), 1e-5);
    EXPECT_NEAR(s.m[1][0], -2 * std::sin(0.5), 1e-5);
    EXPECT_NEAR(s.m[1][1], 2 * std::cos(0.5), 1e-5);
}

TEST(Matrix3, MirrorSetsRatherThanNegates)
{
    TMatrix3 m;
    m.m[0][0] = 2;
    // The earlier 2 becomes -1, not -2.
    m.SetMirrorX();
    EXPECT_FLOAT_EQ(m.m[0][0], -1);
    m.m[1][1] = 3;
    m.SetMirrorY();
    EXPECT_FLOAT_EQ(m.m[1][1], -1);
}

TEST(ColorAndPoints, PackingAndConversions)
{
    TColor32 c;
    c.Set(255, 128, 0, 255);
    // The first argument lands in bits 16 to 23 and the fourth in the top byte.
    EXPECT_EQ(c.value, 0xFFFF8000u);
    c.Set(0x1FF, 0, 0, 0);
    // 0x1FF yields only 0xFF in its byte, and nothing spills into the top byte.
    EXPECT_EQ(c.value, 0x00FF0000u);

    TColorF f;
    f.SetBytes(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(f.r, 1.0f);
    // SetBytes divides by 255: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(f.b, 0.2f);

    EXPECT_FLOAT_EQ(DegToRad(180), 3.1415927f);
    EXPECT_FLOAT_EQ(SqrtF(2.0f), 1.4142135f);
    // An empty list reports -1; otherwise FrontY gives the y of the first point, here 4.
    EXPECT_EQ(PointVector().FrontY(), -1);
    EXPECT_EQ(PointVector({{3, 4}, {5, 6}}).FrontY(), 4);
}
