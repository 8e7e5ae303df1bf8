/*
 * An interface of virtual callbacks with empty bodies, so a host overrides only the notices it
 * needs and a default listener changes nothing. TGameSpace reaches it through its listener pointer
 * only after checking that the pointer is set. Show ends with OnSpaceShown, Hide ends with
 * OnSpaceHidden and Complete ends with OnSpaceCompleted. A first show calls OnSpaceFirstShown and
 * then passes the show-time name lists to ApplyRobj, ApplyCobj and ApplyAobj, in that order. Each
 * object-group operation receives one group picked by index from a space's list, never the whole
 * list.
 */
#pragma once
// TGameSpaceListener, the hosting adventure game's side of a game space: the
// space tells it when it is shown, hidden or completed and hands it the
// object-reference groups, task and name lists that act across spaces; rooms
// tell it of links, finds and tools. No host installs one in this program;
// every operation does nothing by default.
#include <string>
#include <vector>

#include "engine/scene/ObjectRecords.h"

// Forward declarations are enough here because every parameter of these types is a pointer or a
// reference.
class TGameSpace;
class TObject;
class TRoom;
class TTool;
struct TMouseEvent;

class TGameSpaceListener {
public:
    // Virtual so that a host's listener can be deleted through this base.
    virtual ~TGameSpaceListener() = default;

    // Two operations no space calls.
    virtual void OnHostNoticeA() {}
    virtual void OnHostNoticeB() {}

    // Called by Complete after the space is marked completed and recorded in the profile.
    virtual void OnSpaceCompleted(TGameSpace* space) { (void)space; }
    // Called after every object of the space has run its first-show hook, and before the
    // first-show name lists are passed on.
    virtual void OnSpaceFirstShown(TGameSpace* space) { (void)space; }
    // Called last in Show, after that show's groups, profile states, commands and sounds.
    virtual void OnSpaceShown(TGameSpace* space) { (void)space; }
    virtual void OnSpaceHidden(TGameSpace* space) { (void)space; }
    virtual void OnStatesApplied(TGameSpace* space) { (void)space; }
    // These six each receive one group: the entry of a space's list at the current show or hide
    // index, or group 0 for a pocket's ApplyStates.
    virtual void ActivateObjects(const TObjectRefGroup& group) { (void)group; }
    virtual void DeactivateObjects(const TObjectRefGroup& group) { (void)group; }
    virtual void ShowObjects(const TObjectRefGroup& group) { (void)group; }
    virtual void HideObjects(const TObjectRefGroup& group) { (void)group; }
    virtual void LockObjects(const TObjectRefGroup& group) { (void)group; }
    virtual void UnlockObjects(const TObjectRefGroup& group) { (void)group; }
    // AddTasks is reached from OnTasks and RemoveTasks from OnTasksR; the reporting object is not
    // passed on.
    virtual void AddTasks(const TNameGroup& group) { (void)group; }
    virtual void RemoveTasks(const TNameGroup& group) { (void)group; }
    virtual void ApplyAobj(const std::vector<std::string>& names) { (void)names; }
    virtual void ApplyRobj(const std::vector<std::string>& names) { (void)names; }
    virtual void ApplyCobj(const std::vector<std::string>& names) { (void)names; }
    virtual void RunEff(const TObjectRefGroup& group, TObject* object) { (void)group, (void)object; }
    virtual void RunEffs(const TObjectRefGroup& group, TObject* object) { (void)group, (void)object; }
    // The records are taken by non-const reference, so an override can alter the caller's vector.
    virtual void OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float delay)
    {
        (void)records, (void)object, (void)delay;
    }

    // What rooms tell the host.
    virtual void OnObjectMouseEnter(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectMouseLeave(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectHovered(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectNoticeB(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnRoomLink(const std::string& room, TGameSpace* space, bool flag) { (void)room, (void)space, (void)flag; }
    virtual void OnRoomXoLink(const std::string& room, TGameSpace* space) { (void)room, (void)space; }
    virtual void OnXoFound(TObject* object, TRoom* room) { (void)object, (void)room; }
    virtual void OnXoMiss(TObject* object, TRoom* room) { (void)object, (void)room; }
    virtual void OnInteraction(TObject* object, TRoom* room) { (void)object, (void)room; }
    virtual void OnHostNoticeC() {}
    virtual void OnToolFollowUp(bool flag) { (void)flag; }
    virtual void OnToolApplied(TGameSpace* space, TObject* object, TTool* tool) { (void)space, (void)object, (void)tool; }
    // The answer goes back through out; the default leaves out as the caller set it.
    virtual void AskToolFollowUp(int toolValue, int objectValue, bool& out) { (void)toolValue, (void)objectValue, (void)out; }
    virtual void OnItemToolFound(const TToolRecord& record) { (void)record; }
    virtual void NotifyChanged() {}
    virtual void OnHostNoticeD() {}
    virtual void NotifyHost(int value) { (void)value; }
    virtual void OnSpaceUpdated(TGameSpace* space) { (void)space; }
};
