/*
 * Keeps the effectors a repeater restarts and, for the "vartime" kind, counts a pause of random
 * length down in Update, starts every holder once it has run out and then draws the next pause.
 * Create reads the four timing attributes and draws the first pause from the start pair.
 */
#include "engine/scene/Repeater.h"

#include <algorithm>

#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "engine/core/Xml.h"
#include "engine/scene/Effector.h"
#include "engine/scene/FixedState.h"

void TRepeater::AddHolder(TEffector* effector)
{
    // Duplicates are ignored, so the first effector added stays at the front and stays the one
    // that advances the repeater.
    if (std::find(mHolders.begin(), mHolders.end(), effector) == mHolders.end())
        mHolders.push_back(effector);
}

void TRepeater::RemoveHolder(TEffector* effector)
{
    // Removing the front holder makes the next one the advancer.
    mHolders.erase(std::remove(mHolders.begin(), mHolders.end(), effector), mHolders.end());
}

void TRepeater::StartHolders()
{
    // Copied: starting an effector must not change whom we go on to start.
    const std::vector<TEffector*> holders = mHolders;
    for (TEffector* e : holders)
        e->Start();
}

TVariousTimeRepeater* TVariousTimeRepeater::Create(const TiXmlElement* element, TEffector* effector)
{
    if (XmlGetString(element, "type", "vartime") != "vartime")
        return nullptr;
    auto* r = new TVariousTimeRepeater();
    r->AddHolder(effector);
    r->mTime = XmlGetFloat(element, "time", 0.0f);
    r->mOffset = XmlGetFloat(element, "offset", 0.0f);
    r->mSTime = XmlGetFloat(element, "stime", 0.0f);
    r->mSOffset = XmlGetFloat(element, "soffset", 0.0f);
    r->Wait(r->mSTime, r->mSOffset);
    return r;
}

void TVariousTimeRepeater::Wait(float mean, float spread)
{
    const float lo = mean - spread;
    const float hi = mean + spread;
    const float pause = lo + EngineRandFraction() * (hi - lo);
    // A pause of 0 or below leaves the timer stopped, so the next Update fires at once. Example:
    // time 2 and offset 0.5 give a pause in [1.5, 2.5).
    if (pause > 0.0f)
        mTimer.Start(pause);
    else
        mTimer.mRunning = false;
}

void TVariousTimeRepeater::Update(float dt)
{
    if (mTimer.mRunning) {
        mTimer.mElapsed += dt;
        // The check on elapsed comes after the flag is cleared, so the update that reaches the
        // duration fires in the same call.
        if (mTimer.mElapsed >= mTimer.mDuration)
            mTimer.mRunning = false;
        if (mTimer.mElapsed < mTimer.mDuration)
            return;
    }
    StartHolders();
    Wait(mTime, mOffset);
}

void TVariousTimeRepeater::SaveState(TBaseBuffer& buffer)
{
    WriteStateFixed(buffer, mTimer.mDuration);
    buffer.WriteBool(mTimer.mRunning);
}

void TVariousTimeRepeater::LoadState(TBaseBuffer& buffer)
{
    mTimer.mDuration = ReadStateFixed(buffer);
    mTimer.mRunning = buffer.ReadBool();
}
