/*
 * Drives the fading picture objects: each one loads its image names and timings from XML, fetches
 * and releases its images with the object's resources, and advances fades and pauses in Update.
 * TMorphingObject moves one sprite between two alphas and holds a pause at each end.
 * TDoubleMorphingObject hooks the virtual fade and reset calls to run a second tween on the
 * object's own sprite in the opposite direction. TMorphingObject2 swaps which of its two sprites
 * is current after each pause.
 */
#include "engine/objects/MorphObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/LoadedSprite.h"

namespace {

struct TBox {
    float x0, y0, x1, y1;
};

// A sprite's rectangle: its position (plus half its frame when centred) and
// its frame size, or its texture size without a frame.
TBox SpriteBox(const TSprite& s)
{
    const CountedPtr<TTexture> texture = s.GetTexture();
    // Example: a centred sprite at (100, 50) with a 40 by 20 frame gives the box 120..160 by
    // 60..80. Without a frame the texture size is used and centring is ignored; with neither, the
    // box is empty.
    const float w = s.mParams.mSrcW > 0.0f ? s.mParams.mSrcW : (texture ? float(texture->GetWidth()) : 0.0f);
    const float h = s.mParams.mSrcH > 0.0f ? s.mParams.mSrcH : (texture ? float(texture->GetHeight()) : 0.0f);
    const bool framed = s.mParams.mSrcW > 0.0f;
    const float x = s.mX + (s.mCentered && framed ? s.mParams.mSrcW * 0.5f : 0.0f);
    const float y = s.mY + (s.mCentered && framed ? s.mParams.mSrcH * 0.5f : 0.0f);
    return TBox{x, y, x + w, y + h};
}

bool InUnion(const TBox& a, const TBox& b, int x, int y)
{
    const float fx = float(x), fy = float(y);
    // Tests the rectangle that spans both boxes, not just their two areas: boxes 0..10 and 20..30
    // wide still catch x = 15. Low edges count as inside, high edges do not.
    return std::min(a.x0, b.x0) <= fx && fx < std::max(a.x1, b.x1) && std::min(a.y0, b.y0) <= fy &&
           fy < std::max(a.y1, b.y1);
}

void LoadImage(TSprite& s, bool keepAlpha)
{
    // The global flag controls how this one image loads and is set back to true afterwards, so
    // later loads keep their alpha maps.
    TextureKeepAlphaMaps = keepAlpha;
    s.SetImage(s.mImageName);
    TextureKeepAlphaMaps = true;
}

// The folder prefix and the name; no name stays no name.
std::string FolderName(const std::string& prefix, const std::string& name)
{
    return name.empty() ? name : prefix + name;
}

void PlaceAt(TSprite& s, int x, int y)
{
    s.mX = float(x);
    s.mY = float(y);
    s.mCentered = false;
}

} // namespace

// ---- TMorphingObject ----

TMorphingObject::TMorphingObject()
    : mPauses(new TMorphPauses())
{
    mActive = true;
}

void TMorphingObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mMorph.mImageName = FolderName(prefix, XmlGetString(element, "mname", ""));
    mTime = XmlGetFloat(element, "time", 2.0f);
    mMinAlpha = XmlGetFloat(element, "min_alpha", 0.0f);
    mMaxAlpha = XmlGetFloat(element, "max_alpha", 1.0f);
    const float pause = XmlGetFloat(element, "pause", 0.0f);
    const float pause2 = XmlGetFloat(element, "pause2", pause);
    int mx = XmlGetInt(element, "mx", -1);
    int my = XmlGetInt(element, "my", -1);
    mScore = XmlGetInt(element, "score", 0);
    // If either morph coordinate is missing, the image goes to the object's own position,
    // truncated to whole pixels.
    if (mx == -1 || my == -1) {
        mx = TruncToInt(GetX());
        my = TruncToInt(GetY());
    }
    // pause2 defaults to pause, and the first completed fade uses pause.
    mPauses = new TMorphPauses{pause, pause2, 0};
    PlaceAt(mMorph, mx, my);
    ResetMorph();
}

void TMorphingObject::ResetMorph()
{
    mMorph.ResetAlpha(mMinAlpha);
}

void TMorphingObject::FadeMorph(bool up)
{
    const float from = up ? mMinAlpha : mMaxAlpha;
    const float to = up ? mMaxAlpha : mMinAlpha;
    // fabs turns a negative time into a forward fade of the same length.
    mMorph.FadeTo(from, to, std::fabs(mTime));
}

void TMorphingObject::FadeMorphUp()
{
    // This call is qualified, so it always runs the base fade; TDoubleMorphingObject overrides
    // FadeMorphUp to reach its own version.
    TMorphingObject::FadeMorph(true);
}

void TMorphingObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
}

bool TMorphingObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive)
        return false;
    if (mPauseTimer.mRunning) {
        if (!mPauseTimer.Advance(dt))
            return false;
    } else {
        if (!mMorph.Update(dt))
            return false;
        // Pauses alternate by mNext: with pause 1 and pause2 3, the first finished fade waits 1
        // second, the next waits 3, then 1 again.
        const int32_t i = mPauses->mNext;
        mPauses->mNext = 1 - i;
        const float pause = i == 0 ? mPauses->mPause : mPauses->mPause2;
        // A zero or negative pause skips the wait and reverses the fade at once.
        if (pause > 0.0f) {
            mPauseTimer.Start(pause);
            return false;
        }
    }
    // Reached when a pause runs out or a fade ends without one. At min alpha the morph fades up,
    // otherwise down. The call is virtual, so the double morph fades its own image here too.
    FadeMorph(mMorph.mAlpha == mMinAlpha);
    return false;
}

void TMorphingObject::Draw()
{
    TObject::Draw();
    if (mVisible)
        DrawLoadedSprite(mMorph);
}

void TMorphingObject::LoadResources()
{
    TObject::LoadResources();
    LoadImage(mMorph, !mCheckOnlyBounds);
}

void TMorphingObject::FreeResources()
{
    TObject::FreeResources();
    mMorph.ReleaseImage();
}

bool TMorphingObject::HitTest(int x, int y)
{
    // The hit area covers the object's own rectangle, the morph image, and any gap between them.
    const TBox own{GetX(), GetY(), GetX() + mWidth, GetY() + mHeight};
    return InUnion(own, SpriteBox(mMorph), x, y);
}

// ---- TDoubleMorphingObject ----

TDoubleMorphingObject::TDoubleMorphingObject()
{
    mOwnFade.mSnap = true;
    mOwnFade.SetValue(0.0f);
}

void TDoubleMorphingObject::ResetMorph()
{
    TMorphingObject::ResetMorph();
    // Sets the own image to max while the morph sits at min; Update then overwrites it with the
    // own tween's value.
    if (mSprite)
        mSprite->mAlpha = mMaxAlpha;
}

void TDoubleMorphingObject::FadeMorph(bool up)
{
    TMorphingObject::FadeMorph(up);
    // Runs the own tween opposite the morph over the same time: when the morph fades up, the own
    // image goes from max to min, so the two cross-fade.
    mOwnFade.Start(up ? mMaxAlpha : mMinAlpha, up ? mMinAlpha : mMaxAlpha, std::fabs(mTime), true);
}

void TDoubleMorphingObject::FadeMorphUp()
{
    // Calls the virtual FadeMorph so both fades start, unlike the base FadeMorphUp.
    FadeMorph(true);
}

bool TDoubleMorphingObject::Update(float dt)
{
    TMorphingObject::Update(dt);
    // Every update, also while inactive: before the first fade the own image
    // stays transparent.
    mOwnFade.Update(dt);
    if (mSprite)
        mSprite->mAlpha = mOwnFade.mValue;
    return false;
}

// ---- TMorphingObject2 ----

void TMorphingObject2::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mImageA.mImageName = FolderName(prefix, XmlGetString(element, "mname1", ""));
    mImageB.mImageName = FolderName(prefix, XmlGetString(element, "mname2", ""));
    mTime = XmlGetFloat(element, "time", 2.0f);
    mPause = XmlGetFloat(element, "pause", 1.0f);
    mScore = XmlGetInt(element, "score", 0);
    // Unless active is false, loading already starts image A fading out.
    const bool active = XmlGetBool(element, "active", mActiveMark);
    int x1 = XmlGetInt(element, "x1", -1), y1 = XmlGetInt(element, "y1", -1);
    int x2 = XmlGetInt(element, "x2", -1), y2 = XmlGetInt(element, "y2", -1);
    if (x1 == -1 || y1 == -1) {
        x1 = TruncToInt(GetX());
        y1 = TruncToInt(GetY());
    }
    if (x2 == -1 || y2 == -1) {
        x2 = TruncToInt(GetX());
        y2 = TruncToInt(GetY());
    }
    // Image A starts visible and current; image B starts hidden.
    mImageA.ResetAlpha(1.0f);
    mImageB.ResetAlpha(0.0f);
    PlaceAt(mImageA, x1, y1);
    PlaceAt(mImageB, x2, y2);
    mCurrent = &mImageA;
    if (active)
        Fade(false);
}

void TMorphingObject2::Fade(bool in)
{
    if (in) {
        mCurrent->FadeTo(0.0f, 1.0f, std::fabs(mTime));
        return;
    }
    mCurrent->FadeTo(1.0f, 0.0f, std::fabs(mTime));
    // The pause starts together with the fade out, so a pause shorter than the time makes the
    // fades overlap. With time 2 and pause 1, B starts coming in halfway through A's fade out.
    // Without a positive pause, nothing brings the other image in.
    if (mPause > 0.0f)
        mPauseTimer.Start(mPause);
}

void TMorphingObject2::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mActiveMark = true;
    Fade(false);
}

bool TMorphingObject2::Update(float dt)
{
    TObject::Update(dt);
    // When the pause ends, the other image becomes current and fades in.
    if (mPauseTimer.mRunning && mPauseTimer.Advance(dt)) {
        mCurrent = mCurrent == &mImageA ? &mImageB : &mImageA;
        Fade(true);
    }
    // An image that has just come fully in starts going out; one resting at
    // full alpha since loading waits for the activation.
    for (TFadeSprite* image : {&mImageA, &mImageB}) {
        const bool wasFading = !image->mTween.mDone;
        // The image that just reached full alpha is the current one, so Fade(false) sends it out
        // again and starts the next pause.
        if (image->Update(dt) && wasFading && image->mAlpha == 1.0f)
            Fade(false);
    }
    return false;
}

void TMorphingObject2::Draw()
{
    TObject::Draw();
    if (!mVisible)
        return;
    DrawLoadedSprite(mImageA);
    DrawLoadedSprite(mImageB);
}

void TMorphingObject2::LoadResources()
{
    TObject::LoadResources();
    LoadImage(mImageA, !mCheckOnlyBounds);
    LoadImage(mImageB, !mCheckOnlyBounds);
    const TBox a = SpriteBox(mImageA);
    // The object's bounds become image A's box, with its corner truncated to whole pixels; B's box
    // is not included.
    mX = float(TruncToInt(a.x0));
    mY = float(TruncToInt(a.y0));
    mWidth = a.x1 - a.x0;
    mHeight = a.y1 - a.y0;
}

void TMorphingObject2::FreeResources()
{
    TObject::FreeResources();
    mImageA.ReleaseImage();
    mImageB.ReleaseImage();
}

bool TMorphingObject2::HitTest(int x, int y)
{
    return InUnion(SpriteBox(mImageA), SpriteBox(mImageB), x, y);
}
