// The scene-object type table and the factory slot the start routine fills.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/objects/TransparentObject.h"
#include "engine/objects/VideoObject.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/ParticleObject.h"
#include "game/GameEntry.h"

namespace {

// One row of the table: name becomes the test's suffix, type is the string handed to
// CreateSceneObject, and kind is the GetKind value expected back.
struct FactoryCase {
    const char* name;
    std::string type;
    int kind; // -1: no object
};

class ObjectFactoryTable : public ::testing::TestWithParam<FactoryCase> {};

} // namespace

// Each row builds one object through CreateSceneObject and owns it with unique_ptr; a negative
// kind expects null, otherwise GetKind must equal the row's kind.
TEST_P(ObjectFactoryTable, GivesTheClassOfTheExactName)
{
    const FactoryCase& c = GetParam();
    std::unique_ptr<TObject> object(CreateSceneObject(c.type));
    if (c.kind < 0) {
        EXPECT_EQ(object, nullptr);
        return;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetKind(), c.kind);
}

// Lookup uses the exact string: the empty string gives a plain object, while a change of case or
// one leading or trailing blank gives null, as an unknown name does.
INSTANTIATE_TEST_SUITE_P(Names, ObjectFactoryTable,
                         ::testing::Values(FactoryCase{"Empty", "", kObjectKindPlain},
                                           FactoryCase{"Transp", "transp", kObjectKindTransparent},
                                           FactoryCase{"Particle", "particle", kObjectKindParticle},
                                           FactoryCase{"Video", "video", kObjectKindVideo},
                                           FactoryCase{"VideoWrapper", "finish_video_wrapper",
                                                       kObjectKindFinishVideoWrapper},
                                           FactoryCase{"Ghost", "ghost", kObjectKindGhost},
                                           FactoryCase{"Infrared", "infrared", kObjectKindInfrared},
                                           FactoryCase{"UpperCase", "Transp", -1},
                                           FactoryCase{"AllCaps", "PARTICLE", -1},
                                           FactoryCase{"TrailingBlank", "transp ", -1},
                                           FactoryCase{"LeadingBlank", " transp", -1},
                                           FactoryCase{"Blank", " ", -1},
                                           FactoryCase{"Unknown", "no_such_type", -1}),
                         [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

// The global ObjectFactory must start empty. Create on a local factory fills the slot with a
// different factory, not the local one, and a second Create leaves that registration in place.
TEST(ObjectFactorySlot, FirstCreateRegistersAndTheClassesStartZeroed)
{
    ASSERT_EQ(ObjectFactory, nullptr);
    TObjectFactory local;
    std::unique_ptr<TObject> plain(local.Create(""));
    ASSERT_NE(ObjectFactory, nullptr) << "the first Create registers a factory";
    EXPECT_NE(ObjectFactory, &local);
    TObjectFactory* registered = ObjectFactory;
    std::unique_ptr<TObject> again(local.Create("transp"));
    EXPECT_EQ(ObjectFactory, registered) << "a later Create keeps the registered one";

    // Members a constructor leaves alone start at 0, false or null.
    for (TObject* o : {plain.get(), again.get()}) {
        EXPECT_EQ(o->mOwner, nullptr);
        EXPECT_EQ(o->mParent, nullptr);
        EXPECT_EQ(o->mSprite, nullptr);
        EXPECT_EQ(o->mEffector, nullptr);
        EXPECT_TRUE(o->mChildren.empty());
        EXPECT_FALSE(o->mLocked);
        EXPECT_EQ(o->mDrawZ, 0);
    }
    // The registered factory is deleted and the slot cleared because every test in this group
    // asserts that it starts null.
    delete ObjectFactory;
    ObjectFactory = nullptr;
}

// A throwaway factory's Create fills the slot first; GameStartup keeps that registration, and
// GameShutdown deletes it and leaves the slot null, so no cleanup is needed here.
TEST(ObjectFactorySlot, StartKeepsAFactoryRegisteredBeforeItAndShutdownDeletesIt)
{
    ASSERT_EQ(ObjectFactory, nullptr);
    std::unique_ptr<TObject> early(TObjectFactory().Create(""));
    TObjectFactory* registered = ObjectFactory;
    ASSERT_NE(registered, nullptr);
    ASSERT_EQ(GameStartup(), 0);
    EXPECT_EQ(ObjectFactory, registered);
    EXPECT_EQ(GameShutdown(), 0);
    EXPECT_EQ(ObjectFactory, nullptr);
}

// With an empty slot GameStartup registers a factory itself, and GameShutdown clears it again.
TEST(ObjectFactorySlot, StartRegistersOneWhenNoneIs)
{
    ASSERT_EQ(ObjectFactory, nullptr);
    ASSERT_EQ(GameStartup(), 0);
    EXPECT_NE(ObjectFactory, nullptr);
    EXPECT_EQ(GameShutdown(), 0);
    EXPECT_EQ(ObjectFactory, nullptr);
}
