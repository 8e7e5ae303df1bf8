/*
 * Shows a map marker with five pictures loaded from child elements. Each showing asks the room
 * spaces whether its room is visited, has a task nearby or was never shown. It then draws either
 * the unavailable picture, or the out picture with the current one on top. A click hides the map
 * window and records the room to go to; a label follows the preview's alpha and position.
 */
#include "engine/objects/MapObject.h"

#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/spaces/GameSpaceManager.h"
#include "engine/spaces/Room.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"

namespace {

// The hosting game's map window, closed when a marker is followed.
constexpr int kMapWindowId = 6;
constexpr int kLabelWidth = 174;
constexpr int kLabelHeight = 20;

void DrawPicture(TSprite& sprite)
{
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    if (texture && texture->GetWidth() > 0 && sprite.mVisible) {
        sprite.UpdateTransform();
        sprite.Draw();
    }
}

void LoadPicture(TSprite& sprite)
{
    if (!sprite.mImageName.empty())
        sprite.SetImage(sprite.mImageName);
}

} // namespace

TObject* CreateMapObject(const std::string& type)
{
    // Returns null for every other type name.
    return type == "map_obj" ? new TMapObject() : nullptr;
}

TMapObject::TMapObject()
{
    // The label is owned here and deleted in the destructor.
    mLabel = new TSimpleTextImage();
    mLabel->SetSize(kLabelWidth, kLabelHeight);
    mLabel->SetFont("maproomname");
    mLabel->mAlign = TSimpleTextImage::kAlignCentre;
}

TMapObject::~TMapObject()
{
    delete mLabel;
}

void TMapObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    if (!element)
        return;
    mSoundMouseEnter = XmlGetString(element, "soundmouseenter", "mapmouseenter");
    LoadSpriteFromXml(mCurrentImage, element->FirstChildElement("cur_img"), prefix);
    LoadSpriteFromXml(mTaskImage, element->FirstChildElement("task_img"), prefix);
    LoadSpriteFromXml(mUnavailableImage, element->FirstChildElement("unav_img"), prefix);
    LoadSpriteFromXml(mOutImage, element->FirstChildElement("out_img"), prefix);
    LoadSpriteFromXml(mPreviewImage, element->FirstChildElement("prev_img"), prefix);
    // For a centred preview the corner is shifted by half the texture size; without a texture, no
    // shift is applied.
    float cornerX = mPreviewImage.mX, cornerY = mPreviewImage.mY;
    if (mPreviewImage.mCentered) {
        if (const CountedPtr<TTexture> texture = mPreviewImage.GetTexture()) {
            cornerX += float(texture->GetWidth()) * 0.5f;
            cornerY += float(texture->GetHeight()) * 0.5f;
        }
    }
    mPreviewCornerX = int(cornerX);
    mPreviewCornerY = int(cornerY);
    mOutTime = XmlGetFloat(element, "out_time", 0.3f);
    mPreviewTime = XmlGetFloat(element, "prev_time", 0.3f);
    mPreviewOffset = XmlGetInt(element, "prev_offset", 10);
    mLabel->SetTextKey("room" + mName);
    mLabel->RefreshText();
    // The label is placed at load time at the preview's corner plus the label offset.
    mLabel->SetPos(mPreviewCornerX + mLabelOffsetX, mPreviewCornerY + mLabelOffsetY);
}

void TMapObject::OnShow()
{
    TObject::OnShow();
    mFoundRoom = FindRoomSpace(mName);
    if (mFoundRoom) {
        // Without a found room, the three flags keep their previous values.
        mCurrent = mFoundRoom->mVisited;
        mHasTask = mFoundRoom->HasHintInConnectedRooms();
        mUnavailable = mFoundRoom->mNeverShown;
    }
    // Showing resets the out and preview pictures and the label to transparent, so each opening
    // starts them hidden.
    mOut = false;
    mOutImage.ResetAlpha(0.0f);
    mPreviewImage.ResetAlpha(0.0f);
    mLabel->SetAlpha(0.0f);
}

void TMapObject::OnHide()
{
    TObject::OnHide();
    mOut = true;
    mOutImage.ResetAlpha(0.0f);
    mPreviewImage.ResetAlpha(0.0f);
    mLabel->SetAlpha(0.0f);
}

void TMapObject::Draw()
{
    TObject::Draw();
    if (mUnavailable) {
        DrawPicture(mUnavailableImage);
        return;
    }
    DrawPicture(mOutImage);
    if (mCurrent)
        DrawPicture(mCurrentImage);
}

bool TMapObject::Update(float dt)
{
    const bool finished = TObject::Update(dt);
    mOutImage.Update(dt);
    mPreviewImage.Update(dt);
    // The label copies the preview's alpha every frame, so the two fade together.
    mLabel->SetAlpha(mPreviewImage.mAlpha);
    if (mPreviewMover.mActive) {
        mPreviewMover.Update(dt);
        mPreviewImage.mX = mPreviewMover.mX;
        mPreviewImage.mY = mPreviewMover.mY;
        mLabel->SetPos(int(mPreviewMover.mX) + mLabelOffsetX, int(mPreviewMover.mY) + mLabelOffsetY);
    }
    return finished;
}

bool TMapObject::OnMouseDown(TMouseEvent& event)
{
    // An unavailable marker, a missed click, or a marker with no found room only passes the click
    // on to the base.
    if (!mUnavailable && IsUnderMouse(event.x, event.y, true) && mFoundRoom) {
        if (TMyWindowManager* windows = TMyWindowManager::Existing())
            if (TMyWindow* map = windows->FindWindowById(kMapWindowId))
                map->Hide();
        // Empty when the room is marked visited, otherwise the room's name.
        mRoom = mCurrent ? std::string() : mName;
    }
    return TObject::OnMouseDown(event);
}

void TMapObject::SetAlpha(float alpha)
{
    // An alpha outside 0..1 is not passed to the base but is still copied to the three state
    // pictures.
    if (alpha >= 0.0f && alpha <= 1.0f)
        TObject::SetAlpha(alpha);
    mCurrentImage.mAlpha = mTaskImage.mAlpha = mUnavailableImage.mAlpha = alpha;
    if (mOut) {
        // The out and preview pictures are scaled by the alpha only while mOut is set, as it is
        // after hiding.
        mOutImage.ResetAlpha(mOutImage.mAlpha * alpha);
        mPreviewImage.ResetAlpha(mPreviewImage.mAlpha * alpha);
    }
}

void TMapObject::LoadResources()
{
    TObject::LoadResources();
    LoadPicture(mCurrentImage);
    LoadPicture(mTaskImage);
    LoadPicture(mUnavailableImage);
    LoadPicture(mOutImage);
    LoadPicture(mPreviewImage);
}

void TMapObject::FreeResources()
{
    TObject::FreeResources();
    mCurrentImage.ReleaseImage();
    mTaskImage.ReleaseImage();
    mUnavailableImage.ReleaseImage();
    mOutImage.ReleaseImage();
    mPreviewImage.ReleaseImage();
}
