/*
 * These tests drive the TSoundManager singleton through a fixture that builds playlists from
 * TAlSoundInfo entries and registers them under group names. Fades advance only by the dt handed
 * to Update, so Steps gives exact fade values. UpdateUntil and PumpUntil spend real time for work
 * that finishes on the audio thread, such as short sounds ending. AudioThreads counts threads
 * named "audio" to check that Shutdown and Instance stop and start the audio thread. The last test
 * runs in a child process with a backend name that does not exist, and checks that every call
 * still succeeds in silence.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

#include <tinyxml.h>

#include "engine/audio/AudioTestSupport.h"

namespace {

class SoundManagerTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // Fetched after the base SetUp; the shutdown test shows Instance builds a new manager when
        // none exists.
        manager = TSoundManager::Instance();
    }
    // Loop 1 plays once and moves a music list on to the next track; -1 is used wherever a track
    // must keep playing for the whole test.
    static SharedPtr<TAlSoundInfo> Entry(const std::string& id, const std::string& file, int32_t loop,
                                         float volume = 1.0f)
    {
        SharedPtr<TAlSoundInfo> entry(new TAlSoundInfo());
        entry->Setup(id, file, loop, volume, 0.0f);
        return entry;
    }
    // Kind 0 is scaled by the sound volume and kind 1 by the voice volume, as VolumesApplyByKind
    // checks. With open false the list is registered with closed streams, like a game space's list
    // before it loads, and its ids cannot be played.
    SharedPtr<TSoundPlayList> AddSounds(const std::string& group, int32_t kind,
                                        const std::vector<SharedPtr<TAlSoundInfo>>& entries, bool open = true)
    {
        SharedPtr<TSoundPlayList> list(new TSoundPlayList(kind));
        for (const auto& e : entries)
            list->AddEntry(e);
        if (open)
            list->OpenStreams();
        // On registration the list takes the manager's current volume for its kind, so a list
        // added after a volume change already carries it.
        manager->AddSoundList(group, list);
        return list;
    }
    SharedPtr<TMusicPlayList> AddMusic(const std::string& group, const std::vector<SharedPtr<TAlSoundInfo>>& entries)
    {
        SharedPtr<TMusicPlayList> list(new TMusicPlayList());
        for (const auto& e : entries)
            list->AddEntry(e);
        list->OpenStreams();
        manager->AddMusicList(group, list);
        return list;
    }
    // Steps the manager by dt, n times (fades run on update time).
    void Steps(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            manager->Update(dt);
    }
    // Unlike Steps, this spends real time, because streams end on the audio thread. It returns
    // false if done never holds within limit.
    bool UpdateUntil(const std::function<bool()>& done, double limit = 6.0)
    {
        return PumpUntil(done, [this](float dt) { manager->Update(dt); }, limit);
    }
    // Each entry under /proc/self/task is one thread of this process, and its comm file holds the
    // thread's name. Returns -1 when the directory cannot be opened, which matches neither 0 nor
    // 1, so the shutdown checks fail instead of passing by accident.
    static int AudioThreads()
    {
        int count = 0;
        DIR* dir = opendir("/proc/self/task");
        if (!dir)
            return -1;
        while (dirent* e = readdir(dir)) {
            // Skips the "." and ".." entries.
            if (e->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            if (name == "audio")
                ++count;
        }
        closedir(dir);
        return count;
    }
    TSoundManager* manager = nullptr;
};

}  // namespace

// Play searches the groups in name order and plays only the first match. An empty id plays
// nothing, and lists whose streams are closed are passed over.
TEST_F(SoundManagerTest, PlaysByIdInGroupOrderAndOnlyFromOpenedLists)
{
    auto inSound = Entry("both", ShortMono(), 1);
    auto inVoice = Entry("both", ShortMono(), 1);
    auto spaceOnly = Entry("drip", ShortMono(), 1);
    AddSounds("sound", 0, {inSound});
    AddSounds("voice", 1, {inVoice});
    auto space = AddSounds("room1", 0, {spaceOnly}, false);

    manager->Play("");
    EXPECT_FALSE(manager->IsSoundPlaying(""));
    manager->Play("both");
    EXPECT_TRUE(inSound->IsPlaying());
    EXPECT_FALSE(inVoice->IsPlaying());  // "sound" sorts before "voice"

    // A game space's list plays only while its streams are open.
    manager->Play("drip");
    EXPECT_FALSE(manager->IsSoundPlaying("drip"));
    manager->GetSoundList("room1")->OpenStreams();
    manager->Play("drip");
    EXPECT_TRUE(manager->IsSoundPlaying("drip"));
    manager->GetSoundList("room1")->CloseStreams();
    EXPECT_FALSE(manager->IsSoundPlaying("drip"));
    // Closing the list releases each entry's stream, not just its playback, so a later Play of
    // "drip" finds nothing to play.
    EXPECT_EQ(spaceOnly->GetStream(), 0u);
    manager->Play("drip");
    EXPECT_FALSE(manager->IsSoundPlaying("drip"));

    manager->Play("unknown");
    EXPECT_FALSE(manager->IsSoundPlaying("unknown"));
    EXPECT_FALSE(manager->GetSoundList("nothing"));

    manager->StopSound("both");
    EXPECT_FALSE(inSound->IsPlaying());
}

// Each stream's gain is the entry's volume times its kind's volume, clamped to 0..1. The cases run
// in order, each on top of the last: click 0.8 × 0.5 = 0.4; voice 0.5 × 0.25 = 0.125; music -2
// clamps to 0; sound 7 clamps to 1, so click returns to 0.8.
TEST_F(SoundManagerTest, VolumesApplyByKind)
{
    auto click = Entry("click", LongStereo(), -1, 0.8f);
    auto voice = Entry("hello", LongStereo(), -1, 0.5f);
    auto track = Entry("tune", LongStereo(), -1, 1.0f);
    AddSounds("sound", 0, {click});
    AddSounds("voice", 1, {voice});
    auto music = AddMusic("music", {track});
    manager->Play("click");
    manager->Play("hello");
    manager->PlayMusic("tune");
    // Music fades in at 0.2 per second, so the full 0 to 1 fade takes 5 s; 6 s leaves it at 1.
    Steps(6, 1.0f);  // music faded fully in

    struct Case {
        const char* name;
        std::function<void()> change;
        float click, voice, track;
    } cases[] = {
        {"sounds half", [&] { manager->SetSoundVolume(0.5f, 0); }, 0.4f, 0.5f, 1.0f},
        {"voices quarter", [&] { manager->SetSoundVolume(0.25f, 1); }, 0.4f, 0.125f, 1.0f},
        {"music clamped", [&] { manager->SetMusicVolume(-2.0f); }, 0.4f, 0.125f, 0.0f},
        {"music 0.6", [&] { manager->SetMusicVolume(0.6f); }, 0.4f, 0.125f, 0.6f},
        {"sounds above 1", [&] { manager->SetSoundVolume(7.0f, 0); }, 0.8f, 0.125f, 0.6f},
    };
    for (const auto& c : cases) {
        c.change();
        // A short step pushes the new volumes to the streams; music is already at full fade, so it
        // changes nothing else.
        Steps(1, 0.01f);
        EXPECT_FLOAT_EQ(Status(click->GetStream()).gain, c.click) << c.name;
        EXPECT_FLOAT_EQ(Status(voice->GetStream()).gain, c.voice) << c.name;
        EXPECT_FLOAT_EQ(Status(track->GetStream()).gain, c.track) << c.name;
    }
    // The manager keeps what it was given; playlists get it clamped.
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 7.0f);
    EXPECT_FLOAT_EQ(manager->GetVoiceVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.6f);
    // A list added later takes the manager's volume of its kind.
    auto later = Entry("later", LongStereo(), 1, 1.0f);
    auto laterList = AddSounds("voice2", 1, {later});
    // Voice volume 0.25 from the earlier case; with entry volume 1.0 the entry's volume is also
    // 0.25.
    EXPECT_FLOAT_EQ(laterList->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(later->GetVolume(), 0.25f);
}

// a fades out towards b, but c is asked for before the fade ends: only c
// follows a, and b never sounds.
TEST_F(SoundManagerTest, MusicCrossFadesToTheLastTrackAskedFor)
{
    auto a = Entry("a", LongStereo(), -1);
    auto b = Entry("b", LongStereo(), -1);
    auto c = Entry("c", LongStereo(), -1);
    auto music = AddMusic("music", {a, b, c});

    // A fresh track starts from fade 0 and rises 0.2 per second.
    manager->PlayMusic("a");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FLOAT_EQ(music->FadeValue(), 0.0f);
    Steps(10, 0.25f);
    // 10 × 0.25 s = 2.5 s, giving fade 0.5. The stream's gain is that fade times volume 1.0.
    EXPECT_NEAR(music->FadeValue(), 0.5f, 1e-4f);
    EXPECT_NEAR(Status(a->GetStream()).gain, 0.5f, 1e-4f);
    Steps(10, 0.25f);
    EXPECT_FLOAT_EQ(music->FadeValue(), 1.0f);

    // b does not start; a fades out at the same 0.2 per second, and 1 s later it is at 0.8.
    manager->PlayMusic("b");
    Steps(4, 0.25f);  // a at 0.8
    EXPECT_NEAR(music->FadeValue(), 0.8f, 1e-4f);
    // c replaces b as the pending track, so b is dropped before it ever starts.
    manager->PlayMusic("c");
    EXPECT_TRUE(music->Pending() == c);
    Steps(15, 0.25f);  // 3.75 s of the 4 s left
    EXPECT_TRUE(music->Current() == a);
    EXPECT_TRUE(a->IsPlaying());
    // Two more steps pass the 4 s that 0.8 needs at 0.2 per second. a stops, and c starts with its
    // own fade-in.
    Steps(2, 0.25f);
    EXPECT_TRUE(music->Current() == c);
    EXPECT_FALSE(music->Pending());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_EQ(Status(b->GetStream()).state, kStreamOpened);  // never played
    EXPECT_TRUE(manager->IsMusicPlaying("c"));
    EXPECT_FALSE(manager->IsMusicPlaying("a"));
    EXPECT_TRUE(manager->IsAnyMusicStreaming());
    Steps(30, 0.25f);
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_FLOAT_EQ(music->FadeValue(), 1.0f);
}

// Asking for the track that is fading out clears the pending one and turns the fade back up from
// its current level. The unchanged source name shows the track kept playing rather than
// restarting.
TEST_F(SoundManagerTest, AskingForTheFadingTrackBringsItBackWithoutRestart)
{
    auto a = Entry("a", LongStereo(), -1);
    auto b = Entry("b", LongStereo(), -1);
    auto music = AddMusic("music", {a, b});
    manager->PlayMusic("a");
    Steps(20, 0.25f);
    uint32_t source = a->GetSource();
    manager->PlayMusic("b");
    Steps(4, 0.25f);
    manager->PlayMusic("a");
    EXPECT_FALSE(music->Pending());
    Steps(4, 0.25f);  // back up from 0.8 over one second
    EXPECT_FLOAT_EQ(music->FadeValue(), 1.0f);
    EXPECT_TRUE(music->Current() == a);
    EXPECT_EQ(a->GetSource(), source);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(Status(b->GetStream()).state, kStreamOpened);

    // Asked again at full volume: a short fade, still no restart.
    manager->PlayMusic("a");
    EXPECT_TRUE(music->IsFading());
    Steps(1, 0.1f);
    EXPECT_FALSE(music->IsFading());
    EXPECT_EQ(a->GetSource(), source);

    // Stop fades out and then stops the track.
    manager->StopAllMusic();
    Steps(21, 0.25f);
    EXPECT_FALSE(music->Current());
    EXPECT_FALSE(a->IsPlaying());
}

// Start on an empty list returns false and leaves no current track. With false, StartMusicList
// begins at the first entry.
TEST_F(SoundManagerTest, StartPicksAnEntryAndAnEmptyListRefuses)
{
    auto empty = AddMusic("music", {});
    EXPECT_FALSE(empty->Start(true));
    EXPECT_FALSE(empty->Current());

    auto a = Entry("a", LongStereo(), -1);
    auto b = Entry("b", LongStereo(), -1);
    auto board = AddMusic("music1", {a, b});
    manager->StartMusicList("music1", false);
    EXPECT_TRUE(board->Current() == a);
    // An unknown group name is ignored.
    manager->StartMusicList("nothing", true);
    std::srand(7);
    SharedPtr<TMusicPlayList> other(new TMusicPlayList());
    other->AddEntry(Entry("x", LongStereo(), -1));
    other->AddEntry(Entry("y", LongStereo(), -1));
    EXPECT_TRUE(other->Start(true));
    EXPECT_TRUE(other->Current());
}

// Tracks that play once move the list on: a, then b, then a again.
TEST_F(SoundManagerTest, MusicFollowsItsPlaylistAndWraps)
{
    auto a = Entry("a", ShortMono(), 1);
    auto b = Entry("b", ShortMono(), 1);
    auto music = AddMusic("music", {a, b});
    manager->StartMusicList("music", false);
    ASSERT_TRUE(music->Current() == a);
    ASSERT_TRUE(UpdateUntil([&] { return music->Current() == b; }));
    // The short track may already have ended by the time the check runs.
    EXPECT_TRUE(b->IsPlaying() || Status(b->GetStream()).state == kStreamStopped);
    // The next track starts its own fade from 0 rather than taking over a's level.
    EXPECT_LT(music->FadeValue(), 0.5f);  // a fresh fade-in
    ASSERT_TRUE(UpdateUntil([&] { return music->Current() == a; }));
}

// The ended track's source name is handed to a sound before the playlist
// looks again (OpenAL Soft gives the freed name out first); the playlist must
// still see its track as ended.
TEST_F(SoundManagerTest, RecycledSourceNamesDoNotStallMusic)
{
    auto a = Entry("a", ShortMono(), 1);
    auto b = Entry("b", LongStereo(), -1);
    auto music = AddMusic("music", {a, b});
    auto click = Entry("click", LongStereo(), -1);
    AddSounds("sound", 0, {click});
    manager->PlayMusic("a");
    // Let a end on the audio thread without updating the playlist.
    ASSERT_TRUE(PumpUntil([&] { return Status(a->GetStream()).state == kStreamStopped; }, [](float) {}));
    // This sound takes a's freed source name before the playlist looks again.
    manager->Play("click");
    ASSERT_TRUE(click->IsPlaying());
    manager->Update(0.01f);
    EXPECT_TRUE(music->Current() == b);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(click->IsPlaying());
}

TEST_F(SoundManagerTest, FocusPauseFreezesSoundsAndFadesUntilResumed)
{
    auto click = Entry("click", ShortMono(), 1);
    auto track = Entry("tune", LongStereo(), -1);
    AddSounds("sound", 0, {click});
    auto music = AddMusic("music", {track});
    manager->PlayMusic("tune");
    // One second of fade-in, so the fade is at 0.2 when pausing.
    Steps(4, 0.25f);
    manager->Play("click");
    manager->SetPaused(true);
    EXPECT_TRUE(click->IsPaused());
    EXPECT_TRUE(track->IsPaused());
    float fade = music->FadeValue();
    const uint32_t start = TClock::Now();
    // Updates keep running while paused, yet the fade must not move and the click keeps its
    // source.
    UpdateUntil([&] { return Seconds(start) > 0.5; });  // longer than the click
    EXPECT_FLOAT_EQ(music->FadeValue(), fade);
    EXPECT_TRUE(click->IsPaused());
    EXPECT_NE(click->GetSource(), 0u);

    manager->SetPaused(false);
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_TRUE(track->IsPlaying());
    // Once resumed, the same Update moves the fade forward again.
    Steps(1, 0.25f);
    EXPECT_GT(music->FadeValue(), fade);
    // The click now plays to its end.
    EXPECT_TRUE(UpdateUntil([&] { return click->GetSource() == 0; }));
}

TEST_F(SoundManagerTest, ShutdownStopsTheAudioThreadAndFreesEverything)
{
    auto tune = Entry("tune", LongStereo(), -1);
    AddMusic("music", {tune});
    manager->PlayMusic("tune");
    // The thread names itself once it runs.
    EXPECT_TRUE(PumpUntil([] { return AudioThreads() == 1; }, [](float) {}, 3.0));
    // Shutdown returns only after the audio thread is gone, since the count must be 0 right after
    // it.
    TSoundManager::Shutdown();
    EXPECT_EQ(AudioThreads(), 0);
    EXPECT_FALSE(TSoundManager::Exists());
    EXPECT_FALSE(TOpenAlDevice::Exists());
    // The entry outlived the manager; releasing it touches no device.
    EXPECT_EQ(SharedPtr<TAlSoundInfo>::CountOf(tune.Get()), 1);
    tune.Reset();
    EXPECT_FALSE(TOpenAlDevice::Exists());
    // A new manager starts a new thread.
    TSoundManager::Instance();
    EXPECT_TRUE(PumpUntil([] { return AudioThreads() == 1; }, [](float) {}, 3.0));
}

// A missing file creates no lists and puts the file name in the log. Play and Update on the empty
// manager still run without failing.
TEST_F(SoundManagerTest, MissingSoundsFileCreatesNothing)
{
    manager->Load("no-such-sounds.xml");
    EXPECT_FALSE(manager->GetSoundList("sound"));
    EXPECT_FALSE(manager->GetMusicList("music"));
    manager->Play("btnmousedown");
    manager->Update(0.1f);
    EXPECT_NE(ReadLog().find("no-such-sounds.xml"), std::string::npos);
}

// Load reads the children of whatever root element the file has. "sound" and "voice" elements
// become sound lists, with kind 1 for voice. "music" and "music1" elements become music lists.
// Other names are ignored.
TEST_F(SoundManagerTest, ListsComeFromTheNamedChildrenOfTheRoot)
{
    const std::string file = WriteUserFile("sounds-test.xml",
                                           "<anything>"
                                           "<sound id='s1' name='missing/one'/><sound id='s2'/>"
                                           "<voice id='v1'/>"
                                           "<music1 id='m1'/>"
                                           "<other id='o1'/>"
                                           "</anything>");
    manager->Load(file);
    struct Case {
        const char* group;
        size_t entries;
    } cases[] = {{"sound", 2}, {"voice", 1}};
    for (const auto& c : cases) {
        auto list = manager->GetSoundList(c.group);
        ASSERT_TRUE(list) << c.group;
        EXPECT_EQ(list->Entries().size(), c.entries) << c.group;
        EXPECT_TRUE(list->IsOpened());
    }
    EXPECT_EQ(manager->GetSoundList("voice")->GetKind(), 1);
    ASSERT_TRUE(manager->GetMusicList("music"));
    // The "music" list exists even though the file has no music element, only an empty one.
    EXPECT_TRUE(manager->GetMusicList("music")->Entries().empty());
    ASSERT_TRUE(manager->GetMusicList("music1"));
    EXPECT_EQ(manager->GetMusicList("music1")->Entries().size(), 1u);
    EXPECT_FALSE(manager->GetSoundList("other"));
    ASSERT_FALSE(manager->GetSoundList("sound")->Entries().empty());
    // The name attribute becomes "assets/" + name + ".ogg".
    EXPECT_EQ(manager->GetSoundList("sound")->Entries()[0]->GetFileName(), "assets/missing/one.ogg");
    // A game space's own list from its element, closed until it loads.
    TiXmlDocument doc;
    doc.Parse("<room><sound id='drip' name='x'/><sound id='wind' name='y'/></room>");
    // With false, the list built from this element stays closed, as a game space's list does until
    // it loads.
    manager->CreateSoundList("room7", doc.RootElement(), "sound", false, 0);
    EXPECT_FALSE(manager->GetSoundList("room7")->IsOpened());
    EXPECT_EQ(manager->GetSoundList("room7")->Entries().size(), 2u);
    // An empty group name creates nothing.
    manager->CreateSoundList("", doc.RootElement(), "sound", false, 0);
    EXPECT_FALSE(manager->GetSoundList(""));
}

// The game's own sounds.xml: every group is there and every entry opens.
TEST_F(SoundManagerTest, GameSoundsAllOpen)
{
    manager->Load("sounds.xml");
    const char* sounds[] = {"btnmouseenter", "btnmousedown", "flywindow", "selectcoll", "removecoll",
                            "collappear", "swap", "change", "remover", "swapbonus", "changebonus", "hint",
                            "shuffle", "undo", "nomoremoves", "levelcomplete", "timeup", "loselevel",
                            "newpair", "timerbonus"};
    auto list = manager->GetSoundList("sound");
    ASSERT_TRUE(list);
    for (const char* id : sounds) {
        auto entry = list->FindById(id);
        ASSERT_TRUE(entry) << id;
        // Each of these ids must exist in the shipped file, and its audio file must open.
        EXPECT_TRUE(entry->OpenStream()) << id;
    }
    for (const char* group : {"music", "music1"}) {
        auto music = manager->GetMusicList(group);
        ASSERT_TRUE(music) << group;
        EXPECT_FALSE(music->Entries().empty()) << group;
        for (const auto& entry : music->Entries())
            EXPECT_TRUE(entry->OpenStream()) << entry->GetId();
    }
    ASSERT_TRUE(manager->GetSoundList("voice"));
    manager->Play("btnmousedown");
    EXPECT_TRUE(manager->IsSoundPlaying("btnmousedown"));
    // Passing true must still give a music stream that starts.
    manager->StartMusicList("music", true);
    EXPECT_TRUE(manager->IsAnyMusicStreaming());
}

// Without any audio device the game runs on in silence. Run in a fresh
// process, since OpenAL reads its backend list once per process.
TEST(SoundWithoutDeviceTest, EverythingWorksSilently)
{
    // The threadsafe style runs the child as a fresh run of the test binary, so the environment
    // variable is set before OpenAL is first used in that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if every check holds. Failing checks give exit code 1, and the
    // test ignores anything on stderr.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            TSoundManager* manager = TSoundManager::Instance();
            bool ok = !TOpenAlDevice::Instance()->HasContext();
            manager->Load("sounds.xml");
            ok = ok && manager->GetSoundList("sound") && !manager->GetSoundList("sound")->Entries().empty();
            manager->Play("btnmousedown");
            manager->StartMusicList("music", false);
            manager->SetPaused(true);
            manager->SetPaused(false);
            manager->Update(0.1f);
            ok = ok && !manager->IsSoundPlaying("btnmousedown") && !manager->IsAnyMusicStreaming();
            TSoundManager::Shutdown();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
