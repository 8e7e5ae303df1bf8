/*
 * Plays keyed value tracks onto one DrawObject. Load fills channels with keys, Start arms each
 * channel that has keys, and Update advances the tracks and writes their values to the owner. A
 * channel that finishes is reported through OnChannelFinished. A repeater may be shared:
 * SetRepeater and the destructor keep this effector in its holder list. SaveState and LoadState
 * write and read the same fields in the same order, channel by channel, then the repeater's state,
 * so the two must change together.
 */
#include "engine/scene/Effector.h"

#include <cmath>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/DrawObject.h"
#include "engine/scene/FixedState.h"
#include "engine/scene/Object.h"

// kIds is in enum order, so the index found is the channel constant. For example, "sx" gives 5,
// which is kChannelScaleX.
int EffectorChannelIndex(const std::string& id)
{
    static const char* const kIds[kChannelCount] = {"x", "y", "a", "o", "s", "sx", "sy"};
    for (int i = 0; i < kChannelCount; ++i)
        if (id == kIds[i])
            return i;
    return -1;
}

TEffector::~TEffector()
{
    if (mRepeater)
        mRepeater->RemoveHolder(this);
}

void TEffector::SetRepeater(TRepeater* repeater)
{
    // Leaves the old repeater's holders before joining the new one's.
    if (mRepeater)
        mRepeater->RemoveHolder(this);
    mRepeater = repeater;
    if (mRepeater)
        mRepeater->AddHolder(this);
}

void TEffector::AddKey(int channel, float time, float value)
{
    // EffectorChannelIndex returns -1 for an unknown id, so a key with an unknown id lands here
    // and is dropped.
    if (channel < 0 || channel >= kChannelCount)
        return;
    EffectorChannel& c = mChannels[channel];
    c.mEnabled = true;
    // Keys are appended in file order and are not sorted here.
    c.mTrack.mTimes.push_back(time);
    c.mTrack.mValues.push_back(value);
}

void TEffector::Load(const TiXmlElement* element)
{
    mName = XmlGetString(element, "name", "");
    mPlaying = XmlGetBool(element, "play", true);
    mLoopCount = XmlGetInt(element, "loop", -1);
    if (!element)
        return;
    for (const TiXmlElement* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        AddKey(EffectorChannelIndex(XmlGetString(key, "id", "")), XmlGetFloat(key, "time", 0.0f),
               XmlGetFloat(key, "value", 0.0f));
    // Only the first "repeater" child is used. When one is made, Start is not called here.
    if (const TiXmlElement* r = element->FirstChildElement("repeater"))
        SetRepeater(TVariousTimeRepeater::Create(r, this));
    if (mPlaying && !mRepeater)
        Start();
}

void TEffector::Start()
{
    // Only AddKey sets mEnabled, so every channel armed here holds at least one key.
    for (EffectorChannel& c : mChannels) {
        if (!c.mEnabled)
            continue;
        TValueTrack& t = c.mTrack;
        // Every channel gets the same loop count and restarts at segment 0.
        t.mLoops = mLoopCount;
        t.mSegment = 0;
        t.mFinished = false;
        // Two equal keys hold their value for the time between them.
        t.mTween.mSnap = false;
        if (t.KeyCount() > 1)
            t.StartSegment(0);
        else if (t.KeyCount() == 1)
            t.mTween.SetValue(t.mValues[0]); // a lone key holds its value
        c.mRunning = true;
    }
    mPlaying = true;
}

void TEffector::Stop()
{
    for (EffectorChannel& c : mChannels) {
        // Setting the tween to its current value holds it there; ChannelValue keeps returning that
        // value.
        c.mTrack.mTween.SetValue(c.mTrack.mTween.mValue);
        c.mTrack.mFinished = true;
        // Start sets it again for every channel with keys.
        c.mRunning = false;
    }
    mPlaying = false;
}

void TEffector::ClearKeys()
{
    // Leaves mPlaying as it was. Disabled channels are skipped by Update and Start until new keys
    // arrive.
    for (EffectorChannel& c : mChannels) {
        c.mTrack.Clear();
        c.mTrack.mSegment = 0;
        c.mRunning = false;
        c.mEnabled = false;
    }
}

void TEffector::ApplyChannel(int channel)
{
    // mOwner must be set; Update checks it before calling.
    DrawObject* o = mOwner;
    const float v = ChannelValue(channel);
    switch (channel) {
    case kChannelX:
        // Only x changes; y is re-read from the owner.
        o->SetPosition(v, o->GetY(), true);
        break;
    case kChannelY:
        o->SetPosition(o->GetX(), v, true);
        break;
    case kChannelAngle:
        o->mAngle = v;
        break;
    case kChannelOpacity:
        o->mAlpha = v;
        break;
    case kChannelScale:
        o->SetScale(v);
        break;
    case kChannelScaleX:
        o->SetScaleXY(v, o->mScaleY);
        break;
    case kChannelScaleY:
        o->SetScaleXY(o->mScaleX, v);
        break;
    default:
        break;
    }
}

void TEffector::Update(float dt)
{
    if (!mPlaying || !mOwner)
        return;
    for (int i = 0; i < kChannelCount; ++i) {
        EffectorChannel& c = mChannels[i];
        if (!c.mRunning)
            continue;
        bool finished = false;
        // Channel x writes its value before the track advances, so the owner shows x one step
        // behind the other channels.
        if (i == kChannelX)
            ApplyChannel(i);
        // A channel can be running without keys only through LoadState. It then never finishes,
        // but its value is still applied.
        if (c.mEnabled) {
            finished = c.mTrack.Advance(dt);
            c.mRunning = !finished;
        }
        if (i != kChannelX)
            ApplyChannel(i);
        // The final value is applied before the signal, so the handler sees the channel's end
        // state.
        if (finished)
            OnChannelFinished(i);
    }
    // Only the effector the repeater names advances it, so a repeater shared by clones is stepped
    // once per frame.
    if (mRepeater && mRepeater->IsAdvancedBy(this))
        mRepeater->Update(dt);
}

void TEffector::OnChannelFinished(int channel)
{
    if (auto* object = dynamic_cast<TObject*>(mOwner))
        object->OnEffectorSignal(channel);
}

void TEffector::CopyBaseFrom(const TEffector& other)
{
    mName = other.mName;
    mOwner = other.mOwner;
    mLoopCount = other.mLoopCount;
    mPlaying = other.mPlaying;
    // The channels, tracks included, are copied by value; the clone starts from this effector's
    // current playback state.
    for (int i = 0; i < kChannelCount; ++i)
        mChannels[i] = other.mChannels[i];
    // The repeater is shared, not copied, and the clone joins its holders.
    SetRepeater(other.mRepeater.Get());
}

TEffector* TEffector::Clone() const
{
    auto* e = new TEffector();
    e->CopyBaseFrom(*this);
    return e;
}

namespace {

// The value track's record (key lists, finished, segment, loops, tween),
// with the state floats that read back exactly.
void SaveList(TBaseBuffer& buffer, const std::vector<float>& list)
{
    // The record is an int32 count followed by one fixed-point value per entry.
    buffer.WriteInt32(int32_t(list.size()));
    for (float v : list)
        WriteStateFixed(buffer, v);
}

void LoadList(TBaseBuffer& buffer, std::vector<float>& list)
{
    list.clear();
    // A negative count reads nothing. Each value needs 4 bytes, so reading stops once fewer
    // remain.
    const int32_t count = buffer.ReadInt32();
    // A count beyond the bytes that are there reads only what is there.
    for (int32_t i = 0; i < count && buffer.Remaining() >= 4; ++i)
        list.push_back(ReadStateFixed(buffer));
}

void SaveTrack(TBaseBuffer& buffer, const TValueTrack& t)
{
    SaveList(buffer, t.mValues);
    SaveList(buffer, t.mTimes);
    buffer.WriteBool(t.mFinished);
    buffer.WriteInt32(t.mSegment);
    buffer.WriteInt32(t.mLoops);
    const TTween& w = t.mTween;
    // Five floats and then four flags, in an order LoadTrack repeats exactly.
    for (float v : {w.mValue, w.mFrom, w.mTo, w.mDuration, w.mElapsed})
        WriteStateFixed(buffer, v);
    for (bool b : {w.mDone, w.mRunning, w.mPaused, w.mSnap})
        buffer.WriteBool(b);
}

void LoadTrack(TBaseBuffer& buffer, TValueTrack& t)
{
    LoadList(buffer, t.mValues);
    LoadList(buffer, t.mTimes);
    t.mFinished = buffer.ReadBool();
    t.mSegment = buffer.ReadInt32();
    t.mLoops = buffer.ReadInt32();
    TTween& w = t.mTween;
    for (float* v : {&w.mValue, &w.mFrom, &w.mTo, &w.mDuration, &w.mElapsed})
        *v = ReadStateFixed(buffer);
    for (bool* b : {&w.mDone, &w.mRunning, &w.mPaused, &w.mSnap})
        *b = buffer.ReadBool();
}

// A track whose keys pair up and whose segment lies on them: below the last
// key, or on it once the run is over. With fewer than two keys nothing runs.
bool TrackFits(const TValueTrack& t)
{
    // Example with 3 keys: segments 0 and 1 always fit, segment 2 fits only when the tween is not
    // running, and segment 3 is refused.
    if (t.mValues.size() != t.mTimes.size() || t.mSegment < 0)
        return false;
    // A segment tween is either running or done, never both.
    if (t.mTween.mRunning && t.mTween.mDone)
        return false;
    const int64_t keys = int64_t(t.KeyCount());
    if (keys < 2)
        return t.mSegment == 0 && !t.mTween.mRunning;
    return t.mSegment <= keys - 2 || (t.mSegment == keys - 1 && !t.mTween.mRunning);
}

} // namespace

void TEffector::SaveState(TBaseBuffer& buffer)
{
    // Layout: the playing flag, then for each of the seven channels its running flag, enabled flag
    // and track, then the repeater.
    buffer.WriteBool(mPlaying);
    for (const EffectorChannel& c : mChannels) {
        buffer.WriteBool(c.mRunning);
        buffer.WriteBool(c.mEnabled);
        SaveTrack(buffer, c.mTrack);
    }
    if (mRepeater)
        mRepeater->SaveState(buffer);
}


void TEffector::LoadState(TBaseBuffer& buffer)
{
    mPlaying = buffer.ReadBool();
    for (int i = 0; i < kChannelCount; ++i) {
        // The channel is read into a temporary. A refused channel still consumes its bytes, so the
        // following channels stay aligned while this one keeps its current state.
        EffectorChannel loaded;
        loaded.mRunning = buffer.ReadBool();
        loaded.mEnabled = buffer.ReadBool();
        LoadTrack(buffer, loaded.mTrack);
        if (!TrackFits(loaded.mTrack)) {
            TLogger::Log("Effector %s: saved channel %d does not fit its keys; kept as loaded", mName.c_str(), i);
            continue;
        }
        mChannels[i] = loaded;
    }
    // Repeater bytes are read only when this effector has a repeater now, so that must match how
    // it was when the state was saved.
    if (mRepeater)
        mRepeater->LoadState(buffer);
}

void TParentSignalEffector::OnChannelFinished(int channel)
{
    auto* object = dynamic_cast<TObject*>(mOwner);
    // Signals nothing when the owner is not a TObject or has no parent.
    if (object && object->mParent)
        object->mParent->OnEffectorSignal(channel);
}

TEffector* TParentSignalEffector::Clone() const
{
    auto* e = new TParentSignalEffector();
    e->CopyBaseFrom(*this);
    return e;
}
