/*
 * Implements two effectors. The frame-strip effector reads strip geometry and timing from XML and
 * writes them into its owner's strip when it is bound. The pocket zoom starts a point mover and
 * two scale tweens together, applies them to its owner on each update and tells its listener once
 * the zoom is over. Each Clone copies the base fields first, then its own.
 */
#include "engine/scene/StripEffectors.h"

#include "engine/core/Xml.h"
#include "engine/graphics/CadrImage.h"
#include "engine/graphics/DrawObject.h"

void TCadrEffector::Load(const TiXmlElement* element)
{
    TEffector::Load(element);
    // Missing attributes pass -1 on to SetupFrameStrip as they are.
    mFrameWidth = XmlGetInt(element, "cadr_width", -1);
    mFrameHeight = XmlGetInt(element, "cadr_height", -1);
    mFrameCount = XmlGetInt(element, "frames", -1);
    mFrameTime = XmlGetFloat(element, "speed", 0.0f);
    mStripWidth = XmlGetInt(element, "tw", 0);
    mStripHeight = XmlGetInt(element, "th", 0);
}

void TCadrEffector::SetOwner(DrawObject* owner)
{
    // The owner is kept even when it has no frame strip.
    mOwner = owner;
    // Only a frame-strip object gets its strip set up; every other owner
    // gets the base behaviour.
    auto* holder = dynamic_cast<TFrameStripHolder*>(owner);
    if (!holder)
        return;
    TCadrImage& strip = holder->FrameStrip();
    strip.mStripWidth = mStripWidth;
    strip.mStripHeight = mStripHeight;
    SetupFrameStrip(strip, mFrameTime, mFrameCount, mFrameWidth, mFrameHeight);
    // Both axes take the owner's X scale.
    strip.mSprite.mScaleX = strip.mSprite.mScaleY = owner->mScaleX;
    strip.mSprite.mVisible = true;
}

TEffector* TCadrEffector::Clone() const
{
    auto* e = new TCadrEffector();
    e->CopyBaseFrom(*this);
    e->mFrameWidth = mFrameWidth;
    e->mFrameHeight = mFrameHeight;
    e->mFrameCount = mFrameCount;
    e->mStripWidth = mStripWidth;
    e->mStripHeight = mStripHeight;
    e->mFrameTime = mFrameTime;
    return e;
}

void TShowPocketEffector::Start()
{
    // All three animations run for the same duration, so they end together.
    mPointMover.StartMove(mStartX, mStartY, mEndX, mEndY, mDuration);
    mScaleXTween.Start(mStartScaleX, mEndScaleX, mDuration, true);
    mScaleYTween.Start(mStartScaleY, mEndScaleY, mDuration, true);
    mZoomFinished = false;
}

void TShowPocketEffector::Stop()
{
    // Both the current value and the target are set, and the mover is marked done, so later
    // updates leave the point at its end.
    mPointMover.mX = mPointMover.mToX = mEndX;
    mPointMover.mY = mPointMover.mToY = mEndY;
    mPointMover.mActive = false;
    mPointMover.mDone = true;
    mScaleXTween.SetValue(mEndScaleX);
    mScaleYTween.SetValue(mEndScaleY);
    mZoomFinished = true;
}

void TShowPocketEffector::Update(float dt)
{
    if (!mOwner)
        return;
    mPointMover.Update(dt);
    mScaleXTween.Update(dt);
    mScaleYTween.Update(dt);
    mOwner->SetScaleXY(mScaleXTween.mValue, mScaleYTween.mValue);
    // Opening (mode 0) treats the end scale as full size, and closing treats the start scale as
    // full size. Example: full 1.0, current scale 0.2, centre (100, 50) gives position (80, 40),
    // and at full scale the position is (0, 0).
    const float fullX = mMode == 0 ? mEndScaleX : mStartScaleX;
    const float fullY = mMode == 0 ? mEndScaleY : mStartScaleY;
    // A drawable of scale s placed at (1 - s) P keeps the screen point P fixed.
    mOwner->SetPosition((fullX - mOwner->mScaleX) * mPointMover.mX, (fullY - mOwner->mScaleY) * mPointMover.mY,
                        true);
    // Completion is taken from the Y tween alone; it runs for the same duration as the others.
    mZoomFinished = mScaleYTween.mDone;
    if (mZoomFinished && mListener)
        mListener->OnShowPocketEffectorDone(this);
}

TEffector* TShowPocketEffector::Clone() const
{
    auto* e = new TShowPocketEffector();
    e->CopyBaseFrom(*this);
    e->mMode = mMode;
    e->mPointMover = mPointMover;
    e->mScaleXTween = mScaleXTween;
    e->mScaleYTween = mScaleYTween;
    e->mStartX = mStartX;
    e->mStartY = mStartY;
    e->mEndX = mEndX;
    e->mEndY = mEndY;
    e->mStartScaleX = mStartScaleX;
    e->mStartScaleY = mStartScaleY;
    e->mEndScaleX = mEndScaleX;
    e->mEndScaleY = mEndScaleY;
    e->mDuration = mDuration;
    e->mZoomFinished = mZoomFinished;
    e->mListener = mListener;
    return e;
}
