#pragma once
// TExecuter, the shared strategy a scene object names in "exe" (and
// "hintexe"): it may veto presses and tools and hears of clicks, tool
// applications, moves, releases and updates. Executers are stateless
// prototypes shared by every object that names them; the base accepts every
// press and tool and reacts to nothing. The spaces add the named executers.
#include <cstdint>
#include <string>

#include "engine/ui/Window.h"

class TObject;
class TTool;

class TExecuter {
public:
    virtual ~TExecuter() = default;

    // A veto on the tool of that active name, asked before the object's lists.
    virtual bool CanUseTool(TObject* object, const std::string& toolName);
    // Whether the object may take the press.
    virtual bool OnMouseDown(TObject* object, TMouseEvent& event);
    virtual bool OnClick(TObject* object, TMouseEvent& event);
    virtual bool OnToolApplied(TObject* object, TMouseEvent& event);
    virtual bool Check(TObject* object, TMouseEvent& event);
    virtual bool OnMouseMove(TObject* object, TMouseEvent& event);
    virtual bool OnMouseUp(TObject* object, TMouseEvent& event);
    virtual void Update(TObject* object, float dt);

    int32_t mReservedA = 0;
    int32_t mReservedB = 0;
};

// Supplies the hint text of the object under the pointer.
class THintExecuter : public TExecuter {
public:
    // tool: the tool the pointer carries, or null.
    virtual void Hint(std::string& out, TObject* object, TTool* tool);
};
