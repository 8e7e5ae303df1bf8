// The game space's state lists: what each show, hide and completion applies,
// and the reports of its objects handed on to the space listener.
#include <tinyxml.h>

#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/spaces/GameSpace.h"
#include "engine/spaces/GameSpaceListener.h"

namespace {

// Reads the named attribute into out through ParseObjectRefGroups, using empty text when the
// attribute is absent.
void ReadRefs(TObjectRefGroups& out, TiXmlElement* element, const char* name)
{
    ParseObjectRefGroups(out, XmlGetString(element, name, ""), "");
}

// Returns a fresh vector, so each assignment from it replaces the member rather than appending to
// it.
std::vector<std::string> ReadNames(TiXmlElement* element, const char* name)
{
    std::vector<std::string> names;
    XmlGetStringList(element, name, ',', names);
    return names;
}

// True only when index selects an existing group. Negative indexes, such as the -1 of a
// never-shown Hide, select nothing, and so do indexes past the end. The sign test comes before the
// size_t cast, so -1 cannot wrap to a huge value.
template <typename Groups>
bool HasGroup(const Groups& groups, int index)
{
    return index >= 0 && size_t(index) < groups.size();
}

} // namespace

// Each -show list holds one group per show and is indexed by Show; each -hide list is indexed the
// same way by Hide. A null element leaves every list as it was.
void TGameSpace::LoadStateLists(TiXmlElement* element)
{
    if (!element)
        return;
    ReadRefs(mUnlock, element, "unlock");
    ReadRefs(mActivate, element, "activate");
    ReadRefs(mDeactivate, element, "deactivate");
    ReadRefs(mVisible, element, "visible");
    ReadRefs(mHide, element, "hide");
    ReadRefs(mLock, element, "lock");
    ReadRefs(mUnlockShow, element, "unlockshow");
    ReadRefs(mActivateShow, element, "activateshow");
    ReadRefs(mDeactivateShow, element, "deactivateshow");
    ReadRefs(mVisibleShow, element, "visibleshow");
    ReadRefs(mHideShow, element, "hideshow");
    ReadRefs(mLockShow, element, "lockshow");
    ParseStateGroups(mStatesShow, XmlGetString(element, "statesshow", ""));
    ReadRefs(mUnlockHide, element, "unlockhide");
    ReadRefs(mActivateHide, element, "activatehide");
    ReadRefs(mDeactivateHide, element, "deactivatehide");
    ReadRefs(mVisibleHide, element, "visiblehide");
    ReadRefs(mHideHide, element, "hidehide");
    ReadRefs(mLockHide, element, "lockshide");
    // No tasks-on-hide list exists: "taskshide" fills the tasks on show
    // unless "tasksshow" replaces them.
    ParseNameGroups(mTasksShow, XmlGetString(element, "taskshide", ""));
    ParseNameGroups(mTasksShow, XmlGetString(element, "tasksshow", ""));
    ParseNameGroups(mTasksR, XmlGetString(element, "tasksr", ""));
    ParseNameGroups(mTasksShowRemove, XmlGetString(element, "tasksshowremove", ""));
    ParseFlagGroups(mFlagsShow, XmlGetString(element, "flagsshow", ""));
    ParseFlagGroups(mFlags, XmlGetString(element, "flags", ""));
    ParseFlagGroups(mFlagsHide, XmlGetString(element, "flagshide", ""));
    ParseStateGroups(mStates, XmlGetString(element, "states", ""));
    ParseStateGroups(mStatesShow, XmlGetString(element, "statesshow", ""));
    ParseStateGroups(mStatesHide, XmlGetString(element, "stateshide", ""));
    mAObj = ReadNames(element, "aobj");
    mRObj = ReadNames(element, "robj");
    mCObj = ReadNames(element, "cobj");
    mAObjShow = ReadNames(element, "aobjshow");
    mRObjShow = ReadNames(element, "robjshow");
    mCObjShow = ReadNames(element, "cobjshow");
    // The freeze flags pin the show or hide index to 0, so group 0 applies every time.
    mFreezeShow = XmlGetBool(element, "freeze", false);
    mFreezeHide = XmlGetBool(element, "freezehide", false);
}

// Skips empty lists and does nothing at all without a listener.
void TGameSpace::PassFirstShowNames()
{
    if (!mSpaceListener)
        return;
    if (!mRObjShow.empty())
        mSpaceListener->ApplyRobj(mRObjShow);
    if (!mCObjShow.empty())
        mSpaceListener->ApplyCobj(mCObjShow);
    if (!mAObjShow.empty())
        mSpaceListener->ApplyAobj(mAObjShow);
}

// Runs every object's first-show hook before telling the listener.
void TGameSpace::OnBeforeFirstShow()
{
    for (TObject* object : mObjects)
        object->OnFirstShow();
    if (mSpaceListener)
        mSpaceListener->OnSpaceFirstShown(this);
}

// Show number n, counting from 0, applies group n of each -show list, so a list of three groups
// acts on the first three shows only unless freeze keeps the index at 0. Example: the third show
// has mShowCount 2 before the increment and applies group 2.
void TGameSpace::Show()
{
    if (mShowCount == 0) {
        OnBeforeFirstShow();
        // Re-checked after the hooks run; the names pass only if mShowCount is still 0 at that
        // point.
        if (mShowCount == 0)
            PassFirstShowNames();
    }
    for (TObject* object : mObjects)
        object->OnShow();
    const int index = mFreezeShow ? 0 : int(mShowCount);
    // Incremented before the groups apply, so Hide, which uses mShowCount - 1, picks the same
    // index that the last show used.
    ++mShowCount;
    ApplyRefGroups(index, mUnlockShow, mLockShow, mVisibleShow, mHideShow, mActivateShow, mDeactivateShow);
    ApplyProfileStates(index, mStatesShow);
    PostCommandList(index, mFlagsShow);
    PlaySound(mShowSound);
    PlayRunSounds();
    if (mSpaceListener)
        mSpaceListener->OnSpaceShown(this);
}

void TGameSpace::Hide()
{
    // Each effect pointer is nulled after its delete, so a later Hide deletes null instead of
    // freeing the same effect twice.
    delete mHintEffect;
    mHintEffect = nullptr;
    delete mHintEffect2;
    mHintEffect2 = nullptr;
    delete mOverlayEffect;
    mOverlayEffect = nullptr;
    PlaySound(mHideSound);
    for (TObject* object : mObjects)
        object->OnHide();
    // Never shown: index -1 applies nothing.
    const int index = mFreezeHide ? 0 : int(int64_t(mShowCount) - 1);
    ApplyRefGroups(index, mUnlockHide, mLockHide, mVisibleHide, mHideHide, mActivateHide, mDeactivateHide);
    ApplyProfileStates(index, mStatesHide);
    PostCommandList(index, mFlagsHide);
    StopRunSounds();
    if (mSpaceListener)
        mSpaceListener->OnSpaceHidden(this);
}

// A list too short for index is skipped on its own while the other lists still apply. The order is
// fixed: unlock, lock, visible, hide, activate, deactivate.
void TGameSpace::ApplyRefGroups(int index, const TObjectRefGroups& unlock, const TObjectRefGroups& lock,
                                const TObjectRefGroups& visible, const TObjectRefGroups& hide,
                                const TObjectRefGroups& activate, const TObjectRefGroups& deactivate)
{
    if (HasGroup(unlock, index))
        OnUnlock(unlock[size_t(index)]);
    if (HasGroup(lock, index))
        OnLock(lock[size_t(index)]);
    if (HasGroup(visible, index))
        OnVisible(visible[size_t(index)]);
    if (HasGroup(hide, index))
        OnHide(hide[size_t(index)]);
    if (HasGroup(activate, index))
        OnActivate(activate[size_t(index)]);
    if (HasGroup(deactivate, index))
        OnDeactivate(deactivate[size_t(index)]);
}

// A space completed before it was ever shown still passes its first-show name lists, at the end.
void TGameSpace::Complete()
{
    mCompleted = true;
    PostGameCommand(TGameCommand("closeminigame", 150, ""), false);
    if (TUserInfo* profile = TUserInfo::Instance())
        profile->AddPair("GSD", mName);
    if (mSpaceListener)
        mSpaceListener->OnSpaceCompleted(this);
    if (mShowCount == 0)
        PassFirstShowNames();
}

// Writes each name/value pair of the chosen group into the profile. Nothing happens when there is
// no group at index or no profile instance.
void TGameSpace::ApplyProfileStates(int index, const TStateGroups& groups)
{
    if (!HasGroup(groups, index))
        return;
    TUserInfo* profile = TUserInfo::Instance();
    if (!profile)
        return;
    for (const TStateEntry& entry : groups[size_t(index)])
        profile->AddPair(entry.mName, entry.mValue);
}

// An entry whose name matches any of SuppressedCommandNames is dropped; the rest are posted in
// their order.
void TGameSpace::PostCommandList(int index, const TFlagGroups& groups)
{
    if (!HasGroup(groups, index))
        return;
    for (const TFlagEntry& entry : groups[size_t(index)]) {
        bool suppressed = false;
        for (const std::string& name : SuppressedCommandNames)
            if (name == entry.mName)
                suppressed = true;
        if (!suppressed)
            PostGameCommand(TGameCommand(entry), false);
    }
}

// ---- the objects' reports ----

void TGameSpace::OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float value)
{
    if (mSpaceListener)
        mSpaceListener->OnToolsGiven(records, object, value);
}

// Each group report forwards its group unchanged to the matching listener method; Show, Hide and
// ApplyRefGroups route their groups through these.
void TGameSpace::OnUnlock(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->UnlockObjects(refs);
}

void TGameSpace::OnLock(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->LockObjects(refs);
}

void TGameSpace::OnActivate(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->ActivateObjects(refs);
}

void TGameSpace::OnDeactivate(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->DeactivateObjects(refs);
}

void TGameSpace::OnVisible(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->ShowObjects(refs);
}

void TGameSpace::OnHide(const TObjectRefGroup& refs)
{
    if (mSpaceListener)
        mSpaceListener->HideObjects(refs);
}

void TGameSpace::OnEff(const TObjectRefGroup& refs, TObject* object)
{
    if (mSpaceListener)
        mSpaceListener->RunEff(refs, object);
}

void TGameSpace::OnEffs(const TObjectRefGroup& refs, TObject* object)
{
    if (mSpaceListener)
        mSpaceListener->RunEffs(refs, object);
}

void TGameSpace::OnTasks(const TNameGroup& tasks, TObject* object)
{
    (void)object;
    if (mSpaceListener)
        mSpaceListener->AddTasks(tasks);
}

void TGameSpace::OnTasksR(const TNameGroup& tasks, TObject* object)
{
    (void)object;
    if (mSpaceListener)
        mSpaceListener->RemoveTasks(tasks);
}

// OnAObj, OnRObj and OnCObj drop the reporting object and pass only the names on.
void TGameSpace::OnAObj(const std::vector<std::string>& names, TObject* object)
{
    (void)object;
    if (mSpaceListener)
        mSpaceListener->ApplyAobj(names);
}

void TGameSpace::OnRObj(const std::vector<std::string>& names, TObject* object)
{
    (void)object;
    if (mSpaceListener)
        mSpaceListener->ApplyRobj(names);
}

void TGameSpace::OnCObj(const std::vector<std::string>& names, TObject* object)
{
    (void)object;
    if (mSpaceListener)
        mSpaceListener->ApplyCobj(names);
}
