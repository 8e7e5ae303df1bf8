/*
 * Turns pictures. A TRotatorObject adds one named "rotator" effect to its effect list on each
 * activation, unless one is already running. The list's Update steps each effect: the effect
 * writes its tweened angle into the image sprite and, once done, calls the object back to run
 * event 0, and the list then deletes it. A TAsterixObject restarts a 0 to 360 degree tween each
 * time the tween ends, so its sprite spins without end, mirrored when not clockwise. Saved state
 * keeps only whether a rotation or spin was running.
 */
#include "engine/objects/RotatingObjects.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/LoadedSprite.h"

namespace {

// Radians in one whole turn, so "turns" 1.5 from angle 0 targets about 9.42.
constexpr float kFullTurn = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;

} // namespace

// ---- rotation effects ----

TRotationEffect::TRotationEffect(float targetAngle, float time, TSprite* sprite, const std::string& name,
                                 TRotationEffectListener* listener)
    : mSprite(sprite)
    , mListener(listener)
{
    mName = name;
    mAngle.mSnap = true;
    // A null sprite starts the tween from 0. The sign of the time is dropped, so the default mTime
    // of -1 gives a one-second turn.
    mAngle.Start(sprite ? sprite->mAngle : 0.0f, targetAngle, std::fabs(time), true);
}

void TRotationEffect::Update(float dt)
{
    mAngle.Update(dt);
    // The sprite gets the angle on every step, including the last, before the effect is marked
    // done.
    if (mSprite)
        mSprite->mAngle = mAngle.mValue;
    if (!mAngle.mDone)
        return;
    // Only marked here: the owning list deletes the effect after every effect of this step has
    // run.
    mDone = true;
    if (!mMessage.empty())
        TMyMessageManager::Instance()->Post(mMessage);
    if (mListener)
        mListener->OnRotationDone(mName);
}

TRotationEffect* TRotationEffectList::Find(const std::string& name) const
{
    for (const auto& e : mEffects)
        if (e->mName == name)
            return e.get();
    return nullptr;
}

void TRotationEffectList::Add(TRotationEffect* effect)
{
    if (effect)
        mEffects.emplace_back(effect);
}

void TRotationEffectList::Update(float dt)
{
    // A copy: a listener may add effects while the list is walked.
    std::vector<TRotationEffect*> copy;
    for (const auto& e : mEffects)
        copy.push_back(e.get());
    for (TRotationEffect* e : copy)
        e->Update(dt);
    // The list owns its effects, so erasing done ones destroys them and a pointer from Find must
    // not be kept past an Update.
    std::erase_if(mEffects, [](const std::unique_ptr<TRotationEffect>& e) { return e->mDone; });
}

// ---- TRotatorObject ----

void TRotatorObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mTurns = XmlGetFloat(element, "turns", mTurns);
    mTime = XmlGetFloat(element, "time", mTime);
    if (element)
        if (const TiXmlElement* img = element->FirstChildElement("img"))
            LoadSpriteFromXml(mImage, img, prefix);
}

void TRotatorObject::StartRotation()
{
    if (mEffects.Find("rotator"))
        return;
    // The target is relative to the image's current angle, so each activation adds mTurns more
    // turns. The list takes ownership of the new effect.
    mEffects.Add(new TRotationEffect(mImage.mAngle + mTurns * kFullTurn, mTime, &mImage, "rotator", this));
}

void TRotatorObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    StartRotation();
}

void TRotatorObject::OnRotationDone(const std::string& name)
{
    (void)name;
    RunEventReactions(0);
}

bool TRotatorObject::Update(float dt)
{
    TObject::Update(dt);
    mEffects.Update(dt);
    // Set by LoadState when a rotation was running at save time. The effect itself is not
    // restored, so its end event 0 runs on the first Update instead.
    if (mDonePending) {
        mDonePending = false;
        RunEventReactions(0);
    }
    return false;
}

void TRotatorObject::Draw()
{
    TObject::Draw();
    if (mVisible)
        DrawLoadedSprite(mImage);
}

void TRotatorObject::LoadResources()
{
    TObject::LoadResources();
    mImage.SetImage(mImage.mImageName);
}

void TRotatorObject::FreeResources()
{
    TObject::FreeResources();
    mImage.ReleaseImage();
}

void TRotatorObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteBool(mEffects.Find("rotator") != nullptr);
}

void TRotatorObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mDonePending = stream.ReadBool();
}

// ---- TAsterixObject ----

TAsterixObject::TAsterixObject()
{
    mSpin.mSnap = true;
}

void TAsterixObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mRotTime = XmlGetFloat(element, "rot_time", 3.0f);
    mClockwise = XmlGetBool(element, "clockwise", true);
}

void TAsterixObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mSpinning = true;
    mSpin.Start(0.0f, 360.0f, std::fabs(mRotTime), true);
}

bool TAsterixObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mSpin.mRunning)
        return false;
    const bool done = mSpin.Update(dt);
    const float degrees = mClockwise ? mSpin.mValue : 360.0f - mSpin.mValue;
    if (mSprite) {
        // Turns about the picture's centre.
        TSprite& s = *mSprite;
        s.mAngle = degrees * kDegToRad;
        const float cx = mWidth * 0.5f;
        const float cy = mHeight * 0.5f;
        s.mCustomCenter = true;
        s.mParams.mCenterX = cx;
        s.mParams.mCenterY = cy;
        s.mParams.mFlags |= kDrawCenter;
        // The sprite is drawn about its centre, so its position is the corner plus the scaled half
        // size. For example, width 100 at scale 2 adds 100.
        s.mX = GetX() + cx * s.mScaleX;
        s.mY = GetY() + cy * s.mScaleY;
    }
    if (done)
        mSpin.Start(0.0f, 360.0f, std::fabs(mRotTime), true);
    return false;
}

void TAsterixObject::LoadResources()
{
    TObject::LoadResources();
    SetCenterAnchor();
}

void TAsterixObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteBool(mSpinning);
}

void TAsterixObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mSpinning = stream.ReadBool();
    // A saved running spin resumes from 0 degrees through Activate, not from its saved angle.
    if (mSpinning)
        Activate(0, 0, 0);
}
