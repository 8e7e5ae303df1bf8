#pragma once
// Rooms loaded from room files written by the test, with the start routine's
// object and effector factories, an empty profile, an empty command queue and
// a game-space manager the test may fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UserDataFixture.h"
#include "engine/core/UserInfo.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/GameSpaceManager.h"
#include "engine/spaces/Pocket.h"
#include "engine/spaces/Room.h"

namespace roomtest {

// Counts its draws and the mouse moves it is offered; type "counted" in
// room files.
class CountedObject : public TObject {
public:
    void Draw() override { ++mDraws; }
    bool OnMouseMove(TMouseEvent&, bool&) override
    {
        ++mMoves;
        return false;
    }
    int mDraws = 0;
    int mMoves = 0;
};

class Factory : public TObjectFactory {
public:
    TObject* Create(const std::string& type) override
    {
        return type == "counted" ? new CountedObject() : CreateSceneObject(type);
    }
};

// A room that notes the sounds it plays.
class SoundRoom : public TRoom {
public:
    void PlaySound(const std::string& name) override { mSounds.push_back(name); }
    std::vector<std::string> mSounds;
};

class RoomFixture : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        ObjectFactory = new Factory();
        EffectorsFactory = new TEffectorsFactory();
        ClearGameCommands();
        TUserInfo::Instance()->Reset();
    }
    void TearDown() override
    {
        GameSpaceManager = nullptr;
        ClearGameCommands();
        TUserInfo::Destroy();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        delete EffectorsFactory;
        EffectorsFactory = nullptr;
        UserDataFixture::TearDown();
    }
    template <typename Room = SoundRoom>
    std::unique_ptr<Room> LoadRoom(const std::string& xml, const std::string& file = "room.xml")
    {
        auto room = std::make_unique<Room>();
        room->Load(WriteUserFile(file, xml));
        return room;
    }
    // The profile pairs of a key, in the order they were added.
    static std::vector<std::string> Pairs(const std::string& key)
    {
        std::vector<std::string> out;
        for (const TUserPair& pair : TUserInfo::Instance()->Pairs())
            if (pair.key == key)
                out.push_back(pair.value);
        return out;
    }
    static size_t Queued(const std::string& name)
    {
        return size_t(std::count_if(GameCommandQueue.begin(), GameCommandQueue.end(),
                                    [&](const TGameCommand& c) { return c.mName == name; }));
    }

    TGameSpaceManager mManager;
};

} // namespace roomtest
