/*
 * Loads a random effector's tracks, ranges and timing from XML, and on binding captures start
 * values and writes a keyed timeline of random moves through the base class's AddKey. Start arms a
 * regeneration timer for the timeline's length. Once that time has passed, Update stops the
 * effector, clears its keys, builds a new timeline and starts it again. The OwnSV variant draws
 * its start values from its own ranges, at binding and again before every regeneration through
 * OnRegenerate. SetOwner reads the tracks and ranges that Load fills, so Load comes first.
 */
#include "engine/scene/RandomEffector.h"

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/DrawObject.h"

namespace {

// A value in [a, b) from the engine's generator.
float DrawBetween(float a, float b)
{
    // Example: a = 1 and b = 3 with a fraction of 0.5 gives 2; if a > b the result lies between
    // them from the other side.
    return a + EngineRandFraction() * (b - a);
}

// Each point of the list becomes one (min, max) pair, x as min and y as max; out is cleared, so a
// second Load replaces the ranges instead of adding to them.
void ReadRanges(const TiXmlElement* element, const char* name, std::vector<std::pair<float, float>>& out)
{
    std::vector<TPoint> pairs;
    XmlGetFloatPointList(element, name, pairs);
    out.clear();
    for (const TPoint& p : pairs)
        out.emplace_back(p.x, p.y);
}

} // namespace

void TRandomEffector::Load(const TiXmlElement* element)
{
    TEffector::Load(element);

    std::vector<std::string> ids;
    SplitString(XmlGetString(element, "tracks", ""), ',', ids);
    mTracks.clear();
    // Ids that give a negative channel are skipped without a log, and ranges are matched to the
    // kept tracks by position: "x,bad,y" with two ranges gives x range 0 and y range 1.
    for (const std::string& id : ids) {
        const int channel = EffectorChannelIndex(id);
        if (channel >= 0)
            mTracks.push_back(channel);
    }
    ReadRanges(element, "minmax", mRanges);
    // Extra tracks are cut from the end; extra ranges are kept but never read.
    DropTracksWithoutRanges(mRanges.size(), "minmax");

    // The default is the current value: 0 for the base class, 1 for OwnSV from its constructor.
    mChanges = XmlGetInt(element, "changes", mChanges);
    // Only the upper bound is held; a count of 0 or below makes GenerateKeys write just the start
    // keys.
    if (mChanges > kMaxChanges) {
        TLogger::Log("Effector %s: %d changes held to %d", mName.c_str(), mChanges, kMaxChanges);
        mChanges = kMaxChanges;
    }
    mRegen = XmlGetBool(element, "regen", true);
    mReturnToStart = XmlGetBool(element, "rts", false);
    mRelative = XmlGetBool(element, "relative", false);
    mStartPause = XmlGetBool(element, "rst", false);
    mMoveTime = XmlGetFloat(element, "dt", 0.0f);
    mMoveTimeSpread = XmlGetFloat(element, "dtd", 0.0f);
    mHold = XmlGetFloat(element, "tbc", 0.0f);
    mHoldSpread = XmlGetFloat(element, "tbcd", 0.0f);
    // The final hold defaults to the hold just read, so "tbc" must be read before "tbr".
    mFinalHold = XmlGetFloat(element, "tbr", mHold);
    mFinalHoldSpread = XmlGetFloat(element, "tbrd", mHoldSpread);
}

// Called once per range list (OwnSV calls it a second time for "sminmax"), so the tracks end up no
// longer than the shortest list. Example: 3 tracks and 2 pairs leave 2 tracks and log 1 dropped.
void TRandomEffector::DropTracksWithoutRanges(size_t rangeCount, const char* attribute)
{
    if (mTracks.size() <= rangeCount)
        return;
    TLogger::Log("Effector %s: %zu tracks without a \"%s\" pair dropped", mName.c_str(), mTracks.size() - rangeCount,
                 attribute);
    mTracks.resize(rangeCount);
}

void TRandomEffector::SetOwner(DrawObject* owner)
{
    mOwner = owner;
    // Start values come before the keys, because GenerateKeys opens the timeline at them.
    CaptureStartValues();
    GenerateKeys();
    // Binding starts playback only if the effector was already set to play.
    if (mPlaying)
        Start();
}

void TRandomEffector::Start()
{
    TEffector::Start();
    // A timeline of length 0 never arms the timer, so it is never regenerated.
    if (mRegen && mTimelineLength > 0.0f) {
        mRegenTimer.mDuration = mTimelineLength;
        mRegenTimer.mElapsed = 0.0f;
        mRegenTimer.mRunning = true;
    }
}

void TRandomEffector::Update(float dt)
{
    TEffector::Update(dt);
    // A stopped or unbound effector makes no new timeline either.
    if (!mPlaying || !mOwner || !mRegenTimer.mRunning)
        return;
    // Example: a 2 s timeline updated every 0.5 s regenerates on the fourth update; the time past
    // the length is lost, because Start resets elapsed to 0.
    mRegenTimer.mElapsed += dt;
    if (mRegenTimer.mElapsed < mRegenTimer.mDuration)
        return;
    // The timer is cleared before the rebuild so that, if Start does not re-arm it, no further
    // regeneration happens.
    mRegenTimer.mRunning = false;
    // Runs before GenerateKeys, so OwnSV's fresh start values are the ones the new keys begin and
    // return to.
    OnRegenerate();
    Stop();
    ClearKeys();
    GenerateKeys();
    Start();
}

float TRandomEffector::OwnerValue(int channel) const
{
    if (!mOwner)
        return 0.0f;
    switch (channel) {
    case kChannelX:
        return mOwner->GetX();
    case kChannelY:
        return mOwner->GetY();
    case kChannelAngle:
        return mOwner->mAngle;
    case kChannelOpacity:
        return mOwner->mAlpha;
    case kChannelScale:
    // Scale and ScaleX both read the owner's X scale.
    case kChannelScaleX:
        return mOwner->mScaleX;
    case kChannelScaleY:
        return mOwner->mScaleY;
    default:
        return 0.0f;
    }
}

void TRandomEffector::CaptureStartValues()
{
    // Values are appended in track order, one per track; start(j) in GenerateKeys reads them by
    // the same index.
    for (int channel : mTracks)
        mStartValues.push_back(OwnerValue(channel));
}

void TRandomEffector::GenerateKeys()
{
    // Both holds are drawn once per timeline, so all moves of one timeline share the same pause;
    // move times are drawn per move. Example: 2 changes, dt 1, tbc 0.5, tbr 2, no spreads: keys at
    // 0, then 1 and 1.5, then 2.5 and 4.5, for a length of 4.5.
    const float hold = DrawBetween(mHold, mHold + mHoldSpread);
    const float finalHold = DrawBetween(mFinalHold, mFinalHold + mFinalHoldSpread);
    // A track without a captured value starts from 0.
    auto start = [this](size_t j) { return j < mStartValues.size() ? mStartValues[j] : 0.0f; };

    // With "rst" the first keys are placed at the final hold instead of at 0.
    float t = mStartPause ? finalHold : 0.0f;
    for (size_t j = 0; j < mTracks.size(); ++j)
        AddKey(mTracks[j], t, start(j));

    std::vector<float> targets(mTracks.size());
    for (int32_t i = 0; i < mChanges; ++i) {
        t += DrawBetween(mMoveTime, mMoveTime + mMoveTimeSpread);
        const bool last = i == mChanges - 1;
        for (size_t j = 0; j < mTracks.size(); ++j) {
            if (last && mReturnToStart) {
                targets[j] = start(j);
            } else {
                // A relative range is offset by the owner's value at generation time, not by the
                // previous target: owner x = 100 with range (-10, 10) gives a target in [90, 110).
                const float base = mRelative ? OwnerValue(mTracks[j]) : 0.0f;
                targets[j] = DrawBetween(base + mRanges[j].first, base + mRanges[j].second);
            }
        }
        // Two keys with the same value hold each target for the pause; the last move holds for the
        // final hold.
        const float pause = last ? finalHold : hold;
        for (size_t j = 0; j < mTracks.size(); ++j) {
            AddKey(mTracks[j], t, targets[j]);
            AddKey(mTracks[j], t + pause, targets[j]);
        }
        t += pause;
    }
    // The length includes the last pause; Start uses it as the regeneration period.
    mTimelineLength = t;
}

void TRandomEffector::CopyRandomFrom(const TRandomEffector& other)
{
    CopyBaseFrom(other);
    mTracks = other.mTracks;
    mRanges = other.mRanges;
    mStartValues = other.mStartValues;
    mChanges = other.mChanges;
    mRegen = other.mRegen;
    mReturnToStart = other.mReturnToStart;
    mRelative = other.mRelative;
    mStartPause = other.mStartPause;
    mHold = other.mHold;
    mHoldSpread = other.mHoldSpread;
    mFinalHold = other.mFinalHold;
    mFinalHoldSpread = other.mFinalHoldSpread;
    mMoveTime = other.mMoveTime;
    mMoveTimeSpread = other.mMoveTimeSpread;
    // The timer's state is copied as well, so a clone continues regenerating on the same schedule
    // as its source.
    mRegenTimer.mDuration = other.mRegenTimer.mDuration;
    mRegenTimer.mElapsed = other.mRegenTimer.mElapsed;
    mRegenTimer.mRunning = other.mRegenTimer.mRunning;
    mTimelineLength = other.mTimelineLength;
}

TEffector* TRandomEffector::Clone() const
{
    auto* e = new TRandomEffector();
    e->CopyRandomFrom(*this);
    return e;
}

void TRandomEffectorOwnSV::Load(const TiXmlElement* element)
{
    TRandomEffector::Load(element);
    // The start ranges are trimmed like "minmax", so CaptureStartValues can index them for every
    // track.
    ReadRanges(element, "sminmax", mStartRanges);
    DropTracksWithoutRanges(mStartRanges.size(), "sminmax");
}

void TRandomEffectorOwnSV::CaptureStartValues()
{
    // Cleared first, so each regeneration replaces the values instead of adding to them.
    mStartValues.clear();
    for (size_t j = 0; j < mTracks.size(); ++j)
        mStartValues.push_back(DrawBetween(mStartRanges[j].first, mStartRanges[j].second));
}

TEffector* TRandomEffectorOwnSV::Clone() const
{
    auto* e = new TRandomEffectorOwnSV();
    e->CopyRandomFrom(*this);
    // CopyRandomFrom covers only the base random fields, so the start ranges are copied here.
    e->mStartRanges = mStartRanges;
    return e;
}
