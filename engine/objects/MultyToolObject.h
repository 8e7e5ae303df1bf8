#pragma once
// "multytool": an object that needs several tools. Its children are the
// places the tools go, each naming its tool in its own "tool" list. A tool
// dropped on the object goes to the first child still needing it; once every
// such child is done the object runs its own tool handling. In group mode the
// object takes tools itself and passes the mouse on to its children.
#include "engine/scene/Object.h"

class TMultyToolObject : public TObject {
public:
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void ResetObject() override;
    bool AcceptsTools() const override;
    bool CanUseTool(TTool* tool) override;
    TFloatRect GetRect() const override;
    bool IsComplete() const override;

    // The first child needing the tool that is not done yet (and, with
    // "checkcoords", lies under the point).
    TObject* FindToolTarget(const std::string& toolName, int x, int y);
    // A child is done once a tool was applied to it, or when it reports
    // itself complete.
    static bool IsChildDone(const TObject& child);

    bool mCompleteAll = false;
    bool mKeepOrder = false;
    bool mCheckCoords = false;
    bool mGroup = false;

private:
    void HandlePlainClick(TMouseEvent& event);
};
