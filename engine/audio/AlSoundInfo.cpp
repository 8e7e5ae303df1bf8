/*
 * Plays one sound entry through the OpenAL device. The entry opens its device stream on request or
 * lazily on its first play. It starts each play at once or through its delay timer and counts the
 * plays still to come. Update, called every frame, restarts a play that ended while plays remain;
 * otherwise it tells the listener the entry has finished. It also advances the delay timer.
 */
#include "engine/audio/AlSoundInfo.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"

TAlSoundInfo::TAlSoundInfo()
{
    // When a delay started by Play runs out, the timer calls OnTimer on this entry, which starts
    // the play.
    mDelayTimer.mListener = this;
}

TAlSoundInfo::~TAlSoundInfo()
{
    CloseStream();
}

void TAlSoundInfo::Setup(const std::string& id, const std::string& fileName, int32_t loopCount, float baseVolume,
                         float delay, bool streamed)
{
    mId = id;
    mFileName = fileName;
    mLoopCount = loopCount;
    mRemainingPlays = loopCount;
    mBaseVolume = baseVolume;
    mDelay = delay;
    mStreamed = streamed;
}

void TAlSoundInfo::LoadFromXml(const TiXmlElement* element, bool openNow)
{
    std::string id = XmlGetString(element, "id", "");
    int32_t loop = XmlGetInt(element, "loop", 1, "");
    float volume = XmlGetFloat(element, "volume", 1.0f, "");
    float delay = XmlGetFloat(element, "delay", 0.0f, "");
    bool streamed = XmlGetBool(element, "streamed", true, "");
    std::string name = XmlGetString(element, "name", "");
    // Attributes that are missing fall back to one play at full base volume with no delay.
    Setup(id, "assets/" + name + ".ogg", loop, volume, delay, streamed);
    mOpenOnPlay = openNow;
}

bool TAlSoundInfo::OpenStream()
{
    if (mStream == 0)
        mStream = TOpenAlDevice::Instance()->OpenStream(mFileName);
    return mStream != 0;
}

void TAlSoundInfo::CloseStream()
{
    mOpenOnPlay = false;
    // Without a device the stream is already gone with it.
    if (mStream != 0 && TOpenAlDevice::Exists())
        TOpenAlDevice::Instance()->ReleaseStream(mStream);
    mSource = 0;
    mStream = 0;
}

void TAlSoundInfo::Play()
{
    if (mStream == 0 && mOpenOnPlay) {
        mOpenOnPlay = false;  // a file that does not open is tried (and logged) once
        OpenStream();
    }
    if (mStream == 0) {
        TLogger::LogDebug("Cannot play sound %s", mId.c_str());
        return;
    }
    // Every Play resets the count. With loop count 3, PlayNow leaves 2, and Update replays the
    // entry when plays end at 2 and at 1, so it sounds three times before the listener is told.
    mRemainingPlays = mLoopCount;
    if (mDelay > 0.0f)
        mDelayTimer.Start(mDelay);
    else
        PlayNow();
}

void TAlSoundInfo::PlayNow()
{
    // A loop count of -1 makes the device loop the stream itself, and the count never reaches 0
    // because only positive counts are decremented.
    mSource = TOpenAlDevice::Instance()->PlayStream(mStream, mLoopCount == -1, mVolume);
    if (mRemainingPlays > 0)
        --mRemainingPlays;
}

void TAlSoundInfo::OnTimer()
{
    PlayNow();
}

void TAlSoundInfo::Stop()
{
    if (mSource != 0)
        TOpenAlDevice::Instance()->StopStream(mStream);
    mSource = 0;
}

void TAlSoundInfo::SetVolume(float v)
{
    if (v < 0.0f || v > 1.0f) {
        TLogger::LogDebug("Wrong volume value(%f) on sound %s", v, mId.c_str());
        // Out-of-range values clamp to the nearer end: -0.5 plays silent and 1.7 plays at full.
        // With base volume 0.8 and v 0.5 the gain is 0.4.
        v = v < 0.0f ? 0.0f : 1.0f;
    }
    mVolume = mBaseVolume * v;
    if (IsPlaying())
        TOpenAlDevice::Instance()->SetGain(mStream, mVolume);
}

void TAlSoundInfo::Update(float dt)
{
    // A play the device no longer reports as playing or paused has ended, since the device deletes
    // the source of a finished stream.
    if (mSource != 0 && !IsPlaying() && !IsPaused()) {
        if (mRemainingPlays != 0) {
            PlayNow();
        } else {
            mSource = 0;
            if (mListener)
                mListener->OnSoundFinished();
        }
    }
    if (mDelayTimer.mRunning)
        mDelayTimer.Advance(dt);
}

bool TAlSoundInfo::IsPlaying() const
{
    // Checks mSource first, so an entry with no running play reports false without asking the
    // device.
    return mSource != 0 && TOpenAlDevice::Instance()->IsPlaying(mStream);
}

bool TAlSoundInfo::IsPaused() const
{
    return mSource != 0 && TOpenAlDevice::Instance()->IsPaused(mStream);
}

void TAlSoundInfo::SetPaused(bool paused)
{
    if (mSource != 0)
        TOpenAlDevice::Instance()->SetPaused(mStream, paused);
}
