/*
 * Exercises the device's stream handles on the null OpenAL backend: opening, playing, refilling,
 * looping, pausing, stopping and releasing, plus the error texts and the early-open path.
 * PassesUntil runs the streaming passes on the test's thread by wrapping PumpUntil, so each 10 ms
 * clock step is followed by one UpdateStreams call. Results are read back through Status, a
 * snapshot of one handle, and through the log that the fixture starts afresh for each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioTestSupport.h"

namespace {

class OpenAlDeviceTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        device = TOpenAlDevice::Instance();
        // Without a context every later check would fail for an unrelated reason; a fatal failure
        // in SetUp skips the test body.
        ASSERT_TRUE(device->HasContext()) << "the null OpenAL backend should open";
    }
    // Streaming passes on this thread, as the audio thread runs them.
    bool PassesUntil(const std::function<bool()>& done, double limitSeconds = 6.0)
    {
        // The step's seconds go unused; each step is one UpdateStreams pass after the clock has
        // moved 10 ms.
        return PumpUntil(done, [this](float) { device->UpdateStreams(); }, limitSeconds);
    }
    void PassesFor(double seconds)
    {
        const uint32_t start = TClock::Now();
        // The limit is one second past the wanted span, so the condition ends the loop, not the
        // limit.
        PassesUntil([&] { return Seconds(start) >= seconds; }, seconds + 1.0);
    }
    TOpenAlDevice* device = nullptr;
};

}  // namespace

TEST_F(OpenAlDeviceTest, RefusesFilesItCannotPlay)
{
    const std::string notOgg = FixtureFolder() + "/not-ogg.ogg";
    // Plain text under an .ogg name, so the failure comes from the decoder and not from the
    // missing-file check.
    std::ofstream(notOgg) << "this is plain text, not an Ogg stream";
    // A tone that decodes but has three channels; the device must refuse it by channel count.
    const std::string surround = MakeOggFixture("three-channels.ogg", {3, 22050, 0.2f, false});
    ASSERT_FALSE(surround.empty());
    const std::string missing = FixtureFolder() + "/missing.ogg";
    struct Case {
        std::string path;
        std::string logLine;
    } cases[] = {
        {missing, "ERROR: Could not find file named \"" + missing + "\""},
        {notOgg, "Cannot open og file " + notOgg},
        {surround, "ERROR: \"" + surround + "\" has 3 channels"},
    };
    for (const auto& c : cases) {
        // Handle 0 means refused; each case must also leave its own line in the log, and none may
        // leave a stream behind.
        EXPECT_EQ(device->OpenStream(c.path), 0u) << c.path;
        EXPECT_NE(ReadLog().find(c.logLine), std::string::npos) << c.logLine;
    }
    EXPECT_EQ(device->StreamCount(), 0);
}

TEST_F(OpenAlDeviceTest, FormatAndQueuedBuffersFollowTheFile)
{
    struct Case {
        std::string path;
        ALenum format;
        int channels;
        int queued;
    } cases[] = {
        {ShortMono(), AL_FORMAT_MONO16, 1, 1},  // shorter than one buffer
        {LongStereo(), AL_FORMAT_STEREO16, 2, 2},
    };
    // The short mono file fits in one buffer and queues 1; the long stereo file fills both of its
    // 2 buffers at the start.
    for (const auto& c : cases) {
        uint32_t handle = device->OpenStream(c.path);
        ASSERT_NE(handle, 0u) << c.path;
        EXPECT_EQ(Status(handle).state, kStreamOpened);
        EXPECT_FALSE(device->IsPlaying(handle));
        // The gain passed here is reported back exactly, and the handle counts as playing only
        // after this call.
        uint32_t source = device->PlayStream(handle, false, 0.5f);
        ASSERT_NE(source, 0u);
        TAlStreamStatus status = Status(handle);
        EXPECT_EQ(status.format, c.format) << c.path;
        EXPECT_EQ(status.channels, c.channels);
        EXPECT_EQ(status.queuedBuffers, c.queued) << c.path;
        EXPECT_EQ(status.state, kStreamPlaying);
        EXPECT_FLOAT_EQ(status.gain, 0.5f);
        EXPECT_TRUE(device->IsPlaying(handle));
        // Releasing after each case lets the final count show that release frees the stream.
        device->ReleaseStream(handle);
    }
    EXPECT_EQ(device->StreamCount(), 0);
    EXPECT_EQ(ReadLog().find("OpenAL error"), std::string::npos) << ReadLog();
}

TEST_F(OpenAlDeviceTest, StreamLongerThanTwoBuffersIsRefilledToItsEnd)
{
    uint32_t handle = device->OpenStream(LongStereo());
    ASSERT_NE(handle, 0u);
    const uint32_t start = TClock::Now();
    ASSERT_NE(device->PlayStream(handle, false, 1.0f), 0u);
    // Waits until the device marks the stream stopped at the file's end; the clock then shows how
    // long it played.
    ASSERT_TRUE(PassesUntil([&] { return Status(handle).state == kStreamStopped; }));
    // Two buffers hold about 0.56 s; the whole file only plays with refills.
    EXPECT_GE(Seconds(start), 1.2);
    EXPECT_FALSE(device->IsPlaying(handle));
    // A stopped stream has given its source back.
    EXPECT_EQ(Status(handle).source, 0u);
    // A stopped stream plays again from its start.
    EXPECT_NE(device->PlayStream(handle, false, 1.0f), 0u);
    EXPECT_TRUE(device->IsPlaying(handle));
    EXPECT_EQ(ReadLog().find("OpenAL error"), std::string::npos) << ReadLog();
}

// The tests' device mixes only as the program's clock moves, so what a test
// hears does not depend on how fast the machine runs it.
TEST_F(OpenAlDeviceTest, OnTheSteppedClockAStreamPlaysOnlyAsTheClockMoves)
{
    uint32_t handle = device->OpenStream(ShortMono());  // 0.15 s
    ASSERT_NE(handle, 0u);
    ASSERT_NE(device->PlayStream(handle, false, 1.0f), 0u);
    // Many passes with the clock standing still: the 0.15 s file must still be playing, since
    // passes alone consume no audio.
    for (int i = 0; i < 100; ++i)
        device->UpdateStreams();
    EXPECT_EQ(Status(handle).state, kStreamPlaying);
    // 100 ms is short of the file's 0.15 s; the second 100 ms passes it.
    TClock::Advance(100);
    EXPECT_EQ(Status(handle).state, kStreamPlaying);
    TClock::Advance(100);
    EXPECT_EQ(Status(handle).state, kStreamStopped);
}

TEST_F(OpenAlDeviceTest, LoopingStreamRewindsAndKeepsPlaying)
{
    uint32_t handle = device->OpenStream(ShortMono());
    ASSERT_NE(handle, 0u);
    uint32_t source = device->PlayStream(handle, true, 1.0f);
    ASSERT_NE(source, 0u);
    PassesFor(1.0);  // several times the file's length
    EXPECT_TRUE(device->IsPlaying(handle));
    TAlStreamStatus status = Status(handle);
    // Looping rewinds on the same source instead of taking a new one, and at least one buffer
    // stays queued.
    EXPECT_EQ(status.source, source);
    EXPECT_GE(status.queuedBuffers, 1);
    EXPECT_EQ(ReadLog().find("OpenAL error"), std::string::npos) << ReadLog();
}

TEST_F(OpenAlDeviceTest, PauseKeepsSourceAndBuffersUntilResumed)
{
    uint32_t handle = device->OpenStream(LongStereo());
    uint32_t source = device->PlayStream(handle, false, 1.0f);
    ASSERT_NE(source, 0u);
    device->SetPaused(handle, true);
    EXPECT_TRUE(device->IsPaused(handle));
    EXPECT_FALSE(device->IsPlaying(handle));
    PassesFor(0.8);  // longer than the two queued buffers last
    TAlStreamStatus status = Status(handle);
    EXPECT_EQ(status.state, kStreamPaused);
    EXPECT_EQ(status.source, source);
    // While paused nothing is consumed, so both initial buffers are still queued.
    EXPECT_EQ(status.queuedBuffers, 2);
    device->SetPaused(handle, false);
    EXPECT_TRUE(device->IsPlaying(handle));
    // Resuming what plays does not restart it; pausing what is stopped does nothing.
    device->SetPaused(handle, false);
    EXPECT_TRUE(device->IsPlaying(handle));
    ASSERT_TRUE(PassesUntil([&] { return Status(handle).state == kStreamStopped; }));
    device->SetPaused(handle, true);
    // After the end, pausing is ignored: the stream stays stopped and IsPaused stays false.
    EXPECT_FALSE(device->IsPaused(handle));
    EXPECT_EQ(Status(handle).state, kStreamStopped);
}

TEST_F(OpenAlDeviceTest, PlayingAgainRestartsOnTheSameSource)
{
    uint32_t handle = device->OpenStream(LongStereo());
    uint32_t source = device->PlayStream(handle, false, 1.0f);
    PassesFor(0.4);
    // Playing again mid-stream with new loop and gain settings returns the same source, queues
    // both buffers again and reports the new settings.
    EXPECT_EQ(device->PlayStream(handle, true, 0.25f), source);
    TAlStreamStatus status = Status(handle);
    EXPECT_EQ(status.queuedBuffers, 2);
    EXPECT_TRUE(status.loop);
    EXPECT_FLOAT_EQ(status.gain, 0.25f);
    // Still one stream: a replay does not open another.
    EXPECT_EQ(device->StreamCount(), 1);
    EXPECT_EQ(ReadLog().find("OpenAL error"), std::string::npos) << ReadLog();
}

// A source name freed by one stream may be handed to another; calls made
// for the first stream must not reach the second.
TEST_F(OpenAlDeviceTest, StreamsAreAnsweredByHandleNotBySourceName)
{
    uint32_t first = device->OpenStream(ShortMono());
    uint32_t second = device->OpenStream(LongStereo());
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    uint32_t firstSource = device->PlayStream(first, false, 1.0f);
    ASSERT_TRUE(PassesUntil([&] { return Status(first).state == kStreamStopped; }));
    uint32_t secondSource = device->PlayStream(second, false, 0.75f);
    ASSERT_NE(secondSource, 0u);
    (void)firstSource;  // usually equal to secondSource by now
    // Every call below names the ended first handle; none may touch the second stream, even when
    // it now holds the same source name.
    EXPECT_FALSE(device->IsPlaying(first));
    device->SetGain(first, 0.1f);
    device->SetPaused(first, true);
    device->StopStream(first);
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FLOAT_EQ(Status(second).gain, 0.75f);
    EXPECT_EQ(Status(second).source, secondSource);
}

TEST_F(OpenAlDeviceTest, StopAndReleaseByHandle)
{
    uint32_t handle = device->OpenStream(LongStereo());
    device->PlayStream(handle, true, 1.0f);
    // Stopping a looping stream gives back its source at once but keeps the handle open.
    device->StopStream(handle);
    EXPECT_EQ(Status(handle).state, kStreamStopped);
    EXPECT_EQ(Status(handle).source, 0u);
    EXPECT_FALSE(device->IsPlaying(handle));

    // Unknown handles, both one far past any that was issued and 0, are ignored and release
    // nothing.
    device->ReleaseStream(handle + 1000);
    device->ReleaseStream(0);
    EXPECT_EQ(device->StreamCount(), 1);
    // A playing stream can be released; afterwards status and play treat its handle as unknown.
    device->PlayStream(handle, false, 1.0f);
    device->ReleaseStream(handle);
    EXPECT_EQ(device->StreamCount(), 0);
    TAlStreamStatus status;
    EXPECT_FALSE(device->GetStreamStatus(handle, status));
    EXPECT_EQ(device->PlayStream(handle, false, 1.0f), 0u);
    EXPECT_EQ(device->PlayStream(0, false, 1.0f), 0u);
}

TEST_F(OpenAlDeviceTest, LoopingStreamThatKeepsFailingIsStopped)
{
    // Every page leaves a gap, so every decode reports a hole; a looping stream would rewind
    // forever unless the device gave up and stopped it.
    const std::string damaged = MakeOggFixture("holes.ogg", {2, 44100, 0.3f, true});
    ASSERT_FALSE(damaged.empty());
    uint32_t handle = device->OpenStream(damaged);
    ASSERT_NE(handle, 0u);
    device->PlayStream(handle, true, 1.0f);
    ASSERT_TRUE(PassesUntil([&] { return Status(handle).state == kStreamStopped; }));
    std::string log = ReadLog();
    // Both the per-error line and the give-up line naming the file must appear.
    EXPECT_NE(log.find("Error streaming audio"), std::string::npos);
    EXPECT_NE(log.find("Stopping stream \"" + damaged + "\": it keeps failing to decode"), std::string::npos);
    EXPECT_FALSE(device->IsPlaying(handle));
}

TEST_F(OpenAlDeviceTest, AlErrorTexts)
{
    struct Case {
        ALenum code;
        const char* text;
    } cases[] = {
        {AL_INVALID_NAME, "The specified source name is not valid"},
        {AL_INVALID_ENUM, "The specified parameter is not valid"},
        {AL_INVALID_VALUE, "The value given is out of range"},
        {AL_INVALID_OPERATION, "There is no current context"},
        {AL_OUT_OF_MEMORY, "Unknown OpenAL error"},
    };
    // The device maps each named code to its own text; AL_OUT_OF_MEMORY gets the fallback text.
    for (const auto& c : cases)
        EXPECT_STREQ(AlErrorText(c.code), c.text);
}

// A device opened early is taken over by the first use, or closed by a
// shutdown that comes first.
TEST(OpenAlEarlyOpen, TakenOverOrClosed)
{
    // Starts from no device, whatever ran before.
    TOpenAlDevice::Shutdown();
    TOpenAlDevice::OpenEarly();
    TOpenAlDevice::OpenEarly();  // a second call changes nothing
    // OpenEarly alone makes no instance that Exists reports; the Shutdown after it must close what
    // was opened.
    EXPECT_FALSE(TOpenAlDevice::Exists());
    TOpenAlDevice::Shutdown();
    EXPECT_FALSE(TOpenAlDevice::Exists());

    TOpenAlDevice::OpenEarly();
    // Instance takes over the device opened early, which must come with a context.
    ASSERT_TRUE(TOpenAlDevice::Instance()->HasContext());
    TOpenAlDevice::OpenEarly();  // already made: nothing to start
    TOpenAlDevice::Shutdown();
    EXPECT_FALSE(TOpenAlDevice::Exists());
}
