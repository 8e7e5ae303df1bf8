// The particle scene object: its shape from "points" or its rectangle, its
// emitter's life while active, drawing, and its saved active flag.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/scene/ParticleObject.h"

namespace {

// One frame at 60 frames a second; the particle counts below are worked out per frame of this
// length.
constexpr float kStep = 1.0f / 60.0f;

// A parse error is only a non-fatal failure: an object is still returned, left unloaded when there
// is no root element, so later checks fail instead of crashing. Textures are looked up under the
// "textures/" prefix.
std::unique_ptr<TParticleObject> Load(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    auto object = std::make_unique<TParticleObject>();
    if (doc.RootElement())
        object->LoadFromXml(doc.RootElement(), "textures/");
    return object;
}

// A private asset folder with a white 4 x 4 dot and particle files: "t/still"
// keeps every particle where it was born, "t/short" lives half a second.
class ParticleObjectTest : public gfxtest::AssetFixture {
protected:
    // The base SetUp runs first so the asset folder exists before files go into it. "t/empty.ini"
    // holds only a comment line, giving a particle file with no settings at all.
    void SetUp() override
    {
        AssetFixture::SetUp();
        WritePng("t/dot.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
        WriteIni("t/still.ini", -1.0f);
        WriteIni("t/short.ini", 0.5f);
        std::ofstream("assets/t/empty.ini") << "; nothing\n";
    }

    // Writes a file emitting 60 a second, particles living 10 s, with zero speed and no size,
    // colour or alpha spread, so counts and positions are predictable; the lifetime is written as
    // given, and -1 is the endless case.
    static void WriteIni(const std::string& name, float lifetime)
    {
        std::ofstream out("assets/" + name);
        out << "[Default]\nImageFile=t/dot\nnEmission=60\nfLifetime=" << lifetime
            << "\nfParticleLifeMin=10\nfParticleLifeMax=10\nfSpeedMin=0\nfSpeedMax=0\n"
               "fSizeStart=1\nfSizeEnd=1\nfSizeVar=0\nfColorVar=0\nfAlphaVar=0\n"
               "colColorStartR=1\ncolColorStartG=1\ncolColorStartB=1\ncolColorStartA=1\n"
               "colColorEndR=1\ncolColorEndG=1\ncolColorEndB=1\ncolColorEndA=1\n"
               "iDrawMode=0\nSrcAreaType=0\n";
    }
};

} // namespace

// The cases give the parser's rules: entries split on ';' and x from y on '.'; an entry with no
// '.' or with three parts yields nothing; blanks and a leading '+' are accepted; a missing or
// non-numeric y gives 0; an x too large for int is clamped to 2147483647.
TEST(ParticlePoints, EntriesAndTheirEdgeCases)
{
    struct Case {
        const char* text;
        std::vector<TIntPoint> points;
    };
    const Case cases[] = {
        {"10.20;30.40", {{10, 20}, {30, 40}}},
        {"1.2.3", {}},
        {"1.2.3;4.5", {{4, 5}}},
        {" 7. -8;+3.x9", {{7, -8}, {3, 0}}},
        {"5;;6.", {{6, 0}}},
        {"", {}},
        {"99999999999.1", {{2147483647, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<TIntPoint> got;
        ParseParticlePoints(c.text, got);
        EXPECT_EQ(got, c.points) << c.text;
    }
}

// Points give shape 4 with a box from the smallest to largest coordinates, inclusive:
// "10.20;30.40" gives width 30-10+1 = 21, and the first point is appended to close the outline.
// One point leaves x, y from the attributes and no size. Points that parse to nothing fall back to
// a nonzero w and h as shape 1, even over particletype; a zero width takes particletype; nothing
// at all gives 3. Kind 47 in every case.
TEST(ParticleObjectShape, PointsRectangleOrTheFilesArea)
{
    struct Case {
        const char* attributes;
        int shape;
        float x, y, w, h;
        std::vector<TIntPoint> points;
    };
    const Case cases[] = {
        {R"(points="10.20;30.40")", 4, 10, 20, 21, 21, {{10, 20}, {30, 40}, {10, 20}}},
        {R"(points="10.20;10.40")", 4, 10, 20, 1, 21, {{10, 20}, {10, 40}, {10, 20}}},
        {R"(points="1.1;9.1;5.7;1.1")", 4, 1, 1, 9, 7, {{1, 1}, {9, 1}, {5, 7}, {1, 1}}},
        // One point: a polygon, but no box and no closing point.
        {R"(x="3" y="4" points="50.60")", 4, 3, 4, 0, 0, {{50, 60}}},
        {R"(points="1.2.3" w="10" h="5" particletype="7")", 1, 0, 0, 10, 5, {}},
        {R"(w="0" h="5" particletype="7")", 7, 0, 0, 0, 5, {}},
        {R"(w="8" h="8")", 1, 0, 0, 8, 8, {}},
        {"", 3, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto o = Load(std::string("<object type=\"particle\" particle=\"t/still.ini\" ") + c.attributes + "/>");
        EXPECT_EQ(o->mShapeType, c.shape);
        EXPECT_EQ(o->mPoints, c.points);
        EXPECT_EQ(o->mX, c.x);
        EXPECT_EQ(o->mY, c.y);
        EXPECT_EQ(o->mWidth, c.w);
        EXPECT_EQ(o->mHeight, c.h);
        EXPECT_EQ(o->mEmitterFile, "t/still.ini");
        EXPECT_EQ(o->GetKind(), 47);
    }
}

// Without active="1" Update returns false each frame and never builds an emitter, and Draw with no
// emitter must do nothing.
TEST_F(ParticleObjectTest, InactiveObjectEmitsNothing)
{
    auto o = Load(R"(<object particle="t/still.ini" x="20" y="20"/>)");
    EXPECT_FALSE(o->mActive);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(o->Update(kStep));
    EXPECT_FALSE(o->mEmitter);
    o->Draw();
}

// The emitter is created on the first active Update and placed at the object's x and y. Each
// Update steps it twice with the frame time, so at 60 a second one 1/60 s frame adds two
// particles, and 30 frames give 60. A zero step must leave positions and count unchanged.
TEST_F(ParticleObjectTest, ActiveObjectRunsItsEmitterAtTwiceTheRate)
{
    auto o = Load(R"(<object particle="t/still.ini" x="20" y="24" active="1"/>)");
    ASSERT_TRUE(o->mActive);
    o->Update(kStep);
    ASSERT_TRUE(o->mEmitter);
    const TParticleEmitter& e = *o->mEmitter;
    EXPECT_EQ(e.mX, 20.0f);
    EXPECT_EQ(e.mY, 24.0f);
    EXPECT_EQ(e.mAge, -1.0f); // endless
    EXPECT_FALSE(e.mStopped);
    // 60 a second, spawned twice a frame: two in the first frame.
    EXPECT_EQ(e.ParticleCount(), 2);
    for (int i = 1; i < 30; ++i)
        o->Update(kStep);
    EXPECT_EQ(o->mEmitter->ParticleCount(), 60);
    // dt 0: the particles stay put and no emitter is lost.
    const float x = o->mEmitter->GetParticle(0).x;
    o->Update(0.0f);
    EXPECT_EQ(o->mEmitter->GetParticle(0).x, x);
    EXPECT_EQ(o->mEmitter->ParticleCount(), 60);
}

// The finished emitter is dropped and the object goes inactive by itself; aging twice a frame, the
// 0.5 s lifetime ends after about 15 frames, 0.25 s of frame time. The 120-frame cap keeps the
// loop finite if it never ends.
TEST_F(ParticleObjectTest, FiniteEffectEndsAtHalfItsLifetimeAndTheObjectGoesInactive)
{
    auto o = Load(R"(<object particle="t/short.ini" active="1"/>)");
    int frames = 0;
    while (o->mActive && frames < 120) {
        o->Update(kStep);
        ++frames;
    }
    EXPECT_FALSE(o->mActive);
    EXPECT_FALSE(o->mEmitter);
    EXPECT_NEAR(frames * kStep, 0.25f, 2 * kStep); // aged twice a frame
    // Activate starts it again from a new emitter.
    o->Activate(0, 0, 0);
    EXPECT_TRUE(o->mActive);
    EXPECT_FALSE(o->mEmitter);
    o->Update(kStep);
    ASSERT_TRUE(o->mEmitter);
    EXPECT_EQ(o->mEmitter->mAge, 2 * kStep);
}

// Reset clears the flag but keeps the emitter, and the next Update still runs it: 2 particles
// become 4. Activate while an emitter exists throws it away, so the count starts again at 2.
TEST_F(ParticleObjectTest, ResetLeavesTheRunningEmitterAlone)
{
    auto o = Load(R"(<object particle="t/still.ini" active="1"/>)");
    o->Update(kStep);
    o->Reset();
    EXPECT_FALSE(o->mActive);
    ASSERT_TRUE(o->mEmitter);
    o->Update(kStep);
    EXPECT_EQ(o->mEmitter->ParticleCount(), 4);
    // Activate while running: a fresh emitter.
    o->Activate(0, 0, 0);
    o->Update(kStep);
    EXPECT_EQ(o->mEmitter->ParticleCount(), 2);
}

// A w/h rectangle gives a rectangular source of that size. Points give a polygon source that
// includes the closing point (3 points make 4), with the emitter at the box's left x, and every
// particle stays inside the box. With neither, the source type is the particle file's own.
TEST_F(ParticleObjectTest, AreaFollowsTheShape)
{
    auto rect = Load(R"(<object particle="t/still.ini" x="5" y="6" w="30" h="20" active="1"/>)");
    rect->Update(kStep);
    ASSERT_TRUE(rect->mEmitter);
    EXPECT_EQ(rect->mEmitter->mSourceType, TParticleEmitter::kSourceRect);
    EXPECT_EQ(rect->mEmitter->mSourceSizeX, 30.0f);
    EXPECT_EQ(rect->mEmitter->mSourceSizeY, 20.0f);

    auto poly = Load(R"(<object particle="t/still.ini" points="10.10;40.10;25.40" active="1"/>)");
    poly->Update(kStep);
    ASSERT_TRUE(poly->mEmitter);
    EXPECT_EQ(poly->mEmitter->mSourceType, TParticleEmitter::kSourcePolygon);
    EXPECT_EQ(poly->mEmitter->mPolygon.size(), 4u);
    EXPECT_EQ(poly->mEmitter->mX, 10.0f);
    for (int i = 0; i < poly->mEmitter->ParticleCount(); ++i) {
        const auto& p = poly->mEmitter->GetParticle(i);
        EXPECT_GE(p.x, 10.0f);
        EXPECT_LE(p.x, 41.0f);
        EXPECT_GE(p.y, 10.0f);
        EXPECT_LE(p.y, 41.0f);
    }

    auto file = Load(R"(<object particle="t/still.ini" particletype="2" active="1"/>)");
    file->Update(kStep);
    ASSERT_TRUE(file->mEmitter);
    EXPECT_EQ(file->mEmitter->mSourceType, TParticleEmitter::kSourcePoint); // the file's own
}

// The white 4 x 4 dot at (30, 30) covers pixel (32, 32); tolerance 8 allows for blending. Pixel
// (5, 5) staying black shows only particles are painted, and with mVisible false nothing is.
TEST_F(ParticleObjectTest, DrawsOnlyItsParticlesAndOnlyWhileVisible)
{
    auto o = Load(R"(<object particle="t/still.ini" name="t/dot" x="30" y="30" active="1"/>)");
    o->Update(kStep);
    ASSERT_TRUE(o->mEmitter);
    Clear(0, 0, 0);
    o->mVisible = false;
    o->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 32), {0, 0, 0, 255}, 0));
    o->mVisible = true;
    o->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 32), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 0, 0, 255}, 0));
}

// A missing file, a file with no settings, an empty name and a path leading out of the asset
// folder all leave no emitter, while the object stays active and Update and Draw keep working. The
// outside file sits in the working directory, one level above "assets".
TEST_F(ParticleObjectTest, UnreadableParticleFileLeavesTheObjectInert)
{
    std::ofstream("outside.ini") << "[Default]\nImageFile=t/dot\n";
    for (const char* file : {"t/missing.ini", "t/empty.ini", "", "../outside.ini"}) {
        SCOPED_TRACE(file);
        auto o = Load(std::string(R"(<object active="1" particle=")") + file + "\"/>");
        for (int i = 0; i < 5; ++i)
            o->Update(kStep);
        EXPECT_FALSE(o->mEmitter);
        EXPECT_TRUE(o->mActive);
        o->Draw();
    }
}

// The saved record is the plain TObject record for the same name and flag plus one trailing byte
// holding the active flag. Loading restores the flag only: an active object builds a new emitter
// on the next Update, so the count starts again at 2 instead of resuming after ten frames.
TEST_F(ParticleObjectTest, SavedActiveFlagRoundTripsAndRestartsTheEffect)
{
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        auto saved = Load(std::string(R"(<object id="bg" particle="t/still.ini" active=")") + (active ? "1" : "0") +
                          "\"/>");
        for (int i = 0; i < 10; ++i)
            saved->Update(kStep);
        TBaseBuffer buffer;
        saved->SaveState(buffer);
        TObject plain;
        plain.mName = "bg";
        TBaseBuffer plainBuffer;
        plain.mActive = active;
        plain.SaveState(plainBuffer);
        ASSERT_EQ(buffer.Bytes().size(), plainBuffer.Bytes().size() + 1);
        EXPECT_EQ(buffer.Bytes().back(), active ? 1 : 0);

        auto fresh = Load(R"(<object id="bg" particle="t/still.ini"/>)");
        fresh->LoadState(buffer);
        EXPECT_EQ(fresh->mActive, active);
        fresh->Update(kStep);
        EXPECT_EQ(bool(fresh->mEmitter), active);
        if (active) {
            EXPECT_EQ(fresh->mEmitter->ParticleCount(), 2); // from the beginning
        }
    }
}

using ShippedBackground = gfxtest::RenderFixture;

// "ui/mainback.xml" read as the board reads it: the endless background.
TEST_F(ShippedBackground, MainBackRunsOverTheDesignArea)
{
    // XmlOpenDocument returns the owning document through doc; it is deleted right after loading,
    // so everything used later must already be held by the object.
    TiXmlDocument* doc = nullptr;
    TiXmlElement* root = XmlOpenDocument("ui/mainback.xml", doc);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(std::string(root->Value()), "object");
    TParticleObject background;
    background.LoadFromXml(root, "textures/");
    delete doc;
    EXPECT_TRUE(background.mActive);
    // The shipped file uses the particle file's own area and places the object at 680, 384; the
    // emitter then reports a rectangular source.
    EXPECT_EQ(background.mShapeType, TParticleObject::kShapeFile);
    EXPECT_EQ(background.mX, 680.0f);
    EXPECT_EQ(background.mY, 384.0f);
    // Ten seconds of frames, drawing once a second; the effect is still active afterwards with
    // more than 50 particles.
    for (int i = 0; i < 600; ++i) {
        background.Update(kStep);
        if (i % 60 == 0)
            background.Draw();
    }
    ASSERT_TRUE(background.mEmitter);
    EXPECT_TRUE(background.mActive);
    EXPECT_EQ(background.mEmitter->mSourceType, TParticleEmitter::kSourceRect);
    EXPECT_GT(background.mEmitter->ParticleCount(), 50);
}
