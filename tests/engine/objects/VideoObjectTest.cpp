// Video objects on the movies of tests/fixtures/video: plain.ogv is 20 x 12,
// 10 fps, 6 frames of four solid quadrants (top-left jade in frame 0);
// alpha.ogv is 32 x 16 side by side: a 16 x 16 frame whose alpha quadrants
// are 255, 0, 128 and 200.
#include "VideoTestSupport.h"

#include <algorithm>

#include "engine/core/Buffer.h"

using namespace videotest;

namespace {

// Ends counts the playbacks that reach their end.
class VideoObjectTest : public VideoFixture {
protected:
    // Counts the ends of playback.
    struct Ends : TVideoObjectListener {
        void OnVideoFinished() override { ++count; }
        int count = 0;
    };
};

// One hit test: the attributes added to the video element, the point, and whether that point
// should hit.
struct HitCase {
    const char* name;
    const char* attributes;
    int x, y;
    bool hit;
};

class VideoHitTest : public VideoObjectTest, public ::testing::WithParamInterface<HitCase> {};

} // namespace

// The object lies at (100, 50), 16 x 16; the frame's top-left quadrant is
// opaque, the top-right one clear.
TEST_P(VideoHitTest, ClickableOnlyWithCheckCoordsOrTestAlpha)
{
    const HitCase& c = GetParam();
    // The 16 x 16 object spans x 100 to 115. So 104 lies in the opaque quadrant (alpha 255), 112
    // in the clear one (alpha 0), and 116 and 99 lie outside.
    auto space = Space(std::string(R"(<object type="video" id="v" name="alpha.ogv" withalpha="1" x="100" y="50" )") +
                       c.attributes + "/>");
    TVideoObject* video = First(*space);
    ASSERT_NE(video, nullptr);
    video->LoadResources();
    ASSERT_NE(video->mPlayer, nullptr);
    // Without "checkcoords" or "testalpha" no point hits. "checkcoords" hits anywhere in the box.
    // "testalpha" 50 also needs the pixel's alpha at the point, so it hits at 255 and misses at 0.
    EXPECT_EQ(video->IsUnderMouse(c.x, c.y, true), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoHitTest,
    ::testing::Values(HitCase{"PlainOpaque", "", 104, 54, false}, HitCase{"PlainClear", "", 112, 54, false},
                      HitCase{"CoordsOpaque", R"(checkcoords="1")", 104, 54, true},
                      HitCase{"CoordsClear", R"(checkcoords="1")", 112, 54, true},
                      HitCase{"CoordsOutside", R"(checkcoords="1")", 116, 54, false},
                      HitCase{"AlphaOpaque", R"(testalpha="50")", 104, 54, true},
                      HitCase{"AlphaClear", R"(testalpha="50")", 112, 54, false},
                      HitCase{"AlphaOutside", R"(testalpha="50")", 99, 54, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Each of five activations is followed by 1 s of updates, longer than the 0.6 s movie, so every
// allowed playback finishes. A limit of n allows n + 1 playbacks, while -1 or no limit lets all
// five run.
TEST_F(VideoObjectTest, MaxCountActiveAllowsOneMorePlaybackThanItSays)
{
    struct Case {
        const char* attributes;
        int plays;
    } cases[] = {{R"(maxcountactive="0")", 1}, {R"(maxcountactive="2")", 3}, {R"(maxcountactive="-1")", 5}, {"", 5}};
    for (const Case& c : cases) {
        auto space = Space(std::string(R"(<object type="video" id="v" name="plain.ogv" )") + c.attributes + "/>");
        TVideoObject* video = First(*space);
        Ends ends;
        video->mFinishListener = &ends;
        video->LoadResources();
        for (int i = 0; i < 5; ++i) {
            video->Activate(0, 0, 0);
            Run(*video, 1.0f);
        }
        EXPECT_EQ(ends.count, c.plays) << c.attributes;
    }
}

// Over three playbacks, "maxclicks" 1 and 2 both give one reaction and 3 gives two, which matches
// two clicks per playback. Each reaction is counted both as a click and as the unlock of "d".
TEST_F(VideoObjectTest, EachPlaybackCountsTwoClicksSoSmallMaxClicksReactOnce)
{
    struct Case {
        const char* attributes;
        int reactions;
    } cases[] = {{R"(maxclicks="1")", 1}, {R"(maxclicks="2")", 1}, {R"(maxclicks="3")", 2}, {"", 3}};
    for (const Case& c : cases) {
        auto space =
            Space(std::string(R"(<object type="video" id="v" name="plain.ogv" unlockafterevent="d" )") + c.attributes +
                  R"(/><object id="d" locked="1"/>)");
        TVideoObject* video = First(*space);
        Recorder recorder;
        video->SetListener(&recorder);
        video->LoadResources();
        for (int i = 0; i < 3; ++i) {
            video->Activate(0, 0, 0);
            Run(*video, 1.0f);
            EXPECT_TRUE(video->mStopped);
        }
        EXPECT_EQ(recorder.unlocks, c.reactions) << c.attributes;
        EXPECT_EQ(recorder.clicks, c.reactions) << c.attributes;
        EXPECT_TRUE(video->mPlayed);
    }
}

// The cues are taken in list order, one per update, once their time is due. So "b" at 1.0 waits
// for the update after "a", and the empty monolog entry, though due at 0, waits behind "m" at
// 1.25. At 0.5 fps the movie is still running at 1.5 s.
TEST_F(VideoObjectTest, CuesAtTheSameTimeArePostedOnConsecutiveUpdates)
{
    CommandLog log;
    GameCommandHandler = &log;
    // One decoding step every two seconds: the movie runs past the cues.
    auto space = Space(
        R"(<object type="video" id="v" name="plain.ogv" fps="0.5" sounds="a,1.0;b,1.0" monologs=" m , 1.25 ;bad"/>)");
    TVideoObject* video = First(*space);
    video->LoadResources();
    video->Activate(0, 0, 0);
    // Clears what Activate posted, so only the cues are compared.
    log.names.clear();
    std::vector<std::vector<std::string>> perUpdate;
    for (int i = 0; i < 6; ++i) {
        video->Update(0.25f);
        perUpdate.push_back(log.names);
        log.names.clear();
    }
    using V = std::vector<std::string>;
    // At most one cue of each list per update; the entry without an id and a
    // time is an empty cue at 0.
    EXPECT_EQ(perUpdate, (std::vector<V>{{}, {}, {}, {"play_sound:a"}, {"play_sound:b", "videomonolog:m"},
                                         {"videomonolog"}}));
}

// Each case gives the commands posted at Activate and at the end of playback. "showframe" and
// "hideframe" each drop one frame command. "restoreinterf" 0 drops "showinterf", and
// "locklocation" is paired with "unlocklocation" at the end.
TEST_F(VideoObjectTest, StartAndEndCommandsFollowTheirFlags)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* attributes;
        V start, end;
    } cases[] = {
        {"", {}, {"hideframe"}},
        {R"(hideinterf="1")", {"hideinterf", "showframe"}, {"showinterf", "hideframe"}},
        {R"(hideinterf="1" showframe="0")", {"hideinterf"}, {"showinterf", "hideframe"}},
        {R"(showframe="1" hideframe="0")", {"showframe"}, {}},
        {R"(hideinterf="1" restoreinterf="0" locklocation="1")", {"hideinterf", "locklocation", "showframe"},
         {"unlocklocation", "hideframe"}},
    };
    for (const Case& c : cases) {
        CommandLog log;
        GameCommandHandler = &log;
        auto space = Space(std::string(R"(<object type="video" id="v" name="plain.ogv" )") + c.attributes + "/>");
        TVideoObject* video = First(*space);
        video->LoadResources();
        video->Activate(0, 0, 0);
        EXPECT_EQ(log.names, c.start) << c.attributes;
        log.names.clear();
        Run(*video, 1.0f);
        // A locked location is locked again at every decoding step.
        V end;
        // The repeated "locklocation" is filtered out, so only the true end commands are compared.
        std::copy_if(log.names.begin(), log.names.end(), std::back_inserter(end),
                     [](const std::string& n) { return n != "locklocation"; });
        EXPECT_EQ(end, c.end) << c.attributes;
    }
}

// With no handler set, the start and end commands of the first playback are dropped, not queued.
// Next, "hideinterf" is queued by hand. On the second activation only "showframe" reaches the
// handler, and the queue still holds just the one hand-queued command.
TEST_F(VideoObjectTest, CommandsWithoutHandlerAreDroppedAndAQueuedNameIsNotPostedAgain)
{
    auto space = Space(R"(<object type="video" id="v" name="plain.ogv" hideinterf="1"/>)");
    TVideoObject* video = First(*space);
    video->LoadResources();
    video->Activate(0, 0, 0);
    Run(*video, 1.0f);
    EXPECT_TRUE(video->mStopped);
    EXPECT_TRUE(GameCommandQueue.empty());

    PostGameCommand(TGameCommand("hideinterf", 500, ""), false);
    CommandLog log;
    GameCommandHandler = &log;
    video->Activate(0, 0, 0);
    EXPECT_EQ(log.names, std::vector<std::string>{"showframe"});
    EXPECT_EQ(GameCommandQueue.size(), 1u);
}

// Two loops of the 0.6 s movie end within 1.6 s. Event 0 unlocks "d" only if the wrapper was
// activated and its first child is the video.
TEST_F(VideoObjectTest, WrapperTurnsALoopEndOfItsFirstChildVideoIntoEventZero)
{
    struct Case {
        const char* name;
        const char* children;
        bool arm;
        int events;
    } cases[] = {
        {"Video", R"(<object type="video" id="v" name="plain.ogv" loop="2"/>)", true, 1},
        {"NotArmed", R"(<object type="video" id="v" name="plain.ogv" loop="2"/>)", false, 0},
        {"VideoNotFirst", R"(<object id="x"/><object type="video" id="v" name="plain.ogv" loop="2"/>)", true, 0},
        {"NoChild", "", true, 0},
    };
    for (const Case& c : cases) {
        auto space = Space(std::string(R"(<object type="finish_video_wrapper" id="w" unlockafterevent="d">)") +
                           c.children + R"(</object><object id="d" locked="1"/>)");
        auto* wrapper = First<TFinishVideoWrapperObject>(*space);
        ASSERT_NE(wrapper, nullptr) << c.name;
        Recorder recorder;
        wrapper->SetListener(&recorder);
        wrapper->LoadResources();
        if (c.arm)
            wrapper->Activate(0, 0, 0);
        // The child videos are loaded and started directly, because the wrapper's own calls are
        // not relied on to do it.
        for (TObject* child : wrapper->mChildren)
            if (auto* video = dynamic_cast<TVideoObject*>(child)) {
                video->LoadResources();
                video->Activate(0, 0, 0);
            }
        Run(*wrapper, 1.6f);
        EXPECT_EQ(recorder.unlocks, c.events) << c.name;
    }
}

// The frame is drawn at its design place, shifted once by the display offset.
TEST_F(VideoObjectTest, FrameIsDrawnAtItsPlaceWithTheDisplayOffsetAppliedOnce)
{
    // plain.ogv is 20 x 12 and its top-left quadrant is 10 x 6. Placed at (12, 8), pixel (16, 10)
    // falls in the jade quadrant, while (10, 10) and (16, 6) lie just outside the frame. With
    // offset -168, x 180 lands at 180 - 168 = 12 again, so the offset is applied only once.
    struct Case {
        int offset, x;
    } cases[] = {{0, 12}, {-168, 180}};
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        Display().offsetX = c.offset;
        auto space = Space(R"(<object type="video" id="v" name="plain.ogv" y="8" x=")" + std::to_string(c.x) + R"("/>)");
        TVideoObject* video = First(*space);
        video->LoadResources();
        video->Draw();
        EXPECT_TRUE(Near(Pixel(16, 10), {0, 0, 0, 255}, 0)) << "drawn only while active";
        video->Activate(0, 0, 0);
        video->Draw();
        // The tolerance of 12 allows for decoding error in the frame's colour.
        EXPECT_TRUE(Near(Pixel(16, 10), {46, 139, 112, 255}, 12)) << c.offset;
        EXPECT_TRUE(Near(Pixel(10, 10), {0, 0, 0, 255}, 0)) << c.offset;
        EXPECT_TRUE(Near(Pixel(16, 6), {0, 0, 0, 255}, 0)) << c.offset;
    }
}

TEST_F(VideoObjectTest, StateRoundTripsAndAMovieThatDidNotOpenStaysIdle)
{
    // fps is not set here, yet the restored object has 0.1 s per frame, which matches the movie's
    // 10 fps.
    const std::string xml = R"(<object type="video" id="v" name="plain.ogv" sounds="a,0.1" repeattime="5"/>)";
    auto space = Space(xml);
    TVideoObject* video = First(*space);
    video->LoadResources();
    video->Activate(0, 0, 0);
    Run(*video, 1.0f);
    // mKept is set by hand so that the round trip also covers that field.
    video->mKept = true;
    // After playback the "repeattime" timer of 5 s must be running, so its saved state is tested.
    ASSERT_TRUE(video->mRepeatTimer.mRunning);
    TBaseBuffer saved;
    video->SaveState(saved);

    auto again = Space(xml);
    TVideoObject* restored = First(*again);
    restored->LoadState(saved);
    EXPECT_TRUE(restored->mKept);
    EXPECT_TRUE(restored->mPlayed);
    EXPECT_TRUE(restored->mStopped);
    EXPECT_EQ(restored->mActivations, 1);
    // The sound cue at 0.1 s played during the run, so the next cue index is 1.
    EXPECT_EQ(restored->mNextSound, 1);
    EXPECT_FLOAT_EQ(restored->mSecondsPerFrame, 0.1f);
    EXPECT_TRUE(restored->mRepeatTimer.mRunning);
    TBaseBuffer resaved;
    restored->SaveState(resaved);
    // Saving the restored object gives the same bytes, so nothing is lost or added on the way
    // through.
    EXPECT_EQ(resaved.Bytes(), saved.Bytes());

    // "none.ogv" is not in the data folder. The object goes through activation, updates and
    // drawing without a frame texture and without ever counting as played.
    auto missing = Space(R"(<object type="video" id="m" name="none.ogv" fps="10"/>)");
    TVideoObject* idle = First(*missing);
    idle->LoadResources();
    idle->Activate(0, 0, 0);
    Run(*idle, 1.0f);
    idle->Draw();
    EXPECT_EQ(idle->mFrameTexture.Get(), nullptr);
    EXPECT_FALSE(idle->mPlayed);
}

// The wrapper is activated but its video never runs. It is saved armed but not fired, and saving
// it again gives the same bytes.
TEST_F(VideoObjectTest, WrapperStateRoundTrips)
{
    const std::string xml =
        R"(<object type="finish_video_wrapper" id="w"><object type="video" id="v" name="plain.ogv"/></object>)";
    auto space = Space(xml);
    auto* wrapper = First<TFinishVideoWrapperObject>(*space);
    wrapper->Activate(0, 0, 0);
    TBaseBuffer saved;
    wrapper->SaveState(saved);
    auto again = Space(xml);
    auto* restored = First<TFinishVideoWrapperObject>(*again);
    restored->LoadState(saved);
    EXPECT_TRUE(restored->mArmed);
    EXPECT_FALSE(restored->mFired);
    TBaseBuffer resaved;
    restored->SaveState(resaved);
    EXPECT_EQ(resaved.Bytes(), saved.Bytes());
}
