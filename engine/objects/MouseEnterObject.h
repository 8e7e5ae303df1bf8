#pragma once
// "mouse_enter": shows its first child (a highlight) while the pointer is
// over it; with "canselect" a click toggles a selection that the highlight
// keeps showing while the pointer is elsewhere.
#include "engine/scene/Object.h"

constexpr int kObjectKindMouseEnter = 84;

class TMouseEnterObject : public TObject {
public:
    void Draw() override;
    int GetKind() const override { return kObjectKindMouseEnter; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseLeave(int x, int y) override;
    void HandleClick(TMouseEvent& event) override;

    bool mSelect = false;
    bool mCanSelect = false;
    bool mOver = false;

private:
    void ShowHighlight(bool visible);
};
