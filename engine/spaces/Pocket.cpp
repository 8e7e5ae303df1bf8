/*
 * A pocket is a room shown inside an owner room. LoadCommon adds the pocket's sounds, frame, start
 * point and zoom effector to the room's settings. Show and Hide fly the pocket out from its start
 * point and back while scaling it, and Show can also zoom the owner room toward that point.
 * ApplyStates applies group 0 of the pocket's own lists and records the pocket in the profile.
 * Each texture load refits the input rectangle, filling the zero sides of the home rectangle from
 * the bounds of the visible objects.
 */
#include "engine/spaces/Pocket.h"

#include <cmath>

#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Fader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/StripEffectors.h"
#include "engine/ui/Window.h"

TProcessValue<TPocketFactory*> PocketFactory(nullptr);
TProcessValue<TMyWindow*> PocketBackImage(nullptr);

namespace {

// The design area the owner zoom measures against.
constexpr float kDesignWidth = 1360.0f;
constexpr float kDesignHeight = 768.0f;
// The pocket's scale at its start point: it grows from 0.2 to 1 while opening and shrinks back to
// 0.2 while closing.
constexpr float kFlightScale = 0.2f;

// Sets up and starts a flight of the pocket zoom.
struct TFlight {
    // Start and end position, then start and end x and y scale, in the order StartFlight copies
    // them.
    float x0, y0, x1, y1;
    float sx0, sy0, sx1, sy1;
};

// Mode 1 marks a closing flight and 0 an opening one; the effector is started and then attached to
// owner.
void StartFlight(TShowPocketEffector& e, DrawObject* owner, const TFlight& f, float duration, bool closing,
                 TShowPocketEffectorListener* listener)
{
    e.mStartX = f.x0, e.mStartY = f.y0;
    e.mEndX = f.x1, e.mEndY = f.y1;
    e.mStartScaleX = f.sx0, e.mStartScaleY = f.sy0;
    e.mEndScaleX = f.sx1, e.mEndScaleY = f.sy1;
    e.mDuration = duration;
    e.mMode = closing ? 1 : 0;
    e.mListener = listener;
    e.Start();
    e.SetOwner(owner);
}

} // namespace

void TPocket::LoadCommon(TiXmlElement* element)
{
    TRoom::LoadCommon(element);
    mShowSound = XmlGetString(element, "showsound", "showpocket");
    mHideSound = XmlGetString(element, "hidesound", "hidepocket");
    mLoadTexturesOnLoadOwner = XmlGetBool(element, "loadtexturesonloadowner", false);
    mToolsToClose.clear();
    XmlGetStringList(element, "toolstoclosepocket", ',', mToolsToClose);
    mBoxObject = XmlGetString(element, "boxobj", "");
    mBackImageX = XmlGetInt(element, "backimagex", 0);
    mBackImageY = XmlGetInt(element, "backimagey", 0);
    // Without an EffectorsFactory the show effector stays off, whatever alloweffectorshow says.
    mAllowEffectorShow = EffectorsFactory ? XmlGetBool(element, "alloweffectorshow", true) : false;
    mEffectorType = XmlGetString(element, "effector", "showpocket");
    mActivateShadow = XmlGetBool(element, "activateshadow", true);
    mFrame = XmlGetString(element, "frame", "");
    // When startx or starty is absent, that coordinate of the start point stays at FLT_MAX.
    mStartX = XmlGetFloat(element, "startx", FLT_MAX);
    mStartY = XmlGetFloat(element, "starty", FLT_MAX);
    // framex and framey are read only when a frame is named; otherwise the earlier mFrameX and
    // mFrameY stay and still position the hidden sprite.
    if (!mFrame.empty()) {
        mFrameY = XmlGetInt(element, "framey", 0);
        mFrameX = XmlGetInt(element, "framex", 0);
    }
    mFrameSprite.mImageName = mFrame;
    mFrameSprite.mX = float(mFrameX);
    mFrameSprite.mY = float(mFrameY);
    mFrameSprite.mCentered = false;
    mFrameSprite.mVisible = !mFrame.empty();
    mAppearTime = XmlGetFloat(element, "appeartime", 0.3f);
    mDisappearTime = XmlGetFloat(element, "disappeartime", 0.3f);
    // Any earlier effector is freed before a new one is made; if the factory returns null, the
    // pocket has no effector.
    delete mShowEffector;
    mShowEffector = nullptr;
    if (mAllowEffectorShow && EffectorsFactory)
        mShowEffector = EffectorsFactory->Create(mEffectorType);
}

// Example: owner room hall and pocket box give "hall.box"; without an owner the name starts with
// the dot.
std::string TPocket::OwnerDotName() const
{
    return (mOwnerRoom ? mOwnerRoom->mSpaceName : std::string()) + "." + mSpaceName;
}

// ---- show and hide ----

void TPocket::Show()
{
    // LoadTextures also refits the rectangle through FitToObjects before the room's own show runs.
    LoadTextures(false);
    TRoom::Show();
    // The owner zoom needs an owner of space type 1 or 16, a positive appear time and an owner
    // effector that is a TShowPocketEffector.
    if (mOwnerRoom && (mOwnerRoom->GetSpaceType() == 1 || mOwnerRoom->GetSpaceType() == 16) &&
        mAppearTime > 0.0f) {
        if (auto* zoom = dynamic_cast<TShowPocketEffector*>(mOwnerRoom->mShowEffector)) {
            // Offsets from the design centre to the start point are kept only when negative, that
            // is, when the start point lies right of or below the centre. Example: start x 1000
            // gives dx -320, so the owner flies to x -320 with x scale 1360/320 = 4.25. Start x
            // 400 gives dx 280, which is kept as 0 with scale 1.
            const int dx = int(kDesignWidth * 0.5f - mStartX);
            const int dy = int(kDesignHeight * 0.5f - mStartY);
            const int mx = dx < 0 ? dx : 0;
            const int my = dy < 0 ? dy : 0;
            const float sx = mx != 0 ? std::fabs(kDesignWidth / float(mx)) : 1.0f;
            const float sy = my != 0 ? std::fabs(kDesignHeight / float(my)) : 1.0f;
            StartFlight(*zoom, mOwnerRoom, {0.0f, 0.0f, float(mx), float(my), 1.0f, 1.0f, sx, sy}, mAppearTime, false,
                        nullptr);
            SetScaleXY(sx, sy);
            SetPosition(0.0f, 0.0f);
        }
    }
    // Cleared on every show, because only Hide's closing flight sets it.
    mClosingFlight = false;
    if (auto* flight = dynamic_cast<TShowPocketEffector*>(mShowEffector); flight && mAppearTime > 0.0f) {
        // SDL's viewport runs top-down on every renderer: the design-area y
        // is the screen's y.
        const TFlight in{mStartX, mStartY, float(mRectX), float(mRectY), kFlightScale, kFlightScale, 1.0f, 1.0f};
        StartFlight(*flight, this, in, mAppearTime, false, nullptr);
        SetScaleXY(kFlightScale, kFlightScale);
        // The pocket is placed in the flight's start state at once, so it begins small at its
        // start point rather than at full size.
        SetPosition(mStartX, mStartY);
    }
}

void TPocket::Hide()
{
    mClosingFlight = false;
    // The closing flight runs from wherever the pocket now stands back to its start point,
    // shrinking to 0.2, with the owner room as its listener.
    if (auto* flight = dynamic_cast<TShowPocketEffector*>(mShowEffector); flight && mDisappearTime > 0.0f) {
        const TFlight out{GetX(), GetY(), mStartX, mStartY, 1.0f, 1.0f, kFlightScale, kFlightScale};
        StartFlight(*flight, this, out, mDisappearTime, true, mOwnerRoom);
        mClosingFlight = true;
    }
    // ClosePocket runs and the open-pocket pointer is cleared before the shadow is freed. The room
    // is then hidden through TBaseRoom::Hide rather than TRoom::Hide.
    ClosePocket(true);
    mOpenPocket = nullptr;
    delete mShadow;
    mShadow = nullptr;
    TBaseRoom::Hide();
    // Records PH with the owner-dot name in the profile.
    if (TUserInfo* profile = TUserInfo::Instance())
        profile->AddPair("PH", OwnerDotName());
}

void TPocket::ApplyStates()
{
    TRoom::ApplyStates();
    // A pocket applies group 0 of its own lists whether or not a host listens.
    if (!mUnlock.empty())
        OnUnlock(mUnlock.front());
    if (!mLock.empty())
        OnLock(mLock.front());
    if (!mVisible.empty())
        OnVisible(mVisible.front());
    if (!mHide.empty())
        OnHide(mHide.front());
    if (!mActivate.empty())
        OnActivate(mActivate.front());
    if (!mDeactivate.empty())
        OnDeactivate(mDeactivate.front());
    // Group 0's commands are posted before its profile states are written; the profile then
    // records PD.
    PostCommandList(0, mFlags);
    ApplyProfileStates(0, mStates);
    if (TUserInfo* profile = TUserInfo::Instance())
        profile->AddPair("PD", OwnerDotName());
}

// ---- input ----

bool TPocket::OnMouseDown(TMouseEvent& event)
{
    mTooltip.clear();
    return TRoom::OnMouseDown(event);
}

bool TPocket::OnMouseMove(TMouseEvent& event)
{
    // A half-open test: a point on the right or bottom edge is outside. Example: x 100 and w 50
    // cover x 100 to 149.
    const bool inside = mRectX <= event.x && event.x < mRectX + mRectW && mRectY <= event.y &&
                        event.y < mRectY + mRectH;
    // Moves go to the open sub-pocket if there is one, otherwise to TGameSpace's handler rather
    // than TRoom's. Frozen input or a point outside drops the move, and the result is always
    // false.
    if (inside && !mInputFrozen) {
        if (mOpenPocket)
            mOpenPocket->OnMouseMove(event);
        else
            TGameSpace::OnMouseMove(event);
    }
    return false;
}

// ---- images ----

void TPocket::LoadTextures(bool flag)
{
    TRoom::LoadTextures(flag);
    // The frame is loaded only when it is named and has no texture yet, so repeated loads skip it.
    if (!mFrameSprite.mImageName.empty() && !mFrameSprite.GetTexture()) {
        // The frame is never hit-tested: no alpha map.
        const bool keep = TextureKeepAlphaMaps;
        TextureKeepAlphaMaps = false;
        mFrameSprite.SetImage(mFrameSprite.mImageName);
        // Restored so that later texture loads keep the alpha-map setting they had.
        TextureKeepAlphaMaps = keep;
    }
    FitToObjects();
}

void TPocket::UnloadTextures()
{
    TRoom::UnloadTextures();
    mFrameSprite.ReleaseImage();
}

// Resets the rectangle to mHomeRect, then fills each side that is 0 from the bounding box of the
// visible objects; nonzero home values win. With no visible object, the home rectangle stands
// unchanged. Example: home {0, 50, 0, 0} with objects spanning x 10 to 210 and y 20 to 120 gives x
// 10, y 50, w 200 and h 100.
void TPocket::FitToObjects()
{
    mRectX = mHomeRect[0], mRectY = mHomeRect[1], mRectW = mHomeRect[2], mRectH = mHomeRect[3];
    bool first = true;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const TObject* object : mObjects) {
        if (!object->IsVisible())
            continue;
        const TFloatRect r = object->GetRect();
        if (first) {
            left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
            first = false;
            continue;
        }
        left = std::fmin(left, r.x), top = std::fmin(top, r.y);
        right = std::fmax(right, r.x + r.w), bottom = std::fmax(bottom, r.y + r.h);
    }
    if (first)
        return;
    // A side of exactly 0 counts as unset, so a home x of 0 is replaced whenever a visible object
    // exists.
    if (mRectX == 0)
        mRectX = int(left);
    if (mRectY == 0)
        mRectY = int(top);
    if (mRectW == 0)
        mRectW = int(right - left);
    if (mRectH == 0)
        mRectH = int(bottom - top);
}

void TPocket::MoveObjectsBy(int dx, int dy)
{
    TBaseRoom::MoveObjectsBy(dx, dy);
}

// Moves the window relative to where it already stands, by the back-image offset plus the
// rectangle corner, so each call shifts it again.
void TPocket::PlaceBackImage(TiXmlElement* element)
{
    (void)element;
    if (PocketBackImage)
        PocketBackImage->SetPos(PocketBackImage->GetX() + mBackImageX + mRectX,
                                PocketBackImage->GetY() + mBackImageY + mRectY);
}

// The pocket itself is matched first, then its direct sub-pockets; deeper pockets are not
// searched.
TPocket* TPocket::FindPocket(const std::string& name)
{
    if (mSpaceName == name)
        return this;
    for (TPocket* pocket : mPockets)
        if (pocket->mSpaceName == name)
            return pocket;
    return nullptr;
}

// ---- drawing ----

void TPocket::Draw()
{
    TRoom::Draw();
    // The frame is drawn only when it is loaded, has nonzero width and is visible. Layer 3 and the
    // back image are drawn after it, so they cover it.
    if (const auto texture = mFrameSprite.GetTexture(); texture && texture->GetWidth() > 0 && mFrameSprite.mVisible)
        mFrameSprite.Draw();
    DrawLayer(3);
    if (PocketBackImage)
        PocketBackImage->DrawSelf();
}
