// The shipped background room of the main menu: every picture, particle file
// and effector it names loads and binds, it keeps to the rules the menu relies
// on, and it moves.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/File.h"
#include "engine/core/Xml.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/AnimObjects.h"
#include "engine/objects/CadrObjects.h"
#include "engine/objects/CloudsObject.h"
#include "engine/objects/MorphObjects.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/ParticleObject.h"
#include "engine/spaces/Room.h"

namespace {

// Creates the global object and effector factories after the render setup and deletes them before
// its teardown, setting both to null so later code sees no freed pointer.
class ShippedMainMenuRoom : public gfxtest::RenderFixture {
protected:
    void SetUp() override
    {
        gfxtest::RenderFixture::SetUp();
        ObjectFactory = new TObjectFactory();
        EffectorsFactory = new TEffectorsFactory();
    }
    void TearDown() override
    {
        delete ObjectFactory;
        ObjectFactory = nullptr;
        delete EffectorsFactory;
        EffectorsFactory = nullptr;
        gfxtest::RenderFixture::TearDown();
    }
};

// The pictures an object draws besides its own: strips, layers, morphs.
std::vector<const TSprite*> ExtraPictures(const TObject& o)
{
    // The first type that matches decides what is returned; an object of none of these types adds
    // no pictures.
    if (auto* c = dynamic_cast<const TCadrObject*>(&o))
        return {&c->mStrip->mSprite};
    if (auto* a = dynamic_cast<const TAnimObject*>(&o))
        return {&a->mStrip.mSprite};
    if (auto* m = dynamic_cast<const TMorphingObject*>(&o))
        return {&m->mMorph};
    if (auto* m = dynamic_cast<const TMorphingObject2*>(&o))
        return {&m->mImageA, &m->mImageB};
    // Cloud sprites with no image name are left out, so unused layers are not held to the texture
    // check.
    if (auto* c = dynamic_cast<const TCloudsObject*>(&o)) {
        std::vector<const TSprite*> out;
        for (const TSprite* s : {&c->mBack, &c->mLayers[0], &c->mLayers[1]})
            if (!s->mImageName.empty())
                out.push_back(s);
        return out;
    }
    return {};
}

// Depth first: each object is visited before its children, all the way down.
void ForEachObject(const std::vector<TObject*>& objects, const std::function<void(TObject&)>& visit)
{
    for (TObject* o : objects) {
        visit(*o);
        ForEachObject(o->mChildren, visit);
    }
}

} // namespace

TEST_F(ShippedMainMenuRoom, LoadsEverythingItNamesAndKeepsTheMenusRules)
{
    // The rules are about the file's text as well as the loaded room.
    TiXmlDocument* doc = nullptr;
    // XmlOpenDocument hands back a document the caller deletes, done once the text checks are
    // finished.
    TiXmlElement* root = XmlOpenDocument("mainmenu.xml", doc);
    ASSERT_NE(root, nullptr);
    const TiXmlElement* common = root->FirstChildElement("Common");
    ASSERT_NE(common, nullptr);
    // None of these attributes may appear on the Common element of the room file.
    for (const char* banned : {"statesshow", "stateshide", "flagsshow", "flagshide", "animfiles"})
        EXPECT_EQ(common->Attribute(banned), nullptr) << banned;
    EXPECT_EQ(root->FirstChildElement("sound"), nullptr) << "the room's sound list is never opened";
    delete doc;

    TRoom room;
    room.Load("mainmenu.xml");
    room.LoadTextures(false);
    ASSERT_FALSE(room.mObjects.empty());
    EXPECT_EQ(room.mMusic, (std::vector<std::string>{"mainmenu"}));
    // The room's music list must hold just "mainmenu", and showing the room must leave whatever
    // music is playing alone.
    EXPECT_EQ(room.MusicRule(), TRoom::MusicStep::kLeave) << "showing the room leaves the menu's music alone";

    TiXmlDocument* sounds = nullptr;
    TiXmlElement* soundsRoot = XmlOpenDocument("sounds.xml", sounds);
    ASSERT_NE(soundsRoot, nullptr);
    bool musicListed = false;
    // The music the room names must be a sound listed by id in sounds.xml.
    for (TiXmlElement* e = soundsRoot->FirstChildElement(); e; e = e->NextSiblingElement())
        musicListed = musicListed || XmlGetString(e, "id", "") == "mainmenu";
    delete sounds;
    EXPECT_TRUE(musicListed);

    int particles = 0;
    ForEachObject(room.mObjects, [&](TObject& o) {
        SCOPED_TRACE(o.mName);
        // Every object, children included, must draw at depth 0.
        EXPECT_EQ(o.mDrawZ, 0);
        if (!o.mImageName.empty()) {
            ASSERT_NE(o.mSprite, nullptr);
            EXPECT_TRUE(o.mSprite->GetTexture()) << o.mImageName;
        }
        for (const TSprite* picture : ExtraPictures(o))
            EXPECT_TRUE(picture->GetTexture()) << picture->mImageName;
        if (!o.mEffectorName.empty()) {
            EXPECT_NE(o.mEffector, nullptr) << o.mEffectorName;
        }
        if (auto* p = dynamic_cast<TParticleObject*>(&o)) {
            ++particles;
            EXPECT_TRUE(p->mActive);
            EXPECT_TRUE(FileExists(p->mEmitterFile)) << p->mEmitterFile;
        }
        // Essentials stay inside the central 1024 columns.
        if (o.mName.rfind("lantern", 0) != 0 && o.mName.rfind("mist", 0) != 0 && !o.mImageName.empty()) {
            EXPECT_GE(o.GetX(), 168.0f);
            EXPECT_LE(o.GetX() + float(o.GetWidth()), 1192.0f);
        }
    });
    EXPECT_GT(particles, 0);

    // The room is shown with navigation on before stepping. 120 updates of 1/60 s cover two
    // simulated seconds.
    room.mNavigation = true;
    room.Show();
    std::vector<float> before;
    // Four values per object are laid out flat in visit order, so any change to any object makes
    // the vectors differ.
    ForEachObject(room.mObjects, [&](TObject& o) { before.insert(before.end(), {o.mX, o.mY, o.mAlpha, o.mAngle}); });
    for (int i = 0; i < 120; ++i) {
        room.Update(1.0f / 60.0f);
        room.Draw();
    }
    std::vector<float> after;
    ForEachObject(room.mObjects, [&](TObject& o) { after.insert(after.end(), {o.mX, o.mY, o.mAlpha, o.mAngle}); });
    EXPECT_NE(before, after) << "the scene moves";
    // By now every particle object must have built its emitter.
    ForEachObject(room.mObjects, [&](TObject& o) {
        if (auto* p = dynamic_cast<TParticleObject*>(&o)) {
            ASSERT_TRUE(p->mEmitter);
        }
    });
}
