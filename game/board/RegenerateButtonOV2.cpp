/*
 * Builds the board's recharging buttons and the two effects shown while one recharges. A button
 * holds a charge tween from 0 to 1. StartRecharge empties the charge, disables the button and
 * creates a particle effect and a glow effect placed at the button's screen position. Each frame,
 * Update advances the tween, the two effects and the ready-sound check, and drops each effect once
 * it reports done. DrawSelf layers the glow behind the button, the partial normal frame over the
 * disabled one, and the particles on top. SetFull skips all of this and leaves the button full and
 * silent.
 */
#include "game/board/RegenerateButtonOV2.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/graphics/Particle.h"

namespace {

constexpr const char* kParticlePictures[] = {"textures/fx/hint", "textures/fx/hintblue", "textures/fx/hintgreen"};

int PictureHeight(const TSprite& sprite)
{
    return sprite.mTexture ? sprite.mTexture->GetHeight() : 0;
}

} // namespace

int RandomInt(int a, int b)
{
    // Inclusive on both ends and needs b >= a; RandomInt(2, 4) adds rand() % 3 to 2.
    return a + EngineRand() % (b - a + 1);
}

float RandomFloat(float a, float b)
{
    // Scales the engine's fraction in [0, 1) onto the span from a towards b.
    return a + EngineRandFraction() * (b - a);
}

TRegenerateButtonOV2Info HintButtonDescription(float rechargeSeconds)
{
    TRegenerateButtonOV2Info info;
    info.mImage = "textures/gui/gamescreen/hint";
    info.mX = 285;
    info.mY = 703;
    info.mW = 116;
    info.mH = 69;
    info.mColor = TColorF{1.0f, 1.0f, 1.0f, 1.0f};
    info.mDisabled = false;
    info.mVisible = true;
    // The four state frames stand one under another in the picture, each 69 high: normal at 0,
    // over at 69, down at 138, disabled at 207.
    info.mFrames.normal = TUIRect{0, 0, 116, 69};
    info.mFrames.over = TUIRect{0, 69, 116, 69};
    info.mFrames.down = TUIRect{0, 138, 116, 69};
    info.mFrames.disabled = TUIRect{0, 207, 116, 69};
    info.mFrames.states = 4;
    info.mText = "hint";
    info.mFont = "default1";
    info.mTextAsHint = true;
    info.mHintX = 0;
    info.mHintY = -50;
    info.mCaptionOffX = 0;
    info.mCaptionOffY = 0;
    info.mMinAlpha = 0.0f;
    info.mCheckbox = false;
    info.mVh = 0;
    info.mVw = 0;
    info.mFlags = 0;
    info.mWrapped = true;
    info.mEnterSound = "btnmouseenter";
    info.mReadySound = "hint";
    info.mRechargeSeconds = rechargeSeconds;
    return info;
}

// ---- particles ----

TRegenerBtnZem2Effect::TRegenerBtnZem2Effect(float seconds, const TRect& emission, const TRect& second)
    : mRect(emission), mSecondRect(second)
{
    // Emission runs for the recharge length whatever its sign, and the interval tween paces one
    // spawn per 0.1 s.
    mEmission.Init(std::fabs(seconds));
    mInterval.Init(mIntervalSeconds);
}

TRegenerBtnZem2Effect::~TRegenerBtnZem2Effect() = default;

void TRegenerBtnZem2Effect::Spawn()
{
    // The widths are inclusive, so a point can land on the right or bottom edge as well as the
    // left or top.
    const int px = mRect.x + EngineRand() % (mRect.w + 1);
    const int py = mRect.y + EngineRand() % (mRect.h + 1);
    // Towards the middle of the rectangle.
    const float drift = px > mRect.x + mRect.w / 2 ? -0.6f : 0.6f;
    const char* picture = kParticlePictures[EngineRand() % 3];
    auto particle = std::make_unique<Particle>(float(px), float(py), 3.0f, picture, Particle::FrameRect{});
    particle->mStepX = drift;
    particle->mLifeStep = 0.002f;
    particle->mAdditive = true;
    mParticles.push_back(std::move(particle));
}

bool TRegenerBtnZem2Effect::Update(float dt)
{
    mEmission.Update(dt);
    mInterval.Update(dt);
    // A spawn needs emission still running and the interval elapsed; restarting the interval after
    // the spawn keeps the 0.1 s pace.
    if (!mEmission.mDone && mInterval.mDone) {
        Spawn();
        mInterval.Init(mIntervalSeconds);
    }
    // The index advances only when nothing was erased, so the element that slides into the freed
    // place is not skipped.
    for (size_t i = 0; i < mParticles.size();) {
        if (mParticles[i]->Update(dt))
            mParticles.erase(mParticles.begin() + long(i));
        else
            ++i;
    }
    // Done only once emission has ended and every particle has died.
    mFinished = mEmission.mDone && mParticles.empty();
    return mFinished;
}

void TRegenerBtnZem2Effect::Draw()
{
    for (auto& particle : mParticles)
        particle->Draw();
}

// ---- glow frames ----

TRegenerBtnZem2EffectBack::TRegenerBtnZem2EffectBack(int anchorX, int anchorY, float shortestFade, float fadeSpread,
                                                     float startAlpha, const std::string& prefix, float seconds)
    : mAnchorX(anchorX), mAnchorY(anchorY)
{
    mFrames.resize(5);
    for (int i = 0; i < 5; ++i) {
        char name[512];
        std::snprintf(name, sizeof name, "%ssvechenie%d", prefix.c_str(), i + 1);
        TFadeSprite& frame = mFrames[size_t(i)];
        frame.SetImage(name);
        frame.mCentered = false;
        frame.mVisible = true;
        frame.SetAlpha(0.0f);
        frame.mMode = kFadePingPong;
        // Each frame gets its own one-way fade time, from shortestFade up to shortestFade +
        // fadeSpread, and a random delay under one second, so the five pictures flicker out of
        // step.
        const float oneWay = std::fabs(shortestFade + EngineRandFraction() * fadeSpread);
        frame.FadeTo(startAlpha, 1.0f, oneWay);
        frame.mDelay = EngineRandFraction();
    }
    PlaceFrames();
    mRun.Init(std::fabs(seconds));
    mFadeOut.SetValue(1.0f);
}

void TRegenerBtnZem2EffectBack::PlaceFrames()
{
    for (TFadeSprite& frame : mFrames) {
        frame.mX = float(mAnchorX) + mX;
        // Pictures are not centred, so subtracting the height puts each picture's bottom edge on
        // the anchor line, shifted by the effect's own offset.
        frame.mY = float(mAnchorY - PictureHeight(frame)) + mY;
    }
}

bool TRegenerBtnZem2EffectBack::Update(float dt)
{
    // Placed again each frame so a move of the effect's offset carries the frames along.
    PlaceFrames();
    mRun.Update(dt);
    mFadeOut.Update(dt);
    for (TFadeSprite& frame : mFrames)
        frame.Update(dt);
    // Phase 0 lasts as long as the run tween; then a single 0.3 s fade from 1 to 0 starts, and the
    // effect is done when that fade ends.
    if (mPhase == 0 && mRun.mDone) {
        mPhase = 1;
        mFadeOut.Start(1.0f, 0.0f, 0.3f, true);
    }
    mFinished = mPhase == 1 && mFadeOut.mDone;
    return mFinished;
}

void TRegenerBtnZem2EffectBack::Draw()
{
    for (TFadeSprite& frame : mFrames) {
        if (!frame.mTexture || !frame.mVisible)
            continue;
        const float own = frame.mAlpha;
        // The fade-out and master alpha scale the frame's own alpha only for this draw, and the
        // own value is put back so the ping-pong fade goes on from where it was.
        frame.mAlpha = mFadeOut.mValue * mMasterAlpha * own;
        frame.Draw();
        frame.mAlpha = own;
    }
}

// ---- the button ----

TRegenerateButtonOV2::TRegenerateButtonOV2(TMyWindowContainer* parent) : TMyButton(parent)
{
    mCharge.SetValue(1.0f);
}

TRegenerateButtonOV2::~TRegenerateButtonOV2() = default;

void TRegenerateButtonOV2::ApplyRegenerateDescription(const TRegenerateButtonOV2Info& info)
{
    mReadySound = info.mReadySound;
    mRechargeSeconds = info.mRechargeSeconds;
    // The tween set here is overridden at once by SetFull, which leaves the charge full; only
    // mRechargeSeconds carries into later recharges.
    mCharge.Start(0.0f, 1.0f, std::fabs(mRechargeSeconds), false);
    SetFull();
    mDrawParticles = true;
}

void TRegenerateButtonOV2::SetFull()
{
    mCharge.mFrom = mCharge.mValue = mCharge.mTo = 1.0f;
    mCharge.mElapsed = 0.0f;
    mCharge.mDone = true;
    mCharge.mRunning = false;
    mParticleEffect.reset();
    mGlowEffect.reset();
    // Counts as already announced, so filling this way plays no ready sound.
    mFullNotified = true;
}

void TRegenerateButtonOV2::StartRecharge()
{
    mCharge.mFrom = mCharge.mValue = 0.0f;
    mCharge.mTo = 1.0f;
    mCharge.mDuration = std::fabs(mRechargeSeconds);
    mCharge.mElapsed = 0.0f;
    mCharge.mDone = false;
    mCharge.mRunning = true;
    mCharge.mPaused = false;
    mParticleEffect.reset();
    mGlowEffect.reset();
    // The effects draw in the design area: the button's place on the screen.
    int x = 0, y = 0;
    GetAbsolutePos(x, y);
    // Particles rise from a band 40 px wider than the button on each side and 40 px high, running
    // from 90 px to 50 px above its top.
    const TRegenerBtnZem2Effect::TRect emission{x - 20, y - 90, mW + 40, 40};
    mParticleEffect = std::make_unique<TRegenerBtnZem2Effect>(mRechargeSeconds, emission, emission);
    mGlowEffect = std::make_unique<TRegenerBtnZem2EffectBack>(x, y + 38, 1.5f, 3.0f, 0.0f, "textures/gui/hint/",
                                                              mRechargeSeconds);
    mFullNotified = false;
    // Disabled at once rather than waiting for the next Update, so a second click in the same
    // frame cannot start another recharge.
    mDisabled = true;
}

void TRegenerateButtonOV2::SetPaused(bool paused)
{
    mCharge.mPaused = paused;
}

bool TRegenerateButtonOV2::Update(float dt)
{
    if (!mVisible)
        return false;
    TMyButton::Update(dt);
    mCharge.Update(dt);
    // Fires once per recharge: the flag is cleared only by StartRecharge.
    if (!mFullNotified && mCharge.mDone) {
        mFullNotified = true;
        if (mSoundPlayer)
            mSoundPlayer(mReadySound);
        else if (TSoundManager::Exists())
            TSoundManager::Instance()->Play(mReadySound);
    }
    // Recomputed every frame, so any charge below exactly 1, or mBlocked, keeps the button
    // disabled.
    mDisabled = mCharge.mValue != 1.0f || mBlocked;
    if (mParticleEffect && mParticleEffect->Update(dt))
        mParticleEffect.reset();
    if (mGlowEffect && mGlowEffect->Update(dt))
        mGlowEffect.reset();
    return false;
}

void TRegenerateButtonOV2::DrawSelf()
{
    if (!mVisible)
        return;
    if (mGlowEffect)
        mGlowEffect->Draw();
    TMyButton::DrawSelf();
    if (mDisabled) {
        // The charge so far: the normal picture over the disabled one from the
        // left. A width of 0 would mean the whole frame, so nothing is drawn.
        const int width = int(float(mFrames[kStateNormal].w) * mCharge.mValue);
        if (width != 0)
            DrawState(kStateNormal, width);
    }
    if (mDrawParticles && mParticleEffect)
        mParticleEffect->Draw();
}
