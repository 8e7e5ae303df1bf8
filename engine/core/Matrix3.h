#pragma once
// Small value types of the drawing and scene code: the 2D transform matrix,
// points and the two colour forms.
#include <cstdint>
#include <vector>

// Row-major 3x3; points are row vectors multiplied from the left, so rows 0
// and 1 are the axes and row 2 the translation.
struct TMatrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void SetIdentity();
    void Assign(const TMatrix3& other);
    // out = a x b for the 2x2 part; out keeps a's translation row untouched by b.
    static void Multiply(TMatrix3& out, const TMatrix3& a, const TMatrix3& b);
    void Rotate(float angle);
    void Scale(float sx, float sy);
    void ScaleUniform(float s);
    void SetMirrorX() { m[0][0] = -1.0f; }
    void SetMirrorY() { m[1][1] = -1.0f; }
    void SetTranslation(float x, float y)
    {
        m[2][0] = x;
        m[2][1] = y;
    }
};

struct TPoint {
    float x = 0.0f;
    float y = 0.0f;

    void Clear() { x = y = 0.0f; }
    void Set(float nx, float ny)
    {
        x = nx;
        y = ny;
    }
    void Assign(const TPoint& other)
    {
        if (&other != this) {
            x = other.x;
            y = other.y;
        }
    }
};

struct TIntPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TIntPoint&) const = default;
};

struct PointVector : std::vector<TIntPoint> {
    using std::vector<TIntPoint>::vector;
    // y of the first point, -1 for an empty list.
    int FrontY() const { return empty() ? -1 : front().y; }
};

struct TColorF {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    void SetBytes(unsigned r8, unsigned g8, unsigned b8, unsigned a8)
    {
        r = r8 / 255.0f;
        g = g8 / 255.0f;
        b = b8 / 255.0f;
        a = a8 / 255.0f;
    }
};

// 0xAARRGGBB
struct TColor32 {
    uint32_t value = 0;

    void Set(int r, int g, int b, int a)
    {
        value = (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) |
                uint32_t(b & 0xFF);
    }
};

float SqrtF(float x);
float DegToRad(float degrees);
