/*
 * Checks how a sound entry turns its loop count, delay, volume and file into plays on the device,
 * using tones the tests write themselves. Each entry is set up and its stream opened before Play.
 * Time moves either through direct Update calls or through PumpUntil, which steps the program's
 * clock 10 ms at a time. A listener counts the finish notices, so the tests see both when an entry
 * ends and how often.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "engine/audio/AlSoundInfo.h"
#include "engine/audio/AudioTestSupport.h"

namespace {

// Counts OnSoundFinished calls; the loop test expects exactly one per finished Play, however many
// plays it took.
struct FinishCounter : TSoundInfoListener {
    int finished = 0;
    void OnSoundFinished() override { ++finished; }
};

class AlSoundInfoTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // The manager runs the audio thread that refills and ends streams.
        TSoundManager::Instance();
    }
    static SharedPtr<TAlSoundInfo> MakeEntry(const std::string& file, int32_t loop, float delay = 0.0f)
    {
        SharedPtr<TAlSoundInfo> entry(new TAlSoundInfo());
        entry->Setup("tone", file, loop, 0.8f, delay);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value; a failed open still marks the test failed.
        EXPECT_TRUE(entry->OpenStream());
        return entry;
    }
};

}  // namespace

// Counts the plays of one Play: the first, then every update that starts
// the file again (each takes one of the remaining plays).
TEST_F(AlSoundInfoTest, LoopCountsSetHowOftenItPlays)
{
    const float length = 0.15f;
    struct Case {
        int32_t loop;
        int plays;  // -1: still playing after many lengths, never finished
    } cases[] = {{1, 1}, {0, 1}, {3, 3}, {-1, -1}};
    for (const auto& c : cases) {
        SharedPtr<TAlSoundInfo> entry = MakeEntry(ShortMono(), c.loop);
        FinishCounter counter;
        entry->SetListener(&counter);
        const uint32_t start = TClock::Now();
        entry->Play();
        // Play itself counts as the first play; step adds one each time an Update lowers the
        // remaining plays, so loop 3 needs two such drops to reach 3.
        int plays = 1;
        auto step = [&](float dt) {
            int32_t before = entry->GetRemainingPlays();
            entry->Update(dt);
            if (entry->GetRemainingPlays() < before)
                ++plays;
        };
        if (c.plays < 0) {
            // An endless loop never finishes, so the pump stops at six file lengths (0.9 s); the
            // entry must still be playing, with no finish notice.
            PumpUntil([&] { return Seconds(start) > 6 * length; }, step);
            EXPECT_TRUE(entry->IsPlaying());
            EXPECT_EQ(counter.finished, 0);
            continue;
        }
        // ASSERT ends the test if a case never finishes within the pump's 6 s limit; the message
        // names the loop value that hung.
        ASSERT_TRUE(PumpUntil([&] { return counter.finished > 0; }, step)) << "loop " << c.loop;
        EXPECT_EQ(plays, c.plays) << "loop " << c.loop;
        // Each play sounds the whole file before the next starts.
        EXPECT_GE(Seconds(start), 0.9 * c.plays * length) << "loop " << c.loop;
        EXPECT_EQ(counter.finished, 1);
        // A finished entry holds no source.
        EXPECT_EQ(entry->GetSource(), 0u);
        EXPECT_FALSE(entry->IsPlaying());
    }
}

TEST_F(AlSoundInfoTest, DelayCountsUpdateTimeAndRestartsWithPlay)
{
    SharedPtr<TAlSoundInfo> entry = MakeEntry(LongStereo(), 1, 0.5f);
    entry->Play();
    // With a 0.5 s delay, 0.3 s of updates is not enough; the second 0.3 s (0.6 s in all) passes
    // the delay and starts the sound.
    entry->Update(0.3f);
    EXPECT_FALSE(entry->IsPlaying());
    entry->Update(0.3f);
    EXPECT_TRUE(entry->IsPlaying());

    entry->Stop();
    EXPECT_FALSE(entry->IsPlaying());
    entry->Play();
    // 0.4 s into the new wait, Play resets it; 0.4 s later it must still wait, and only 0.15 s
    // more (0.55 s since the reset) starts it.
    entry->Update(0.4f);
    entry->Play();  // starts the wait again
    entry->Update(0.4f);
    EXPECT_FALSE(entry->IsPlaying());
    entry->Update(0.15f);
    EXPECT_TRUE(entry->IsPlaying());
}

TEST_F(AlSoundInfoTest, PlayingAgainRestartsTheOneVoice)
{
    SharedPtr<TAlSoundInfo> entry = MakeEntry(LongStereo(), 1);
    entry->Play();
    uint32_t source = entry->GetSource();
    ASSERT_NE(source, 0u);
    // The clock moves so that the second Play comes mid-file; it must reuse the same source and
    // keep a single stream on the device.
    TClock::Advance(200);
    entry->Play();
    EXPECT_EQ(entry->GetSource(), source);
    EXPECT_EQ(TOpenAlDevice::Instance()->StreamCount(), 1);
    EXPECT_TRUE(entry->IsPlaying());
}

TEST_F(AlSoundInfoTest, VolumeIsClampedAndReachesOnlyAPlayingSource)
{
    SharedPtr<TAlSoundInfo> entry = MakeEntry(LongStereo(), 1);  // base volume 0.8
    struct Case {
        float v;
        float expected;
    } cases[] = {{0.5f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 0.8f}};
    for (const auto& c : cases) {
        entry->SetVolume(c.v);
        EXPECT_FLOAT_EQ(entry->GetVolume(), c.expected) << c.v;
    }
    // Silent: only the stored volume changes; the next play uses it.
    entry->SetVolume(0.5f);
    entry->Play();
    EXPECT_FLOAT_EQ(Status(entry->GetStream()).gain, 0.4f);
    entry->SetVolume(0.25f);
    // While playing, the gain follows each change: 0.25 × 0.8 = 0.2.
    EXPECT_FLOAT_EQ(Status(entry->GetStream()).gain, 0.2f);
}

TEST_F(AlSoundInfoTest, EntryWithoutStreamStaysQuietAndUsable)
{
    SharedPtr<TAlSoundInfo> entry(new TAlSoundInfo());
    // With a missing file the open fails, and neither Play nor Update may make a source.
    entry->Setup("ghost", FixtureFolder() + "/nothing-here.ogg", 1, 1.0f, 0.0f);
    EXPECT_FALSE(entry->OpenStream());
    entry->Play();
    entry->Update(0.1f);
    EXPECT_FALSE(entry->IsPlaying());
    EXPECT_EQ(entry->GetSource(), 0u);
    // Once the file exists a later open works.
    entry->Setup("ghost", ShortMono(), 1, 1.0f, 0.0f);
    EXPECT_TRUE(entry->OpenStream());
    entry->Play();
    EXPECT_TRUE(entry->IsPlaying());
    entry->CloseStream();
    EXPECT_EQ(entry->GetStream(), 0u);
    // CloseStream gives the device stream back, leaving none open.
    EXPECT_EQ(TOpenAlDevice::Instance()->StreamCount(), 0);
}

TEST_F(AlSoundInfoTest, ReadsItsAttributesWithDefaults)
{
    TiXmlDocument doc;
    doc.Parse("<sounds>"
              "<sound id='full' loop='3' volume='0.5' delay='0.25' streamed='0' name='sounds/hint'/>"
              "<sound id='bare'/>"
              "</sounds>");
    TiXmlElement* full = doc.RootElement()->FirstChildElement("sound");
    TiXmlElement* bare = full->NextSiblingElement("sound");

    TAlSoundInfo a;
    // The flag is false, so nothing opens at load; the Play of a at the end shows that it stays
    // that way.
    a.LoadFromXml(full, false);
    EXPECT_EQ(a.GetId(), "full");
    EXPECT_EQ(a.GetLoopCount(), 3);
    EXPECT_EQ(a.GetRemainingPlays(), 3);
    EXPECT_FLOAT_EQ(a.GetBaseVolume(), 0.5f);
    EXPECT_FLOAT_EQ(a.GetDelay(), 0.25f);
    EXPECT_FALSE(a.IsStreamed());
    // The name attribute becomes "assets/" + name + ".ogg"; with no name, the bare entry gets
    // "assets/.ogg".
    EXPECT_EQ(a.GetFileName(), "assets/sounds/hint.ogg");
    EXPECT_EQ(a.GetStream(), 0u);

    TAlSoundInfo b;
    // Loaded with the flag set; the defaults are loop 1, volume 1, delay 0 and streamed.
    b.LoadFromXml(bare, true);
    EXPECT_EQ(b.GetId(), "bare");
    EXPECT_EQ(b.GetLoopCount(), 1);
    EXPECT_FLOAT_EQ(b.GetBaseVolume(), 1.0f);
    EXPECT_FLOAT_EQ(b.GetDelay(), 0.0f);
    EXPECT_TRUE(b.IsStreamed());
    EXPECT_EQ(b.GetFileName(), "assets/.ogg");
    EXPECT_EQ(b.GetStream(), 0u);  // opened on the first play, not at load
    EXPECT_EQ(ReadLog().find("Could not find file named \"assets/.ogg\""), std::string::npos);
    b.Play();
    b.Play();
    EXPECT_EQ(b.GetStream(), 0u);  // tried once, logged once, no stream
    const std::string log = ReadLog();
    // The failed open must log exactly once: no second copy of the line appears after the first.
    const size_t first = log.find("Could not find file named \"assets/.ogg\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("Could not find file named \"assets/.ogg\"", first + 1), std::string::npos);

    a.Play();  // loaded without openNow: a play opens nothing
    EXPECT_EQ(a.GetStream(), 0u);
}
