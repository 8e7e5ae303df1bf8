// The ghost catcher: loading, a catch (eyes, target, finger, glow, movie,
// trails) and the sparkle trails on their own.
#include "engine/objects/VideoTestSupport.h"

#include <filesystem>
#include <memory>

#include <tinyxml.h>

#include "engine/objects/GhostCatcherTool.h"

using namespace videotest;

namespace {

// The fixture builds the folder the tool reads: an alpha movie copied to tools/gc/catch.ogv and 8
// x 8 white pictures for target, finger, glow and both eyes; no shape picture is written, so the
// shape stays without a texture.
class GhostCatcherToolTest : public VideoFixture {
protected:
    void SetUp() override
    {
        VideoFixture::SetUp();
        std::error_code ec;
        std::filesystem::create_directories("assets/textures/tools/gc", ec);
        std::filesystem::copy_file("assets/v/alpha.ogv", "assets/textures/tools/gc/catch.ogv", ec);
        // One error code serves both filesystem calls and is checked after the copy.
        ASSERT_FALSE(ec) << ec.message();
        for (const char* name : {"target", "finger", "glow", "eye1", "eye2"})
            WritePng(std::string("textures/tools/gc/") + name + ".png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    }
    // A catcher made as a room file's tool list makes it.
    std::unique_ptr<TTool> Load(const std::string& attributes, const std::string& children = "")
    {
        // Parses a tool element as a room file would hold it, makes the tool by its type name,
        // then loads its XML before its textures.
        TiXmlDocument doc;
        doc.Parse(("<tool type=\"ghostcatcher\" id=\"catcher\" " + attributes + ">" + children + "</tool>").c_str());
        EXPECT_FALSE(doc.Error());
        std::unique_ptr<TTool> tool(CreateTool("ghostcatcher"));
        tool->LoadFromXml(doc.RootElement());
        tool->LoadTextures();
        return tool;
    }
    // The cast is not checked, so callers must pass a tool made as "ghostcatcher".
    static TGhostCatcherTool& Catcher(std::unique_ptr<TTool>& tool)
    {
        return *dynamic_cast<TGhostCatcherTool*>(tool.get());
    }
    // Each path attribute starts with a slash and is joined to "textures/tools/" and the folder:
    // "gc" plus "/target" gives "textures/tools/gc/target".
    static constexpr const char* kFull = R"(folder="gc" shape="/shape" target="/target" finger="/finger" glow="/glow"
        fingerx="5" fingery="6" eyex="1" eyey="2" glowx="3" glowy="4" video="/catch.ogv")";
    static constexpr const char* kEyes = R"(<eye name="/eye1" x="0" y="0"/><eye name="/eye2" x="10" y="0"/>)";
};

} // namespace

TEST_F(GhostCatcherToolTest, LoadsItsPicturesEyesAndMovieFromTheFolder)
{
    auto tool = Load(kFull, kEyes);
    ASSERT_EQ(tool->GetToolType(), kToolTypeGhostCatcher);
    TGhostCatcherTool& c = Catcher(tool);
    EXPECT_EQ(c.mShapeName, "textures/tools/gc/shape");
    EXPECT_EQ(c.mTargetName, "textures/tools/gc/target");
    ASSERT_EQ(c.mEyes.size(), 2u);
    EXPECT_EQ(c.mEyes[1]->mSprite.mImageName, "textures/tools/gc/eye2");
    EXPECT_EQ(c.mEyes[1]->mX, 10);
    EXPECT_TRUE(c.mTarget.GetTexture());
    EXPECT_FALSE(c.mShape.GetTexture()) << "no such picture";
    EXPECT_EQ(c.mVideo.mImageName, "textures/tools/gc/catch.ogv");
    EXPECT_TRUE(c.mVideo.mWithAlpha);
    EXPECT_EQ(c.mVideo.mMaxActivations, 10000000);
    EXPECT_NE(c.mVideo.mPlayer, nullptr);
    // kFull gives no runeffect, so the trail effect is off.
    EXPECT_FALSE(c.mRunEffect);
    // An empty type name makes a tool that is not a ghost catcher.
    const std::unique_ptr<TTool> plain(CreateTool(""));
    EXPECT_EQ(dynamic_cast<TGhostCatcherTool*>(plain.get()), nullptr);
}

TEST_F(GhostCatcherToolTest, ProgressFadesTheTargetAndLightsTheEyes)
{
    // Per the cases the target's alpha is 1 minus the progress, held at 0 below but not capped at
    // 1 (-1 gives 2), and eyes light one per full share: with two eyes 0.5 and 0.99 light one, 1
    // and above light both, and with no eyes none light.
    struct Case {
        bool eyes;
        float progress;
        int lit;
        float targetAlpha;
    } cases[] = {{true, 0.0f, 0, 1.0f},   {true, 0.5f, 1, 0.5f},      {true, 0.99f, 1, 0.01f},
                 {true, 1.0f, 2, 0.0f},   {true, 10000.0f, 2, 0.0f}, {true, -1.0f, 0, 2.0f},
                 {false, 0.5f, 0, 0.5f},  {false, 10000.0f, 0, 0.0f}};
    for (const Case& k : cases) {
        auto tool = Load(kFull, k.eyes ? kEyes : "");
        TGhostCatcherTool& c = Catcher(tool);
        c.SetCatchProgress(k.progress);
        EXPECT_EQ(c.mLitEyes, k.lit) << k.progress;
        EXPECT_NEAR(c.mTargetAlpha, k.targetAlpha, 1e-5f) << k.progress;
        // Drawing runs in every state; nothing is checked, so the call only has to go through.
        c.DrawOverAt(10, 10, 0, 0);
    }
}

TEST_F(GhostCatcherToolTest, ApplyLightsEveryEyeHidesTheFingerForHalfASecondAndCentresTheMovie)
{
    auto tool = Load(kFull, kEyes);
    TGhostCatcherTool& c = Catcher(tool);
    c.OnApply(200, 100, 0);
    EXPECT_EQ(c.mLitEyes, 2);
    EXPECT_FLOAT_EQ(c.mTargetAlpha, 0.0f);
    EXPECT_FALSE(c.mFinger.mVisible);
    EXPECT_EQ(c.mCatching, 1);
    EXPECT_EQ(c.mCatchEffect, nullptr) << "runeffect is off";
    // The alpha movie's frame is 16 x 16.
    EXPECT_FLOAT_EQ(c.mVideo.GetX(), 192.0f);
    EXPECT_FLOAT_EQ(c.mVideo.GetY(), 92.0f);
    EXPECT_TRUE(c.mVideo.IsActive());
    // At 0.3 s the finger is still hidden and the glow has reached 1; after 0.55 s in all, past
    // the half second, the finger shows again and catching returns to 0.
    c.UpdatePower(0.3f);
    EXPECT_FALSE(c.mFinger.mVisible);
    EXPECT_NEAR(c.mGlow.mAlpha, 1.0f, 1e-4f) << "the glow swings up in 0.3 s";
    c.UpdatePower(0.25f);
    EXPECT_TRUE(c.mFinger.mVisible);
    EXPECT_EQ(c.mCatching, 0);
    c.DrawAt(200, 100, 0, 0);
    c.DrawOverAt(200, 100, 0, 0);

    // Taking the tool stops the movie and drops the glow; releasing keeps the target at alpha 0.
    c.OnTake();
    EXPECT_TRUE(c.mVideo.mStopped);
    EXPECT_FLOAT_EQ(c.mGlow.mAlpha, 0.0f);
    c.Release();
    EXPECT_FLOAT_EQ(c.mTargetAlpha, 0.0f);
}

TEST_F(GhostCatcherToolTest, ApplyWithAMovieThatDidNotOpenLeavesTheVideoInPlace)
{
    auto tool = Load(R"(folder="gc" video="/missing.ogv" runeffect="1")");
    TGhostCatcherTool& c = Catcher(tool);
    c.OnApply(200, 100, 0);
    // The movie never opened, so it stays at 0,0 instead of being centred on 200,100.
    EXPECT_FLOAT_EQ(c.mVideo.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(c.mVideo.GetY(), 0.0f);
    ASSERT_NE(c.mCatchEffect, nullptr);
    // runeffect="1" starts an effect of six trails even without a movie.
    EXPECT_EQ(c.mCatchEffect->mTrails.size(), 6u);
    // At 60 updates per second the loop allows about 6.7 s for the effect to end and be cleared.
    for (int i = 0; i < 400 && c.mCatchEffect; ++i) {
        c.UpdatePower(1.0f / 60.0f);
        if (c.mCatchEffect)
            c.mCatchEffect->Draw();
    }
    EXPECT_EQ(c.mCatchEffect, nullptr) << "the trails end";
}

TEST_F(GhostCatcherToolTest, TrailsRunOneSecondAndEqualEndsFinishAtOnce)
{
    // With equal ends the effect is finished from the start, the first Update already returns true
    // and no sparkles are made.
    TEffectCatchGhost still(1, 40.0f, 40.0f, 40.0f, 40.0f);
    EXPECT_TRUE(still.IsFinished());
    EXPECT_TRUE(still.Update(0.016f));
    EXPECT_TRUE(still.mSparkles.empty());

    TEffectCatchGhost trail(-1, 40.0f, 40.0f, 40.0f, 290.0f);
    int updates = 0;
    // Steps of 0.01 s until arrival; about 100 of them means the arc takes one second.
    while (!trail.mArrived && updates < 1000) {
        trail.Update(0.01f);
        ++updates;
    }
    EXPECT_NEAR(updates, 100, 2) << "one second along the arc";
    EXPECT_FALSE(trail.mSparkles.empty());
    // After arrival Update returns false until the last sparkles die, and the total stays within
    // 140 updates.
    while (!trail.Update(0.01f) && updates < 1000)
        ++updates;
    EXPECT_TRUE(trail.IsFinished());
    EXPECT_LE(updates, 100 + 40) << "sparkles live about 34 updates";
}
