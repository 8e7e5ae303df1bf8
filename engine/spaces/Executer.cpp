#include "engine/spaces/Executer.h"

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
