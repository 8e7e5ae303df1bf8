#pragma once
// Video objects for the tests: a software renderer and a private data folder
// (gfxtest::AssetFixture) holding the movies of tests/fixtures/video under
// "assets/v/", rooms loaded from text with the real object factory, and
// recorders of what the objects report and post.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../graphics/GraphicsTestSupport.h"
#include "../spaces/SpaceTestSupport.h"
#include "engine/core/Display.h"
#include "engine/objects/VideoObject.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"

namespace videotest {

// Counts what a video and its neighbours report to their owner.
class Recorder : public TObjectListener {
public:
    void OnObjectClicked(TObject*) override { ++clicks; }
    void OnUnlock(const TObjectRefGroup&) override { ++unlocks; }
    int clicks = 0;
    int unlocks = 0;
};

// The game commands that reach a handler.
class CommandLog : public TGameCommandHandler {
public:
    void Execute(std::string name, TGameCommand command) override
    {
        names.push_back(command.mParams[0].empty() ? name : name + ":" + command.mParams[0]);
    }
    std::vector<std::string> names;
};

class VideoFixture : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        gfxtest::AssetFixture::SetUp();
        mDisplay = Display();
        Display().offsetX = 0;
        Display().offsetY = 0;
        ObjectFactory = new TObjectFactory();
        ClearGameCommands();
        // The fixture folder's place, also when this file's name is relative
        // to the folder the test was started in.
        const auto fixtures =
            mOldCwd / std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" / "video";
        std::error_code ec;
        std::filesystem::create_directories("assets/v", ec);
        for (const char* name : {"plain.ogv", "alpha.ogv"}) {
            std::filesystem::copy_file(fixtures / name, std::filesystem::path("assets/v") / name, ec);
            ASSERT_FALSE(ec) << name << ": " << ec.message();
        }
    }
    void TearDown() override
    {
        GameCommandHandler = nullptr;
        ClearGameCommands();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        Display() = mDisplay;
        gfxtest::AssetFixture::TearDown();
    }

    // A space of the objects (their "object" elements), pictures and movies
    // named from "v/".
    std::unique_ptr<TGameSpace> Space(const std::string& objects)
    {
        return spacetest::LoadSpace(R"(<Room><Common name="r" folder="v/"/><Objects>)" + objects +
                                    "</Objects></Room>");
    }
    template <typename T = TVideoObject>
    static T* First(TGameSpace& space)
    {
        return space.mObjects.empty() ? nullptr : dynamic_cast<T*>(space.mObjects.front());
    }
    // Updates in steps of dt for the given time.
    static void Run(TObject& object, float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            object.Update(dt);
    }

    TDisplayValues mDisplay;
};

} // namespace videotest
