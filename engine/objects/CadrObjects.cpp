/*
 * Frame-strip animations and a child-cycling object. TCadrObject holds a strip, plain or timed,
 * set up from XML. It moves the strip's sprite to the object every update, plays the strip on
 * activation with an optional sound, and saves the strip's state after its own.
 * TDoubleHOCadrObject adds a countdown that gates its update and drawing and keeps a ticking sound
 * going while it runs. TCadrItemsObject shows its children one at a time, stepping on a period
 * tween, and after a set number of rounds stops and runs event 0. TAnimFileObject passes mouse
 * events to its children in list order.
 */
#include "engine/objects/CadrObjects.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/LoadedSprite.h"

namespace {

void PlaySound(const std::string& id)
{
    if (TSoundManager* sounds = TSoundManager::Instance(); sounds && !id.empty())
        sounds->Play(id);
}

} // namespace

// ---- TCadrObject ----

TCadrObject::TCadrObject()
    : mStrip(new TCadrImage())
{
    // The object starts active, so by default OnFirstShow starts the strip.
    mActive = true;
}

void TCadrObject::PlaceStrip()
{
    // The sprite sits at a whole-pixel position, anchored at its top-left, with mScaleX used on
    // both axes; a GetX() of 12.7 places it at 12.
    TSprite& s = mStrip->mSprite;
    s.mX = float(TruncToInt(GetX()));
    s.mY = float(TruncToInt(GetY()));
    s.mCentered = false;
    s.mScaleX = s.mScaleY = mScaleX;
}

void TCadrObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    const bool useFolder = XmlGetBool(element, "udf", true);
    const std::string anim = XmlGetString(element, "anim", "");
    const int32_t frames = XmlGetInt(element, "frames", -1);
    const int32_t tw = XmlGetInt(element, "tw", 0);
    const int32_t th = XmlGetInt(element, "th", 0);
    const float speed = XmlGetFloat(element, "speed", 0.0f);
    mAnimSound = XmlGetString(element, "anim_sound", "");
    const bool timed = XmlGetBool(element, "timed", false);
    const bool stayOnLast = XmlGetBool(element, "stayonlastcadr", false);
    mLoopCount = XmlGetInt(element, "loop", -1);

    // A timed strip reads its further settings from the same element. Either kind replaces the
    // strip made by the constructor.
    if (timed) {
        auto* strip = new TTimeCadrImage();
        strip->LoadFromXml(element);
        mStrip = strip;
    } else {
        mStrip = new TCadrImage();
    }
    mStrip->mStripWidth = tw;
    mStrip->mStripHeight = th;
    // An empty anim stays empty. Otherwise, with "udf" true (the default), the prefix comes first:
    // prefix "rooms/a/" and anim "door.png" give "rooms/a/door.png", while with "udf" false the
    // result is just "door.png".
    mStrip->mFileName = anim.empty() ? anim : (useFolder ? prefix : std::string()) + anim;
    mStrip->mStayOnLast = stayOnLast;
    SetupFrameStrip(*mStrip, speed, frames, GetWidth(), GetHeight());
    PlaceStrip();
}

bool TCadrObject::Update(float dt)
{
    TObject::Update(dt);
    TSprite& s = mStrip->mSprite;
    // The sprite follows the object's position and angle on every update; the scale is set only by
    // PlaceStrip at load.
    s.mX = float(TruncToInt(GetX()));
    s.mY = float(TruncToInt(GetY()));
    s.mCentered = false;
    s.mAngle = mAngle;
    mStrip->Update(dt);
    return false;
}

void TCadrObject::Draw()
{
    if (!mVisible)
        return;
    TObject::Draw();
    // The strip is drawn with the object's alpha, over whatever the base draws.
    DrawLoadedSprite(mStrip->mSprite, mAlpha);
}

void TCadrObject::LoadResources()
{
    TObject::LoadResources();
    // Objects that test only bounds load their strip without alpha maps. The global flag is then
    // set back to true for every later load, whatever it held before.
    TextureKeepAlphaMaps = !mCheckOnlyBounds;
    mStrip->mSprite.SetImage(mStrip->mFileName);
    TextureKeepAlphaMaps = true;
}

void TCadrObject::FreeResources()
{
    TObject::FreeResources();
    mStrip->mSprite.ReleaseImage();
}

void TCadrObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mActive = true;
    // A timed strip would run its clock without frames; neither kind plays
    // without them.
    if (!mStrip->mRects.empty())
        mStrip->Play(mLoopCount);
    // The sound plays on each activation, even when the strip has no frames.
    PlaySound(mAnimSound);
}

void TCadrObject::Deactivate(int index, int x, int y)
{
    TObject::Deactivate(index, x, y);
    mActive = false;
    mStrip->Stop();
    if (TSoundManager* sounds = TSoundManager::Instance(); sounds && !mAnimSound.empty())
        sounds->StopSound(mAnimSound);
}

void TCadrObject::OnFirstShow()
{
    // Starts the strip on first show when IsActive reports true.
    if (IsActive())
        Activate(0, 0, 0);
}

void TCadrObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // The strip's record follows the base's in the stream, so LoadState reads them in the same
    // order.
    mStrip->SaveState(stream);
}

void TCadrObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mStrip->LoadState(stream);
    // A strip without frames stays still whatever the record says.
    if (mStrip->mRects.empty()) {
        mStrip->Stop();
        mStrip->mPlaying = false;
    }
}

// ---- TDoubleHOCadrObject ----

void TDoubleHOCadrObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TCadrObject::LoadFromXml(element, prefix);
    mTime = XmlGetFloat(element, "time", 0.0f);
}

void TDoubleHOCadrObject::Activate(int index, int x, int y)
{
    TCadrObject::Activate(index, x, y);
    // Each activation restarts the countdown from "time"; Update and Draw do nothing while it is
    // zero.
    mRemaining = mTime;
}

void TDoubleHOCadrObject::Deactivate(int index, int x, int y)
{
    TCadrObject::Deactivate(index, x, y);
    mRemaining = 0.0f;
}

bool TDoubleHOCadrObject::Update(float dt)
{
    // Zero means stopped. A positive count runs down by dt and clamps at zero: with "time" 5 and
    // steps of 0.1 s it stops after about fifty updates, and the update that clamps still updates
    // and ticks. A negative count, such as from a negative "time", is never decreased, so the
    // object keeps running.
    if (mRemaining == 0.0f)
        return false;
    TCadrObject::Update(dt);
    if (mRemaining >= 0.0f) {
        mRemaining -= dt;
        if (mRemaining < 0.0f)
            mRemaining = 0.0f;
    }
    // Restarted whenever it ends while the countdown runs; it is left to
    // finish on its own.
    if (TSoundManager* sounds = TSoundManager::Instance(); sounds && !sounds->IsSoundPlaying("clockticking"))
        sounds->Play("clockticking");
    return false;
}

void TDoubleHOCadrObject::Draw()
{
    if (mRemaining != 0.0f)
        TCadrObject::Draw();
}

void TDoubleHOCadrObject::SaveState(TBaseBuffer& stream)
{
    TCadrObject::SaveState(stream);
    // The countdown is saved in whole milliseconds, truncated: 2.3456 s is written as 2345 and
    // reads back as 2.345. Anything under a millisecond reads back as zero, which means stopped.
    stream.WriteInt32(TruncToInt(double(mRemaining) * 1000.0));
}

void TDoubleHOCadrObject::LoadState(TBaseBuffer& stream)
{
    TCadrObject::LoadState(stream);
    mRemaining = float(stream.ReadInt32()) / 1000.0f;
}

// ---- TCadrItemsObject ----

TCadrItemsObject::TCadrItemsObject()
{
    mPeriod.mSnap = true;
}

void TCadrItemsObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
    // count is the number of rounds through the children before event 0. A count of -1 never
    // stops, and neither does any count below 1, because the round count is at least 1 when it is
    // compared.
    mCount = XmlGetInt(element, "count", 1);
    mShowOnFirstEnter = XmlGetBool(element, "dovisibleonfirstenter", mShowOnFirstEnter);
    mIndex = 0;
}

void TCadrItemsObject::ShowOnly(int32_t index)
{
    // Only the child at index is shown; an index outside the children hides them all.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetVisible(int32_t(i) == index);
}

void TCadrItemsObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mActive = true;
    mCycles = 0;
    // One period lasts the absolute value of speed, so its sign is ignored. Activation restarts
    // the round count but keeps the current index.
    mPeriod.Start(0.0f, 1.0f, std::fabs(mSpeed), true);
    ShowOnly(mIndex);
}

void TCadrItemsObject::Deactivate(int index, int x, int y)
{
    TObject::Deactivate(index, x, y);
    mActive = false;
}

bool TCadrItemsObject::Update(float dt)
{
    if (!mActive)
        return false;
    TObject::Update(dt);
    if (!mPeriod.Update(dt))
        return false;
    // Each finished period moves to the next child, and passing the last child ends a round. With
    // three children and count 2, the children show 0, 1, 2, 0, 1, 2. The next wrap then stops the
    // object and runs event 0 without calling ShowOnly, so the last child stays shown while the
    // index is back at 0.
    mIndex += 1;
    if (mIndex >= int32_t(mChildren.size())) {
        mCycles += 1;
        mIndex = 0;
        if (mCycles == mCount && mCount != -1) {
            mPeriod.SetValue(0.0f);
            mActive = false;
            RunEventReactions(0);
            return false;
        }
    }
    mPeriod.Start(0.0f, 1.0f, std::fabs(mSpeed), true);
    ShowOnly(mIndex);
    return false;
}

void TCadrItemsObject::OnFirstShow()
{
    // An active object restarts. An inactive one shows its current child only if
    // dovisibleonfirstenter is set.
    if (mActive)
        Activate(0, 0, 0);
    else if (mShowOnFirstEnter)
        ShowOnly(mIndex);
}

void TCadrItemsObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteInt32(mIndex);
}

void TCadrItemsObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mIndex = stream.ReadInt32();
    // An index that names no child starts the round from the first.
    if (mIndex < 0 || mIndex >= int32_t(mChildren.size()))
        mIndex = 0;
    // Reactivating restarts the period and the round count from the restored index.
    if (mActive)
        Activate(0, 0, 0);
}

// ---- TAnimFileObject ----

namespace {

// Offers an event to the children in list order; true at the first taker.
template <typename Offer>
bool OfferInOrder(TObject& object, Offer offer)
{
    // Returns false when no child takes the event or there are no children.
    for (TObject* child : object.mChildren)
        if (offer(*child))
            return true;
    return false;
}

} // namespace

bool TAnimFileObject::OnMouseDown(TMouseEvent& event)
{
    // Only the children are offered mouse events; the base handlers are not called.
    return OfferInOrder(*this, [&](TObject& c) { return c.OnMouseDown(event); });
}

bool TAnimFileObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    return OfferInOrder(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); });
}

bool TAnimFileObject::OnMouseUp(TMouseEvent& event)
{
    return OfferInOrder(*this, [&](TObject& c) { return c.OnMouseUp(event); });
}

bool TAnimFileObject::OnMouseDrag(TMouseEvent& event)
{
    return OfferInOrder(*this, [&](TObject& c) { return c.OnMouseDrag(event); });
}
