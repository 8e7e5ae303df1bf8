#pragma once
// Fixture rooms for the movers and the text objects: the start routine's
// object factory, a room loaded from a text, and a listener that records the
// events an object reports (each event index unlocks a named object in the
// fixtures: "uae" = "e0;e1" reports event 0 as "e0").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/GameSpace.h"
#include "tests/engine/spaces/SpaceTestSupport.h"

namespace motiontest {

class EventLog : public TObjectListener {
public:
    void OnUnlock(const TObjectRefGroup& refs) override
    {
        for (const TObjectRef& r : refs)
            mEvents.push_back(r.mObject);
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(mEvents);
        return out;
    }
    std::vector<std::string> mEvents;
};

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ObjectFactory, nullptr);
        ObjectFactory = new TObjectFactory();
        EngineSrand(7);
    }
    void TearDown() override
    {
        mSpace.reset();
        delete ObjectFactory;
        ObjectFactory = nullptr;
    }

    // A room whose "Objects" hold objects; every object reports to an empty mLog.
    void Load(const std::string& objects)
    {
        mLog.Take();
        mSpace = spacetest::LoadSpace("<Room><Common name=\"fixture\"/><Objects>" + objects + "</Objects></Room>");
        for (TObject* o : mSpace->mObjects)
            o->SetListener(&mLog);
    }

    template <typename T>
    T* Find(const std::string& id)
    {
        auto* o = dynamic_cast<T*>(mSpace->FindObject(id));
        EXPECT_NE(o, nullptr) << id;
        return o;
    }

    // n updates of dt seconds.
    void Run(int n, float dt = 0.25f)
    {
        for (int i = 0; i < n; ++i)
            mSpace->Update(dt);
    }

    std::unique_ptr<TGameSpace> mSpace;
    EventLog mLog;
};

} // namespace motiontest
