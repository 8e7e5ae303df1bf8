/*
 * The base executer accepts every press and tool and reports false for all other events.
 * THintExecuter::Hint picks a text in priority order: a wrong-tool reaction, nothing while a tool
 * is carried, the locked hint, the tool hint until a tool is applied, then the object's own hints
 * in turn, and finally the parent's hint.
 */
#include "engine/scene/Executer.h"

#include <algorithm>
#include <climits>

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tool.h"

bool TExecuter::CanUseTool(TObject* object, const std::string& toolName)
{
    (void)object, (void)toolName;
    return true;
}

bool TExecuter::OnMouseDown(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return true;
}

bool TExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnToolApplied(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::Check(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnMouseMove(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnMouseUp(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

void TExecuter::Update(TObject* object, float dt)
{
    (void)object, (void)dt;
}

void THintExecuter::Hint(std::string& out, TObject* object, TTool* tool)
{
    out.clear();
    if (!object)
        return;
    if (object->mWrongToolTried) {
        for (const TWrongToolHint& record : object->mWrongToolHints)
            if (tool && !record.mHints.empty() && tool->GetActiveName() == record.mTool) {
                out = record.mHints[size_t(EngineRand()) % record.mHints.size()];
                return;
            }
        object->GetWrongToolReaction(out, tool);
        return;
    }
    // Carrying a tool without a wrong attempt leaves the text empty.
    if (tool)
        return;
    if (object->IsLocked()) {
        if (!object->mHintsLocked.empty())
            out = object->mHintsLocked.front();
        return;
    }
    if (!object->mHintsTool.empty() && !object->mToolApplied) {
        out = object->mHintsTool.front();
        return;
    }
    const std::vector<std::string>& hints = object->mHints;
    if (hints.empty()) {
        if (object->mParent)
            object->mParent->GetHintText(out, 0);
        return;
    }
    // Example with hints [A, B, C]: index 0 shows A, then index 1 shows B and index 2 shows C,
    // after which the index wraps to 1. A shows only once, then B and C alternate.
    int& i = object->mHintIndex;
    const int n = int(std::min<size_t>(hints.size(), INT_MAX));
    if (i == 0) {
        out = hints[0];
        i = 1;
    } else if (n == 1) {
        out = hints[0];
        if (i < INT_MAX)
            ++i;
    } else {
        // A restored index may be anything a 16-bit field holds: taken modulo
        // the list, never negative, so it always selects an entry.
        const int at = ((i % n) + n) % n;
        out = hints[size_t(at == 0 ? 1 : at)];
        i = (at + 1) % n;
        if (i == 0)
            i = 1;
    }
}
