#pragma once
// Puzzle pieces in a room made from a fixture text: the room's pictures are
// written at test time, the object factory is the program's, and mouse
// records (press, move, release, drag) reach the pieces through the room as
// a player's would. Event reactions show up as the "eflags" commands the room
// queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/Room.h"

namespace piecetest {

class PieceFixture : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        ObjectFactory = new TObjectFactory();
        ClearGameCommands();
        // An opaque 10 x 10 square, a see-through 100 x 10 strip, an opaque
        // 40 x 10 hand and three coloured squares.
        WritePng("t/thumb.png", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
        WritePng("t/track.png", 100, 10, [](int, int) { return 0x00000000u; });
        WritePng("t/hand.png", 40, 10, [](int, int) { return 0xFFFFFFFFu; });
        WritePng("t/red.png", 10, 10, [](int, int) { return 0xFFFF0000u; });
        WritePng("t/green.png", 10, 10, [](int, int) { return 0xFF00FF00u; });
        WritePng("t/blue.png", 10, 10, [](int, int) { return 0xFF0000FFu; });
    }
    void TearDown() override
    {
        ClearGameCommands();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        AssetFixture::TearDown();
    }

    // Loads "<r><Common .../><Objects>...</Objects><pockets>...</pockets></r>"
    // as the room loader does, with the images, then shows it once.
    std::unique_ptr<TRoom> LoadRoom(const std::string& xml, bool show = true)
    {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " in " << xml;
        auto room = std::make_unique<TRoom>();
        TiXmlElement* root = doc.RootElement();
        if (!root)
            return room;
        room->LoadCommon(root->FirstChildElement("Common"));
        room->mFolder = "t/";
        room->CreateObjects(root->FirstChildElement("Objects"), nullptr);
        room->LoadPockets(root->FirstChildElement("pockets"));
        room->SetObjectsContext(room.get());
        room->LinkObjects();
        room->OnLoaded();
        room->LoadTextures(false);
        if (show)
            room->Show();
        return room;
    }

    template <typename T>
    static T* Find(TRoom& room, const std::string& name)
    {
        T* found = dynamic_cast<T*>(room.FindObject(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static TMouseEvent Event(int x, int y, int buttons = 1, TTool* tool = nullptr)
    {
        TMouseEvent e;
        e.x = x;
        e.y = y;
        e.buttons = buttons;
        e.tool = tool;
        return e;
    }
    static bool Press(TRoom& room, int x, int y, TTool* tool = nullptr)
    {
        TMouseEvent e = Event(x, y, 1, tool);
        return room.OnMouseDown(e);
    }
    static bool Move(TRoom& room, int x, int y)
    {
        TMouseEvent e = Event(x, y, 0);
        return room.OnMouseMove(e);
    }
    static bool Release(TRoom& room, int x, int y)
    {
        TMouseEvent e = Event(x, y, 1);
        return room.OnMouseUp(e);
    }
    // The window's drag record goes to the object under the held button.
    static bool Drag(TObject& object, int x, int y)
    {
        TMouseEvent e = Event(x, y, 1);
        return object.OnMouseDrag(e);
    }
    static void Run(TRoom& room, float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            room.Update(dt);
    }

    // How often the room queued the command (an "eflags" entry with a delay).
    static int Queued(const std::string& name)
    {
        return int(std::count_if(GameCommandQueue.begin(), GameCommandQueue.end(),
                                 [&](const TGameCommand& c) { return c.mName == name; }));
    }

    // The room's saved state read into a second room made from the same text.
    std::unique_ptr<TRoom> RoundTrip(TRoom& room, const std::string& xml)
    {
        TBaseBuffer saved;
        room.SaveState(saved);
        auto again = LoadRoom(xml);
        TBaseBuffer in;
        for (uint8_t b : saved.Bytes())
            in.PutByte(b);
        again->LoadState(in);
        TBaseBuffer resaved;
        again->SaveState(resaved);
        EXPECT_EQ(resaved.Bytes(), saved.Bytes());
        return again;
    }
};

} // namespace piecetest
