#pragma once
// Interaction objects for the tests: a fixture room loaded through the object
// factory, a listener double recording what the objects report, a recorder of
// the sounds they play and a tool that can carry a source object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/objects/ObjectSupport.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpace.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace objtest {

// Records the reports as "what:object" lines; reaction groups name their refs.
class TListenerDouble : public TObjectListener {
public:
    std::vector<std::string> log;

    static std::string Refs(const TObjectRefGroup& g)
    {
        std::string s;
        for (const TObjectRef& r : g)
            s += (s.empty() ? "" : ",") + r.mObject;
        return s;
    }
    void Add(const std::string& what, TObject* o) { log.push_back(what + ":" + (o ? o->mName : "")); }
    void OnToolsGiven(std::vector<TToolRecord>& records, TObject* o, float) override
    {
        Add("given " + records.front().mName, o);
    }
    void OnObjectToolApplied(TObject* o, TTool*, bool) override { Add("applied", o); }
    void OnObjectClicked(TObject* o) override { Add("clicked", o); }
    void OnObjectMouseDown(TObject* o, TMouseEvent&) override { Add("down", o); }
    void PostCommandRecord(const TFlagEntry& flag, TObject* o) override { Add("flag " + flag.mName, o); }
    void OnUnlock(const TObjectRefGroup& g) override { log.push_back("unlock " + Refs(g)); }
    void OnLock(const TObjectRefGroup& g) override { log.push_back("lock " + Refs(g)); }
    void OnActivate(const TObjectRefGroup& g) override { log.push_back("activate " + Refs(g)); }
    void OnVisible(const TObjectRefGroup& g) override { log.push_back("visible " + Refs(g)); }
    void OnHide(const TObjectRefGroup& g) override { log.push_back("hide " + Refs(g)); }

    size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
    void Clear() { log.clear(); }
};

// Collects every sound the objects play or stop through the sound manager.
class TSoundRecorder : public TObjectSoundSink {
public:
    TSoundRecorder() { ObjectSoundSink = this; }
    ~TSoundRecorder() override { ObjectSoundSink = nullptr; }
    void Play(const std::string& name) override { log.push_back("play " + name); }
    void Stop(const std::string& name) override { log.push_back("stop " + name); }
    size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
    std::vector<std::string> log;
};

// A tool in hand, complete unless parts are missing, with a source object.
class TTestTool : public TTool {
public:
    explicit TTestTool(const std::string& id, TObject* source = nullptr)
    {
        mId = id;
        mSourceObject = source;
        mCollectedParts = mPartsNeeded;
    }
};

// A room of objects loaded as the room loader loads them, every object
// reporting to one listener double.
struct TFixtureRoom {
    explicit TFixtureRoom(const std::string& objectsXml, const std::string& folder = "")
    {
        if (!ObjectFactory)
            ObjectFactory = new TObjectFactory();
        const std::string xml = "<Objects>" + objectsXml + "</Objects>";
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " in " << xml;
        space = std::make_unique<TGameSpace>();
        space->mFolder = folder;
        space->CreateObjects(doc.RootElement(), nullptr);
        for (TObject* o : space->mObjects)
            o->SetListener(&listener);
    }
    TObject* Find(const std::string& name) { return space->FindObject(name); }
    template <typename T>
    T* As(const std::string& name)
    {
        T* object = dynamic_cast<T*>(Find(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    void Update(float dt, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            for (TObject* o : space->mObjects)
                o->Update(dt);
    }
    void ShowAll()
    {
        for (TObject* o : space->mObjects)
            o->OnShow();
    }
    void LoadResources()
    {
        for (TObject* o : space->mObjects)
            o->LoadResources();
    }
    void HideAll()
    {
        for (TObject* o : space->mObjects)
            o->OnHide();
    }

    TiXmlDocument doc;
    TListenerDouble listener;
    std::unique_ptr<TGameSpace> space;
};

using scenetest::Press;

} // namespace objtest
