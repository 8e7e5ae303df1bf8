// Every particle file the game ships loads and runs without a non-finite value.
#include <cmath>
#include <string>

#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/ParticleSystem.h"
#include "GraphicsTestSupport.h"

using ShippedParticles = gfxtest::RenderFixture;

// Each coloured flash is loaded, placed and advanced at 60 updates a second until Update reports
// the end, checking that every live particle stays finite and drawing each frame.
TEST_F(ShippedParticles, FlashEffectsRunToTheirEnd)
{
    for (const char* colour : {"red", "blue", "green", "yellow"}) {
        const std::string name = std::string("particles/flashfx") + colour + ".ini";
        SCOPED_TRACE(name);
        ParticleSystem sys;
        sys.LoadFromFile(name);
        ASSERT_FALSE(sys.Emitters().empty());
        for (auto& fx : sys.Emitters())
            ASSERT_TRUE(fx->mTexture) << fx->mSettings.image;
        sys.RestartAt(680.0f, 384.0f);
        size_t most = 0;
        int frames = 0;
        bool finished = false;
        // The 600-frame cap ends the loop for an effect that never finishes, which then fails the
        // finished check.
        while (!finished && frames < 600) {
            finished = sys.Update(1.0f / 60.0f);
            ++frames;
            size_t live = 0;
            for (auto& fx : sys.Emitters()) {
                live += fx->Particles().size();
                for (const FxParticle& p : fx->Particles())
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size) &&
                                std::isfinite(p.angle));
            }
            // most keeps the peak particle total across all emitters, which must pass 20.
            most = std::max(most, live);
            sys.Draw();
        }
        EXPECT_TRUE(finished);
        EXPECT_LT(frames, 120); // a flash, not a show
        EXPECT_GT(most, 20u);
    }
}

TEST_F(ShippedParticles, BoardBackgroundRunsForAWhile)
{
    // An empty texture is passed in; the assertion below shows the emitter then loads the image
    // its file names.
    TParticleEmitter e("particles/mainback.ini", CountedPtr<TTexture>());
    ASSERT_TRUE(e.mTexture);
    EXPECT_EQ(e.mRects.size(), 4u);
    EXPECT_EQ(e.mLifetime, -1.0f);
    e.mPrevX = e.mX = 680.0f;
    e.mPrevY = e.mY = 384.0f;
    e.mStopped = false;
    e.mAge = -1.0f;
    const float dt = 1.0f / 60.0f;
    // 1800 frames of 1/60 s make thirty seconds, after which the emitter must still be running
    // with more than 50 and fewer than kMaxParticles particles.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // As its owner drives it: advanced twice a frame, moved once.
        e.Update(dt);
        e.MoveParticles(dt);
        e.Update(dt);
        for (int i = 0; i < e.ParticleCount(); ++i) {
            const auto& p = e.GetParticle(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size) && std::isfinite(p.a));
        }
        // Drawn once a second, on frames 0, 60, 120 and so on.
        if (frame % 60 == 0)
            e.Draw(0.0f, 0.0f);
    }
    EXPECT_FALSE(e.mStopped);
    EXPECT_GT(e.ParticleCount(), 50);
    EXPECT_LT(e.ParticleCount(), TParticleEmitter::kMaxParticles);
}
