/*
 * Keeps the first child's visibility in step with hovering and, when selection is enabled, with a
 * selection toggled by clicks. Hover events set mOver, clicks flip mSelect, and Draw restores the
 * selection's look after the pointer leaves.
 */
#include "engine/objects/MouseEnterObject.h"

#include "engine/core/Xml.h"
#include "engine/objects/ObjectSupport.h"

void TMouseEnterObject::ShowHighlight(bool visible)
{
    // With no children there is no highlight, and nothing changes.
    if (!mChildren.empty())
        mChildren.front()->SetVisible(visible);
}

void TMouseEnterObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mOver = XmlGetBool(element, "over", false);
    mCanSelect = XmlGetBool(element, "canselect", false);
    mSelect = XmlGetBool(element, "select", false);
}

void TMouseEnterObject::OnLoaded()
{
    ShowHighlight(mOver);
}

void TMouseEnterObject::OnMouseEnter(int x, int y)
{
    (void)x, (void)y;
    PlayRootSound(*this, mSoundMouseEnter);
    mOver = true;
    ShowHighlight(true);
}

void TMouseEnterObject::OnMouseLeave(int x, int y)
{
    (void)x, (void)y;
    PlayRootSound(*this, mSoundMouseLeave);
    mOver = false;
    ShowHighlight(false);
}

void TMouseEnterObject::HandleClick(TMouseEvent& event)
{
    // The selection toggles before the base click handling, so anything the click triggers already
    // sees the new value.
    if (mCanSelect)
        mSelect = !mSelect;
    TObject::HandleClick(event);
}

void TMouseEnterObject::Draw()
{
    // While the pointer is over the object, the highlight stays on from the enter event; otherwise
    // it shows the selection every frame.
    if (mCanSelect && !mOver)
        ShowHighlight(mSelect);
    TObject::Draw();
}
