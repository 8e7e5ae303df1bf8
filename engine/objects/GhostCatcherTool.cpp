/*
 * Runs the ghost catcher tool and its sparkle trails. Loading reads image names from an optional
 * folder under textures/tools, plus one eye per <eye> element. OnApply starts a half-second catch,
 * a glow swing, the catch movie at the point and, when "runeffect" is set, six trails below it.
 * UpdatePower advances all of these and shows the finger again when the catch ends; OnTake and
 * Release drop the trails, rest the glow and stop the movie. DrawAt paints beneath the pointer and
 * DrawOverAt paints the finger, the glow and one eye on top.
 */
#include "engine/objects/GhostCatcherTool.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "engine/core/Xml.h"

namespace {

// The progress tween runs from 0 to 1 over this many seconds, and the finger stays hidden until it
// ends.
constexpr float kCatchSeconds = 0.5f;
// Duration passed to each glow swing segment.
constexpr float kGlowSegmentSeconds = 0.3f;
// The trails fall this far below the point of application.
constexpr int kTrailLength = 250;
const char* const kSparkleImage = "textures/effect/sparklegreen";

std::string InFolder(const std::string& folder, const std::string& name)
{
    // An empty name stays empty, so an unset image never gets a folder prefix; the folder and the
    // name are joined with no separator.
    return name.empty() ? name : folder + name;
}

void DrawLoaded(TSprite& sprite)
{
    // Sprites whose image did not load, and hidden sprites, are skipped.
    if (sprite.GetTexture() && sprite.mVisible)
        sprite.Draw();
}

} // namespace

// ---- TEffectCatchGhost ----

TEffectCatchGhost::TEffectCatchGhost(int direction, float fromX, float fromY, float toX, float toY)
{
    // Equal ends make no path: the trail is finished at once, has no head, and Update returns true
    // on its first call.
    if (fromX == toX && fromY == toY) {
        mFinished = true;
        return;
    }
    const float length = std::hypot(toX - fromX, toY - fromY);
    // The bend grows with the distance, and its sign follows direction.
    mPath = TrajectoryPath::CreateArc(int32_t(fromX), int32_t(fromY), int32_t(toX), int32_t(toY),
                                      float(direction) * length);
    // The path's length per second: the trip takes one second.
    mHead = std::make_unique<MoveObj_t>(mPath->mTotalLength, mPath.get(), TColorF());
}

bool TEffectCatchGhost::Update(float dt)
{
    if (mFinished)
        return true;
    ++mUpdates;
    mArrived = mHead->Update(dt);
    // Sparkles whose Update reports true are removed, while the rest keep going.
    for (auto it = mSparkles.begin(); it != mSparkles.end();) {
        if ((*it)->Update(dt))
            it = mSparkles.erase(it);
        else
            ++it;
    }
    // Until the head arrives, each update leaves one sparkle at the head's position, so more
    // updates per second leave more sparkles.
    if (!mArrived) {
        Particle::FrameRect frame;
        frame.width = 10;
        frame.height = 10;
        auto sparkle = std::make_unique<Particle>(mHead->mPosX, mHead->mPosY, 0.0f, kSparkleImage, frame);
        sparkle->mFrameCount = 14;
        sparkle->mFramePeriod = 1;
        sparkle->mScale = 2.5f;
        sparkle->mAdditive = true;
        sparkle->mCentred = true;
        sparkle->mLifeStep = 0.03f;
        sparkle->mLife = 1.0f;
        mSparkles.push_back(std::move(sparkle));
    }
    // Done only once the head has arrived and the last sparkle has gone, so the trail lingers
    // after arrival.
    mFinished = mArrived && mSparkles.empty();
    return mFinished;
}

void TEffectCatchGhost::Draw()
{
    for (auto& sparkle : mSparkles)
        sparkle->Draw();
}

// ---- TEffectCatchGhostFull ----

TEffectCatchGhostFull::TEffectCatchGhostFull(float fromX, float fromY, float toX, float toY)
{
    // Start and end both shift down by 10, 30 and 50, so each trail runs parallel to the others;
    // the two directions bend the arcs to opposite sides.
    for (int direction : {1, -1})
        for (float offset : {10.0f, 30.0f, 50.0f})
            mTrails.push_back(
                std::make_unique<TEffectCatchGhost>(direction, fromX, fromY + offset, toX, toY + offset));
}

bool TEffectCatchGhostFull::Update(float dt)
{
    // Finished trails are destroyed here, and the whole effect reports done when none remain.
    for (auto it = mTrails.begin(); it != mTrails.end();) {
        if ((*it)->Update(dt))
            it = mTrails.erase(it);
        else
            ++it;
    }
    mFinished = mTrails.empty();
    return mFinished;
}

void TEffectCatchGhostFull::Draw()
{
    for (auto& trail : mTrails)
        trail->Draw();
}

// ---- TGhostCatcherTool ----

TGhostCatcherTool::TGhostCatcherTool() = default;

TGhostCatcherTool::~TGhostCatcherTool() = default;

void TGhostCatcherTool::LoadFromXml(TiXmlElement* element)
{
    TTool::LoadFromXml(element);
    const TiXmlElement* e = element;
    const std::string shape = XmlGetString(e, "shape", "");
    std::string folder = XmlGetString(e, "folder", "");
    // The folder is prefixed only when one is given: a "folder" of x makes every image name begin
    // with textures/tools/x.
    if (!folder.empty())
        folder = "textures/tools/" + folder;
    mShapeName = InFolder(folder, shape);
    mTargetName = InFolder(folder, XmlGetString(e, "target", ""));
    mFingerName = InFolder(folder, XmlGetString(e, "finger", ""));
    mGlowName = InFolder(folder, XmlGetString(e, "glow", ""));
    mFingerX = XmlGetInt(e, "fingerx", 0);
    mFingerY = XmlGetInt(e, "fingery", 0);
    mEyeX = XmlGetInt(e, "eyex", 0);
    mEyeY = XmlGetInt(e, "eyey", 0);
    mGlowX = XmlGetInt(e, "glowx", 0);
    mGlowY = XmlGetInt(e, "glowy", 0);
    mFinger.mX = float(mFingerX);
    mFinger.mY = float(mFingerY);
    mEyes.clear();
    if (element)
        for (TiXmlElement* eye = element->FirstChildElement("eye"); eye; eye = eye->NextSiblingElement("eye")) {
            auto entry = std::make_unique<TGhostCatcherEye>();
            entry->mSprite.mImageName = InFolder(folder, XmlGetString(eye, "name", ""));
            entry->mX = XmlGetInt(eye, "x", 0);
            entry->mY = XmlGetInt(eye, "y", 0);
            mEyes.push_back(std::move(entry));
        }
    mVideoX = XmlGetInt(e, "videox", 0);
    mVideoY = XmlGetInt(e, "videoy", 0);
    const std::string video = XmlGetString(e, "video", "");
    // The movie name is joined to the folder directly; with no folder, it is used as given.
    if (!video.empty())
        mVideo.mImageName = folder + video;
    mVideo.mWithAlpha = true;
    mVideo.mStretch = false;
    mVideo.mMaxActivations = 10000000;
    mRunEffect = XmlGetBool(e, "runeffect", false);
}

void TGhostCatcherTool::SetCatchProgress(float progress)
{
    mTargetAlpha = 1.0f - std::min(progress, 1.0f);
    const float lit = float(mEyes.size()) * progress;
    // The eye count times progress is truncated and clamped between 0 and the eye count: with 4
    // eyes, 0.6 gives 2.4 and so 2 lit eyes, and any progress of 1 or more lights all 4.
    mLitEyes = lit <= 0.0f ? 0 : (lit >= float(mEyes.size()) ? int32_t(mEyes.size()) : int32_t(lit));
}

void TGhostCatcherTool::StartCatchEffect(int x, int y)
{
    mCatchEffect = std::make_unique<TEffectCatchGhostFull>(float(x), float(y), float(x), float(y + kTrailLength));
}

void TGhostCatcherTool::RestGlow()
{
    mGlowSwing.mFinished = true;
    mGlowSwing.mTween.SetValue(0.0f);
    mGlow.mAlpha = 0.0f;
}

void TGhostCatcherTool::StopVideo()
{
    mVideo.mStopped = true;
    mVideo.FinishPlayback();
}

void TGhostCatcherTool::OnApply(int x, int y, int counter)
{
    TTool::OnApply(x, y, counter);
    // This tween only times the catch; UpdatePower ends the catch when the tween completes.
    mCatchProgress.Start(0.0f, 1.0f, kCatchSeconds, true);
    mGlowSwing.mHalfSwing = true;
    mGlowSwing.Start(0.0f, 1.0f, 0.0f, kGlowSegmentSeconds);
    mFinger.mVisible = false;
    mCatching = 1;
    // A progress far above 1 clamps, so the target alpha becomes 0 and every eye is lit.
    SetCatchProgress(10000.0f);
    if (mRunEffect)
        StartCatchEffect(x, y);
    // The movie is stopped, freed and activated again, so each apply opens it afresh.
    StopVideo();
    mVideo.FreeResources();
    mVideo.Activate(0, 0, 0);
    // Centred on the point; a movie that did not open stays where it was.
    if (mVideo.mFrameTexture && mVideo.FrameWidth() > 0)
        mVideo.SetPosition(float(x - mVideo.FrameWidth() / 2), float(y - mVideo.FrameHeight() / 2), true);
}

void TGhostCatcherTool::OnTake()
{
    mCatchEffect.reset();
    mFinger.mVisible = true;
    mCatching = 0;
    mCatchProgress.SetValue(0.0f);
    RestGlow();
    StopVideo();
}

void TGhostCatcherTool::Release()
{
    TTool::Release();
    mTargetAlpha = 0.0f;
    mCatching = 0;
    RestGlow();
    mCatchEffect.reset();
    StopVideo();
}

void TGhostCatcherTool::UpdatePower(float dt)
{
    TTool::UpdatePower(dt);
    // mCatching guards the tween, so the finger reappears once, when the catch tween reports its
    // end.
    if (mCatching && mCatchProgress.Update(dt)) {
        mFinger.mVisible = true;
        mCatching = 0;
    }
    mGlowSwing.Update(dt);
    // The glow's alpha follows the swing value, which RestGlow sets to 0.
    mGlow.mAlpha = mGlowSwing.Value();
    // A finished trail effect is destroyed here; OnTake and Release destroy it early.
    if (mCatchEffect && mCatchEffect->Update(dt))
        mCatchEffect.reset();
    mVideo.Update(dt);
}

void TGhostCatcherTool::DrawAt(int x, int y, int a, int b)
{
    // The order sets the layers: the movie, then the trails, then the tool, then the target at the
    // hot point on top.
    mVideo.Draw();
    if (mCatchEffect)
        mCatchEffect->Draw();
    TTool::DrawAt(x, y, a, b);
    const TIntPoint hot = GetHotPoint();
    mTarget.mCentered = true;
    mTarget.mX = float(x + hot.x);
    mTarget.mY = float(y + hot.y);
    // The target alpha is 1 minus the progress given to SetCatchProgress, and 0 after Release.
    mTarget.mAlpha = mTargetAlpha;
    DrawLoaded(mTarget);
}

void TGhostCatcherTool::DrawOverAt(int x, int y, int a, int b)
{
    TTool::DrawOverAt(x, y, a, b);
    mFinger.mX = float(x + mFingerX);
    mFinger.mY = float(y + mFingerY);
    DrawLoaded(mFinger);
    mGlow.mX = float(x + mGlowX);
    mGlow.mY = float(y + mGlowY);
    DrawLoaded(mGlow);
    // Only the eye numbered mLitEyes, counting from 1, is drawn: an mLitEyes of 3 draws mEyes[2],
    // and 0 draws none.
    if (mLitEyes >= 1 && size_t(mLitEyes) <= mEyes.size()) {
        TGhostCatcherEye& eye = *mEyes[size_t(mLitEyes) - 1];
        eye.mSprite.mX = float(x + mEyeX + eye.mX);
        eye.mSprite.mY = float(y + mEyeY + eye.mY);
        DrawLoaded(eye.mSprite);
    }
}

void TGhostCatcherTool::LoadTextures()
{
    // A call made while mImagesLoaded is set does nothing.
    if (mImagesLoaded)
        return;
    TTool::LoadTextures();
    mShape.SetImage(mShapeName);
    mTarget.SetImage(mTargetName);
    mFinger.SetImage(mFingerName);
    mGlow.SetImage(mGlowName);
    for (auto& eye : mEyes)
        eye->mSprite.SetImage(eye->mSprite.mImageName);
    mVideo.LoadResources();
}

void TGhostCatcherTool::UnloadTextures()
{
    TTool::UnloadTextures();
    // No guard here: each sprite and each eye releases its image, and the movie frees its
    // resources.
    for (TSprite* sprite : {&mShape, &mTarget, &mFinger, &mGlow})
        sprite->ReleaseImage();
    for (auto& eye : mEyes)
        eye->mSprite.ReleaseImage();
    mVideo.FreeResources();
}
