#pragma once
// TGhostCatcherTool ("ghostcatcher"), the device the player holds over the
// scene to see ghosts and infrared traces through its shape and applies to
// catch them: a target that fades as the catch goes on, a finger and a glow,
// a row of eyes showing the progress, a catch movie played where it is
// applied and, optionally, sparkle trails falling from that point
// (TEffectCatchGhostFull, six TEffectCatchGhost).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/MoveObj.h"
#include "engine/graphics/Particle.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SwingAnimator.h"
#include "engine/graphics/TrajectoryPath.h"
#include "engine/graphics/Tween.h"
#include "engine/objects/VideoObject.h"
#include "engine/scene/Tool.h"

constexpr int kToolTypeGhostCatcher = 3;

// One sparkle trail: a head that runs along an arc in one second, leaving
// short-lived sparkles behind it.
class TEffectCatchGhost : public DrawObject {
public:
    // direction +1 or -1 bends the arc to one side or the other.
    TEffectCatchGhost(int direction, float fromX, float fromY, float toX, float toY);

    // True once the head has arrived and every sparkle has died.
    bool Update(float dt) override;
    void Draw() override;

    std::unique_ptr<TrajectoryPath> mPath;
    std::unique_ptr<MoveObj_t> mHead;
    bool mArrived = false;
    int32_t mUpdates = 0;
    std::vector<std::unique_ptr<Particle>> mSparkles;
};

// Six trails falling from the start towards the end, three bent each way.
class TEffectCatchGhostFull : public DrawObject {
public:
    TEffectCatchGhostFull(float fromX, float fromY, float toX, float toY);

    // True once every trail has finished.
    bool Update(float dt) override;
    void Draw() override;

    std::vector<std::unique_ptr<TEffectCatchGhost>> mTrails;
};

struct TGhostCatcherEye {
    TSprite mSprite;
    int32_t mX = 0;
    int32_t mY = 0;
};

class TGhostCatcherTool : public TTool {
public:
    TGhostCatcherTool();
    ~TGhostCatcherTool() override;

    int GetToolType() const override { return kToolTypeGhostCatcher; }
    void Release() override;
    void OnTake() override;
    void OnApply(int x, int y, int counter) override;
    void UpdatePower(float dt) override;
    void DrawAt(int x, int y, int a, int b) override;
    void DrawOverAt(int x, int y, int a, int b) override;
    void LoadFromXml(TiXmlElement* element) override;
    void LoadTextures() override;
    void UnloadTextures() override;

    // How far a catch has come (0 ... 1): the target fades and the eyes light.
    void SetCatchProgress(float progress);
    void StartCatchEffect(int x, int y);

    TSprite mShape, mTarget, mFinger, mGlow;
    std::string mShapeName, mTargetName, mFingerName, mGlowName;
    float mTargetAlpha = 0.0f;
    int32_t mFingerX = 0, mFingerY = 0;
    TTween mCatchProgress;
    SwingAnimator mGlowSwing;
    int32_t mCatching = 0;
    std::vector<std::unique_ptr<TGhostCatcherEye>> mEyes;
    int32_t mLitEyes = 0;
    int32_t mEyeX = 0, mEyeY = 0;
    int32_t mGlowX = 0, mGlowY = 0;
    std::unique_ptr<TEffectCatchGhostFull> mCatchEffect;
    TVideoObject mVideo;
    int32_t mVideoX = 0, mVideoY = 0; // kept for a host
    bool mRunEffect = false;

private:
    void RestGlow();
    void StopVideo();
};
