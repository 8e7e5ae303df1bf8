#pragma once
// Containers that shape how the mouse reaches their children: groups found
// or solved together ("group", "fgroup"), a container that lifts the clicked
// child on top ("bring_to_top") and one that gives every child every event
// ("me_group").
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindBringToTop = 41;
constexpr int kObjectKindGroup = 42;
constexpr int kObjectKindMouseEventsGroup = 55;

class TGroupObject : public TTransparentObject {
public:
    void SetVisible(bool visible) override;
    int GetKind() const override { return kObjectKindGroup; }
    bool OnMouseDown(TMouseEvent& event) override;
    // Hands the group's hints and cursor to every child.
    void OnLoaded() override;
    void Activate(int index, int x, int y) override;
    void Unlock() override;
    void Lock() override;
    // Only the first child stands for the group.
    void CollectHintTargets(std::vector<TObject*>& out) override;
};

// Fires event 0 on every press that reaches it once every child is done.
class TFoudedGroupObject : public TGroupObject {
public:
    bool OnMouseDown(TMouseEvent& event) override;
};

class TBringToTopObject : public TTransparentObject {
public:
    int GetKind() const override { return kObjectKindBringToTop; }
    bool OnMouseDown(TMouseEvent& event) override;
};

class TMouseEventsGroup : public TObject {
public:
    int GetKind() const override { return kObjectKindMouseEventsGroup; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
};
