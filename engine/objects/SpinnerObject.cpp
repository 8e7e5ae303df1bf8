/*
 * Implements picture wheels that step through their images and objects that read them. A press on
 * a TSpinnerObject rolls the next picture in from above while the current one slides down, and
 * Update moves both until the tween ends. During a roll, ShownIndex still reports the picture
 * rolling out. TSpinnerSequenceObject gathers its child spinners in OnLoaded and locks itself and
 * them once every shown index matches its "correct" list. TSpinnerEchoObject finds a spinner by a
 * dotted path on show, then draws its own image with the same index, and it owns and deletes those
 * images.
 */
#include "engine/objects/SpinnerObject.h"

#include <cmath>
#include <tinyxml.h>

#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/objects/PieceSupport.h"
#include "engine/spaces/Pocket.h"
#include "engine/spaces/Room.h"

// ---- spinner ----

TSpinnerObject::TSpinnerObject()
{
    mRoll.mSnap = true;
}

int TSpinnerObject::ShownIndex() const
{
    // During a roll, mPrevious is the picture rolling out, so the sequence and the echo see the
    // new picture only once the roll ends.
    if (mPrevious >= 0)
        return mPrevious;
    return mCurrent;
}

void TSpinnerObject::Roll()
{
    if (!Has(mCurrent))
        return; // nothing to roll
    mPrevious = mCurrent;
    // The index steps backward and wraps, so with 4 images index 0 goes to 3.
    mCurrent = mCurrent == 0 ? int(mImages.size()) - 1 : mCurrent - 1;
    TSprite& out = mImages[size_t(mPrevious)].mSprite;
    TSprite& in = mImages[size_t(mCurrent)].mSprite;
    const int cx = out.GetCenterX();
    const int cy = out.GetCenterY();
    in.mVisible = true;
    in.mCentered = false;
    in.mX = float(cx);
    in.mY = float(cy - mDy);
    // The incoming picture starts mDy above the outgoing one and tweens down onto its place.
    mRoll.Start(float(cy - mDy), float(cy), std::fabs(mRollTime), true);
}

void TSpinnerObject::EndRoll()
{
    // With a single picture the one rolling out is also the one rolling in.
    if (Has(mPrevious) && mPrevious != mCurrent)
        mImages[size_t(mPrevious)].mSprite.mVisible = false;
    mPrevious = -1;
}

bool TSpinnerObject::Update(float dt)
{
    const bool finished = TObject::Update(dt);
    if (mPrevious < 0)
        return finished;
    if (!mRoll.mDone)
        mRoll.Update(dt);
    TSprite& out = mImages[size_t(mPrevious)].mSprite;
    TSprite& in = mImages[size_t(mCurrent)].mSprite;
    // The outgoing picture stays mDy below the incoming one, so the two move as one strip.
    out.mY = float(mDy) + mRoll.mValue;
    in.mY = mRoll.mValue;
    for (TSprite* s : {&out, &in}) {
        s->mX = float(s->GetCenterX());
        s->mCentered = false;
    }
    // The roll ends in the same update that writes the final positions.
    if (mRoll.mDone)
        EndRoll();
    return finished;
}

bool TSpinnerObject::OnMouseDown(TMouseEvent& event)
{
    if (!TObject::OnMouseDown(event))
        return false;
    if (!IsRolling())
        Roll();
    return true;
}

bool TSpinnerObject::HitTest(int x, int y)
{
    return TObject::HitTest(x, y) || (Has(mCurrent) && mImages[size_t(mCurrent)].mSprite.HitTest(x, y));
}

void TSpinnerObject::Draw()
{
    TObject::Draw();
    if (Has(mCurrent))
        DrawSpriteClipped(mImages[size_t(mCurrent)].mSprite, mImages[size_t(mCurrent)].mClip);
    if (Has(mPrevious) && mPrevious != mCurrent)
        DrawSpriteClipped(mImages[size_t(mPrevious)].mSprite, mImages[size_t(mPrevious)].mClip);
}

void TSpinnerObject::LoadResources()
{
    TObject::LoadResources();
    for (TImage& image : mImages)
        image.mSprite.SetImage(image.mSprite.mImageName);
}

void TSpinnerObject::FreeResources()
{
    TObject::FreeResources();
    for (TImage& image : mImages)
        image.mSprite.ReleaseImage();
}

void TSpinnerObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mDy = XmlGetInt(element, "dy", 0);
    mRollTime = XmlGetFloat(element, "time", 0.2f);
    int clip[4] = {0, 0, 0, 0};
    XmlGetInt4(clip, ",", element, "rect");
    mImages.clear();
    std::vector<TiXmlElement*> images;
    XmlGetChildren(element, "img", images);
    for (TiXmlElement* e : images) {
        TImage& image = mImages.emplace_back();
        LoadSpriteFromXml(image.mSprite, e, prefix);
        image.mSprite.mVisible = false;
        std::copy(clip, clip + 4, image.mClip);
    }
    mPrevious = -1;
    // A "cur" that Has rejects leaves no picture shown, marked as -1.
    mCurrent = XmlGetInt(element, "cur", 0);
    if (Has(mCurrent))
        mImages[size_t(mCurrent)].mSprite.mVisible = true;
    else
        mCurrent = -1;
}

void TSpinnerObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    state_io::PutInt32(stream, mCurrent);
}

void TSpinnerObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    int32_t index = 0;
    if (!piece_state::ReadInt32(stream, index))
        return;
    // A roll in progress is not part of the state: it ends here.
    EndRoll();
    // Snapping the tween to its end keeps a later roll from starting from a half-finished value.
    mRoll.SetValue(mRoll.mTo);
    if (Has(mCurrent))
        mImages[size_t(mCurrent)].mSprite.mVisible = false;
    mCurrent = Has(index) ? index : -1;
    if (Has(mCurrent))
        mImages[size_t(mCurrent)].mSprite.mVisible = true;
}

// ---- sequence ----

void TSpinnerSequenceObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTransparentObject::LoadFromXml(element, prefix);
    mCorrect = PieceIntList(element, "correct");
}

void TSpinnerSequenceObject::OnLoaded()
{
    mSpinners.clear();
    for (TObject* child : mChildren)
        if (auto* spinner = dynamic_cast<TSpinnerObject*>(child))
            mSpinners.push_back(spinner);
}

bool TSpinnerSequenceObject::IsSolved() const
{
    // Spinners are matched to "correct" entries in child order. More spinners than entries means
    // unsolved, and no spinners at all counts as solved.
    for (size_t i = 0; i < mSpinners.size(); ++i)
        if (i >= mCorrect.size() || mSpinners[i]->ShownIndex() != mCorrect[i])
            return false;
    return true;
}

bool TSpinnerSequenceObject::Update(float dt)
{
    const bool finished = TTransparentObject::Update(dt);
    // Locking right after event 0 stops the event from running again on later updates and stops
    // further rolls.
    if (IsSolved() && !IsLocked()) {
        RunEventReactions(0);
        Lock();
        for (TSpinnerObject* spinner : mSpinners)
            spinner->Lock();
    }
    return finished;
}

// ---- echo ----

TSpinnerEchoObject::~TSpinnerEchoObject()
{
    ClearImages();
}

void TSpinnerEchoObject::ClearImages()
{
    // The echo owns these sprites, so they are deleted both here and on destruction.
    for (TSprite* image : mImages)
        delete image;
    mImages.clear();
}

void TSpinnerEchoObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mSpinnerPath = XmlGetString(element, "objname", "");
    ClearImages();
    std::vector<TiXmlElement*> images;
    XmlGetChildren(element, "img", images);
    for (TiXmlElement* e : images) {
        auto* image = new TSprite();
        LoadSpriteFromXml(*image, e, prefix);
        mImages.push_back(image);
    }
    mSpinner = nullptr;
}

void TSpinnerEchoObject::OnShow()
{
    TObject::OnShow();
    // The path is resolved once and then kept. A failed lookup leaves it null, so the next show
    // tries again.
    if (mSpinner)
        return;
    std::vector<std::string> parts;
    SplitString(mSpinnerPath, '.', parts);
    if (parts.empty())
        return;
    TGameSpace* space = RootSpaceOf(*this);
    // Every part except the last names a pocket, searched through rooms from the root space. The
    // last part names the object in the space reached.
    for (size_t i = 0; i + 1 < parts.size() && space; ++i) {
        auto* room = dynamic_cast<TRoom*>(space);
        space = room ? room->FindPocket(parts[i]) : nullptr;
    }
    if (space)
        mSpinner = dynamic_cast<TSpinnerObject*>(space->FindObject(parts.back()));
}

void TSpinnerEchoObject::Draw()
{
    TObject::Draw();
    const int index = mSpinner ? mSpinner->ShownIndex() : -1;
    // Draws nothing while no spinner is found, or when its index has no matching image here.
    if (index < 0 || size_t(index) >= mImages.size())
        return;
    TSprite& image = *mImages[size_t(index)];
    const CountedPtr<TTexture> texture = image.GetTexture();
    if (texture && texture->GetHeight() > 0)
        image.Draw();
}

void TSpinnerEchoObject::LoadResources()
{
    TObject::LoadResources();
    for (TSprite* image : mImages)
        image->SetImage(image->mImageName);
}

void TSpinnerEchoObject::FreeResources()
{
    TObject::FreeResources();
    for (TSprite* image : mImages)
        image->ReleaseImage();
}
