// Movies from tests/fixtures/video (made by tools/make_video_fixtures.py):
// plain.ogv is 20 x 12 at 10 fps, 6 frames of four solid quadrants whose
// colours rotate by one per frame; alpha.ogv is 32 x 16 side by side, 4 frames;
// sound.ogv is plain.ogv's pictures beside a Vorbis stream.
#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/RendererInfo.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VideoWindow.h"

#include <SDL.h>

namespace {

// Expected colour channels, each 0 to 255.
struct Rgb {
    int r, g, b;
};

// tools/look.py: JADE, LACQUER, IVORY, TEAK, GOLD, JADE_DARK.
const Rgb kPlainColours[] = {{46, 139, 112}, {178, 34, 34},  {246, 238, 220},
                             {112, 66, 38},  {222, 178, 82}, {24, 88, 70}};
// Quadrant centres of the 20 x 12 picture: top-left, top-right, bottom-left, bottom-right.
const int kQuadrantX[] = {4, 15, 4, 15};
const int kQuadrantY[] = {2, 2, 9, 9};

// JADE, LACQUER, GOLD, TEAK, IVORY; frame k: left kAlphaColours[k], right [k + 1].
const Rgb kAlphaColours[] = {{46, 139, 112}, {178, 34, 34}, {222, 178, 82}, {112, 66, 38}, {246, 238, 220}};
// Alpha quadrants of the 16 x 16 colour picture, as grey in the source.
const int kAlphaGreys[] = {255, 0, 128, 200};

// Each channel may differ by up to 12 from the expected colour, because the movies are lossy.
constexpr int kTolerance = 12;

std::string FixtureBytes(const std::string& name)
{
    const auto path = std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" /
                      "video" / name;
    // If the file cannot be opened, the result is an empty string, which InstallFixture reports.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Length of the leading Ogg pages holding the first count pages.
size_t PagesLength(const std::string& bytes, int count)
{
    size_t at = 0;
    // Each Ogg page starts with a 27-byte header whose byte 26 gives the number of lacing values
    // that follow. The body is the sum of those values, so one lacing value of 30 gives a 58-byte
    // page. The walk stops early once a header no longer fits.
    for (int i = 0; i < count && at + 27 <= bytes.size(); ++i) {
        const int segments = static_cast<unsigned char>(bytes[at + 26]);
        size_t body = 0;
        for (int s = 0; s < segments; ++s)
            body += static_cast<unsigned char>(bytes[at + 27 + s]);
        at += 27 + segments + body;
    }
    return at;
}

struct Frame {
    int width, height, pitch;
    std::vector<uint32_t> pixels;
    // Pitch is counted in pixels, as At indexes y * pitch + x. Every pixel starts at a fixed fill
    // value, so untouched pixels can be told apart from written ones.
    Frame(int w, int h, int p) : width(w), height(h), pitch(p), pixels(size_t(p) * h, 0xDEADBEEF) {}
    TVideoPixels Target() { return {pixels.data(), pitch, width, height}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * pitch + x]; }
};

::testing::AssertionResult ColourNear(uint32_t pixel, const Rgb& want)
{
    // Pixels are laid out as ARGB: alpha in the top byte, then red, green and blue.
    const int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
    if (std::abs(r - want.r) <= kTolerance && std::abs(g - want.g) <= kTolerance &&
        std::abs(b - want.b) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << r << "," << g << "," << b << " want " << want.r << ","
                                         << want.g << "," << want.b;
}

int AlphaOf(uint32_t pixel)
{
    return int(pixel >> 24);
}

class LoopRecorder : public TVideoWindowDataListener {
public:
    // Keeps the loopsDone argument of every OnData call, in order.
    void OnData(int loopsDone) override { told.push_back(loopsDone); }
    std::vector<int> told;
};

class VideoWindowTest : public UserDataFixture {
protected:
    // Puts bytes into the user folder and answers their logical path.
    static std::string Install(const std::string& name, const std::string& bytes)
    {
        // Files go through the engine's file layer under the user: prefix, so the player opens
        // them by that logical path.
        EXPECT_TRUE(WriteFileAtomic("user:" + name, bytes.data(), bytes.size()));
        return "user:" + name;
    }
    static std::string InstallFixture(const std::string& name)
    {
        const std::string bytes = FixtureBytes(name);
        EXPECT_FALSE(bytes.empty()) << name;
        return Install(name, bytes);
    }
    static std::string LogText() { return ReadLog(); }
    static void ExpectPlainFrame(TVideoWindow& video, int k)
    {
        // A pitch of 24 leaves four spare pixels after each 20-pixel row.
        Frame frame(20, 12, 24);
        ASSERT_TRUE(video.WriteFrame(frame.Target(), false));
        for (int q = 0; q < 4; ++q) {
            const uint32_t pixel = frame.At(kQuadrantX[q], kQuadrantY[q]);
            // Colours rotate with the frame: frame 1, quadrant 3 expects kPlainColours[4].
            EXPECT_TRUE(ColourNear(pixel, kPlainColours[(q + k) % 6])) << "frame " << k << " quadrant " << q;
            EXPECT_EQ(AlphaOf(pixel), 255);
        }
        // Nothing is written past the picture's width in a row.
        EXPECT_EQ(frame.At(20, 0), 0xDEADBEEFu);
        EXPECT_EQ(frame.At(23, 11), 0xDEADBEEFu);
    }
};

}  // namespace

TEST_F(VideoWindowTest, PlainMovieShowsEachFrameAtItsTimeThenEnds)
{
    TVideoWindow video;
    LoopRecorder recorder;
    video.SetListener(&recorder);
    // Open answers the frame rate, 10 fps here, and FrameDuration gives 100 ms.
    EXPECT_FLOAT_EQ(video.Open(InstallFixture("plain.ogv")), 10.f);
    EXPECT_EQ(video.PictureWidth(), 20);
    EXPECT_EQ(video.PictureHeight(), 12);
    EXPECT_FLOAT_EQ(video.FrameDuration(), 100.f);

    for (int k = 0; k < 6; ++k) {
        // Asking for time k × 0.1 decodes frame k. FrameTime then holds the end of that frame's
        // 0.1 s interval.
        ASSERT_TRUE(video.AdvanceTo(k * 0.1f));
        EXPECT_NEAR(video.FrameTime(), (k + 1) * 0.1f, 1e-5) << k;
        EXPECT_EQ(video.DecodedFrames(), k + 1);
        EXPECT_EQ(video.DroppedFrames(), 0);
        // Post-processing steps down one level per frame shown on time.
        EXPECT_EQ(video.Level(), std::max(0, TVideoWindow::kMaxLevel - k));
        ExpectPlainFrame(video, k);
        EXPECT_TRUE(video.IsFrameUploaded());
    }
    // The listener hears nothing while frames remain.
    EXPECT_TRUE(recorder.told.empty());

    // The end of the data is found by the next call, which still answers true.
    EXPECT_TRUE(video.AdvanceTo(0.6f));
    EXPECT_FALSE(video.IsOpen());
    // With the default loop count, reaching the end closes the movie and reports one finished
    // loop.
    EXPECT_EQ(recorder.told, std::vector<int>({1}));
    EXPECT_FALSE(video.AdvanceTo(0.7f));
    // Once closed, AdvanceTo answers false and decodes no more frames.
    EXPECT_EQ(video.DecodedFrames(), 6);
}

TEST_F(VideoWindowTest, TimeFarAheadDropsTheFramesBefore)
{
    TVideoWindow video;
    ASSERT_GT(video.Open(InstallFixture("plain.ogv")), 0.f);
    ASSERT_TRUE(video.AdvanceTo(0.45f));
    EXPECT_EQ(video.DecodedFrames(), 5);
    // Time 0.45 falls inside frame 4 (0.4 to 0.5). Frames 0 to 3 are therefore decoded and
    // dropped, giving five decoded and four dropped.
    EXPECT_EQ(video.DroppedFrames(), 4);
    EXPECT_NEAR(video.FrameTime(), 0.5f, 1e-5);
    ExpectPlainFrame(video, 4);
}

TEST_F(VideoWindowTest, LoopsRestartAtTheFirstFrameAndTellTheListener)
{
    struct Case {
        int loops;
        int calls;
        std::vector<int> told;
        bool openAfter;
    } cases[] = {
        {2, 13, {1, 2}, false},
        {-1, 20, {1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        TVideoWindow video;
        LoopRecorder recorder;
        video.SetListener(&recorder);
        video.SetLoops(c.loops);
        ASSERT_GT(video.Open(InstallFixture("plain.ogv")), 0.f);
        // The owner's clock starts again whenever a new loop begins.
        float t = 0.f;
        int shown = 0;
        for (int i = 0; i < c.calls; ++i) {
            // The call that finds the end of a pass already delivers frame 0 of the next pass and
            // sets the restart mark.
            ASSERT_TRUE(video.AdvanceTo(t));
            if (!video.IsOpen())
                break;
            if (video.RestartMark()) {
                video.ClearRestartMark();
                // Resetting the clock makes the next call ask for 0.1 s, so frame 1 of the new
                // pass shows on time and nothing is dropped.
                t = 0.f;
            }
            ExpectPlainFrame(video, shown % 6);
            ++shown;
            t += 0.1f;
        }
        EXPECT_EQ(recorder.told, c.told);
        EXPECT_EQ(video.IsOpen(), c.openAfter);
        EXPECT_EQ(video.DroppedFrames(), 0);
    }
}

TEST_F(VideoWindowTest, SoundStreamBesideThePicturesIsIgnored)
{
    TVideoWindow video;
    LoopRecorder recorder;
    video.SetListener(&recorder);
    video.SetLoops(2);
    ASSERT_FLOAT_EQ(video.Open(InstallFixture("sound.ogv")), 10.f);
    for (int i = 0; i < 12; ++i) {
        // The clock wraps to 0 every six frames, matching the second pass.
        ASSERT_TRUE(video.AdvanceTo((i % 6) * 0.1f));
        ASSERT_TRUE(video.IsOpen()) << i;
        ExpectPlainFrame(video, i % 6);
    }
    EXPECT_EQ(video.DroppedFrames(), 0);
    EXPECT_TRUE(video.AdvanceTo(0.6f));
    EXPECT_FALSE(video.IsOpen());
    // The sound stream neither stops playback nor changes the loop count reported.
    EXPECT_EQ(recorder.told, std::vector<int>({1, 2}));
}

TEST_F(VideoWindowTest, PictureIsReadFromItsOffsetInTheCodedFrame)
{
    // The coded frame of plain.ogv with the picture window moved to its
    // bottom-right quadrant: 10 x 6 at (10, 6).
    TVideoWindow video;
    ASSERT_GT(video.Open(InstallFixture("offset.ogv")), 0.f);
    EXPECT_EQ(video.PictureWidth(), 10);
    EXPECT_EQ(video.PictureHeight(), 6);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(video.AdvanceTo(k * 0.1f));
        Frame frame(10, 6, 10);
        ASSERT_TRUE(video.WriteFrame(frame.Target(), false));
        // Every sample point lies in the old bottom-right quadrant, whose colour for frame k is
        // kPlainColours[(3 + k) % 6].
        for (auto [x, y] : {std::pair{2, 1}, {7, 1}, {2, 4}, {7, 4}})
            EXPECT_TRUE(ColourNear(frame.At(x, y), kPlainColours[(3 + k) % 6])) << k << " " << x << "," << y;
    }
}

TEST_F(VideoWindowTest, TargetSmallerThanThePictureIsLeftUntouched)
{
    TVideoWindow video;
    ASSERT_GT(video.Open(InstallFixture("plain.ogv")), 0.f);
    // Before any frame is decoded there is nothing to write.
    Frame early(20, 12, 20);
    // Before the first AdvanceTo, no frame exists, so WriteFrame answers false.
    EXPECT_FALSE(video.WriteFrame(early.Target(), false));
    ASSERT_TRUE(video.AdvanceTo(0.f));

    struct Case {
        int width, height, pitch;
    } cases[] = {{19, 12, 20}, {20, 11, 20}, {20, 12, 19}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The buffer is allocated with a pitch of at least 1, then the pitch is set back to the
        // case's own value, so the zero case holds no pixels.
        Frame frame(c.width, c.height, std::max(c.pitch, 1));
        frame.pitch = c.pitch;
        EXPECT_FALSE(video.WriteFrame(frame.Target(), false)) << c.width << "x" << c.height << "/" << c.pitch;
        EXPECT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(),
                                [](uint32_t p) { return p == 0xDEADBEEF; }));
    }
    // None of the refused writes counts as an upload.
    EXPECT_FALSE(video.IsFrameUploaded());
    // Only the first refusal's message is looked for, and it names both sizes and the row pitch.
    EXPECT_NE(LogText().find("TVideoWindow : texture 19x12 (row 20) smaller than picture 20x12"), std::string::npos);
    // A bigger target takes the picture in its top-left corner.
    Frame big(32, 16, 32);
    EXPECT_TRUE(video.WriteFrame(big.Target(), false));
    EXPECT_TRUE(ColourNear(big.At(4, 2), kPlainColours[0]));
    // Columns from 20 and rows from 12 of the bigger target keep their fill value.
    EXPECT_EQ(big.At(20, 2), 0xDEADBEEFu);
    EXPECT_EQ(big.At(4, 12), 0xDEADBEEFu);
}

TEST_F(VideoWindowTest, SideBySideMovieTakesItsAlphaFromTheRightHalf)
{
    TVideoWindow video;
    video.SetSideBySideAlpha(true);
    ASSERT_FLOAT_EQ(video.Open(InstallFixture("alpha.ogv")), 10.f);
    EXPECT_EQ(video.PictureWidth(), 32);
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(video.AdvanceTo(k * 0.1f));
        // The target is half the 32-pixel picture's width: the colour half.
        Frame frame(16, 16, 16);
        ASSERT_TRUE(video.WriteAlphaFrame(frame.Target(), true));
        EXPECT_TRUE(video.IsSideBySideAlpha());
        for (int q = 0; q < 4; ++q) {
            // The sample points are the centres of the quadrants at (3,3), (12,3), (3,12) and
            // (12,12). Odd q samples the right side.
            const int x = q % 2 ? 12 : 3, y = q < 2 ? 3 : 12;
            const uint32_t pixel = frame.At(x, y);
            // For frame k, the left side shows kAlphaColours[k] and the right side kAlphaColours[k
            // + 1]. For example, frame 2 at x = 12 expects TEAK.
            EXPECT_TRUE(ColourNear(pixel, kAlphaColours[k + (x >= 8)])) << k << " " << q;
            // Alpha comes from the grey of the movie's right half, within 6 because the grey is
            // decoded.
            EXPECT_NEAR(AlphaOf(pixel), kAlphaGreys[q], 6) << k << " " << q;
            // AlphaAt reads the alpha the last upload kept, which matches the written pixel.
            EXPECT_EQ(video.AlphaAt(x, y), AlphaOf(pixel));
        }
        // No mask: nothing decides visibility.
        EXPECT_FALSE(video.HasVisiblePixel());
    }
    EXPECT_EQ(video.AlphaAt(16, 0), 0);
    EXPECT_EQ(video.AlphaAt(0, 16), 0);
    // Points outside the 16 x 16 alpha picture, including negative ones, answer 0.
    EXPECT_EQ(video.AlphaAt(-1, 0), 0);

    // An upload without keep alpha leaves the kept rows; a plain upload of the
    // whole side-by-side picture keeps 255 everywhere.
    const int kept = video.AlphaAt(12, 3);
    Frame again(16, 16, 16);
    ASSERT_TRUE(video.WriteAlphaFrame(again.Target(), false));
    EXPECT_EQ(video.AlphaAt(12, 3), kept);
    Frame whole(32, 16, 32);
    ASSERT_TRUE(video.WriteFrame(whole.Target(), true));
    // A plain upload of the whole picture leaves side-by-side mode, so every kept alpha becomes
    // 255.
    EXPECT_FALSE(video.IsSideBySideAlpha());
    EXPECT_EQ(video.AlphaAt(12, 3), 255);
    EXPECT_EQ(video.AlphaAt(31, 15), 255);
    EXPECT_EQ(AlphaOf(whole.At(20, 3)), 255);
}

TEST_F(VideoWindowTest, MaskErasesTheMovieWhereItIsOpaqueOrAbsent)
{
    TVideoWindow video;
    video.SetSideBySideAlpha(true);
    ASSERT_GT(video.Open(InstallFixture("alpha.ogv")), 0.f);
    ASSERT_TRUE(video.AdvanceTo(0.f));

    // An 8 x 8 mask, opaque in its right half: only its left half shows the movie.
    TVideoMask mask;
    mask.width = 8;
    mask.height = 8;
    // The mask is clear in columns 0 to 3 and opaque in columns 4 to 7, over rows 0 to 7.
    mask.alphaAt = [](int x, int) { return x < 4 ? 0 : 255; };
    video.SetMask(mask);
    Frame frame(16, 16, 16);
    ASSERT_TRUE(video.WriteAlphaFrame(frame.Target(), true));
    EXPECT_TRUE(video.HasVisiblePixel());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Only the clear part of the mask keeps the movie's alpha. That part lies in the
            // movie's top-left quadrant, whose grey is 255. Everything else must be exactly 0.
            const int want = (x < 4 && y < 8) ? 255 : 0;
            EXPECT_NEAR(AlphaOf(frame.At(x, y)), want, want ? 6 : 0) << x << "," << y;
        }

    // Shifted left by 2 inside the mask: the first two columns fall outside it.
    video.SetMaskOffset(-2, 0);
    ASSERT_TRUE(video.WriteAlphaFrame(frame.Target(), false));
    EXPECT_EQ(AlphaOf(frame.At(1, 1)), 0);
    EXPECT_GT(AlphaOf(frame.At(3, 1)), 200);
    EXPECT_EQ(AlphaOf(frame.At(6, 1)), 0);

    // Half-transparent mask scales the alpha; a fully opaque one hides all.
    video.SetMaskOffset(0, 0);
    mask.alphaAt = [](int, int) { return 128; };
    video.SetMask(mask);
    ASSERT_TRUE(video.WriteAlphaFrame(frame.Target(), false));
    // A mask alpha of 128 leaves 255 × (255 − 128) / 255 = 127 of the movie's 255.
    EXPECT_NEAR(AlphaOf(frame.At(1, 1)), 127, 4);
    mask.alphaAt = [](int, int) { return 255; };
    video.SetMask(mask);
    ASSERT_TRUE(video.WriteAlphaFrame(frame.Target(), false));
    // With the whole mask opaque, no pixel stays visible.
    EXPECT_FALSE(video.HasVisiblePixel());
    EXPECT_EQ(AlphaOf(frame.At(1, 1)), 0);
}

TEST_F(VideoWindowTest, FilesWithoutPlayableVideoFailToOpen)
{
    const std::string plain = FixtureBytes("plain.ogv");
    ASSERT_FALSE(plain.empty());
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty.ogv", "", "no Theora stream"},
        {"text.ogv", std::string(5000, 'x'), "no Theora stream"},
        // Only the first page: the info header, without comment and setup.
        {"infoonly.ogv", plain.substr(0, PagesLength(plain, 1)), "headers cut short"},
        {"cutheaders.ogv", plain.substr(0, 1000), "headers cut short"},
        {"zerofps.ogv", FixtureBytes("zerofps.ogv"), "broken Theora headers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVideoWindow video;
        video.SetLoops(-1);
        // Even with endless looping, a failed Open answers 0 and leaves nothing to advance, write
        // or sample.
        EXPECT_EQ(video.Open(Install(c.name, c.bytes)), 0.f);
        EXPECT_FALSE(video.IsOpen());
        EXPECT_FALSE(video.AdvanceTo(0.f));
        Frame frame(20, 12, 20);
        EXPECT_FALSE(video.WriteFrame(frame.Target(), true));
        EXPECT_EQ(video.AlphaAt(0, 0), 0);
        if (c.logged) {
            // The log names the reason, then " in " and the logical path.
            EXPECT_NE(LogText().find(std::string(c.logged) + " in user:" + c.name), std::string::npos);
        }
    }
    TVideoWindow missing;
    // A file that does not exist fails the same way.
    EXPECT_EQ(missing.Open("user:nosuch.ogv"), 0.f);
    EXPECT_FALSE(missing.AdvanceTo(0.f));
}

TEST_F(VideoWindowTest, ZeroFrameRateEndsWithALogLine)
{
    TVideoWindow video;
    EXPECT_EQ(video.Open(InstallFixture("zerofps.ogv")), 0.f);
    EXPECT_FALSE(video.AdvanceTo(1.f));
    // libtheora refuses the header itself; a decoder that took it would meet
    // the player's own check ("zero frame rate").
    const std::string log = LogText();
    // Either failure message is accepted, depending on where the header is refused.
    EXPECT_TRUE(log.find("TVideoWindow : broken Theora headers in user:zerofps.ogv") != std::string::npos ||
                log.find("TVideoWindow : zero frame rate in user:zerofps.ogv") != std::string::npos)
        << log;
}

TEST_F(VideoWindowTest, DamagedDataEndsPlaybackInsteadOfLoopingForEver)
{
    const std::string plain = FixtureBytes("plain.ogv");
    // Headers only: the endless loop would find no frame in any pass.
    {
        TVideoWindow video;
        LoopRecorder recorder;
        video.SetListener(&recorder);
        video.SetLoops(-1);
        // With the headers only, Open succeeds at 10 fps, but the first AdvanceTo finds no frame.
        // Playback ends after reporting one loop instead of restarting forever.
        ASSERT_FLOAT_EQ(video.Open(Install("headers.ogv", plain.substr(0, PagesLength(plain, 2)))), 10.f);
        EXPECT_TRUE(video.AdvanceTo(0.f));
        EXPECT_FALSE(video.IsOpen());
        EXPECT_EQ(recorder.told, std::vector<int>({1}));
        EXPECT_EQ(video.DecodedFrames(), 0);
        EXPECT_FALSE(video.AdvanceTo(0.1f));
        EXPECT_NE(LogText().find("TVideoWindow : no video frames in user:headers.ogv"), std::string::npos);
    }
    // Cut inside the fourth frame's page: three frames play, then the end;
    // endless looping goes on through the broken tail.
    const std::string cut = plain.substr(0, PagesLength(plain, 5) + 40);
    struct Case {
        int loops;
        int calls;
        std::vector<int> told;
    } cases[] = {{1, 10, {1}}, {-1, 12, {1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        TVideoWindow video;
        LoopRecorder recorder;
        video.SetListener(&recorder);
        video.SetLoops(c.loops);
        ASSERT_GT(video.Open(Install("cut.ogv", cut)), 0.f);
        float t = 0.f;
        int shown = 0;
        // The loop stops as soon as AdvanceTo answers false or the movie closes.
        for (int i = 0; i < c.calls && video.AdvanceTo(t) && video.IsOpen(); ++i) {
            if (video.RestartMark()) {
                video.ClearRestartMark();
                t = 0.f;
            }
            ExpectPlainFrame(video, shown % 3);
            ++shown;
            t += 0.1f;
        }
        EXPECT_EQ(recorder.told, c.told);
    }
}

namespace {

// A software renderer drawing into a plain surface: the uploaded texture is
// copied without blending, so the surface holds its colour and alpha.
class SoftwareCanvas {
public:
    SoftwareCanvas(int w, int h)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer is only made when the surface exists, so either pointer may be null and the
        // test checks the renderer.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareCanvas()
    {
        // The renderer draws into the surface, so the renderer is destroyed before the surface is
        // freed.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    uint32_t Show(SDL_Texture* texture, int x, int y)
    {
        // Without blending, the texture's alpha is copied into the surface instead of mixed with
        // the cleared background.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        // The surface pitch is in bytes, so it is divided by 4 to index 32-bit pixels.
        return static_cast<uint32_t*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + x];
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(VideoWindowTest, UploadsIntoAStreamingTexture)
{
    TVideoWindow video;
    video.SetSideBySideAlpha(true);
    ASSERT_GT(video.Open(InstallFixture("alpha.ogv")), 0.f);
    ASSERT_TRUE(video.AdvanceTo(0.f));

    SoftwareCanvas canvas(16, 16);
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    SDL_Texture* texture =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 16, 16);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    ASSERT_TRUE(video.UploadAlphaFrame(texture, true));
    EXPECT_TRUE(video.IsFrameUploaded());
    for (int q = 0; q < 4; ++q) {
        const int x = q % 2 ? 12 : 3, y = q < 2 ? 3 : 12;
        const uint32_t pixel = canvas.Show(texture, x, y);
        // This is frame 0: the left side expects JADE and the right side LACQUER.
        EXPECT_TRUE(ColourNear(pixel, kAlphaColours[x >= 8])) << q;
        EXPECT_NEAR(AlphaOf(pixel), kAlphaGreys[q], 6) << q;
    }

    // The whole side-by-side picture does not fit; nor does another layout.
    EXPECT_FALSE(video.UploadFrame(texture, false));
    SDL_Texture* packed =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, 32, 16);
    ASSERT_NE(packed, nullptr) << SDL_GetError();
    EXPECT_FALSE(video.UploadFrame(packed, false));
    // The cast selects the SDL_Texture overload for a null pointer.
    EXPECT_FALSE(video.UploadFrame(static_cast<SDL_Texture*>(nullptr), false));
    SDL_DestroyTexture(packed);
    SDL_DestroyTexture(texture);
    EXPECT_NE(LogText().find("TVideoWindow : texture is not ARGB8888 in user:alpha.ogv"), std::string::npos);
}

TEST_F(VideoWindowTest, UploadsIntoABlankEngineTexture)
{
    TVideoWindow video;
    ASSERT_GT(video.Open(InstallFixture("plain.ogv")), 0.f);
    ASSERT_TRUE(video.AdvanceTo(0.f));
    SoftwareCanvas canvas(20, 12);
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    // Adopting the canvas renderer lets TTexture::CreateBlank make textures. The inner block frees
    // them before Release.
    TRendererInfo::Adopt(canvas.renderer);
    {
        CountedPtr<TTexture> texture = TTexture::CreateBlank(20, 12, kTextureStreaming);
        ASSERT_FALSE(texture.IsNull());
        EXPECT_TRUE(video.UploadFrame(texture.Get(), false));
        EXPECT_TRUE(video.IsFrameUploaded());
        CountedPtr<TTexture> small = TTexture::CreateBlank(8, 8, kTextureStreaming);
        // An 8 x 8 engine texture is too small for the 20 x 12 picture.
        EXPECT_FALSE(video.UploadFrame(small.Get(), false));
        EXPECT_FALSE(video.UploadFrame(static_cast<TTexture*>(nullptr), false));
    }
    TRendererInfo::Release();
}
