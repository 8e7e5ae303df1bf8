#pragma once
// TTransparentObject ("transp"): a box without a picture of its own whose
// children receive the mouse, the last child first. The base of most
// container objects.
#include "engine/scene/Object.h"

constexpr int kObjectKindTransparent = 40;

class TTransparentObject : public TObject {
public:
    int GetKind() const override { return kObjectKindTransparent; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
};
