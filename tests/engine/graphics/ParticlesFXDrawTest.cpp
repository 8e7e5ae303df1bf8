#include <fstream>
#include <string>

#include "engine/graphics/ParticleSystem.h"
#include "GraphicsTestSupport.h"

namespace {

class ParticlesFXDrawTest : public gfxtest::AssetFixture {
protected:
    // One still particle: a 20 x 10 white bar turned a quarter round about its
    // middle (the pivot), at half opacity, placed at (32, 32).
    void Run(int intense)
    {
        WritePng("t/bar.png", 20, 10, [](int, int) { return 0xFFFFFFFFu; });
        std::ofstream("assets/t/fx.ini") << "[Main]\nTime=1\n[Item]\nImage=t/bar\nNUMBER=0,1\nEMISSION_RANGE=0,1\n"
                                            "LIFE=0,100\nSIZE=0,1\nALPHA=0,128\nCOLOR=0,0xFFFFFFFF\nAngle=1.5707964\n"
                                            "PivotX=10\nPivotY=5\nIntense="
                                         << intense << "\n";
        sys.LoadFromFile("t/fx.ini");
        ASSERT_EQ(sys.Emitters().size(), 1u);
        ASSERT_TRUE(sys.Emitters()[0]->mTexture);
        sys.RestartAt(32.0f, 32.0f);
        sys.Update(0.1f);
        ASSERT_EQ(sys.Emitters()[0]->Particles().size(), 1u);
        sys.Draw();
    }

    ParticleSystem sys;
};

} // namespace

TEST_F(ParticlesFXDrawTest, RotatedHalfTransparentParticleDrawsSo)
{
    Run(0);
    for (int y : {23, 27, 36, 40})
        EXPECT_TRUE(gfxtest::Near(Pixel(32, y), {128, 128, 128, 255}, 3)) << y;
    for (int x : {20, 25, 39, 44})
        EXPECT_TRUE(gfxtest::Near(Pixel(x, 32), {0, 0, 0, 255}, 0)) << x;
}

TEST_F(ParticlesFXDrawTest, IntenseCoreSitsOnTheSameAnchor)
{
    // The core: the bar at 0.4, white and additive, turned about the same point.
    Run(1);
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 32), {255, 255, 255, 255}, 3));
    EXPECT_TRUE(gfxtest::Near(Pixel(32, 24), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(gfxtest::Near(Pixel(28, 32), {128, 128, 128, 255}, 3));
}
