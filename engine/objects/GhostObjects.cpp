/*
 * Lets objects be caught with one named tool and flee from it when the pointer passes over them,
 * with the flight ending at a random point near where they were loaded. The helpers in the unnamed
 * namespace hold the logic both classes share: loading, the press that catches, the flight on
 * pointer moves, and the per-frame step of the mover. TGhostObject is a video object that draws
 * only after SetToolMask has marked it seen and its player reports a visible pixel.
 * TInfraredObject rebuilds a streaming composite texture each Update while masked, multiplying the
 * image's alpha by the mask's alpha inside the cover rectangle. Both save only their caught flag
 * beyond the base state, and both skip loading resources once caught.
 */
#include "engine/objects/GhostObjects.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Display.h"
#include "engine/core/Random.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Tool.h"

namespace {

// Only the tool named first in the object's "tool" list catches it or makes
// it flee; an object that names no tool refuses every tool.
bool IsCatchingTool(const TObject& object, const TTool* tool)
{
    // The null check comes first, so a press or move with no tool in hand never reaches
    // GetActiveName.
    return tool && !object.mAcceptTools.empty() && tool->GetActiveName() == object.mAcceptTools.front();
}

// What both classes read after their base's attributes.
void LoadCatchable(TObject& object, const TiXmlElement* element, const char* findAttribute, int& homeX, int& homeY)
{
    TFlagGroups find;
    // Only the first parsed flag group is kept; an empty or missing attribute adds no flag.
    ParseFlagGroups(find, XmlGetString(element, findAttribute, ""));
    if (!find.empty())
        object.mToolFlags.push_back(find.front());
    // Keeps the tool in hand after use and empties the tool sound for every catchable object.
    object.mHoldToolAfterUse = 1;
    object.mSoundTool.clear();
    // Home is the position the base loader placed the object at, truncated to whole pixels, so it
    // must run after the base's LoadFromXml; every flight target is drawn around home, not around
    // where the object has fled to.
    homeX = int(object.GetX());
    homeY = int(object.GetY());
}

// Starts a flight from where the object is to a point near home.
void StartFlight(TObject& object, TMover& flight, int homeX, int homeY, float speed)
{
    int x = 0, y = 0;
    DrawFlightTarget(homeX, homeY, object.GetWidth(), object.GetHeight(), x, y);
    const float fromX = object.GetX();
    const float fromY = object.GetY();
    const float distance = std::hypot(float(x) - fromX, float(y) - fromY);
    // The duration grows with distance: 300 pixels at speed 1.0 gives 300 × 0.002 / 1.0 = 0.6
    // seconds. FleeFromPointer never calls this with a speed of 0.
    flight.StartMove(fromX, fromY, float(x), float(y), distance * 0.002f / speed);
}

// A press with the catching tool that the object takes catches it.
bool TakePress(TObject& object, TMouseEvent& event, bool allowed, bool& caught)
{
    // Because of the short-circuit order, the base press handler runs only for an allowed press
    // with the catching tool, and caught is set only when the base also takes the press.
    if (!allowed || !IsCatchingTool(object, event.tool) || !object.TObject::OnMouseDown(event))
        return false;
    caught = true;
    return true;
}

// The catching tool over the object starts a flight unless one runs; a speed
// of 0 never flees. Answers whether the pointer is over the object.
bool FleeFromPointer(TObject& object, TMouseEvent& event, bool& handled, TMover& flight, int homeX, int homeY,
                     float speed)
{
    // Any other tool returns before the base move handler, so it neither makes the object flee nor
    // touches handled.
    if (!IsCatchingTool(object, event.tool))
        return false;
    const bool over = object.TObject::OnMouseMove(event, handled);
    // A running flight is not restarted, so one flight must finish before the object can flee
    // again.
    if (over && !flight.mActive && speed != 0.0f)
        StartFlight(object, flight, homeX, homeY, speed);
    return over;
}

void Fly(TObject& object, TMover& flight, float dt)
{
    // Without an active flight the position is left alone, so an object that has not fled stays
    // where the scene placed it.
    if (!flight.mActive)
        return;
    flight.Update(dt);
    object.SetPosition(flight.mX, flight.mY, true);
}

// A value between low and high (inclusive), home's when the range is empty.
int DrawInRange(int low, int high, int home)
{
    if (high < low)
        return home;
    // For example, low 100 and high 102 give 100 + rand % 3, which is 100, 101 or 102.
    return low + EngineRand() % (high - low + 1);
}

} // namespace

void DrawFlightTarget(int homeX, int homeY, int width, int height, int& x, int& y)
{
    const int lowX = std::max(0, homeX - kFlightRange);
    // Example: home x 150, width 100 and design width 800 give lowX max(0, -50) = 0 and highX
    // min(700, 350) = 350.
    const int highX = std::min(Display().designWidth - width, homeX + kFlightRange);
    const int lowY = std::max(0, homeY - kFlightRange);
    const int highY = std::min(Display().designHeight - 2 * height, homeY + kFlightRange);
    // y is drawn before x, so the first random value goes to the vertical axis.
    y = DrawInRange(lowY, highY, homeY);
    x = DrawInRange(lowX, highX, homeX);
}

// ---- TGhostObject ----

void TGhostObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TVideoObject::LoadFromXml(element, prefix);
    // Runs after the video base has loaded, because home is read from the position that the base
    // sets.
    LoadCatchable(*this, element, "findghost", mHomeX, mHomeY);
}

void TGhostObject::SetToolMask(int offsetX, int offsetY, const CountedPtr<TTexture>& texture)
{
    // Set even without a player; Draw still requires a player, so the ghost stays hidden until it
    // has one.
    mSeen = true;
    if (!mPlayer)
        return;
    mPlayer->SetMaskOffset(offsetX, offsetY);
    mPlayer->SetMask(texture);
}

void TGhostObject::ClearToolMask()
{
    mSeen = false;
    if (!mPlayer)
        return;
    mPlayer->SetMaskOffset(0, 0);
    mPlayer->ClearMask();
    // Clearing the visible pixel keeps Draw from showing the ghost until the player reports a
    // visible pixel again.
    mPlayer->ClearVisiblePixel();
}

bool TGhostObject::OnMouseDown(TMouseEvent& event)
{
    return TakePress(*this, event, true, mCaught);
}

bool TGhostObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    return FleeFromPointer(*this, event, handled, mFlight, mHomeX, mHomeY, kGhostFlightSpeed);
}

bool TGhostObject::Update(float dt)
{
    Fly(*this, mFlight, dt);
    return TVideoObject::Update(dt);
}

void TGhostObject::Draw()
{
    if (mSeen && mPlayer && mPlayer->HasVisiblePixel())
        TVideoObject::Draw();
}

void TGhostObject::LoadResources()
{
    // mCaught is restored by LoadState, so a ghost caught before a save skips its base resources
    // when they are loaded after the state.
    if (!mCaught)
        TVideoObject::LoadResources();
}

void TGhostObject::SaveState(TBaseBuffer& stream)
{
    TVideoObject::SaveState(stream);
    // Writes one bool after the base state, which LoadState reads back in the same order.
    stream.WriteBool(mCaught);
}

void TGhostObject::LoadState(TBaseBuffer& stream)
{
    TVideoObject::LoadState(stream);
    mCaught = stream.ReadBool();
}

// ---- TInfraredObject ----

void TInfraredObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // When this is false, TakePress refuses every press, so the object can flee but cannot be
    // caught.
    mCanBeCaught = XmlGetBool(element, "canbecatched", true);
    LoadCatchable(*this, element, "findinfrared", mHomeX, mHomeY);
    // The default speed of 0 means an infrared object never flees unless its XML gives a speed.
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
}

void TInfraredObject::SetToolMask(int offsetX, int offsetY, const CountedPtr<TTexture>& texture)
{
    // Only the mask is stored here; the composite is rebuilt from it at the next Update while the
    // object is not caught.
    mMasked = true;
    mMaskOffsetX = offsetX;
    mMaskOffsetY = offsetY;
    mMask = texture;
}

void TInfraredObject::SetCoverRect(float x, float y, float w, float h)
{
    mCover[0] = x;
    mCover[1] = y;
    mCover[2] = w;
    mCover[3] = h;
}

void TInfraredObject::ClearToolMask()
{
    mMasked = false;
    // Draw returns early once mMasked is false, so the composite disappears even though its pixels
    // stay until the next clear or rebuild.
    mMask.Reset();
}

bool TInfraredObject::OnMouseDown(TMouseEvent& event)
{
    return TakePress(*this, event, mCanBeCaught, mCaught);
}

bool TInfraredObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    return FleeFromPointer(*this, event, handled, mFlight, mHomeX, mHomeY, mSpeed);
}

void TInfraredObject::ClearComposite()
{
    // The flag is cleared before the early returns, so a missing composite or a failed lock still
    // leaves Draw showing nothing.
    mVisiblePixels = false;
    if (!mComposite)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (!mComposite->Lock(&pixels, &pitch) || !pixels)
        return;
    auto* out = static_cast<uint32_t*>(pixels);
    // Pitch is used as a row length in 32-bit pixels, here and in RebuildComposite's indexing.
    std::fill(out, out + size_t(pitch) * size_t(mComposite->GetHeight()), 0u);
    mComposite->Unlock();
}

void TInfraredObject::RebuildComposite()
{
    mVisiblePixels = false;
    if (!mComposite)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (!mComposite->Lock(&pixels, &pitch) || !pixels)
        return;
    auto* out = static_cast<uint32_t*>(pixels);
    const int compositeW = mComposite->GetWidth();
    const int compositeH = mComposite->GetHeight();
    std::fill(out, out + size_t(pitch) * size_t(compositeH), 0u);

    const CountedPtr<TTexture> image = mSprite ? mSprite->GetTexture() : CountedPtr<TTexture>();
    if (image) {
        // Only pixels inside both the image (and the composite) and the cover
        // rectangle.
        const int firstColumn = int(mCover[0] - GetX());
        // The cover rectangle is in screen terms; subtracting the object's position makes it
        // image-local. For a cover at x 120 with width 50 and the object at x 100, columns 20 to
        // 69 are used; a cover starting at x 80 gives firstColumn -20, clamped to column 0 through
        // column 29.
        const int firstRow = int(mCover[1] - GetY());
        const int c0 = std::max(0, firstColumn);
        const int c1 = std::min({image->GetWidth(), compositeW, firstColumn + int(mCover[2])});
        const int r0 = std::max(0, firstRow);
        const int r1 = std::min({image->GetHeight(), compositeH, firstRow + int(mCover[3])});
        const int maskW = mMask ? mMask->GetWidth() : 0;
        const int maskH = mMask ? mMask->GetHeight() : 0;
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                // The shape offset turns an image pixel into a mask pixel; pixels outside the mask
                // get alpha 0 and are skipped.
                const int u = c + mMaskOffsetX;
                const int v = r + mMaskOffsetY;
                int maskAlpha = 0;
                if (u >= 0 && v >= 0 && u < maskW && v < maskH)
                    maskAlpha = mMask->AlphaAt(u, v);
                // Example: an image alpha of 200 under a mask alpha of 128 gives 200 × 128 / 255 =
                // 100 in integer arithmetic.
                const int alpha = int(image->AlphaAt(c, r)) * maskAlpha / 255;
                if (alpha <= 0)
                    continue;
                TRGB rgb;
                image->ColorAt(c, r, rgb);
                out[size_t(r) * size_t(pitch) + size_t(c)] =
                    uint32_t(alpha) << 24 | uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | uint32_t(rgb.b);
                mVisiblePixels = true;
            }
        }
    }
    mComposite->Unlock();
}

bool TInfraredObject::Update(float dt)
{
    // The composite is rebuilt before this frame's flight step moves the object.
    if (mMasked && !mCaught)
        RebuildComposite();
    Fly(*this, mFlight, dt);
    return TObject::Update(dt);
}

void TInfraredObject::Draw()
{
    // All four conditions must hold, so the object shows only where the composite received at
    // least one pixel.
    if (!mMasked || !mVisiblePixels || !mVisible || !mComposite)
        return;
    // A temporary sprite draws the composite at the object's position with the object's alpha and
    // does not keep it after Draw.
    TSprite composite;
    composite.mTexture = mComposite;
    composite.mX = GetX();
    composite.mY = GetY();
    composite.mAlpha = mAlpha;
    composite.Draw();
}

void TInfraredObject::LoadResources()
{
    // A caught object skips everything, including the base resources.
    if (mCaught)
        return;
    TObject::LoadResources();
    const CountedPtr<TTexture> image = mSprite ? mSprite->GetTexture() : CountedPtr<TTexture>();
    // The old composite is dropped first; an image with no size leaves none, and ClearComposite
    // then only clears the visible flag.
    mComposite.Reset();
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0)
        mComposite = TTexture::CreateBlank(image->GetWidth(), image->GetHeight(), kTextureStreaming);
    ClearComposite();
}

void TInfraredObject::FreeResources()
{
    TObject::FreeResources();
    // The composite goes with the other resources and is created again by LoadResources.
    mComposite.Reset();
}

void TInfraredObject::OnSpaceReset(int value)
{
    TObject::OnSpaceReset(value);
    // After a space reset Draw stays dark until an Update rebuilds the composite while the object
    // is masked.
    ClearComposite();
}

void TInfraredObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // Only the caught flag is saved; the mask, the cover and the flight are not saved.
    stream.WriteBool(mCaught);
}

void TInfraredObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mCaught = stream.ReadBool();
}
