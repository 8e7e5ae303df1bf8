#pragma once
// The recharging hint and shuffle buttons of the board: after a use the
// button is disabled and fills up again over its recharge seconds, its normal
// picture covering the disabled one from the left as far as the charge has
// come, with glow frames flickering behind it and small coloured particles
// drifting down over it; when full it plays its ready sound once and can be
// clicked again. What a click does is the board's business. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/WidgetListeners.h"

class Particle;

// a + rand() % (b - a + 1): an integer from a to b.
int RandomInt(int a, int b);
// a + (rand() % 100000 / 100000) * (b - a), from a up to but not including b.
float RandomFloat(float a, float b);

// The board's hint button as built in code: its picture at (285, 703), four
// frames of 116 x 69, the caption "hint" shown only while pointed at, 50
// above, and the ready sound "hint". The shuffle button is a copy with its
// own x, picture, caption and seconds.
TRegenerateButtonOV2Info HintButtonDescription(float rechargeSeconds);

// The listener of the board's buttons: one operation more than a button
// listener, which the recharging buttons never call.
class TStandartRegenerateButtonListener : public TMyButtonListener {
public:
    virtual void OnRegenerateButtonEvent(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
};

// The particles of a running recharge: one every 0.1 s from a random point of
// the emission rectangle while the recharge lasts, drifting down and towards
// the middle; finished when the time is out and the last one has died.
class TRegenerBtnZem2Effect : public DrawObject {
public:
    struct TRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    TRegenerBtnZem2Effect(float seconds, const TRect& emission, const TRect& second);
    ~TRegenerBtnZem2Effect() override;

    bool Update(float dt) override;
    void Draw() override;

    size_t ParticleCount() const { return mParticles.size(); }

private:
    void Spawn();

    TTween mEmission;
    TTween mInterval;
    float mIntervalSeconds = 0.1f;
    TRect mRect;
    TRect mSecondRect; // kept, not used
    std::vector<std::unique_ptr<Particle>> mParticles;
};

// The glow frames behind a recharging button: five pictures "<prefix>svechenieN"
// standing on the anchor, each fading in and out at its own pace; when the
// recharge time is out they fade away together over 0.3 s.
class TRegenerBtnZem2EffectBack : public DrawObject {
public:
    TRegenerBtnZem2EffectBack(int anchorX, int anchorY, float shortestFade, float fadeSpread, float startAlpha,
                              const std::string& prefix, float seconds);

    bool Update(float dt) override;
    void Draw() override;

    int Phase() const { return mPhase; }
    const std::vector<TFadeSprite>& Frames() const { return mFrames; }

private:
    void PlaceFrames();

    std::vector<TFadeSprite> mFrames;
    int mAnchorX = 0;
    int mAnchorY = 0;
    float mMasterAlpha = 1.0f;
    TTween mRun;
    TTween mFadeOut;
    int mPhase = 0; // 0 running, 1 fading out
};

class TRegenerateButtonOV2 : public TMyButton {
public:
    // Plays a sound by its id; null plays through the sound manager.
    using TSoundPlayer = void (*)(const std::string& id);

    explicit TRegenerateButtonOV2(TMyWindowContainer* parent);
    ~TRegenerateButtonOV2() override;

    // Only while visible; never reports done.
    bool Update(float dt) override;
    void DrawSelf() override;
    // Stops or resumes the charge only.
    void SetPaused(bool paused) override;

    // After ApplyDescription with the same record: ready sound, recharge
    // seconds; the button starts full.
    void ApplyRegenerateDescription(const TRegenerateButtonOV2Info& info);
    // Empty, disabled, effects running.
    void StartRecharge();
    // Full at once, effects gone, no sound.
    void SetFull();
    void FillNow() { SetFull(); }

    float ChargeValue() const { return mCharge.mValue; }
    bool IsRecharging() const { return !mCharge.mDone; }
    TRegenerBtnZem2Effect* ParticleEffect() const { return mParticleEffect.get(); }
    TRegenerBtnZem2EffectBack* GlowEffect() const { return mGlowEffect.get(); }

    // The length of the next recharge (a running one keeps its own).
    float mRechargeSeconds = 0.0f;
    std::string mReadySound;
    bool mDrawParticles = true;
    // Set by the owner while the player's recharge seconds for this button
    // are 0 or less: the button then stays disabled whatever its charge.
    bool mBlocked = false;
    TSoundPlayer mSoundPlayer = nullptr;

private:
    TTween mCharge;
    bool mFullNotified = true;
    std::unique_ptr<TRegenerBtnZem2Effect> mParticleEffect;
    std::unique_ptr<TRegenerBtnZem2EffectBack> mGlowEffect;
};
