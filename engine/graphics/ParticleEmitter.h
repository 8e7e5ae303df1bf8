#pragma once
// A free-standing particle emitter described by an INI file (section
// "Default"): particles per second, where they start (a point, a rectangle,
// an ellipse, the opaque pixels of a texture, or a polygon), their direction,
// speed, accelerations, spin, size and colour, and which rectangles of one
// texture they show. Up to 500 particles live in a fixed array. Random values
// come from one process-wide table of 65,536 numbers. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/core/Matrix3.h"
#include "engine/graphics/Texture.h"

class TParticleEmitter {
public:
    static constexpr int kMaxParticles = 500;

    enum : int32_t {
        kSourcePoint = 0,
        kSourceRect = 1,
        kSourceEllipse = 2,
        kSourceTexture = 3,
        kSourcePolygon = 4,
    };

    struct Rect {
        int32_t x = 0, y = 0, w = 0, h = 0;
    };

    struct Particle {
        float x = 0.0f, y = 0.0f;
        float vx = 0.0f, vy = 0.0f;
        float gravity = 0.0f;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        float spin = 0.0f;
        float spinDelta = 0.0f; // per second
        float size = 0.0f;
        float sizeDelta = 0.0f; // per second
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        float dr = 0.0f, dg = 0.0f, db = 0.0f, da = 0.0f; // per second
        float age = 0.0f;
        float life = 0.0f;
        Rect rect;
        int32_t centerX = -1, centerY = -1;
    };

    // Reads the "Default" section of the INI file; without it the emitter runs
    // on its defaults and draws nothing. The area texture is the source of
    // source type 3. The emitter starts stopped.
    TParticleEmitter(const std::string& iniFile, CountedPtr<TTexture> areaTexture);
    TParticleEmitter(const TParticleEmitter&) = delete;
    TParticleEmitter& operator=(const TParticleEmitter&) = delete;
    ~TParticleEmitter() = default;

    // Source type 4: points are kept relative to their bounding box's corner.
    void SetSourcePolygon(const std::vector<TIntPoint>& points);
    // Ages the emitter and its particles, drops the dead and emits new ones.
    void Update(float dt);
    // Accelerates and moves the live particles (velocities are per update).
    void MoveParticles(float dt);
    void Draw(float offsetX, float offsetY);

    // The shared random table's read position and the shared rectangle
    // counter, back to 0 (for tests that need a known sequence).
    static void ResetSharedRandom();

    int32_t ParticleCount() const { return mParticleCount; }
    const Particle& GetParticle(int32_t i) const { return mParticles[i]; }

    std::string mFileName;
    bool mStopped = true;
    CountedPtr<TTexture> mTexture;
    CountedPtr<TTexture> mAreaTexture;
    std::string mImageName;

    int32_t mEmission = 50;
    float mLifetime = -1.0f;
    float mParticleLifeMin = 1.0f, mParticleLifeMax = 3.0f;
    float mDirection = 0.0f, mSpread = 0.0f;
    bool mRelative = false;
    float mSpeedMin = 1.0f, mSpeedMax = 1.0f;
    float mGravityMin = 0.0f, mGravityMax = 0.0f;
    float mRadialAccelMin = 0.0f, mRadialAccelMax = 0.0f;
    float mTangentialAccelMin = 0.0f, mTangentialAccelMax = 0.0f;
    float mSizeStart = 1.0f, mSizeEnd = 1.0f, mSizeVar = 0.5f;
    float mSpinStart = 0.0f, mSpinEnd = 0.0f, mSpinVar = 0.0f;
    float mColorStart[4] = {0, 0, 0, 0};
    float mColorEnd[4] = {0, 0, 0, 0};
    float mColorVar = 0.5f, mAlphaVar = 0.5f;
    int32_t mBlendMode = 1;

    std::vector<Rect> mRects;
    std::vector<TIntPoint> mRectCenters; // empty unless the owner fills it
    bool mRandomRect = true;
    int32_t mSourceType = kSourcePoint;
    float mSourceSizeX = 0.0f, mSourceSizeY = 0.0f;
    std::vector<TIntPoint> mPolygon;
    float mAge = 0.0f; // -1 runs for ever
    float mRemainder = 0.0f;
    float mPrevX = 0.0f, mPrevY = 0.0f;
    float mX = 0.0f, mY = 0.0f;
    float mDrawOffsetX = 0.0f, mDrawOffsetY = 0.0f;

private:
    void ResetSettings();
    void EmitOne();
    void SourceOffset(float& x, float& y);
    bool InsidePolygon(int32_t px, int32_t py) const;

    int32_t mParticleCount = 0;
    Particle mParticles[kMaxParticles];
};
