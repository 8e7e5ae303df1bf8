/*
 * Drives three kinds of objects. THiddenObject moves its alpha with either a TTween fade or a
 * SwingAnimator flash; Activate and clicks start it through Start, and Update advances it and
 * applies it as alpha. When the fade ends, Update clears mActive and runs event 0. TSwitcherObject
 * keeps one sprite per picture name. StartSwitch either begins a cross-fade or advances mNext, and
 * an optional delay timer calls StartSwitch again each time it completes. Draw shows the current
 * picture, blended with the next one while fading. TDoubleScoreObject only reads its time.
 */
#include "engine/objects/HiddenObjects.h"

#include <cmath>

#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/objects/ObjectSupport.h"

// ---- hidden object ----

THiddenObject::THiddenObject()
{
    // A hidden object starts invisible and inactive, and its flash is set to half swing before any
    // Start.
    mVisible = false;
    mActive = false;
    mFlash.mHalfSwing = true;
}

void THiddenObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mSpeed = XmlGetFloat(element, "speed", 1.0f, "time");
    mMaxAlpha = XmlGetFloat(element, "maxalpha", 1.0f);
    const std::string type = XmlGetString(element, "animtype", "");
    // Any other animtype, including a missing one, becomes toggle.
    mAnimType = type == "flipflop" ? kFlipFlop : (type == "flash" ? kFlash : kToggle);
    // The fade starts at the loaded alpha, so the first ApplyAlpha keeps the object where its XML
    // put it.
    mFade.SetValue(mAlpha);
}

void THiddenObject::ApplyAlpha()
{
    // Only the animator that matches the type feeds the alpha; the other one runs unseen.
    SetAlpha(mAnimType == kFlash ? mFlash.Value() : mFade.mValue);
}

void THiddenObject::Start(bool restore)
{
    // A speed of 0 disables both animations and leaves the alpha unchanged.
    if (mSpeed == 0.0f)
        return;
    if (mAnimType == kFlash) {
        if (!restore)
            mTargetAlpha = mMaxAlpha - mAlpha;
        mFlash.Start(mAlpha, mTargetAlpha, mAlpha, mSpeed);
    } else {
        if (!restore) {
            if (mAnimType == kToggle)
                mTargetAlpha = mMaxAlpha - mAlpha;
            else
                mTargetAlpha = mAlpha > 0.0f ? 0.0f : mMaxAlpha;
        }
        // The fade uses the magnitude of the speed, while the flash receives mSpeed as it is.
        mFade.Start(mAlpha, mTargetAlpha, std::fabs(mSpeed), true);
    }
    ApplyAlpha();
}

void THiddenObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    // A toggle plays only once; later activations run only the base.
    if (mAnimType == kToggle && mActivated)
        return;
    Start(false);
    mActivated = true;
    mClickDelayLeft = mClickDelay;
    mActive = true;
}

void THiddenObject::OnClickAction(int click, int x, int y)
{
    (void)click, (void)x, (void)y;
    // Clicks act only when mOnClick is set, and an already activated toggle ignores them.
    if (!mOnClick || (mAnimType == kToggle && mActivated))
        return;
    Start(false);
    mActivated = true;
    PlayRootSound(*this, mSound);
}

bool THiddenObject::Update(float dt)
{
    TObject::Update(dt);
    // Only the end of the fade clears mActive and runs event 0; a flash never does.
    if (mFade.mRunning && mFade.Update(dt)) {
        mActive = false;
        RunEventReactions(0);
    }
    mFlash.Update(dt);
    ApplyAlpha();
    return false;
}

void THiddenObject::ResetObject()
{
    // With speed 0, Start does nothing until the object is loaded again.
    mAnimType = kFlipFlop;
    mSpeed = 0.0f;
    mFade.SetValue(0.0f);
    mActivated = false;
    mTargetAlpha = 0.0f;
    mMaxAlpha = 1.0f;
}

void THiddenObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // The fields are written in the same order LoadState reads them back.
    SaveFlag(stream, mActive);
    stream.PutByte(uint8_t(mAnimType));
    SaveFloat(stream, mTargetAlpha);
    mFlash.SaveState(stream);
    mFade.SaveState(stream);
}

void THiddenObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mActive = LoadFlag(stream);
    mAnimType = stream.GetByte();
    mTargetAlpha = LoadFloat(stream);
    mFlash.LoadState(stream);
    mFade.LoadState(stream);
    // An active object restarts from its present alpha toward the saved target, rather than
    // picking a new one.
    if (mActive)
        Start(true);
}

// ---- switcher ----

namespace {

// Draws a visible picture at the given alpha in place of its own.
void DrawWithAlpha(TSprite& sprite, float alpha)
{
    if (!sprite.mVisible)
        return;
    const float own = sprite.mAlpha;
    // The sprite's own alpha is put back afterwards, so a normal Draw later is unaffected.
    sprite.mAlpha = alpha;
    sprite.Draw();
    sprite.mAlpha = own;
}

} // namespace

TSwitcherObject::~TSwitcherObject() = default;

void TSwitcherObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    SplitString(XmlGetString(element, "names", ""), ';', mPictureNames);
    // startcadr sets both indices, so no switch is pending at load.
    mCurrent = mNext = XmlGetInt(element, "startcadr", 0);
    mOnClick = XmlGetBool(element, "onclick", false);
    mPositions.clear();
    XmlGetPointList(element, "poss", mPositions);
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
    mDelay = XmlGetFloat(element, "delay", 0.0f);
    const std::string anim = XmlGetString(element, "animtype", "");
    // A missing animtype counts as looped, and so does "looped"; anything else plays once.
    mLoopMode = anim.empty() || anim == "looped" ? 1 : 0;
    const std::string run = XmlGetString(element, "runtype", "");
    // A missing runtype counts as run, and so does "run"; only run mode uses the delay timer.
    mRunMode = run.empty() || run == "run" ? 1 : 0;
    mActivateOnShow = XmlGetBool(element, "activate", false);
}

void TSwitcherObject::LoadImages(const std::string& prefix)
{
    Clear();
    for (size_t i = 0; i < mPictureNames.size(); ++i) {
        auto sprite = std::make_unique<TSprite>();
        // An empty prefix gives "textures/" + name; a given prefix is joined to the name with
        // nothing added between them.
        sprite->SetImage((prefix.empty() ? std::string("textures/") : prefix) + mPictureNames[i]);
        // Names beyond the "poss" list keep the sprite's default position.
        if (i < mPositions.size()) {
            sprite->mX = float(mPositions[i].x);
            sprite->mY = float(mPositions[i].y);
        }
        sprite->mCentered = false;
        mPictures.push_back(std::move(sprite));
    }
}

TSprite* TSwitcherObject::Picture(int32_t index) const
{
    if (index < 0 || size_t(index) >= mPictures.size())
        return nullptr;
    TSprite* sprite = mPictures[size_t(index)].get();
    // A sprite without a texture, because it was never loaded or has been released, counts as
    // missing.
    return sprite->GetTexture() ? sprite : nullptr;
}

void TSwitcherObject::StartSwitch()
{
    // Restarting the timer here makes Update call StartSwitch again every |delay| seconds in run
    // mode.
    if (mDelay != 0.0f && mRunMode == 1)
        mDelayTimer.Start(0.0f, 1.0f, std::fabs(mDelay), true);
    if (mSpeed != 0.0f) {
        // A cross-fade returns early, so mNext is not advanced on this path.
        mCrossFade.Start(1.0f, 0.0f, std::fabs(mSpeed), true);
        mFading = 1;
        return;
    }
    if (mLoopMode == 1) {
        // Example with 3 pictures: looped, mNext 2 wraps to 0; otherwise min(3, 2) keeps it at 2.
        if (++mNext == mPictureCount)
            mNext = 0;
    } else {
        mNext = std::min(mNext + 1, mPictureCount - 1);
    }
}

void TSwitcherObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    // A non-looped switcher can be activated only once.
    if (mLoopMode == 0 && mActivated)
        return;
    mActivated = true;
    mClickDelayLeft = mClickDelay;
    StartSwitch();
}

void TSwitcherObject::OnClickAction(int click, int x, int y)
{
    (void)click, (void)x, (void)y;
    // A click switches only when onclick is set, and for a non-looped switcher only before its
    // first activation; clicking does not set mActivated.
    if (mOnClick && (mLoopMode == 1 || !mActivated))
        StartSwitch();
}

void TSwitcherObject::OnShow()
{
    TObject::OnShow();
    if (mActivateOnShow)
        StartSwitch();
}

bool TSwitcherObject::Update(float dt)
{
    mDelayTimer.Update(dt);
    // The timer must have both run and completed, and the mode must still be run.
    if (mDelayTimer.mRunning && mDelayTimer.mDone && mRunMode == 1)
        StartSwitch();
    if (mFading && mCrossFade.Update(dt))
        mFading = 0;
    // Placed at the current picture's position, when there is one.
    if (mCurrent >= 0 && size_t(mCurrent) < mPictures.size() && size_t(mCurrent) < mPositions.size())
        SetPosition(float(mPositions[size_t(mCurrent)].x), float(mPositions[size_t(mCurrent)].y), true);
    return false;
}

void TSwitcherObject::Draw()
{
    TSprite* current = Picture(mCurrent);
    if (!current)
        return;
    mX = GetX();
    mY = GetY();
    // The object's bounds follow the current picture's texture on every draw.
    mWidth = float(current->GetTexture()->GetWidth());
    mHeight = float(current->GetTexture()->GetHeight());
    if (mFading) {
        // The current picture fades with mValue going from 1 to 0, while the next one shows at the
        // complementary alpha.
        DrawWithAlpha(*current, mCrossFade.mValue);
        if (TSprite* next = Picture(mNext))
            DrawWithAlpha(*next, 1.0f - mCrossFade.mValue);
    } else if (current->mVisible) {
        current->Draw();
    }
}

void TSwitcherObject::Clear()
{
    TObject::Clear();
    // The sprites are dropped here as well; LoadImages calls this before building new ones.
    mPictures.clear();
}

// Lets go of the textures only: the children and the pictures stay for the
// next load of the resources.
void TSwitcherObject::FreeResources()
{
    TObject::FreeResources();
    for (auto& picture : mPictures)
        picture->ReleaseImage();
}

void TSwitcherObject::ResetObject()
{
    mCurrent = mNext = mPictureCount = 0;
    mLoopMode = 1;
    mRunMode = 1;
    mSpeed = 0.0f;
    mFading = 0;
    mOnClick = false;
    mActivated = false;
    mDelay = 0.0f;
    mDelayTimer = TTween();
    mActivateOnShow = false;
}

// ---- double score ----

void TDoubleScoreObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // An XML without "time" gets 9 seconds; the member's default of 7 stays only when LoadFromXml
    // is not called.
    mTime = XmlGetFloat(element, "time", 9.0f);
}
