/*
 * Implements thumbs on a straight track. SetValue maps a value from 0 to 1 onto the thumb's place
 * along mLength pixels from the object's corner. PickUp starts or ends a drag on a left press, and
 * Follow moves the thumb after the pointer, clamped to the track. The plain slider follows on
 * mouse move between two presses. The drag slider follows only on drag and drops on release, and
 * the springed one then tweens back to its default value each update.
 */
#include "engine/objects/SliderObject.h"

#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/PieceSupport.h"

TSliderObject::TSliderObject() = default;

void TSliderObject::Draw()
{
    TObject::Draw();
    if (!IsVisible())
        return;
    mTrack.Draw();
    mThumb.Draw();
}

void TSliderObject::Reset()
{
    if (!mDragging)
        SetValue(mDefaultValue);
}

void TSliderObject::SetValue(float value)
{
    // The test is written so that NaN is rejected too.
    if (!(value >= 0.0f && value <= 1.0f))
        return;
    mValue = value;
    const int x = TruncToInt(GetX());
    const int y = TruncToInt(GetY());
    // For example, length 200 and value 0.25 put the thumb 50 pixels along the track.
    const int along = TruncToInt(double(mLength) * double(value));
    mThumb.mX = float(mHorizontal ? x + along : x);
    mThumb.mY = float(mHorizontal ? y : y + along);
    mThumb.UpdateTransform();
}

bool TSliderObject::PickUp(TMouseEvent& event)
{
    const bool result = TObject::OnMouseDown(event);
    // Only a left press picks up or drops the thumb. Any other button leaves mDragging unchanged.
    if (event.buttons != 1)
        return result;
    if (mThumb.HitTest(event.x, event.y) && !mDragging && !IsLocked()) {
        mDragging = true;
        // The grab offset keeps the thumb from jumping so that its centre meets the pointer.
        mGrabOffset = mHorizontal ? event.x - mThumb.GetCenterX() : event.y - mThumb.GetCenterY();
    } else {
        mDragging = false;
    }
    return result;
}

void TSliderObject::Follow(const TMouseEvent& event)
{
    if (!mDragging)
        return;
    PlaySoundUnlessPlaying(mSlideSound);
    const int p = mHorizontal ? event.x : event.y;
    const int origin = mHorizontal ? TruncToInt(GetX()) : TruncToInt(GetY());
    const int at = p - mGrabOffset;
    // Past either end, the thumb goes to that end through SetValue.
    if (at > origin + mLength) {
        SetValue(1.0f);
    } else if (at < origin) {
        SetValue(0.0f);
    } else {
        // A track of length 0 only has its start.
        mValue = mLength > 0 ? float(at - origin) / float(mLength) : 0.0f;
        if (mHorizontal) {
            mThumb.mX = float(at);
            mThumb.mY = float(mThumb.GetCenterY());
        } else {
            mThumb.mY = float(at);
            mThumb.mX = float(mThumb.GetCenterX());
        }
        mThumb.UpdateTransform();
    }
}

bool TSliderObject::OnMouseDown(TMouseEvent& event)
{
    return PickUp(event);
}

bool TSliderObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    const bool result = TObject::OnMouseMove(event, handled);
    Follow(event);
    return result;
}

void TSliderObject::LoadResources()
{
    TObject::LoadResources();
    mTrack.SetImage(mTrack.mImageName);
    mThumb.SetImage(mThumb.mImageName);
    mThumb.UpdateTransform();
}

void TSliderObject::FreeResources()
{
    TObject::FreeResources();
    mTrack.ReleaseImage();
    mThumb.ReleaseImage();
}

void TSliderObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mLength = XmlGetInt(element, "length", 0);
    mSlideSound = XmlGetString(element, "slide_sound", "");
    mTrack.mImageName = PieceImagePath(element, "slider", prefix);
    mThumb.mImageName = PieceImagePath(element, "thumb", prefix);
    mDefaultValue = XmlGetFloat(element, "def_val", 0.0f);
    mHorizontal = XmlGetBool(element, "horiz", true);
    const float x = float(TruncToInt(GetX()));
    const float y = float(TruncToInt(GetY()));
    mTrack.mX = mThumb.mX = x;
    mTrack.mY = mThumb.mY = y;
    mDragging = false;
    SetValue(XmlGetFloat(element, "val", 0.0f));
}

void TSliderObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    state_io::PutFixed(stream, mValue);
}

void TSliderObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    float value = 0.0f;
    if (piece_state::ReadFixed(stream, value))
        SetValue(value);
}

bool TSliderObject::IsUnderMouse(int x, int y, bool respectLock)
{
    return TObject::IsUnderMouse(x, y, respectLock) || mTrack.HitTest(x, y) || mThumb.HitTest(x, y);
}

// ---- drag slider ----

bool TDragSliderObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    // Unlike the base slider, moving without the button held does not move the thumb.
    return TObject::OnMouseMove(event, handled);
}

bool TDragSliderObject::OnMouseUp(TMouseEvent& event)
{
    // While dragging, PickUp takes its else branch and puts the thumb down, as long as the event
    // reports button 1.
    if (mDragging)
        return PickUp(event);
    return TObject::OnMouseUp(event);
}

bool TDragSliderObject::OnMouseDrag(TMouseEvent& event)
{
    if (!mDragging)
        return TObject::OnMouseDrag(event);
    Follow(event);
    return true;
}

// ---- springed object ----

TSpringedObject::TSpringedObject()
{
    mSpring.mSnap = true;
}

bool TSpringedObject::Update(float dt)
{
    const bool finished = TDragSliderObject::Update(dt);
    // Each step of the spring goes through SetValue, so the thumb is moved along with the value.
    if (mSpring.mRunning && !mSpring.mDone) {
        mSpring.Update(dt);
        SetValue(mSpring.mValue);
    }
    return finished;
}

bool TSpringedObject::OnMouseUp(TMouseEvent& event)
{
    const bool result = TDragSliderObject::OnMouseUp(event);
    // Every release starts the spring back to the default value, whether or not a drag was in
    // progress.
    mSpring.Start(mValue, mDefaultValue, std::fabs(mSpringTime), true);
    return result;
}

void TSpringedObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TDragSliderObject::LoadFromXml(element, prefix);
    mSpringTime = XmlGetFloat(element, "time", 0.1f);
}

void TSpringedObject::SaveState(TBaseBuffer& stream)
{
    TDragSliderObject::SaveState(stream);
    mSpring.SaveState(stream);
}

void TSpringedObject::LoadState(TBaseBuffer& stream)
{
    TDragSliderObject::LoadState(stream);
    piece_state::ReadRecord(stream, mSpring, piece_state::kTweenBytes);
}
