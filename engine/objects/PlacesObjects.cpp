/*
 * Implements the places puzzle: tiles are picked up as tools through GiveTool and dropped on
 * another tile of the same kind to swap pictures. TPlacesObject swaps image names and sprites,
 * then its mover glides the source's new sprite home, and the handle is checked on arrival.
 * TPlacesItemsObject swaps indices through SetIndex and checks the handle at once. The handle
 * writes itself into each tile's mHandle on show and offers mouse events first to last. Through
 * CheckAllRight it places every right tile and fires event 0 when none is wrong and it is
 * unlocked.
 */
#include "engine/objects/PlacesObjects.h"

#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/ObjectSupport.h"
#include "engine/scene/Tool.h"

namespace {

// The sprite's x and y, plus half its size when it is drawn centred.
void AnchorOf(const TSprite& sprite, float& x, float& y)
{
    x = sprite.mX;
    y = sprite.mY;
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    // A centred sprite at (100, 50) with a 40x20 texture anchors at (120, 60); without a texture
    // the raw position is kept.
    if (sprite.mCentered && texture) {
        x += float(texture->GetWidth()) * 0.5f;
        y += float(texture->GetHeight()) * 0.5f;
    }
}

bool LeftPressed(const TMouseEvent& event)
{
    // Only bit 0 of buttons is tested.
    return (event.buttons & 1) != 0;
}

} // namespace

// ---- both tiles ----

void TPlacesTileBase::Place()
{
    // A tile that is already placed is left alone and not locked again; without lock_after_set,
    // placing only sets the mark.
    if (mPlaced)
        return;
    mPlaced = true;
    if (!mLockAfterSet)
        return;
    Lock();
    // The done picture goes at the tile position, moved to the sprite's anchor when a sprite
    // exists, then truncated to whole pixels.
    float x = GetX(), y = GetY();
    if (mSprite)
        AnchorOf(*mSprite, x, y);
    mDoneSprite.mVisible = true;
    mDoneSprite.mX = float(TruncToInt(x));
    mDoneSprite.mY = float(TruncToInt(y));
    mDoneSprite.mCentered = DoneSpriteCentred();
}

void TPlacesTileBase::RestorePlaced()
{
    // Unlike Place, this uses the plain object position and always draws the done picture centred.
    if (!mPlaced || !mLockAfterSet)
        return;
    Lock();
    mDoneSprite.mVisible = true;
    mDoneSprite.mX = float(TruncToInt(GetX()));
    mDoneSprite.mY = float(TruncToInt(GetY()));
    mDoneSprite.mCentered = true;
}

void TPlacesTileBase::LoadDoneSprite(TiXmlElement* element, const std::string& prefix)
{
    // The sprite is reset before loading, so no field survives from an earlier load; it stays
    // hidden until Place or RestorePlaced.
    mDoneSprite = TSprite();
    LoadSpriteFromXml(mDoneSprite, element, prefix);
    mDoneSprite.mVisible = false;
}

void TPlacesTileBase::Draw()
{
    TObject::Draw();
    const CountedPtr<TTexture> texture = mDoneSprite.GetTexture();
    if (texture && mDoneSprite.mVisible)
        mDoneSprite.Draw();
}

void TPlacesTileBase::LoadResources()
{
    TObject::LoadResources();
    // The loaded image name becomes a texture only here, and FreeResources releases it again.
    mDoneSprite.SetImage(mDoneSprite.mImageName);
}

void TPlacesTileBase::FreeResources()
{
    TObject::FreeResources();
    mDoneSprite.ReleaseImage();
}

void TPlacesTileBase::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    // Activation makes IsRight true whatever the picture; the arguments are unused.
    mActivated = true;
}

void TPlacesTileBase::Unlock()
{
    // A placed tile with lock_after_set stays locked, so the handle's Unlock, which unlocks every
    // child, cannot free it.
    if (!(mPlaced && mLockAfterSet))
        mLocked = false;
}

bool TPlacesTileBase::GiveTool(int index, std::vector<TToolRecord>& records)
{
    // Only a give the base accepts plays the take sound and marks the tile taken.
    if (!TObject::GiveTool(index, records))
        return false;
    PlayRootSound(*this, mTakeSound);
    // The tile's picture rides on the tool's flight sprite; a record naming
    // no known tool, or a tool without a flight sprite, goes without it.
    TTool* tool = FindToolByName(GlobalTools(), records[size_t(index)].mName);
    if (tool && !tool->mFlightSprites.empty())
        tool->mFlightSprites.front().SetImage(ShownImage());
    mTaken = true;
    return true;
}

void TPlacesTileBase::GetWrongToolReaction(std::string& out, TTool* tool)
{
    (void)tool;
    // A wrong tool on a tile yields an empty reaction.
    out.clear();
}

// ---- image-swapping tile ----

void TPlacesObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // The prefix is prepended even when needed_image is absent.
    mNeededImage = prefix + XmlGetString(element, "needed_image", "");
    mLockAfterSet = XmlGetBool(element, "lock_after_set", false);
    mTakeSound = XmlGetString(element, "soundtake", "");
    LoadDoneSprite(element, prefix);
}

bool TPlacesObject::IsRight() const
{
    // The sprite's name is used when a sprite exists, otherwise the object's own name.
    const std::string& shown = mSprite ? mSprite->mImageName : mImageName;
    return mActivated || shown == mNeededImage;
}

std::string TPlacesObject::ShownImage() const
{
    return mSprite ? mSprite->mImageName : mImageName;
}

bool TPlacesObject::OnMouseDown(TMouseEvent& event)
{
    if (mLocked)
        return false;
    // Only a left press inside the tile while carrying a tool counts as a drop. The sound plays
    // for any tool, but only a TPlacesObject source exchanges, and the base handler runs in every
    // case.
    if (LeftPressed(event) && HitTest(event.x, event.y) && event.tool) {
        PlayManagerSound(mSoundTool);
        if (auto* source = dynamic_cast<TPlacesObject*>(event.tool->mSourceObject))
            ExchangeWith(*source);
    }
    return TObject::OnMouseDown(event);
}

void TPlacesObject::ExchangeWith(TPlacesObject& source)
{
    // The target shows its new sprite at once at its own position, uncentred. The source's new
    // sprite starts from where that sprite was anchored and glides home.
    std::swap(mSprite, source.mSprite);
    std::swap(mImageName, source.mImageName);
    if (mSprite) {
        mSprite->mX = GetX();
        mSprite->mY = GetY();
        mSprite->mCentered = false;
    }
    if (source.mSprite) {
        float ax = 0.0f, ay = 0.0f;
        AnchorOf(*source.mSprite, ax, ay);
        const int x0 = TruncToInt(ax), y0 = TruncToInt(ay);
        const int x1 = TruncToInt(source.GetX()), y1 = TruncToInt(source.GetY());
        // Glide time is pixel distance times the handle's seconds per pixel: an offset of 300 by
        // 400 is 500 px, which takes 0.5 s at 0.001. Without a handle the time is 0.
        const double distance = std::hypot(double(x1 - x0), double(y1 - y0));
        const float perPixel = source.mHandle ? source.mHandle->mMovingTime : 0.0f;
        source.mMover.Start(x0, y0, x1, y1, float(distance * perPixel));
    }
    // A source that has been swapped is no longer in the hand.
    source.mTaken = false;
}

bool TPlacesObject::Update(float dt)
{
    TObject::Update(dt);
    // While gliding, the sprite follows the mover every frame. On arrival an unlocked handle with
    // every tile right runs event 0.
    if (mMover.mActive) {
        const bool arrived = mMover.Update(dt);
        if (mSprite) {
            mSprite->mX = mMover.mX;
            mSprite->mY = mMover.mY;
            mSprite->mCentered = false;
        }
        if (arrived && mHandle && mHandle->CheckAllRight() && !mHandle->IsLocked())
            mHandle->RunEventReactions(0);
    }
    return false;
}

void TPlacesObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // The order is image name, then the activated, placed, visible and taken flags, as LoadState
    // reads them.
    stream.WriteString(mImageName);
    SaveFlag(stream, mActivated);
    SaveFlag(stream, mPlaced);
    SaveFlag(stream, mVisible);
    SaveFlag(stream, mTaken);
}

void TPlacesObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mImageName = stream.ReadString(); // shown from the next LoadResources
    mActivated = LoadFlag(stream);
    mPlaced = LoadFlag(stream);
    // RestorePlaced needs only mPlaced and mLockAfterSet, which are both set by this point.
    RestorePlaced();
    mVisible = LoadFlag(stream);
    if (LoadFlag(stream)) {
        // A tile saved while in the hand is back in its place.
        mVisible = true;
    }
    // Taken is never restored as true; the saved flag only makes the tile visible again.
    mTaken = false;
}

// ---- child-switching tile ----

void TPlacesItemsObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mLockAfterSet = XmlGetBool(element, "lock_after_set", false);
    mCorrectIndex = XmlGetInt(element, "correctindex", 0);
    mIndex = XmlGetInt(element, "index", 0);
    LoadDoneSprite(element, prefix);
    // Forced on for these tiles whatever the file says.
    mCheckOnlyBounds = true;
    mTakeSound = XmlGetString(element, "soundtake", "");
}

bool TPlacesItemsObject::IsRight() const
{
    return mActivated || mIndex == mCorrectIndex;
}

std::string TPlacesItemsObject::ShownImage() const
{
    // An index outside the children yields an empty name.
    if (mIndex < 0 || size_t(mIndex) >= mChildren.size())
        return "";
    const TObject* shown = mChildren[size_t(mIndex)];
    return shown->mSprite ? shown->mSprite->mImageName : shown->mImageName;
}

void TPlacesItemsObject::SetIndex(int n)
{
    mIndex = n;
    // Every child other than n is hidden. An out-of-range n hides all children and keeps the
    // tile's old place and size.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetVisible(int(i) == n);
    if (n >= 0 && size_t(n) < mChildren.size()) {
        const TObject* shown = mChildren[size_t(n)];
        mX = shown->mX;
        mY = shown->mY;
        mWidth = shown->mWidth;
        mHeight = shown->mHeight;
    }
    // Reaching the correct index places the tile at once, which may lock it. Moving away later
    // does not clear mPlaced.
    if (mIndex == mCorrectIndex)
        Place();
}

void TPlacesItemsObject::OnShow()
{
    TObject::OnShow();
    // The current index is reapplied, so child visibility and bounds match it whenever the tile is
    // shown.
    SetIndex(mIndex);
}

bool TPlacesItemsObject::OnMouseDown(TMouseEvent& event)
{
    if (mLocked || !mVisible)
        return false;
    if (LeftPressed(event) && HitTest(event.x, event.y) && event.tool) {
        auto* source = dynamic_cast<TPlacesItemsObject*>(event.tool->mSourceObject);
        // A drop of a tile on itself only runs the base handler. Otherwise the indices swap,
        // source first: indices 2 and 5 become 5 and 2. The handle checks at once, since nothing
        // glides.
        if (source && source != this) {
            PlayRootSound(*this, mSoundTool);
            const int former = source->mIndex;
            source->SetIndex(mIndex);
            SetIndex(former);
            if (mHandle)
                mHandle->CheckAndFire();
        }
    }
    return TObject::OnMouseDown(event);
}

void TPlacesItemsObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    SaveFlag(stream, mPlaced);
    // A flag and an int32 follow the base record, in the order LoadState reads them.
    SaveInt(stream, mIndex);
}

void TPlacesItemsObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mPlaced = LoadFlag(stream);
    // For a tile saved as placed, SetIndex's Place returns early because mPlaced is already
    // loaded. RestorePlaced then locks it and shows the done picture.
    SetIndex(LoadInt(stream));
    RestorePlaced();
}

// ---- handles ----

void TPlacesHandleBase::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // The glide defaults to 0.001 seconds per pixel when moving_time is absent.
    mMovingTime = XmlGetFloat(element, "moving_time", 0.001f);
    mAlignToCenter = XmlGetBool(element, "align_to_center", false);
}

bool TPlacesHandleBase::CheckAllRight()
{
    bool all = true;
    // Children that AsTile rejects are skipped, so a handle with no tiles of its kind reports all
    // right. Every right tile is placed, even after a wrong one is found.
    for (TObject* child : mChildren)
        if (TPlacesTileBase* tile = AsTile(child)) {
            if (tile->IsRight())
                tile->Place();
            else
                all = false;
        }
    return all;
}

void TPlacesHandleBase::CheckAndFire()
{
    // Event 0 fires again on each later call while every tile stays right and the handle is
    // unlocked.
    if (CheckAllRight() && !mLocked)
        RunEventReactions(0);
}

void TPlacesHandleBase::OnShow()
{
    TObject::OnShow();
    // The pointers are set on every show, before the check, so tiles reach their handle only after
    // it has been shown.
    for (TObject* child : mChildren)
        if (TPlacesTileBase* tile = AsTile(child))
            tile->mHandle = this;
    CheckAndFire();
}

bool TPlacesHandleBase::OnMouseDown(TMouseEvent& event)
{
    if (mLocked)
        return false;
    // A locked handle passes nothing on; otherwise the first child that takes the event ends the
    // offer.
    return OfferFirstLast(*this, [&](TObject& c) { return c.OnMouseDown(event); }) != nullptr;
}

bool TPlacesHandleBase::OnMouseMove(TMouseEvent& event, bool& handled)
{
    if (mLocked)
        return false;
    return OfferFirstLast(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); }) != nullptr;
}

bool TPlacesHandleBase::OnMouseUp(TMouseEvent& event)
{
    if (mLocked)
        return false;
    return OfferFirstLast(*this, [&](TObject& c) { return c.OnMouseUp(event); }) != nullptr;
}

void TPlacesHandleBase::Lock()
{
    // The handle goes through TObject::Lock, and each child through its own Lock.
    LockWithChildren(*this);
}

void TPlacesHandleBase::Unlock()
{
    // Each child's own Unlock runs, so a placed lock_after_set tile stays locked.
    UnlockWithChildren(*this);
}

void TPlacesHandleBase::Draw()
{
    TObject::Draw();
    // A gliding tile passes over the others.
    for (TObject* child : mChildren)
        if (auto* tile = dynamic_cast<TPlacesObject*>(child); tile && tile->mMover.mActive)
            tile->Draw();
}

void TPlacesItemsHandleObject::OnFirstShow()
{
    TObject::OnFirstShow();
    if (!mAlignToCenter)
        return;
    // A corner-drawn sprite is moved so the same picture is centred on the same spot: (10.7, 20)
    // with a 30x40 texture becomes centred at (25, 40).
    for (TObject* child : mChildren) {
        if (child->mSprite && !child->mSprite->mCentered) {
            TSprite& s = *child->mSprite;
            const CountedPtr<TTexture> texture = s.GetTexture();
            const float w = texture ? float(texture->GetWidth()) : 0.0f;
            const float h = texture ? float(texture->GetHeight()) : 0.0f;
            s.mX = float(TruncToInt(s.mX)) + w * 0.5f;
            s.mY = float(TruncToInt(s.mY)) + h * 0.5f;
            s.mCentered = true;
        }
        // Draw type 1 makes DoneSpriteCentred true for these tiles, and the position is snapped to
        // whole pixels.
        child->mDrawType = 1;
        child->SetPosition(float(TruncToInt(child->GetX())), float(TruncToInt(child->GetY())), true);
    }
}
