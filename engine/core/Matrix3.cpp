/*
 * Builds 2D transforms on a 3x3 matrix whose upper-left 2x2 block is the linear part; Rotate and
 * Scale multiply it on the right.
 */
#include "engine/core/Matrix3.h"

#include <cmath>

void TMatrix3::SetIdentity()
{
    *this = TMatrix3();
}

void TMatrix3::Assign(const TMatrix3& other)
{
    if (&other != this)
        *this = other;
}

void TMatrix3::Multiply(TMatrix3& out, const TMatrix3& a, const TMatrix3& b)
{
    TMatrix3 r;
    for (auto& row : r.m)
        for (float& v : row)
            v = 0.0f;
    // Only the 2x2 blocks are multiplied; the third column of rows 0 and 1 stays 0 and row 2 is
    // copied from a.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
    for (int j = 0; j < 3; ++j)
        r.m[2][j] = a.m[2][j];
    // The result is built in r first, so out may be a or b, as Rotate and Scale pass.
    out = r;
}

void TMatrix3::Rotate(float angle)
{
    TMatrix3 rot;
    const float c = float(std::cos(double(angle)));
    const float s = float(std::sin(double(angle)));
    rot.m[0][0] = c;
    rot.m[0][1] = s;
    rot.m[1][0] = -s;
    rot.m[1][1] = c;
    Multiply(*this, *this, rot);
}

void TMatrix3::Scale(float sx, float sy)
{
    TMatrix3 sc;
    sc.m[0][0] = sx;
    sc.m[1][1] = sy;
    Multiply(*this, *this, sc);
}

void TMatrix3::ScaleUniform(float s)
{
    Scale(s, s);
}

float SqrtF(float x)
{
    return float(std::sqrt(double(x)));
}

float DegToRad(float degrees)
{
    return degrees * 0.017453292f;
}
