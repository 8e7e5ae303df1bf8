/*
 * Implements small trigger objects that drive other objects through activations, timers and shows.
 * A counter and a timer fire reactions and hand out tools after a set number of activations or a
 * delay. A sound object plays a chain of delays through its timer's OnTimer callback, and a show
 * sequence flashes its children in turn. The sound and dialog objects act on show, hide, lock and
 * unlock. Each object that saves extra state writes it after the base state and reads it back in
 * the same order.
 */
#include "engine/objects/TriggerObjects.h"

#include <cstdlib>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/ObjectSupport.h"

// ---- counter ----

void TActivateCounter::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mCount = XmlGetInt(element, "count", 1);
}

void TActivateCounter::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    // Fires only on the activation that brings the count to exactly 0. With count 3 that is the
    // third one, and later activations take the count below 0 without firing again.
    if (--mCount == 0) {
        RunEventReactions(0);
        GiveTool(0, mGiveTools);
    }
}

void TActivateCounter::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    SaveInt(stream, mCount);
}

void TActivateCounter::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mCount = LoadInt(stream);
}

// ---- timer ----

void TTimerObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mTime = XmlGetFloat(element, "time", 0.0f);
    mMaxActivations = XmlGetInt(element, "maxactive", 1);
}

// The timer runs on from its present elapsed time; an activation while it
// runs changes nothing.
void TTimerObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
}

bool TTimerObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive)
        return false;
    mElapsed += dt;
    // Once the time has passed, the timer fires once and stops until it becomes active again, with
    // the elapsed time reset.
    if (mElapsed >= mTime && mClickCount < mMaxClicks - 1) {
        ++mClickCount;
        mElapsed = 0.0f;
        mActive = false;
        TMouseEvent none;
        // A default event stands in for a click, so the usual click handling runs.
        HandleClick(none);
        GiveTool(0, mGiveTools);
        TLogger::LogDebug("timerobject ready %s", mName.c_str());
    }
    return false;
}

void TTimerObject::ResetObject()
{
    mActive = false;
    mTime = 0.0f;
    mElapsed = 0.0f;
    mActivations = 0;
    mMaxActivations = 1;
}

void TTimerObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // The time and the limits come from XML, so only the running state is saved.
    SaveFlag(stream, mActive);
    SaveFloat(stream, mElapsed);
    SaveInt(stream, mActivations);
}

void TTimerObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mActive = LoadFlag(stream);
    mElapsed = LoadFloat(stream);
    mActivations = LoadInt(stream);
}

// ---- delayed sound loops ----

void TDelayLoopsSoundObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mLoop = XmlGetInt(element, "loop", 1);
    mSound = XmlGetString(element, "sound", "");
    mDelays.clear();
    std::vector<std::string> items;
    // Items go through atof, so "1.5,2" gives 1.5 and 2, and an item that is not a number gives 0.
    SplitString(XmlGetString(element, "delays", ""), ',', items);
    for (const std::string& item : items)
        mDelays.push_back(float(std::atof(item.c_str())));
}

void TDelayLoopsSoundObject::RestartDelays()
{
    if (mDelays.empty())
        return;
    // The first delay is used here, so the index points to the next one.
    mNextDelay = 1;
    // A delay of 0 or less ends the chain silently.
    if (mDelays[0] > 0.0f)
        mTimer.Start(mDelays[0]);
}

void TDelayLoopsSoundObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    RestartDelays();
}

bool TDelayLoopsSoundObject::Update(float dt)
{
    TObject::Update(dt);
    mTimer.Advance(dt);
    return false;
}

void TDelayLoopsSoundObject::OnTimer()
{
    PlayManagerSound(mSound);
    // Every delay plays the sound once. With delays 1 and 2, the sound plays at 1 s and again 2 s
    // later, and then the chain restarts if loop is -1 or otherwise reports event 0.
    if (mNextDelay >= mDelays.size()) {
        if (mLoop == -1)
            RestartDelays();
        else
            RunEventReactions(0);
        return;
    }
    const float delay = mDelays[mNextDelay++];
    // A zero or negative later delay stops the chain before its end, with no event.
    if (delay > 0.0f)
        mTimer.Start(delay);
}

// ---- show sequence ----

void TShowSequenceObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mShowTime = XmlGetFloat(element, "showtime", 1.0f);
    mDelayTime = XmlGetFloat(element, "delaytime", 0.5f);
    mPassesWanted = XmlGetInt(element, "count", 1);
    mSequenceActive = XmlGetBool(element, "active", false);
    if (mSequenceActive)
        ActivateDefault();
}

void TShowSequenceObject::ActivateDefault()
{
    // A locked sequence ignores the start, and any pass under way carries on.
    if (mLocked)
        return;
    mPassesDone = 0;
    mCurrentChild = 0;
    mPhase = kShowing;
    mPhaseTimer.Start(0.0f, 1.0f, mShowTime, true);
    ShowChild(0);
}

void TShowSequenceObject::ShowChild(int n)
{
    // Sounds play only when a real child is shown, so ShowChild(-1) hides every child silently.
    if (n >= 0 && size_t(n) < mChildren.size())
        for (const std::string& sound : mActivateSounds)
            PlayRootSound(*this, sound);
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetVisible(int(i) == n);
}

bool TShowSequenceObject::Update(float dt)
{
    // Each phase ends when its timer reports done, and the same dt is passed to the pause check
    // right after the switch.
    if (mPhase == kShowing && mPhaseTimer.Update(dt)) {
        ShowChild(-1);
        mPhaseTimer.Start(0.0f, 1.0f, mDelayTime, true);
        mPhase = kPause;
    }
    if (mPhase == kPause && mPhaseTimer.Update(dt)) {
        ++mCurrentChild;
        if (size_t(mCurrentChild) < mChildren.size()) {
            ShowChild(mCurrentChild);
        } else {
            ++mPassesDone;
            mCurrentChild = 0;
            // A count of -1 repeats forever; otherwise the sequence stops hidden after the wanted
            // number of passes.
            if (mPassesWanted != -1 && mPassesDone >= mPassesWanted) {
                mPhase = kIdle;
                ShowChild(-1);
                return TObject::Update(dt);
            }
            ShowChild(0);
        }
        mPhase = kShowing;
        mPhaseTimer.Start(0.0f, 1.0f, mShowTime, true);
    }
    return TObject::Update(dt);
}

// ---- sound object ----

void TSoundObject::OnShow()
{
    TObject::OnShow();
    // The object's own name is used as the sound name.
    if (!mLocked)
        PlayManagerSound(mName);
}

void TSoundObject::OnHide()
{
    TObject::OnHide();
    StopManagerSound(mName);
}

void TSoundObject::Lock()
{
    TObject::Lock();
    StopManagerSound(mName);
}

void TSoundObject::Unlock()
{
    // Clears the lock directly instead of calling the base Unlock, and starts the sound whether
    // shown or not.
    mLocked = false;
    PlayManagerSound(mName);
}

// ---- dialog object ----

void TDialogObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mActivated = true;
}

void TDialogObject::OnShow()
{
    TObject::OnShow();
    // Acts only after an activation, and only while the click limit is not reached.
    if (IsClickLimitReached() || !mActivated)
        return;
    // Clicks itself so that its links and reactions run.
    mTestAlpha = 0;
    SetVisible(true);
    TMouseEvent self;
    // A left-button press at the object's own truncated position, made visible just for the call.
    self.x = TruncToInt(mX);
    self.y = TruncToInt(mY);
    self.buttons = 1;
    OnMouseDown(self);
    SetVisible(false);
}

void TDialogObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    SaveFlag(stream, mActivated);
}

void TDialogObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mActivated = LoadFlag(stream);
}
