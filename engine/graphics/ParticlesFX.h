#pragma once
// One emitter of a keyframe particle effect: a timeline of fixed length along
// which graphs give how many particles live, how long they live and where they
// start, and graphs over each particle's age give its size, speed, weight,
// spin and colour. Motion is per update; lifetimes and the timeline are
// seconds. Created and driven by ParticleSystem.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/core/IniFile.h"
#include "engine/graphics/ParticleGraph.h"
#include "engine/graphics/Texture.h"

class LineBase;
class ParticleSystemListener;

struct FxParticle {
    float x = 0.0f;
    float y = 0.0f;
    float dirX = 0.0f; // unit vector or zero
    float dirY = 0.0f;
    float age = 0.0f;  // seconds
    float life = 1.0f; // seconds
    float size = 1.0f;
    float angle = 0.0f; // radians
    uint32_t color = 0; // 0xAARRGGBB
};

// The keys of an emitter section.
struct ParticlesFXSettings {
    ParticleGraph life, lifeVar, number, numberVar, emissionRange;
    ParticleGraph size, sizeVar, velocity, weight, weightVar, spin, spinVar;
    ParticleGraph motionRand, tangentAccel, startSpread, startDirection, width, height;
    ParticleGraph alpha, trajectorySpeed, velocityVar, motionRandVar;
    ParticleColorGraph color;
    std::string image;
    std::string shapeName;
    int32_t texRect[4] = {0, 0, 0, 0}; // x, y, width, height
    int32_t shape = 0;
    int32_t intense = 1;
    float angle = 0.0f;
    int32_t angleType = 0;
    int32_t useDeltaAngle = 0;
    int32_t drawReverse = 0;
    int32_t pivotX = 0;
    int32_t pivotY = 0;
    int32_t drawAdditive = 0;
    int32_t fixSize = 1;
    int32_t neverEnding = 0;
    int32_t lineIndex = -1;
    int32_t trMoveItems = 0;
    // Read and kept; nothing depends on them.
    int32_t startAll = 0, startFrame = 0, frameDelay = 0, framesCount = 0, randomFrame = 0, flipX = 0, flipY = 0;
};

class ParticlesFX {
public:
    // Live particles an emitter holds at most, whatever its "NUMBER" asks.
    static constexpr size_t kMaxParticles = 4096;

    // The 512-entry permutation and value table of the emitters' noise: made
    // once from a generator of its own (seed 548485), so that loading an
    // effect never touches the engine's generators.
    struct TNoiseTable {
        int permutation[512];
        int value[512];
    };
    static const TNoiseTable& NoiseTable();

    ParticlesFX();
    ParticlesFX(const ParticlesFX&) = delete;
    ParticlesFX& operator=(const ParticlesFX&) = delete;
    virtual ~ParticlesFX() = default;

    virtual void MoveParticles(float step);
    virtual void Emit(float dt);
    virtual void Draw();

    void Load(const IniSection& section);
    // Back to the start of the timeline at (x, y), every particle gone.
    void RestartAt(float x, float y);
    // Moves the emitter point, and the live particles with it when asked.
    void MoveTo(float x, float y, bool moveParticles);
    // elapsed / time, or 0 for a timeline without length.
    float Progress() const;

    const std::vector<FxParticle>& Particles() const { return mParticles; }
    bool IsDone() const { return mDone; }

    ParticleSystemListener* mListener = nullptr;
    ParticlesFXSettings mSettings;
    CountedPtr<TTexture> mTexture;
    CountedPtr<TTexture> mShapePicture;
    float mElapsed = 0.0f;
    float mTime = 1.0f;
    float mPointX = 0.0f;
    float mPointY = 0.0f;
    int32_t mEmitterId = 0;
    LineBase* mPath = nullptr; // owned by the system
    bool mMoveWithPath = false;

private:
    FxParticle NewParticle(float u);
    void DrawParticle(const FxParticle& p, float scale, bool core);

    std::vector<FxParticle> mParticles; // oldest first
    bool mDone = false;
    int32_t mEdgeCounter = 0;
    float mDeltaAngle = 0.0f; // 0 until worked out
};
