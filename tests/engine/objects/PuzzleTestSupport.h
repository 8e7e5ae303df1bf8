#pragma once
// Fixture rooms for the puzzle pieces: a space loaded from a room text with
// the real object factory, a sound seam (the names the space plays), a
// recorder of the event flags the objects raise, a test tool and mouse
// records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/MessageManager.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpace.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace puzzletest {

// A space that notes every sound it is asked to play.
class SoundSpace : public TGameSpace {
public:
    void PlaySound(const std::string& name) override
    {
        if (!name.empty())
            mPlayed.push_back(name);
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : mPlayed)
            n += s == name;
        return n;
    }
    std::vector<std::string> mPlayed;
};

// Notes the flags ("eflags", "tflags", "flags") the objects post.
class FlagRecorder : public TObjectListener {
public:
    void PostCommandRecord(const TFlagEntry& flag, TObject*) override { mFlags.push_back(flag.mName); }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : mFlags)
            n += s == name;
        return n;
    }
    std::vector<std::string> mFlags;
};

class TestTool : public TTool {
public:
    // A whole tool, as a player carries it.
    explicit TestTool(const std::string& id)
    {
        mId = id;
        MakeComplete();
    }
};

using scenetest::Press;

// A room built from the "Objects" text, as the room loader builds one, with
// its objects reporting to the recorder.
class PuzzleRoom {
public:
    explicit PuzzleRoom(const std::string& objects, bool loadResources = true)
    {
        if (!ObjectFactory)
            ObjectFactory = new TObjectFactory();
        const std::string xml = "<Room><Common name=\"puzzle\"/><Objects>" + objects + "</Objects></Room>";
        mDoc.Parse(xml.c_str());
        EXPECT_FALSE(mDoc.Error()) << mDoc.ErrorDesc() << " in " << xml;
        TiXmlElement* root = mDoc.RootElement();
        if (!root)
            return;
        space.LoadCommon(root->FirstChildElement("Common"));
        space.CreateObjects(root->FirstChildElement("Objects"), nullptr);
        space.CreateEffectors(root);
        space.LinkObjects();
        space.OnLoaded();
        space.SetObjectsContext(&flags);
        if (loadResources)
            for (TObject* o : space.mObjects)
                o->LoadResources();
    }

    template <typename T = TObject>
    T* Find(const std::string& name)
    {
        T* found = dynamic_cast<T*>(space.FindObject(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void Show() { space.Show(); }
    // Fixed steps of dt; the named messages are delivered after each.
    void Run(float seconds, float dt = 0.01f)
    {
        for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) {
            space.Update(dt);
            TMyMessageManager::Instance()->Flush();
        }
    }
    void Step(float dt)
    {
        space.Update(dt);
        TMyMessageManager::Instance()->Flush();
    }
    bool Click(int x, int y, TTool* tool = nullptr)
    {
        TMouseEvent e = Press(x, y, tool);
        return space.OnMouseDown(e);
    }

    TiXmlDocument mDoc;
    SoundSpace space;
    FlagRecorder flags;
};

} // namespace puzzletest
