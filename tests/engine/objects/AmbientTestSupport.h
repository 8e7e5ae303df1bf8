#pragma once
// Fixture rooms for the ambient animation objects: a space loaded from a room
// text through the object factory, typed lookups, fixed-step updates, a
// listener that counts event-0 reports and textures of a given size that
// need no renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "tests/engine/spaces/SpaceTestSupport.h"

namespace ambienttest {

// A room text with these objects and effectors.
inline std::string Room(const std::string& objects, const std::string& effectors = "")
{
    return "<Room><Common name=\"r\"/><Objects>" + objects + "</Objects>" + effectors + "</Room>";
}

// Loads through the object factory; the factories installed while loading
// are taken down again, so the global slots are as the test found them.
inline std::unique_ptr<TGameSpace> Load(const std::string& objects, const std::string& effectors = "")
{
    const bool ownObjects = !ObjectFactory;
    const bool ownEffectors = !EffectorsFactory;
    if (ownObjects)
        ObjectFactory = new TObjectFactory();
    auto space = spacetest::LoadSpace(Room(objects, effectors));
    if (ownObjects) {
        delete ObjectFactory;
        ObjectFactory = nullptr;
    }
    if (ownEffectors) {
        delete EffectorsFactory;
        EffectorsFactory = nullptr;
    }
    return space;
}

template <typename T>
T* Find(TGameSpace& space, const std::string& id)
{
    T* found = dynamic_cast<T*>(space.FindObject(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

inline void Step(TObject& object, float dt, int count)
{
    for (int i = 0; i < count; ++i)
        object.Update(dt);
}

// Counts the lock reactions of event 0 (give the object lae="x").
struct EventCounter : TObjectListener {
    void OnLock(const TObjectRefGroup&) override { ++events; }
    int events = 0;
};

// A texture of a given size without pixels that records its draws.
class SizedTexture : public TTexture {
public:
    SizedTexture(int w, int h) : mW(w), mH(h) {}
    int GetWidth() const override { return mW; }
    int GetHeight() const override { return mH; }
    void Draw(const TDrawParams& params) override { draws.push_back(params); }
    int mW, mH;
    std::vector<TDrawParams> draws;
};

// The sprite's texture; the sprite holds the only reference.
inline SizedTexture* GiveTexture(TSprite& sprite, int w, int h)
{
    auto* texture = new SizedTexture(w, h);
    sprite.mTexture = CountedPtr<TTexture>(texture);
    return texture;
}

// Saves the object, loads the bytes into other and answers whether other
// saves the same bytes.
inline std::vector<uint8_t> Saved(TObject& object)
{
    TBaseBuffer buffer;
    object.SaveState(buffer);
    return buffer.Bytes();
}

inline void Restore(TObject& object, const std::vector<uint8_t>& bytes)
{
    TBaseBuffer buffer;
    for (uint8_t b : bytes)
        buffer.PutByte(b);
    object.LoadState(buffer);
}

} // namespace ambienttest
