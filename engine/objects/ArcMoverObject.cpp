/*
 * TArcPath holds an arc of an ellipse and how far along it the point has travelled.
 * TArcMoverObject builds the path from XML. Each Update advances the path and moves the object to
 * the path's point. Event 0 is raised on the update where a run ends. Activate restarts a run from
 * the current angle and plays the start sound through the root space; Deactivate stops that sound.
 * Only the angle, the elapsed time and the two flags are saved; the geometry is not part of the
 * saved state.
 */
#include "engine/objects/ArcMoverObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundManager.h"
#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/scene/FixedState.h"
#include "engine/spaces/GameSpace.h"

namespace {

// Multiplying by this converts degrees to radians for cos and sin.
constexpr float kDegrees = 0.017453292f;

} // namespace

// ---- TArcPath ----

void TArcPath::Init(float start, float end, int rectX, int rectY, int rectW, int rectH, float time, bool clockwise,
                    bool play, int loop)
{
    mStartAngle = start;
    mEndAngle = end;
    mRectX = rectX;
    mRectY = rectY;
    mRectW = rectW;
    mRectH = rectH;
    mTime = time;
    mClockwise = clockwise;
    mLoop = loop;
    mAngle = start;
    mElapsed = 0.0f;
    // The sum is done in 64 bits and clamped, so large rectangle values cannot overflow int32.
    // Integer halving drops the odd pixel: x 10 and width 101 give a centre of 60.
    mCentreX = int32_t(std::clamp<int64_t>(int64_t(rectX) + rectW / 2, INT32_MIN, INT32_MAX));
    mCentreY = int32_t(std::clamp<int64_t>(int64_t(rectY) + rectH / 2, INT32_MIN, INT32_MAX));
    // The point stands at the start until a pass moves it, so a run that ends
    // at once (no time) leaves the object there rather than at (0, 0).
    PlaceAtAngle();
    mPlaying = mDone = false;
    if (play) {
        mPlaying = true;
        mPassCounter = 0;
        mElapsed = 0.0f;
    }
}

float TArcPath::RadiusAt(float angle) const
{
    // a is half the longer side and b half the shorter, whichever of width or height they are.
    // Example: width 200, height 100 give e2 = 0.75, so the radius is 100 at 0 degrees and 50 at
    // 90 degrees.
    const float a = float(std::max(mRectW, mRectH)) / 2.0f;
    const float b = float(std::min(mRectW, mRectH)) / 2.0f;
    // A rectangle without width or height keeps the point at the centre
    // (the formula would give 0 / 0 at the ends of its long axis).
    if (!(a > 0.0f) || !(b > 0.0f))
        return 0.0f;
    const float e2 = 1.0f - b * b / (a * a);
    const float c = std::cos(angle * kDegrees);
    return b / std::sqrt(1.0f - e2 * c * c);
}

void TArcPath::PlaceAtAngle()
{
    const float r = RadiusAt(mAngle);
    // Subtracting cos puts angle 0 at centre minus r in x; subtracting sin puts 90 at centre minus
    // r in y.
    mX = TruncToInt(float(mCentreX) - std::cos(mAngle * kDegrees) * r);
    mY = TruncToInt(float(mCentreY) - std::sin(mAngle * kDegrees) * r);
}

void TArcPath::StartRun()
{
    mPlaying = true;
    mDone = false;
    mPassCounter = 0;
    mElapsed = 0.0f;
}

bool TArcPath::Advance(float dt)
{
    // A pass with no time, or a path that is not playing, ends at once. This happens before any
    // division by mTime.
    if (mElapsed >= mTime || !mPlaying) {
        mPlaying = false;
        mDone = true;
        return true;
    }
    if (mClockwise) {
        // The span is walked in the chosen direction and wrapped into [0, 360). Example: clockwise
        // from 300 to 30 is 90 degrees, so a 2 s pass turns 45 degrees per second.
        float span = mEndAngle - mStartAngle;
        if (span < 0.0f)
            span += 360.0f;
        mAngle += span * dt / mTime;
    } else {
        float span = mStartAngle - mEndAngle;
        if (span < 0.0f)
            span += 360.0f;
        mAngle -= span * dt / mTime;
    }
    // A single wrap is enough as long as one step turns less than 360 degrees.
    if (mAngle >= 360.0f)
        mAngle -= 360.0f;
    if (mAngle < 0.0f)
        mAngle += 360.0f;
    PlaceAtAngle();
    mElapsed += dt;
    if (mElapsed < mTime)
        return false;
    // The end of a pass. The count runs on over the passes of a run, so a
    // run of "loop" passes above 2 ends after loop - 1 of them.
    if (mLoop != -1)
        mPassCounter += 1;
    // Loop values 0, 1 and 2 all give a single pass. The angle is not reset between passes, so
    // each later pass goes on from where the last one stopped.
    if (mLoop == -1 || int64_t(mPassCounter) < int64_t(mLoop) - 1) {
        mPlaying = true;
        mDone = false;
        mElapsed = 0.0f;
        return true;
    }
    mPlaying = false;
    mDone = true;
    return true;
}

// ---- TArcMoverObject ----

void TArcMoverObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    const int rectX = XmlGetInt(element, "rectX", 0);
    const int rectY = XmlGetInt(element, "rectY", 0);
    const int rectW = XmlGetInt(element, "rectW", 0);
    const int rectH = XmlGetInt(element, "rectH", 0);
    const float start = XmlGetFloat(element, "startAngle", 0.0f);
    const float end = XmlGetFloat(element, "sweepAngle", 0.0f);
    const float time = XmlGetFloat(element, "time", 0.0f);
    const bool clockwise = XmlGetBool(element, "clockwise", true);
    const bool play = XmlGetBool(element, "play", false);
    mStartSound = XmlGetString(element, "play_sound", "");
    const int loop = XmlGetInt(element, "loop", 1);
    mPath.Init(start, end, rectX, rectY, rectW, rectH, time, clockwise, play, loop);
    // Init has already started the path; Activate starts it again and plays the start sound.
    if (play)
        Activate(0, 0, 0);
}

bool TArcMoverObject::Update(float dt)
{
    TObject::Update(dt);
    // An idle path leaves the object where it stands.
    if (!mPath.mPlaying)
        return false;
    mPath.Advance(dt);
    SetPosition(float(mPath.mX), float(mPath.mY), true);
    // Event 0 runs once per run, because later updates return early once mPlaying is false. An
    // endless loop never raises it.
    if (mPath.mDone)
        RunEventReactions(0);
    return false;
}

void TArcMoverObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mPath.StartRun();
    if (mStartSound.empty())
        return;
    // Without a root space, no sound is played.
    if (TGameSpace* root = RootSpaceOf(*this))
        root->PlaySound(mStartSound);
}

void TArcMoverObject::Deactivate(int index, int x, int y)
{
    TObject::Deactivate(index, x, y);
    // The Exists check keeps deactivation from reaching for a sound manager that does not exist.
    if (!mStartSound.empty() && TSoundManager::Exists())
        TSoundManager::Instance()->StopSound(mStartSound);
}

void TArcMoverObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // The field order here must match LoadState.
    WriteStateFixed(stream, mPath.mAngle);
    WriteStateFixed(stream, mPath.mElapsed);
    stream.WriteBool(mPath.mPlaying);
    stream.WriteBool(mPath.mDone);
}

void TArcMoverObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    // The pass count and the geometry are not read; they keep whatever values the object already
    // holds.
    mPath.mAngle = ReadStateFixed(stream);
    mPath.mElapsed = ReadStateFixed(stream);
    mPath.mPlaying = stream.ReadBool();
    mPath.mDone = stream.ReadBool();
}
