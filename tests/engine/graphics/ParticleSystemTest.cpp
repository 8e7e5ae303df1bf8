/*
 * Tests ParticleSystem, which reads an INI description into emitters (ParticlesFX) and paths and
 * then advances them all with Update, whose result tells whether the system has finished. Load
 * parses text through IniFile_t and hands it to LoadFromIni, Still builds an emitter whose
 * particles neither move nor die within a test, and AllFinite checks a particle list for NaN or
 * infinity. The cases cover section order and path links, how the NUMBER graph fills and trims,
 * repeatable spreads from the fifteen-bit generator, the end of the timeline and restarting, start
 * shapes, directions and motion, path following, age graphs, and the noise table's separate
 * generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemListener.h"

namespace {

void Load(ParticleSystem& sys, const std::string& text)
{
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), true);
    sys.LoadFromIni(ini);
}

// A still emitter: particles neither move nor die within the test.
std::string Still(const std::string& extra)
{
    // Graphs are key,value pairs separated by semicolons, so LIFE=0,100 gives a life of 100
    // seconds from the start onward.
    return "[Main]\nTime=1\n[Item]\nLIFE=0,100\nEMISSION_RANGE=0,1\n" + extra;
}

bool AllFinite(const ParticlesFX& fx)
{
    // Checks position, size, angle and direction of every particle.
    for (const FxParticle& p : fx.Particles())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.size) || !std::isfinite(p.angle) ||
            !std::isfinite(p.dirX) || !std::isfinite(p.dirY))
            return false;
    return true;
}

} // namespace

TEST(ParticleSystem, SectionsMakeEmittersAndPathsInNameOrder)
{
    ParticleSystem sys;
    // Sections sort byte by byte, so emitters come as Item10, Item2, ItemLine and paths as
    // ItemLine, Line1, Line2. ItemLine is both an emitter and, through its Type, a path, and its
    // LineIndex 0 links it to that path; Item10's LineIndex 1 reaches Line1. X, Y and Time from
    // Main are copied into every emitter.
    Load(sys, "[Main]\nX=5\nY=6\nTime=3\n"
              "[Item2]\nNUMBER=0,2\n[Item10]\nNUMBER=0,10\nLineIndex=1\nTrMoveItems=1\n"
              "[Line2]\nType=3\nPoints=1;0;0,0,10,0\n[Line1]\nType=2\n[Line0]\nType=9\n"
              "[ItemLine]\nType=1\nLineIndex=0\n");
    ASSERT_EQ(sys.Emitters().size(), 3u);
    EXPECT_FLOAT_EQ(sys.GetTime(), 3.0f);
    // Byte order: Item10, Item2, ItemLine; Line0 has no known type and makes no path.
    EXPECT_FLOAT_EQ(sys.Emitters()[0]->mSettings.number.ValueAt(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(sys.Emitters()[1]->mSettings.number.ValueAt(0.0f), 2.0f);
    // Paths: ItemLine, Line1, Line2 (Line0 made none).
    ASSERT_EQ(sys.Paths().size(), 3u);
    EXPECT_EQ(sys.Paths()[0]->GetType(), kLineEllipse);
    EXPECT_EQ(sys.Paths()[1]->GetType(), kLineRect);
    EXPECT_EQ(sys.Paths()[2]->GetType(), kLineLines);
    EXPECT_EQ(sys.Emitters()[0]->mPath, sys.Paths()[1].get());
    EXPECT_TRUE(sys.Emitters()[0]->mMoveWithPath);
    EXPECT_EQ(sys.Emitters()[1]->mPath, nullptr);
    EXPECT_EQ(sys.Emitters()[2]->mPath, sys.Paths()[0].get());
    EXPECT_FALSE(sys.Emitters()[2]->mMoveWithPath);
    for (auto& fx : sys.Emitters()) {
        EXPECT_FLOAT_EQ(fx->mTime, 3.0f);
        EXPECT_FLOAT_EQ(fx->mPointX, 5.0f);
        EXPECT_FLOAT_EQ(fx->mPointY, 6.0f);
    }

    // A file that does not open, or has no section, changes nothing.
    sys.LoadFromFile("user:no-such-effect.ini");
    Load(sys, "; only a comment\n");
    EXPECT_EQ(sys.Emitters().size(), 3u);

    ParticleSystem empty;
    // A system with no emitters reports finished at once.
    EXPECT_TRUE(empty.Update(0.1f));
}

TEST(ParticleSystem, NumberFillsTopsUpAndTrimsTheOldest)
{
    ParticleSystem sys;
    // 5 wanted, then 10 from 0.26 on, then 4 from 0.56 on.
    Load(sys, Still("NUMBER=0,5;0.25,5;0.26,10;0.55,10;0.56,4;2,4\n"));
    ParticlesFX& fx = *sys.Emitters()[0];
    std::vector<size_t> counts;
    for (int i = 0; i < 7; ++i) {
        sys.Update(0.1f);
        counts.push_back(fx.Particles().size());
    }
    // The graph is read at the time before each step: 0, 0.1 and 0.2 want 5, 0.3 to 0.5 want 10,
    // and 0.6 wants 4, so the last step trims 10 down to 4.
    EXPECT_EQ(counts, (std::vector<size_t>{5, 5, 5, 10, 10, 10, 4}));
    // The six oldest went: the four left are of the second batch.
    for (const FxParticle& p : fx.Particles())
        EXPECT_LT(p.age, 0.45f);
}

TEST(ParticleSystem, SpreadsFollowTheFifteenBitGenerator)
{
    // rnd(-h, h) only reaches -h + 0.655 h, so "NUMBER_VAR" 4 takes 0 to 2 off
    // ten, and "LIFE_VAR" 0.5 gives lives of 0.75 to 0.914.
    auto run = [](std::vector<size_t>& counts, std::vector<float>& lives) {
        // The same seed before both runs, so counts and lives must repeat exactly.
        EngineSrand(548485);
        ParticleSystem sys;
        Load(sys, "[Main]\nTime=1\n[Item]\nNUMBER=0,10\nNUMBER_VAR=0,4\nEMISSION_RANGE=0,1\n"
                  "LIFE=0,1\nLIFE_VAR=0,0.5\n");
        for (int i = 0; i < 30; ++i) {
            sys.Update(0.05f);
            counts.push_back(sys.Emitters()[0]->Particles().size());
            for (const FxParticle& p : sys.Emitters()[0]->Particles())
                if (p.age <= 0.05f)
                    lives.push_back(p.life);
        }
    };
    std::vector<size_t> counts, again;
    std::vector<float> lives, livesAgain;
    run(counts, lives);
    run(again, livesAgain);
    EXPECT_EQ(counts, again);
    EXPECT_EQ(lives, livesAgain);
    ASSERT_FALSE(lives.empty());
    EXPECT_GE(counts[0], 8u);
    for (size_t c : counts)
        EXPECT_LE(c, 10u);
    for (float l : lives) {
        EXPECT_GE(l, 0.75f - 1e-5f);
        // LIFE 1 with LIFE_VAR 0.5 spans 0.75 to 1.25, of which only 0.75 up to 0.75 + 0.5 x
        // 0.32767 is reached.
        EXPECT_LE(l, 0.75f + 0.5f * 0.32767f + 1e-5f);
    }
}

TEST(ParticleSystem, TimelineEndsThenParticlesDieThenFinished)
{
    struct Listener : ParticleSystemListener {
        void OnEmitterProgress(int32_t id, float fraction) override
        {
            EXPECT_EQ(id, 0);
            fractions.push_back(fraction);
        }
        std::vector<float> fractions;
    } listener;
    ParticleSystem sys;
    Load(sys, "[Main]\nTime=2\n[Item1]\nNUMBER=0,3\nEMISSION_RANGE=0,1\nLIFE=0,1\n"
              "[Item2]\nNUMBER=0,1\nEMISSION_RANGE=0,1\nLIFE=0,0.5\n");
    // Only the first emitter gets the listener, and OnEmitterProgress asserts that the id it
    // reports is 0.
    sys.Emitters()[0]->mListener = &listener;
    float time = 0.0f, lastBirth = -1.0f;
    int updates = 0;
    bool finished = false;
    // The cap of 100 updates ends the loop should the system never finish.
    while (!finished && updates < 100) {
        finished = sys.Update(0.1f);
        time += 0.1f;
        ++updates;
        for (const FxParticle& p : sys.Emitters()[0]->Particles())
            if (p.age <= 0.1f)
                lastBirth = time;
    }
    // Emission stops once 2 s have passed; the last particles live 1 s more,
    // and the system finishes in the update in which they are gone.
    EXPECT_GT(lastBirth, 1.0f);
    EXPECT_LE(lastBirth, 2.15f);
    EXPECT_GE(time, 2.0f);
    EXPECT_GE(time - lastBirth, 1.0f);
    EXPECT_LE(time - lastBirth, 1.35f);
    EXPECT_TRUE(sys.IsFinished());
    ASSERT_FALSE(listener.fractions.empty());
    EXPECT_FLOAT_EQ(listener.fractions.front(), 0.0f);
    EXPECT_FLOAT_EQ(listener.fractions.back(), 1.0f);
    EXPECT_TRUE(sys.Emitters()[0]->IsDone());

    // Restarting brings every emitter back to the start.
    sys.RestartAt(50.0f, 60.0f);
    EXPECT_FALSE(sys.Update(0.1f));
    ASSERT_EQ(sys.Emitters()[0]->Particles().size(), 3u);
    EXPECT_FLOAT_EQ(sys.Emitters()[0]->Particles()[0].x, 50.0f);
}

TEST(ParticleSystem, NeverEndingKeepsRunning)
{
    ParticleSystem sys;
    // NeverEnding keeps emitting past Time 0.5, so near the end of 100 updates the count still
    // reaches the wanted 4.
    Load(sys, "[Main]\nTime=0.5\n[Item]\nNUMBER=0,4\nEMISSION_RANGE=0,1\nLIFE=0,0.3\nNeverEnding=1\n");
    size_t most = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_FALSE(sys.Update(0.1f));
        if (i >= 90)
            most = std::max(most, sys.Emitters()[0]->Particles().size());
    }
    EXPECT_EQ(most, 4u);
}

TEST(ParticleSystem, StartShapes)
{
    {
        SCOPED_TRACE("rectangle edges in turn");
        ParticleSystem sys;
        // Shape 2 puts each new particle on the next edge of the 20 x 10 box around (100, 100):
        // top at y 95, right at x 110, bottom at y 105, left at x 90.
        Load(sys, Still("NUMBER=0,4\nShape=2\nWIDTH=0,20\nHEIGHT=0,10\n"));
        sys.RestartAt(100.0f, 100.0f);
        sys.Update(0.1f);
        const auto& ps = sys.Emitters()[0]->Particles();
        ASSERT_EQ(ps.size(), 4u);
        EXPECT_FLOAT_EQ(ps[0].y, 95.0f);
        EXPECT_FLOAT_EQ(ps[1].x, 110.0f);
        EXPECT_FLOAT_EQ(ps[2].y, 105.0f);
        EXPECT_FLOAT_EQ(ps[3].x, 90.0f);
        for (const FxParticle& p : ps) {
            EXPECT_GE(p.x, 90.0f);
            EXPECT_LE(p.x, 110.0f);
            EXPECT_GE(p.y, 95.0f);
            EXPECT_LE(p.y, 105.0f);
        }
    }
    {
        SCOPED_TRACE("ellipse edge, lower and upper halves in turn");
        ParticleSystem sys;
        // Shape 3 places particles on the edge of a 200 x 100 ellipse about the origin, even
        // indices on the half with y at or above 0 and odd ones on the other.
        Load(sys, Still("NUMBER=0,40\nShape=3\nWIDTH=0,200\nHEIGHT=0,100\n"));
        sys.Update(0.1f);
        const auto& ps = sys.Emitters()[0]->Particles();
        ASSERT_EQ(ps.size(), 40u);
        for (size_t i = 0; i < ps.size(); ++i) {
            const float dx = ps[i].x / 100.0f, dy = ps[i].y / 50.0f;
            EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 0.05f);
            EXPECT_TRUE(i % 2 == 0 ? ps[i].y >= 0.0f : ps[i].y <= 0.0f);
        }
    }
    {
        SCOPED_TRACE("area");
        ParticleSystem sys;
        // No Shape gives an area: a 9 x 5 box around (10, 20), checked within 4 in x and 2 in y of
        // the point.
        Load(sys, Still("NUMBER=0,50\nWIDTH=0,9\nHEIGHT=0,5\n"));
        sys.RestartAt(10.0f, 20.0f);
        sys.Update(0.1f);
        for (const FxParticle& p : sys.Emitters()[0]->Particles()) {
            EXPECT_GE(p.x, 6.0f);
            EXPECT_LE(p.x, 14.0f);
            EXPECT_GE(p.y, 18.0f);
            EXPECT_LE(p.y, 22.0f);
        }
    }
    {
        SCOPED_TRACE("a zero-sized ellipse starts at the point");
        ParticleSystem sys;
        // WIDTH 0 collapses the ellipse to its centre even though HEIGHT is 40.
        Load(sys, Still("NUMBER=0,3\nShape=3\nWIDTH=0,0\nHEIGHT=0,40\n"));
        sys.RestartAt(7.0f, 8.0f);
        sys.Update(0.1f);
        for (const FxParticle& p : sys.Emitters()[0]->Particles()) {
            EXPECT_FLOAT_EQ(p.x, 7.0f);
            EXPECT_FLOAT_EQ(p.y, 8.0f);
        }
    }
}

TEST(ParticleSystem, DirectionsAndMotion)
{
    {
        SCOPED_TRACE("delta angles: evenly spaced");
        ParticleSystem sys;
        // Delta angles share 6.2832 among the 8 particles, 0.7854 apart and starting from 0.
        Load(sys, Still("NUMBER=0,8\nUseDeltaAngle=1\nSTART_DIRECTION=0,6.2832\n"));
        sys.Update(0.1f);
        const auto& ps = sys.Emitters()[0]->Particles();
        ASSERT_EQ(ps.size(), 8u);
        for (size_t i = 0; i < ps.size(); ++i) {
            EXPECT_NEAR(ps[i].dirX, std::cos(i * 0.7854), 1e-4);
            EXPECT_NEAR(ps[i].dirY, std::sin(i * 0.7854), 1e-4);
        }
    }
    {
        SCOPED_TRACE("a fan: 0 points up, clockwise, over the first third of the spread");
        ParticleSystem sys;
        // Measured clockwise from up, 1.5708 points along +x, atan2 0; a spread of 1.2 is plus or
        // minus 0.6, of which the generator reaches only -0.6 up to -0.6 + 1.2 x 0.32767.
        Load(sys, Still("NUMBER=0,30\nSTART_DIRECTION=0,1.5708\nSTART_SPREAD=0,1.2\n"));
        sys.Update(0.1f);
        for (const FxParticle& p : sys.Emitters()[0]->Particles()) {
            const double theta = std::atan2(p.dirY, p.dirX);
            EXPECT_GE(theta, -0.6 - 1e-4);
            EXPECT_LE(theta, -0.6 + 1.2 * 0.32767 + 1e-4);
        }
    }
    {
        SCOPED_TRACE("velocity, weight and random motion per update");
        ParticleSystem sys;
        Load(sys, Still("NUMBER=0,1\nUseDeltaAngle=1\nSTART_DIRECTION=0,6.2832\nVELOCITY=0,2\nWEIGHT=0,0.5\n"
                        "MOTION_RAND=0,1\n"));
        sys.Update(0.1f);
        sys.Update(0.1f);
        const FxParticle& p = sys.Emitters()[0]->Particles()[0];
        // The single particle at delta angle 0 gets, per update, velocity 2 in x, weight 0.5 in y
        // and MOTION_RAND showing as 0.70711 on each axis; two updates double that.
        EXPECT_NEAR(p.x, 2 * (2.0f + 0.70711f), 1e-4);
        EXPECT_NEAR(p.y, 2 * (0.5f + 0.70711f), 1e-4);
    }
    {
        SCOPED_TRACE("delta angles with no number and a zero time give no NaN");
        ParticleSystem sys;
        // Time is 0 and Item2 has no NUMBER at all; neither may produce NaN, the system must
        // finish within 20 updates and Item2 stays empty.
        Load(sys, "[Main]\nTime=0\n[Item]\nNUMBER=0,3\nLIFE=0,1\nEMISSION_RANGE=0,1\nUseDeltaAngle=1\n"
                  "START_DIRECTION=0,3\nVELOCITY=0,1\n[Item2]\nUseDeltaAngle=1\nSTART_DIRECTION=0,3\n"
                  "EMISSION_RANGE=0,1\nLIFE=0,1\n");
        int updates = 0;
        while (!sys.Update(0.1f) && updates < 100) {
            ++updates;
            for (auto& fx : sys.Emitters())
                ASSERT_TRUE(AllFinite(*fx));
        }
        EXPECT_LT(updates, 20);
        EXPECT_EQ(sys.Emitters()[1]->Particles().size(), 0u);
    }
}

TEST(ParticleSystem, EmitterFollowsItsPath)
{
    ParticleSystem sys;
    Load(sys, "[Main]\nTime=1\n[Item]\nNUMBER=0,1\nEMISSION_RANGE=0,1\nLIFE=0,100\nLineIndex=0\n"
              "TRAJECTORY_SPEED=0,1\nTrMoveItems=1\n[Line]\nType=3\nPoints=1;0;0,0,100,0\n");
    ParticlesFX& fx = *sys.Emitters()[0];
    for (int i = 0; i < 5; ++i)
        sys.Update(0.1f);
    // After five updates the timeline stands at 0.5: half-way along.
    EXPECT_NEAR(fx.mPointX, 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(fx.mPointY, 0.0f);
    // The particle was born at the start and carried along with the point.
    ASSERT_EQ(fx.Particles().size(), 1u);
    EXPECT_NEAR(fx.Particles()[0].x, 50.0f, 1.0f);

    // Without "TRAJECTORY_SPEED" the speed is 0 and the point stays at the start.
    ParticleSystem still;
    Load(still, "[Main]\nTime=1\n[Item]\nLineIndex=0\n[Line]\nType=2\nPoints=1,100,100,20,20\n");
    still.Update(0.1f);
    still.Update(0.1f);
    // The Type 2 path's start is (90, 90), and with speed 0 the point rests there whatever the
    // number of updates.
    EXPECT_FLOAT_EQ(still.Emitters()[0]->mPointX, 90.0f);
    EXPECT_FLOAT_EQ(still.Emitters()[0]->mPointY, 90.0f);
}

TEST(ParticleSystem, ParticleLooksFollowTheAgeGraphs)
{
    ParticleSystem sys;
    Load(sys, Still("NUMBER=0,1\nSIZE=0,2;1,4\nALPHA=0,200;1,100\nCOLOR=0,0xFF102030\nSPIN=0,0.25\nAngle=1\n"));
    sys.Update(1.0f);
    sys.Update(49.0f);
    const FxParticle& p = sys.Emitters()[0]->Particles()[0];
    // Evaluated at age 1 of 100 before ageing: a = 0.01.
    EXPECT_NEAR(p.size, 2.02f, 1e-4);
    // Alpha 200 - 0.01 x 100 = 199 goes into the top byte while COLOR keeps its red, green and
    // blue; size likewise is 2 + 0.01 x 2 = 2.02.
    EXPECT_EQ(p.color, (uint32_t(199) << 24) | 0x102030u);
    EXPECT_NEAR(p.angle, 1.5f, 1e-5);
}

TEST(ParticleSystem, LoadingLeavesTheEngineGeneratorsAlone)
{
    // The emitters' noise table comes from a generator of their own.
    EngineSrand(9);
    // Draws made right after seed 9 and before any loading, to compare with the same draws made
    // after loading.
    const int engine = EngineRand();
    const int deal = DealRand();
    EngineSrand(9);
    ParticleSystem sys;
    Load(sys, "[Main]\nTime=1\n[Item1]\nLIFE=0,1\n[Item2]\nLIFE=0,1\n");
    ASSERT_EQ(sys.Emitters().size(), 2u);
    EXPECT_EQ(EngineRand(), engine);
    EXPECT_EQ(DealRand(), deal);

    const ParticlesFX::TNoiseTable& table = ParticlesFX::NoiseTable();
    // Sorting the first 512 permutation entries must give exactly 0 to 511, each once.
    std::vector<int> order(table.permutation, table.permutation + 512);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(order[size_t(i)], i);
    // A TClassicRand with the seed used above yields the table's first value, showing which
    // generator fills the table.
    TClassicRand own(548485);
    EXPECT_EQ(table.value[0], own.Next());
    // Every call returns the same table object, shared by all emitters.
    EXPECT_EQ(&table, &ParticlesFX::NoiseTable());
}
