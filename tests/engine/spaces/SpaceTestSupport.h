#pragma once
// Game spaces for the tests: a space loaded from a room text the way the room
// loader drives it, and scene objects that record what the space asks them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/spaces/GameSpace.h"

namespace spacetest {

// Loads "Common", "Objects" and the root's effectors, then binds them.
inline std::unique_ptr<TGameSpace> LoadSpace(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " in " << xml;
    auto space = std::make_unique<TGameSpace>();
    TiXmlElement* root = doc.RootElement();
    if (!root)
        return space;
    space->LoadCommon(root->FirstChildElement("Common"));
    space->CreateObjects(root->FirstChildElement("Objects"), nullptr);
    space->SetObjectsContext(space.get());
    space->CreateEffectors(root);
    space->LinkObjects();
    space->OnLoaded();
    return space;
}

// Takes mouse events inside [x0, x1) and draws by recording its name.
class Probe : public TObject {
public:
    Probe(std::string name, int x0, int x1, std::vector<std::string>& log) : mX0(x0), mX1(x1), mLog(log)
    {
        mName = std::move(name);
    }
    bool Inside(const TMouseEvent& e) const { return e.x >= mX0 && e.x < mX1; }
    bool OnMouseDown(TMouseEvent& e) override { return Note("down", Inside(e)); }
    bool OnMouseMove(TMouseEvent& e, bool& hovered) override
    {
        const bool in = Inside(e) && !hovered;
        mMouseInside = in;
        if (in)
            hovered = true;
        return Note("move", in);
    }
    bool OnMouseUp(TMouseEvent& e) override { return Note("up", Inside(e)); }
    bool IsUnderMouse(int x, int, bool respectLock) override
    {
        return IsVisible() && !(respectLock && mLocked) && x >= mX0 && x < mX1;
    }
    void Draw() override { mLog.push_back(mName + ":draw"); }
    bool Update(float) override
    {
        mLog.push_back(mName + ":update");
        return false;
    }
    bool Note(const char* what, bool result)
    {
        mLog.push_back(mName + ":" + what);
        return result;
    }

    int mX0, mX1;
    std::vector<std::string>& mLog;
};

} // namespace spacetest
