/*
 * Tests TParticleEmitter against small .ini settings files and PNG pictures that the AssetFixture
 * base lets each test write into the asset folder. Each test builds emitters from a "Default"
 * section, starts them with the Start helper instead of any start call of the emitter, then drives
 * Update, MoveParticles or Draw and inspects the particle list or the rendered pixels. The cases
 * cover parsing of settings and texture rectangles, the emission rate and its cap, emitter and
 * particle lifetimes, motion per update, source shapes including polygons, and a rotated
 * half-transparent draw.
 */
#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Texture.h"
#include "GraphicsTestSupport.h"

namespace {

class ParticleEmitterTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        gfxtest::AssetFixture::SetUp();
        // Resets the random state shared by all emitters, so results do not depend on which tests
        // ran before.
        TParticleEmitter::ResetSharedRandom();
        // A 64 x 16 sheet of four opaque cells.
        WritePng("t/sheet.png", 64, 16, [](int, int) { return 0xFFFFFFFFu; });
    }

    // Writes assets/t/<name>.ini with a "Default" section holding body.
    std::string Ini(const std::string& name, const std::string& body)
    {
        // The header uses CR LF line ends while body uses plain LF, so both are read; ImageFile
        // points every emitter at the sheet written in SetUp. The temporary stream closes at the
        // end of the statement, so the file is complete before any emitter opens it.
        std::ofstream("assets/t/" + name + ".ini") << "[Default]\r\nImageFile=t/sheet\r\n" << body;
        // The returned path is relative to the asset folder, which is the form the emitter
        // constructor takes.
        return "t/" + name + ".ini";
    }

    // Puts the emitter at (x, y) with previous and current positions equal and clears mStopped,
    // since a newly built emitter starts stopped.
    static void Start(TParticleEmitter& e, float x, float y)
    {
        e.mPrevX = e.mX = x;
        e.mPrevY = e.mY = y;
        e.mStopped = false;
        // A lifetime of -1 means endless, so the age keeps -1 instead of counting from 0.
        e.mAge = e.mLifetime == -1.0f ? -1.0f : 0.0f;
    }
};

} // namespace

TEST_F(ParticleEmitterTest, SettingsAndTextureRectangles)
{
    // Of the rectangles, 1 runs past the 64 pixel width, 2 has only three numbers, 3 is not a
    // number and 4 is negative, so only 0 and 5 are kept; 6 is missing, so 7 is never read.
    // iDrawMode 3 selects additive blending.
    TParticleEmitter e(Ini("rects", "nEmission=12\nfDirection=1.5\niDrawMode=3\nbUseRandomRect=0\nbRelative=1\n"
                                    "TextureRect0=0,0,16,16\nTextureRect1=60,0,16,16\nTextureRect2=1,2,3\n"
                                    "TextureRect3=x,0,16,16\nTextureRect4=-1,0,16,16\nTextureRect5=48,0,16,16\n"
                                    "TextureRect7=16,0,16,16\n"),
                       CountedPtr<TTexture>());
    EXPECT_TRUE(e.mStopped);
    EXPECT_EQ(e.mEmission, 12);
    EXPECT_FLOAT_EQ(e.mDirection, 1.5f);
    // fSpread is not in the file, so this is its default of pi.
    EXPECT_FLOAT_EQ(e.mSpread, 3.14159265f);
    EXPECT_EQ(e.mBlendMode, kBlendAdd);
    EXPECT_FALSE(e.mRandomRect);
    EXPECT_TRUE(e.mRelative);
    ASSERT_TRUE(e.mTexture);
    // Out of the picture, malformed and negative values are skipped; reading
    // stops at the first missing number (6).
    ASSERT_EQ(e.mRects.size(), 2u);
    EXPECT_EQ(e.mRects[0].x, 0);
    EXPECT_EQ(e.mRects[1].x, 48);

    // A missing file leaves the defaults: no texture and an emission of 50 a second, so one second
    // of update makes 50 particles; drawing without a texture must not fail.
    TParticleEmitter none("t/missing.ini", CountedPtr<TTexture>());
    EXPECT_FALSE(none.mTexture);
    EXPECT_EQ(none.mEmission, 50);
    Start(none, 0.0f, 0.0f);
    none.Update(1.0f);
    EXPECT_EQ(none.ParticleCount(), 50);
    none.Draw(0.0f, 0.0f); // runs invisibly
}

TEST_F(ParticleEmitterTest, SequentialRectanglesShareOneCounter)
{
    const std::string file = Ini("seq", "bUseRandomRect=0\nTextureRect0=0,0,16,16\nTextureRect1=16,0,16,16\n"
                                        "TextureRect2=32,0,16,16\nfParticleLifeMin=100\nfParticleLifeMax=100\n");
    // Both emitters read the same file and share one sequential counter, so their picks interleave
    // across the two: 1, 2, 0, 1, 2, 0.
    TParticleEmitter a(file, CountedPtr<TTexture>());
    TParticleEmitter b(file, CountedPtr<TTexture>());
    Start(a, 0.0f, 0.0f);
    Start(b, 0.0f, 0.0f);
    // One particle per second over one-second updates means one new particle each time, and the
    // newest shows each pick.
    a.mEmission = b.mEmission = 1;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        a.Update(1.0f);
        // Dividing the rectangle's x by the 16 pixel cell width gives its index, 0 to 2.
        order.push_back(a.GetParticle(a.ParticleCount() - 1).rect.x / 16);
        b.Update(1.0f);
        order.push_back(b.GetParticle(b.ParticleCount() - 1).rect.x / 16);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

TEST_F(ParticleEmitterTest, EmissionRateLifetimeAndLife)
{
    {
        SCOPED_TRACE("50 a second at 60 updates a second");
        TParticleEmitter e(Ini("rate", "fParticleLifeMin=100\nfParticleLifeMax=100\n"), CountedPtr<TTexture>());
        Start(e, 0.0f, 0.0f);
        int before = 0;
        for (int i = 0; i < 60; ++i) {
            e.Update(1.0f / 60.0f);
            // The default 50 a second at 1/60 s is about 0.83 per update, so each update adds at
            // most one particle and 60 updates give about 50.
            EXPECT_LE(e.ParticleCount() - before, 1);
            before = e.ParticleCount();
        }
        EXPECT_NEAR(e.ParticleCount(), 50, 1);
    }
    {
        SCOPED_TRACE("a lifetime of 2 stops the emitter; -1 never does");
        // fLifetime 2 at 0.01 s per update stops emission near update 200; particles of 0.5 s life
        // are all gone long before update 600, while the endless emitter keeps running.
        TParticleEmitter e(Ini("life2", "fLifetime=2\nnEmission=10\nfParticleLifeMin=0.5\nfParticleLifeMax=0.5\n"),
                           CountedPtr<TTexture>());
        TParticleEmitter endless(Ini("endless", "nEmission=10\n"), CountedPtr<TTexture>());
        Start(e, 0.0f, 0.0f);
        Start(endless, 0.0f, 0.0f);
        int stoppedAt = -1;
        for (int i = 1; i <= 600; ++i) {
            e.Update(0.01f);
            endless.Update(0.01f);
            if (e.mStopped && stoppedAt < 0)
                stoppedAt = i;
        }
        EXPECT_NEAR(stoppedAt, 200, 1);
        EXPECT_EQ(e.ParticleCount(), 0);
        EXPECT_FALSE(endless.mStopped);
        EXPECT_GT(endless.ParticleCount(), 0);
    }
    {
        SCOPED_TRACE("a life range of 0 or less gives 0.01 s");
        // Both life bounds are at or below 0, so each particle gets 0.01 s; 0.2 s at the default
        // 50 a second gives the 10 particles checked.
        TParticleEmitter e(Ini("short", "fParticleLifeMin=-3\nfParticleLifeMax=0\n"), CountedPtr<TTexture>());
        Start(e, 0.0f, 0.0f);
        e.Update(0.2f);
        ASSERT_EQ(e.ParticleCount(), 10);
        for (int i = 0; i < e.ParticleCount(); ++i)
            EXPECT_FLOAT_EQ(e.GetParticle(i).life, 0.01f);
        // A step of 0 does not end them; the following 0.01 s does.
        e.Update(0.0f);
        e.Update(0.01f);
        EXPECT_EQ(e.ParticleCount(), 0);
    }
    {
        SCOPED_TRACE("no more than 500");
        TParticleEmitter e(Ini("many", "nEmission=100000\nfParticleLifeMin=9\nfParticleLifeMax=9\n"),
                           CountedPtr<TTexture>());
        Start(e, 0.0f, 0.0f);
        // 100000 a second for a whole second is held at kMaxParticles.
        e.Update(1.0f);
        EXPECT_EQ(e.ParticleCount(), TParticleEmitter::kMaxParticles);
    }
}

TEST_F(ParticleEmitterTest, VelocityIsPerUpdate)
{
    // Direction 1.5707964 with no spread sends particles along +x, as the unchanged y below
    // confirms.
    TParticleEmitter e(Ini("speed", "fSpeedMin=2\nfSpeedMax=2\nfDirection=1.5707964\nfSpread=0\n"
                                    "fParticleLifeMin=9\nfParticleLifeMax=9\nSrcAreaType=1\n"),
                       CountedPtr<TTexture>());
    Start(e, 10.0f, 10.0f);
    e.mEmission = 1;
    e.Update(1.0f);
    ASSERT_EQ(e.ParticleCount(), 1);
    e.mEmission = 0;
    // Steps of 0.5, 0.01 and 2 seconds all move the particle the same distance, so speed is taken
    // per update, not per second.
    for (float dt : {0.5f, 0.01f, 2.0f})
        e.MoveParticles(dt);
    EXPECT_NEAR(e.GetParticle(0).x, 16.0f, 1e-4f); // three updates of 2 pixels to the right
    EXPECT_NEAR(e.GetParticle(0).y, 10.0f, 1e-4f);
}

TEST_F(ParticleEmitterTest, SourceShapes)
{
    const std::string common = "nEmission=200\nfParticleLifeMin=9\nfParticleLifeMax=9\n";
    {
        SCOPED_TRACE("rectangle");
        // A 40 x 10 rectangle centred on the point keeps particles within 20 in x and 5 in y of
        // it.
        TParticleEmitter e(Ini("rect", common + "SrcAreaType=1\nSrcAreaSizeX=40\nSrcAreaSizeY=10\n"),
                           CountedPtr<TTexture>());
        Start(e, 100.0f, 100.0f);
        e.Update(1.0f);
        for (int i = 0; i < e.ParticleCount(); ++i) {
            EXPECT_LE(std::fabs(e.GetParticle(i).x - 100.0f), 20.0f);
            EXPECT_LE(std::fabs(e.GetParticle(i).y - 100.0f), 5.0f);
        }
    }
    {
        SCOPED_TRACE("ellipse");
        TParticleEmitter e(Ini("ell", common + "SrcAreaType=2\nSrcAreaSizeX=40\nSrcAreaSizeY=10\n"),
                           CountedPtr<TTexture>());
        Start(e, 0.0f, 0.0f);
        e.Update(1.0f);
        ASSERT_EQ(e.ParticleCount(), 200);
        for (int i = 0; i < e.ParticleCount(); ++i) {
            // Dividing by the half-sizes 20 and 5 turns the ellipse test into the unit circle;
            // 1.0001 allows for rounding.
            const float x = e.GetParticle(i).x / 20.0f, y = e.GetParticle(i).y / 5.0f;
            EXPECT_LE(x * x + y * y, 1.0001f);
        }
    }
    {
        SCOPED_TRACE("a zero-sized ellipse or area picture leaves particles on the point");
        TParticleEmitter flat(Ini("flat", common + "SrcAreaType=2\nSrcAreaSizeX=0\nSrcAreaSizeY=0\n"),
                              CountedPtr<TTexture>());
        TParticleEmitter line(Ini("line", common + "SrcAreaType=2\nSrcAreaSizeX=0\nSrcAreaSizeY=10\n"),
                              CountedPtr<TTexture>());
        // Area picture type with no texture given, so there is no picture to take positions from.
        TParticleEmitter noArea(Ini("noarea", common + "SrcAreaType=3\n"), CountedPtr<TTexture>());
        for (TParticleEmitter* e : {&flat, &line, &noArea}) {
            Start(*e, 3.0f, 4.0f);
            e->Update(1.0f);
            ASSERT_EQ(e->ParticleCount(), 200);
            for (int i = 0; i < e->ParticleCount(); ++i) {
                EXPECT_FLOAT_EQ(e->GetParticle(i).x, 3.0f);
                // The line has width 0 but height 10, so only y spreads, by at most half the
                // height.
                if (e != &line)
                    EXPECT_FLOAT_EQ(e->GetParticle(i).y, 4.0f);
                else
                    EXPECT_LE(std::fabs(e->GetParticle(i).y - 4.0f), 5.0f);
            }
        }
    }
    {
        SCOPED_TRACE("opaque pixels of the area picture");
        // Only columns 10 to 13 are opaque; every other pixel is fully transparent.
        WritePng("t/area.png", 32, 8, [](int x, int) { return x >= 10 && x < 14 ? 0xFF00FF00u : 0x0u; });
        TParticleEmitter e(Ini("tex", common + "SrcAreaType=3\n"), TTexture::Get("t/area"));
        Start(e, 0.0f, 0.0f);
        // A fixed seed keeps the lower bound on hits repeatable.
        EngineSrand(3);
        e.Update(1.0f);
        int inside = 0;
        for (int i = 0; i < e.ParticleCount(); ++i)
            inside += e.GetParticle(i).x >= 10.0f && e.GetParticle(i).x < 14.0f ? 1 : 0;
        EXPECT_GE(inside, 195); // 31 misses in a row are rare
    }
}

TEST_F(ParticleEmitterTest, PolygonSourceTestsOnlyTheEdgesGiven)
{
    // A triangle whose right side is the edge from the last point back to the first.
    const std::vector<TIntPoint> open = {{100, 0}, {0, 50}, {100, 100}};
    std::vector<TIntPoint> closed = open;
    closed.push_back(open.front());
    // True right of the two slanted sides running from (100, 0) and (100, 100) to (0, 50), where x
    // = 2|y - 50|, with 2 pixels of slack.
    auto rightOfSlopes = [](float x, float y) { return x >= 2.0f * std::fabs(y - 50.0f) - 2.0f; };

    for (bool isClosed : {true, false}) {
        SCOPED_TRACE(isClosed);
        TParticleEmitter e(Ini("poly", "nEmission=200\nfParticleLifeMin=9\nfParticleLifeMax=9\n"),
                           CountedPtr<TTexture>());
        // The size becomes the bounding box counted inclusively: x and y both run 0 to 100, giving
        // 101.
        e.SetSourcePolygon(isClosed ? closed : open);
        EXPECT_EQ(e.mSourceType, TParticleEmitter::kSourcePolygon);
        EXPECT_FLOAT_EQ(e.mSourceSizeX, 101.0f);
        EXPECT_FLOAT_EQ(e.mSourceSizeY, 101.0f);
        Start(e, 0.0f, 0.0f);
        e.Update(1.0f);
        int right = 0;
        for (int i = 0; i < e.ParticleCount(); ++i)
            right += rightOfSlopes(e.GetParticle(i).x, e.GetParticle(i).y) ? 1 : 0;
        // Closed: inside the triangle. Open: the missing right side turns the test inside out.
        if (isClosed)
            EXPECT_EQ(right, e.ParticleCount());
        else
            EXPECT_LT(right, 10);
    }
}

TEST_F(ParticleEmitterTest, RotatedHalfTransparentParticleDrawsSo)
{
    // A 20 x 4 white bar; the particle turns (spin x age) / -100 = pi / 2.
    WritePng("t/bar.png", 20, 4, [](int, int) { return 0xFFFFFFFFu; });
    std::ofstream("assets/t/bar.ini") << "[Default]\nImageFile=t/bar\nnEmission=1\nfLifetime=1.5\n"
                                         "fParticleLifeMin=9\nfParticleLifeMax=9\nfSpeedMin=0\nfSpeedMax=0\n"
                                         "fSizeStart=1\nfSizeEnd=1\nfSpinStart=-157.07964\nfSpinEnd=-157.07964\n"
                                         "colColorStartR=1\ncolColorStartG=1\ncolColorStartB=1\ncolColorStartA=0.5\n"
                                         "colColorEndR=1\ncolColorEndG=1\ncolColorEndB=1\ncolColorEndA=0.5\n"
                                         "SrcAreaType=1\n";
    TParticleEmitter e("t/bar.ini", CountedPtr<TTexture>());
    Start(e, 22.0f, 30.0f); // the bar's corner: its middle is (32, 32)
    e.Update(1.0f);
    // With one particle a second and fLifetime 1.5, the two updates leave the single particle
    // asserted below.
    e.Update(1.0f);
    ASSERT_EQ(e.ParticleCount(), 1);
    e.Draw(0.0f, 0.0f);
    // White at alpha 0.5 over black gives about 128 grey; pixels above and below the centre are
    // lit while those left and right stay black, so the bar now stands upright.
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 25), {128, 128, 128, 255}, 3)); // upright now
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 38), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(gfxtest::Near(Pixel(24, 32), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(40, 32), {0, 0, 0, 255}, 0));
}
