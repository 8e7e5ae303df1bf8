/*
 * Animates alpha only. The light object draws a new random swing whenever the last one ends, so it
 * never stops after loading. The focuser runs one tween per activation and flips direction when a
 * fade completes.
 */
#include "engine/objects/LightObjects.h"

#include <cmath>

#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"

// ---- TLightObject ----

void TLightObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mBand = XmlGetFloat(element, "da", mBand);
    mMinA = XmlGetFloat(element, "mina", mMinA);
    mMaxA = XmlGetFloat(element, "maxa", mMaxA);
    mMinT = XmlGetFloat(element, "mint", mMinT);
    mMaxT = XmlGetFloat(element, "maxt", mMaxT);
    NewSwing();
}

void TLightObject::NewSwing()
{
    const float r1 = EngineRandFraction();
    const float r2 = EngineRandFraction();
    const float r3 = EngineRandFraction();
    // Compared with half the range's width, not with its middle.
    if (mAlpha > (mMaxA - mMinA) * 0.5f)
        mTargetAlpha = mMinA + r1 * mBand;
    else
        mTargetAlpha = (mMaxA - mBand) + r1 * mBand;
    // With the defaults (range 0..1, band 0.2), an alpha above 0.5 aims at 0..0.2 and any other
    // alpha at 0.8..1. The swing starts from the current alpha.
    mStartAlpha = mCurrentAlpha = mAlpha;
    mElapsed = 0.0f;
    mDuration = mMinT + r2 * (mMaxT - mMinT);
    const float k = 3.0f + 2.0f * r3;
    if (mDuration > 0.0f) {
        // The end speed is k times the start speed v and the swing covers d = (v + kv) / 2 * T, so
        // it lands exactly on the target. With d = 0.6, T = 1 and k = 3, this gives v = 0.3 and a
        // = 0.6.
        mStartSpeed = 2.0f * (mTargetAlpha - mStartAlpha) / ((k + 1.0f) * mDuration);
        mAcceleration = (mStartSpeed * k - mStartSpeed) / mDuration;
    } else {
        // A swing without duration jumps to its target.
        mStartSpeed = 0.0f;
        mAcceleration = 0.0f;
    }
    mSwinging = true;
}

bool TLightObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mSwinging)
        return false;
    mElapsed += dt;
    // Written as not-less-than so that a zero duration ends at once on the target.
    const bool over = !(mElapsed < mDuration);
    mCurrentAlpha = over ? mTargetAlpha
                         : mStartAlpha + mStartSpeed * mElapsed + mAcceleration * mElapsed * mElapsed * 0.5f;
    SetAlpha(mCurrentAlpha);
    if (over)
        NewSwing();
    return false;
}

// ---- TFocuserObject ----

TFocuserObject::TFocuserObject()
{
    mFade.mSnap = true;
}

void TFocuserObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // The loaded alpha becomes the fade-in level, and the object starts invisible.
    mMaxAlpha = mAlpha;
    mAlpha = 0.0f;
    // The sign is dropped, so a negative time still gives a forward fade.
    mFade.mDuration = std::fabs(XmlGetFloat(element, "time", 1.0f));
}

void TFocuserObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mFade.Start(mFade.mValue, mFadeInNext ? mMaxAlpha : 0.0f, mFade.mDuration, true);
}

bool TFocuserObject::Update(float dt)
{
    if (mFade.mRunning) {
        const bool done = mFade.Update(dt);
        mAlpha = mFade.mValue;
        if (done)
            mFadeInNext = !mFadeInNext;
    }
    TObject::Update(dt);
    return false;
}

bool TFocuserObject::HitTest(int x, int y)
{
    (void)x, (void)y;
    return mAlpha > 0.0f;
}

void TFocuserObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteInt32(TruncToInt(double(mFade.mValue) * 1000.0));
    stream.WriteBool(mFadeInNext);
    stream.WriteBool(mFade.mRunning);
}

void TFocuserObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    const float value = float(stream.ReadInt32()) / 1000.0f;
    const float duration = mFade.mDuration;
    mFade.SetValue(value);
    mFade.mDuration = duration;
    mFadeInNext = stream.ReadBool();
    // A fade that was running at save time is restarted from the saved value in the saved
    // direction.
    if (stream.ReadBool())
        Activate(0, 0, 0);
}
