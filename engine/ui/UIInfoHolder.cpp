/*
 * Builds and owns the description boxes and styles of one ui file and finds them by name. Load
 * reads every style element into a map keyed by name, then every object element into a list of
 * boxes. Each class is chosen by its type attribute through the virtual CreateStyle and CreateBox,
 * which the select-user holder extends. A box that names a style gets it from this holder first,
 * and from the global InterfaceInfo otherwise.
 */
#include "engine/ui/UIInfoHolder.h"

#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIWindowInfo.h"

// The global holder; the other holders fall back to its styles.
TUIInfoHolder InterfaceInfo;

TUIInfoHolder::~TUIInfoHolder()
{
    Clear();
}

void TUIInfoHolder::Clear()
{
    mBoxes.clear();
    mStyles.clear();
}

TUIBaseBox* TUIInfoHolder::CreateBox(const std::string& type)
{
    // An empty or "rect" type gives a plain base box; an unknown type gives null, which Load
    // skips.
    if (type.empty() || type == "rect")
        return new TUIBaseBox;
    if (type == "image")
        return new TUIMyImage;
    if (type == "button")
        return new TUIMyButton;
    if (type == "hintbox")
        return new TUIHintBox;
    if (type == "backbox")
        return new TUIBackBox;
    if (type == "taskbox")
        return new TUITaskBox;
    if (type == "listbox")
        return new TUIListBox;
    if (type == "toolholder")
        return new TUIToolHolder;
    if (type == "regenerbutton2")
        return new TUIRegenerateButton2Info;
    if (type == "text")
        return new TUIText;
    if (type == "imagetext")
        return new TUIImageText;
    if (type == "tutorialwindow")
        return new TUITutorialWindow;
    if (type == "tutorial")
        return new TUITutorial;
    if (type == "window")
        return new TUIClassicWindow;
    if (type == "flywindow")
        return new TUIFlyWindow;
    if (type == "slider")
        return new TUIBaseSlider;
    if (type == "edit")
        return new TUIEdit;
    if (type == "regenervideobutton2")
        return new TRegenerateVideoButton2Info;
    if (type == "lockinterfbtn")
        return new TUILockInterfButton;
    return nullptr;
}

TUIStyle* TUIInfoHolder::CreateStyle(const std::string& type)
{
    // An untyped style is the base style; an unknown type gives null.
    if (type.empty())
        return new TUIStyle;
    if (type == "text")
        return new TUITextStyle;
    if (type == "button")
        return new TUIButtonStyle;
    if (type == "slider")
        return new TUISliderStyle;
    return nullptr;
}

void TUIInfoHolder::Load(const TiXmlElement* root)
{
    if (!root)
        return;
    // Every style before any object, so a box may name a style defined below it.
    for (const TiXmlElement* e = root->FirstChildElement("style"); e; e = e->NextSiblingElement("style")) {
        const std::string name = XmlGetString(e, "name", "");
        std::unique_ptr<TUIStyle> style(CreateStyle(XmlGetString(e, "type", "")));
        if (!style)
            continue;
        style->ReadAttributes(e);
        // try_emplace keeps the first style of a name; a later duplicate is dropped and freed with
        // its unique_ptr.
        mStyles.try_emplace(name, std::move(style));
    }
    for (const TiXmlElement* e = root->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
        const std::string name = XmlGetString(e, "name", "");
        std::unique_ptr<TUIBaseBox> box(CreateBox(XmlGetString(e, "type", "")));
        // An object of unknown type is dropped without a log.
        if (!box)
            continue;
        box->ReadAttributes(e);
        if (!box->mStyleName.empty()) {
            const TUIStyle* style = FindStyle(box->mStyleName);
            // The global holder is searched only from another holder, so InterfaceInfo does not
            // search itself twice.
            if (!style && this != &InterfaceInfo)
                style = InterfaceInfo.FindStyle(box->mStyleName);
            // A style named but found in neither holder leaves the box as it was read.
            if (style)
                box->ApplyStyle(style);
        }
        // The name is set after ApplyStyle, so it is still empty while the style rules run.
        box->mName = name;
        mBoxes.push_back(std::move(box));
    }
}

TUIBaseBox* TUIInfoHolder::FindBox(const std::string& name) const
{
    // Linear search that returns the first box of a name, so a later duplicate is never found. The
    // holder keeps ownership, and Clear destroys the box.
    for (const auto& box : mBoxes)
        if (box->mName == name)
            return box.get();
    return nullptr;
}

const TUIStyle* TUIInfoHolder::FindStyle(const std::string& name) const
{
    const auto it = mStyles.find(name);
    return it == mStyles.end() ? nullptr : it->second.get();
}

TUIBaseBox* TUIInfoHolderSelectUser::CreateBox(const std::string& type)
{
    // Adds the select-user label and its style class; every other type goes to the base factory.
    if (type == "textselectuser")
        return new TUITextSelected;
    return TUIInfoHolder::CreateBox(type);
}

TUIStyle* TUIInfoHolderSelectUser::CreateStyle(const std::string& type)
{
    if (type == "textselectuser")
        return new TUISelectedTextStyle;
    return TUIInfoHolder::CreateStyle(type);
}
