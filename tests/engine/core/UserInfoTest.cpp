/*
 * Tests the player profile TUserInfo through PlayerFilesFixture. A test fills a profile, saves it
 * under user:, compares the file with a byte layout built from Le32, Le16, Str and Bytes behind a
 * 4-byte checksum, and loads it back into a fresh singleton. Values the game never writes are
 * mended on load and logged, while damaged or partly read files are refused and leave the profile
 * unchanged, or give way to the previous generation when one exists. The list set with
 * SetStageList decides how many level results a progress record holds and how AdvanceLevel walks
 * the stages. Other tests cover pairs and their listener, score and counter limits, Reset and
 * ForgetPlayer, and saves that are cut off or refused by the file system.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "tests/engine/core/PlayerFilesFixture.h"

namespace {

// Records listener calls as text in arrival order, so one comparison checks both content and
// order.
struct RecordingListener : TBaseUserInfoListener {
    std::vector<std::string> calls;
    void OnPairAdded(const std::string& k, const std::string& v) override { calls.push_back("added " + k + "=" + v); }
    void OnValueChanged(const std::string& k, const std::string& v) override
    {
        calls.push_back("changed " + k + "=" + v);
    }
    void OnRulesChanged() override { calls.push_back("rules"); }
};

// The lambda given to SetTotalScoreSink captures nothing and writes the last total here.
int32_t gSunkTotal = -1;

}  // namespace

class UserInfoTest : public PlayerFilesFixture {
protected:
    // The profile's bytes as Save writes them, by way of a scratch file.
    std::string Snapshot()
    {
        // Saves to a scratch name, so comparing two snapshots compares every stored field at once
        // without touching the file under test.
        EXPECT_TRUE(TUserInfo::Instance()->Save("user:snapshot"));
        return ReadUserFile("snapshot");
    }

    // A small profile with a distinct value in every stored field.
    void FillSmallProfile()
    {
        TUserInfo* u = TUserInfo::Instance();
        u->SetMusicVolume(0.25f);
        u->SetSoundVolume(0.75f);
        u->SetVoiceVolume(0.5f);
        // The fourth volume is set but is not part of the saved bytes.
        u->SetFourthVolume(0.9f);
        u->AddToCounter(7);
        u->SetMarked();
        u->AddPair("NewGame", "true");
        u->SetDifficulty(2);
        TUserProgress* p = u->Progress(0);
        p->stage = 1;
        p->level = 0;
        p->levelScore = 10;
        p->totalScore = 1234;
        p->inProgress = true;
        p->started = true;
        p->secondToggle = true;
        p->tips[0] = true;
        p->tips[12] = true;
        // The braces set reserved, time, best score and stars; reserved is not saved, so it reads
        // back as 0.
        p->results[1] = {99, 75, 500, 3};
    }

    std::string SmallProfileBody()
    {
        // After the format marker 1000 come the volumes in thousandths (0.25 is written as 250),
        // counter 7, the marked byte 1 and a 0 byte, the pair count and one pair of
        // length-prefixed strings, the difficulty, five progress ints, five flag bytes, thirteen
        // tips, and the result count 2 with three ints per result, then the default rules block.
        return Le32(1000) + Le32(250) + Le32(500) + Le32(750)  // music, voice, sound
               + Le32(7) + Bytes({1, 0}) + Le16(1) + Str("NewGame") + Str("true")  //
               + Bytes({2})                                                        // difficulty
               + Le32(1) + Le32(0) + Le32(10) + Le32(1234) + Le32(0)               //
               + Bytes({0, 1, 1, 1, 1})  // spare, second toggle, started, in progress, first toggle
               + Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})                    // tips
               + Le32(2) + Le32(0) + Le32(0) + Le32(0) + Le32(75) + Le32(500) + Le32(3)  //
               + DefaultRulesBlock();
    }

    // One stage of two levels, so a progress record holds two results.
    TTestStages mTwoLevels{{2}};
};

TEST_F(UserInfoTest, SavedFileMatchesTheByteTableAndLoadsBack)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    ASSERT_TRUE(TUserInfo::Instance()->Save("user:user1"));

    const std::string body = SmallProfileBody();
    // The expected checksum is computed with TBufferBin over the body bytes, seeded with 0, and it
    // leads the file.
    TBufferBin crc;
    for (char c : body)
        crc.PutByte(uint8_t(c));
    EXPECT_EQ(ReadUserFile("user1"), Le32(crc.Checksum(0)) + body);

    // Destroy drops the singleton, so Load fills a fresh default profile rather than the one just
    // saved.
    TUserInfo::Destroy();
    TUserInfo* u = TUserInfo::Instance();
    ASSERT_TRUE(u->Load("user:user1"));
    EXPECT_FLOAT_EQ(u->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(u->VoiceVolume(), 0.5f);
    EXPECT_FLOAT_EQ(u->SoundVolume(), 0.75f);
    EXPECT_FLOAT_EQ(u->FourthVolume(), 0.5f);  // not stored: the new profile's value
    EXPECT_EQ(u->Counter(), 7);
    EXPECT_EQ(u->Marked(), 1);
    EXPECT_TRUE(u->HasPair("NewGame", "true"));
    EXPECT_EQ(u->Difficulty(), 2);
    const TUserProgress* p = u->Progress(0);
    EXPECT_EQ(p->stage, 1);
    EXPECT_EQ(p->totalScore, 1234);
    EXPECT_TRUE(p->inProgress && p->started && p->firstToggle && p->secondToggle && !p->spare);
    EXPECT_TRUE(p->tips[0] && p->tips[12] && !p->tips[6]);
    ASSERT_EQ(p->results.size(), 2u);
    EXPECT_EQ(p->results[1].reserved, 0);
    EXPECT_EQ(p->results[1].bestScore, 500);
    // Saving the loaded profile again gives the same body, so load and save are inverses for these
    // values.
    EXPECT_EQ(Snapshot().substr(4), body);
}

// Under a right checksum, values the game never writes are held to what it
// does write, and the log says which.
TEST_F(UserInfoTest, ValuesTheGameNeverWritesAreMended)
{
    TUserInfo::SetStageList(&mTwoLevels);
    // Recharges -30, 30 and -3, three flag bytes, then layout times in thousandths: -5000 and 0
    // fall back to the default, and 5000 reads as 5.0.
    std::string rules = Le32(-30) + Le32(30) + Le32(-3) + Bytes({0, 1, 1}) + Le32(-5000) + Le32(0);
    for (int i = 0; i < 5; ++i)
        rules += Le32(5000);
    // After the marker 1000, music 5000 clamps to 1.0, voice -250 clamps to 0.0 and sound 750
    // stays; counter -7 becomes 0, marked 9 becomes 1, and difficulty 200 becomes no difficulty.
    const std::string body = Le32(1000) + Le32(5000) + Le32(-250) + Le32(750)  // music, voice, sound
                             + Le32(-7) + Bytes({9, 0}) + Le16(0)                   // counter, marked, no pairs
                             + Bytes({200})                                         // difficulty
                             + Le32(-3) + Le32(-9) + Le32(-10) + Le32(-1234) + Le32(-1)  //
                             + Bytes({0, 1, 1, 1, 1}) + std::string(13, '\0')       //
                             + Le32(3) + Le32(-5) + Le32(-75) + Le32(7)             // time, score, stars
                             + Le32(5) + Le32(75) + Le32(-2)                        //
                             + Le32(5) + Le32(75) + Le32(3)                         //
                             + rules;
    // WriteChecked gives the body a valid checksum, so only the value checks act: stage -3 reads
    // as 0, level -9 as -1, the negative scores as 0, and the first result's time -5 and score -75
    // as 0, while stars 7 becomes 3 and -2 becomes 0.
    WriteChecked("user1", body);
    TUserInfo* u = TUserInfo::Instance();
    ASSERT_TRUE(u->Load("user:user1"));
    EXPECT_FLOAT_EQ(u->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(u->VoiceVolume(), 0.0f);
    EXPECT_FLOAT_EQ(u->SoundVolume(), 0.75f);
    EXPECT_EQ(u->Counter(), 0);
    EXPECT_EQ(u->Marked(), 1);
    EXPECT_EQ(u->Difficulty(), TUserInfo::kNoDifficulty);
    const TUserProgress* p = u->Progress(0);
    EXPECT_EQ(p->stage, 0);
    EXPECT_EQ(p->level, -1);
    EXPECT_EQ(p->levelScore, 0);
    EXPECT_EQ(p->totalScore, 0);
    EXPECT_EQ(p->reserved, -1);  // used by nothing: kept as read
    ASSERT_EQ(p->results.size(), 3u);
    EXPECT_EQ(p->results[0].time, 0);
    EXPECT_EQ(p->results[0].bestScore, 0);
    EXPECT_EQ(p->results[0].bestStars, 3);
    EXPECT_EQ(p->results[1].bestStars, 0);
    EXPECT_EQ(p->results[2].bestStars, 3);
    const TBaseMahjongSettings* rulesRead = u->MahjongSettings();
    EXPECT_EQ(rulesRead->shuffleRecharge, 0);
    EXPECT_EQ(rulesRead->hintRecharge, 30);
    EXPECT_EQ(rulesRead->glitterRecharge, 0);
    EXPECT_FLOAT_EQ(rulesRead->layoutTime[0], TBaseMahjongSettings::kDefaultLayoutTime);
    EXPECT_FLOAT_EQ(rulesRead->layoutTime[1], TBaseMahjongSettings::kDefaultLayoutTime);
    EXPECT_FLOAT_EQ(rulesRead->layoutTime[2], 5.0f);
    // One log line names every mended field in the order it was read.
    EXPECT_NE(ReadLog().find("profile user:user1: values the game never writes mended: music volume, voice volume, "
                             "counter, marked flag, difficulty, stage, level, score, time, stars, recharge, pair time"),
              std::string::npos);
}

TEST_F(UserInfoTest, NewProfileRoundTripsWithItsDefaults)
{
    // Two stages of three and two levels give five results.
    TTestStages stages({3, 2});
    TUserInfo::SetStageList(&stages);
    TUserInfo* u = TUserInfo::Instance();
    u->SetMusicVolume(0.4567f);
    ASSERT_TRUE(u->Save("user:user1"));
    TUserInfo::Destroy();

    u = TUserInfo::Instance();
    // Set before Load to show that the loaded value replaces it.
    u->SetMusicVolume(0.9f);
    ASSERT_TRUE(u->Load("user:user1"));
    EXPECT_FLOAT_EQ(u->MusicVolume(), 0.456f);  // three decimals, truncated
    EXPECT_FLOAT_EQ(u->VoiceVolume(), 0.5f);
    EXPECT_FLOAT_EQ(u->SoundVolume(), 0.5f);
    EXPECT_EQ(u->Difficulty(), TUserInfo::kNoDifficulty);
    EXPECT_EQ(u->CurrentRecord()->level, -1);
    EXPECT_EQ(u->CurrentRecord()->results.size(), 5u);
    // Every result of a new profile is all zeros.
    for (const TLevelResult& r : u->CurrentRecord()->results)
        EXPECT_EQ(r.bestScore + r.bestStars + r.time, 0);
}

// The options screen's fourth volume lives apart from the voice volume.
TEST_F(UserInfoTest, FourthVolumeNeverReachesTheVoiceVolume)
{
    TUserInfo* u = TUserInfo::Instance();
    u->SetVoiceVolume(0.3f);
    u->SetFourthVolume(0.8f);
    EXPECT_FLOAT_EQ(u->VoiceVolume(), 0.3f);
    ASSERT_TRUE(u->Save("user:user1"));
    // Changed after saving; Load leaves it alone because it is not in the file.
    u->SetFourthVolume(0.1f);
    ASSERT_TRUE(u->Load("user:user1"));
    EXPECT_FLOAT_EQ(u->VoiceVolume(), 0.3f);
    EXPECT_FLOAT_EQ(u->FourthVolume(), 0.1f);
}

TEST_F(UserInfoTest, LevelResultsFollowTheStageListAfterLoading)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    ASSERT_TRUE(TUserInfo::Instance()->Save("user:user1"));

    // The stage list grew: every level has a result to index.
    TTestStages grown({2, 4});
    // Stages of two and four levels: six results, of which the first two come from the file.
    TUserInfo::SetStageList(&grown);
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    ASSERT_EQ(CurrentUserRecord()->results.size(), 6u);
    EXPECT_EQ(CurrentUserRecord()->results[1].bestScore, 500);
    // Result(5) is the last of the six; Result(6) is past the end and gives null.
    EXPECT_EQ(CurrentUserRecord()->Result(5)->bestScore, 0);
    EXPECT_EQ(CurrentUserRecord()->Result(6), nullptr);

    // With no stage list the stored results are kept, not cut away.
    TUserInfo::SetStageList(nullptr);
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    EXPECT_EQ(CurrentUserRecord()->results.size(), 2u);
}

TEST_F(UserInfoTest, DamagedFilesAreRejectedAndChangeNothing)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    const std::string body = SmallProfileBody();
    // pairsAt and resultsCountAt are file offsets, 4 above the body offsets that the replacements
    // use: the pair count sits at body 22 and the first key's length at 24, and 43 + 1 + 20 + 5 +
    // 13 = 82 puts the result count at body 78.
    const size_t pairsAt = 26, pairsEnd = 26 + 2 + 9 + 6;
    const size_t resultsCountAt = pairsEnd + 1 + 20 + 5 + 13;

    struct Case {
        const char* what;
        std::string body;
        bool checksummed;
    };
    std::string manyPairs = body;
    // 0xFFFF pairs cannot fit in the bytes that remain.
    manyPairs.replace(pairsAt - 4, 2, Le16(0xFFFF));
    std::string manyResults = body;
    manyResults.replace(resultsCountAt - 4, 4, Le32(INT32_MAX));
    std::string longKey = body;
    longKey.replace(pairsAt - 2, 2, Le16(5000));
    std::string byte24Gone = body;
    byte24Gone.erase(20, 1);  // offset 24 of the file
    const Case cases[] = {
        {"pair count beyond the data", manyPairs, true},
        {"result count beyond the data", manyResults, true},
        {"key length beyond the data", longKey, true},
        {"a byte deleted", byte24Gone, false},
        {"empty body", "", true},
    };
    // A volume set just before the loads lets the snapshot show any field that a refused load
    // overwrote.
    TUserInfo::Instance()->SetMusicVolume(0.125f);
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.checksummed) {
            WriteChecked("user1", c.body);
        } else {
            // The intact body's checksum is written over the shortened body, so this case fails on
            // the checksum rather than on parsing.
            TBufferBin b;
            for (char ch : body)
                b.PutByte(uint8_t(ch));
            WriteUserFile("user1", Le32(b.Checksum(0)) + c.body);
        }
        EXPECT_FALSE(TUserInfo::Instance()->Load("user:user1"));
        // Each refusal leaves every stored field as it was.
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_NE(ReadLog().find("profile user:user1"), std::string::npos);
}

// A file the profile cannot take whole is damaged, however good its checksum:
// it is kept aside and the previous generation is loaded, or, with none, the
// profile stays as it was.
TEST_F(UserInfoTest, AFileNotReadWholeIsDamaged)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    const std::string body = SmallProfileBody();
    std::string wrongMarker = body;
    wrongMarker.replace(0, 4, Le32(999));
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"bytes left over", body + "x"},
        {"wrong format marker", wrongMarker},
        {"zero-filled", std::string(body.size(), '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder and a fresh singleton, so no generation from the
        // last case is left over.
        ClearUserFolder();
        TUserInfo::Destroy();
        FillSmallProfile();
        const std::string good = Snapshot();
        ASSERT_TRUE(TUserInfo::Instance()->Save("user:user1"));
        // Two saves leave a previous generation next to user1.
        ASSERT_TRUE(TUserInfo::Instance()->Save("user:user1"));
        // The bad body gets a valid checksum, so only the checks on the whole read can catch it.
        WriteChecked("user1", c.body);
        const std::string bad = ReadUserFile("user1");

        TUserInfo::Destroy();
        // Load succeeds from the previous generation and keeps the bad file as user1.damaged.
        EXPECT_TRUE(TUserInfo::Instance()->Load("user:user1"));
        EXPECT_EQ(Snapshot(), good);
        EXPECT_EQ(ReadUserFile("user1.damaged"), bad);

        // Without a previous generation nothing changes.
        std::filesystem::remove(UserPath("user1.previous"));
        WriteChecked("user1", c.body);
        TUserInfo::Destroy();
        TUserInfo::Instance()->SetMusicVolume(0.125f);
        const std::string before = Snapshot();
        // With no previous generation the load fails, and the profile keeps the volume set before
        // it.
        EXPECT_FALSE(TUserInfo::Instance()->Load("user:user1"));
        EXPECT_EQ(Snapshot(), before);
    }
    const std::string log = ReadLog();
    EXPECT_NE(log.find("profile user:user1 has 1 bytes after its rules"), std::string::npos);
    EXPECT_NE(log.find("profile user:user1 has the format marker 999"), std::string::npos);
    EXPECT_NE(log.find("profile user:user1 has the format marker 0"), std::string::npos);
}

TEST_F(UserInfoTest, NegativeResultCountReadsAsNone)
{
    std::string body = SmallProfileBody();
    // 26 + 2 + 15 + 1 + 20 + 5 + 13 - 4 = 78, the body offset of the result count.
    const size_t resultsCountAt = 26 + 2 + 15 + 1 + 20 + 5 + 13 - 4;
    // The count and both 12-byte results are replaced by -3, which reads as no results; the stage
    // list then fills in two empty ones.
    body.replace(resultsCountAt, 4 + 24, Le32(-3));
    WriteChecked("user1", body);
    TUserInfo::SetStageList(&mTwoLevels);
    EXPECT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    EXPECT_EQ(CurrentUserRecord()->results.size(), 2u);
    EXPECT_EQ(CurrentUserRecord()->results[1].bestScore, 0);
}

// Every cut of a small file: a raw cut fails its checksum; a cut with a
// fresh checksum loads or is refused, and a refusal changes nothing.
TEST_F(UserInfoTest, EveryTruncationIsRejectedOrLoadedSafely)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    const std::string file = Snapshot();
    const std::string body = file.substr(4);
    TUserInfo::Destroy();
    // A fresh default profile, which every refused load must leave unchanged.
    const std::string before = Snapshot();

    // Each raw prefix is shorter than the file the checksum covers, so every one must fail.
    for (size_t len = 0; len < file.size(); ++len) {
        WriteUserFile("user1", file.substr(0, len));
        EXPECT_FALSE(TUserInfo::Instance()->Load("user:user1")) << len;
        EXPECT_EQ(Snapshot(), before) << len;
    }
    // Body offsets: the pair count at 22, the pairs up to 39, the result
    // count at 78, the results up to 106.
    for (size_t len = 0; len < body.size(); ++len) {
        WriteChecked("user1", body.substr(0, len));
        const bool loaded = TUserInfo::Instance()->Load("user:user1");
        // Cuts inside the pairs or the results must be refused; other cuts may load, so only
        // refusals are checked for changes.
        if ((len > 22 && len < 39) || (len > 78 && len < 106)) {
            EXPECT_FALSE(loaded) << len;
        }
        if (!loaded) {
            EXPECT_EQ(Snapshot(), before) << len;
        }
        // Destroy brings back the defaults, so every cut starts from the same state.
        TUserInfo::Destroy();
    }
}

// A save killed after its temporary file was half written leaves the old
// profile in place, and the next save replaces it.
TEST_F(UserInfoTest, KilledSaveLeavesThePreviousFileLoadable)
{
    TUserInfo* u = TUserInfo::Instance();
    u->AddScore(111);
    ASSERT_TRUE(u->Save("user:user1"));

    u->AddScore(111);
    const std::string next = Snapshot();
    // Half of the next save is left in user1.tmp, as a save cut off while writing would leave it.
    WriteUserFile("user1.tmp", next.substr(0, next.size() / 2));

    TUserInfo::Destroy();
    // Load reads user1 with the first score and ignores the leftover temporary file.
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    EXPECT_EQ(CurrentUserRecord()->totalScore, 111);

    TUserInfo::Instance()->AddScore(111);
    ASSERT_TRUE(TUserInfo::Instance()->Save("user:user1"));
    // A completed save leaves no user1.tmp behind.
    EXPECT_FALSE(UserFileExists("user1.tmp"));
    TUserInfo::Destroy();
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    EXPECT_EQ(CurrentUserRecord()->totalScore, 222);
}

TEST_F(UserInfoTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    TUserInfo* u = TUserInfo::Instance();
    u->AddScore(50);
    ASSERT_TRUE(u->Save("user:user1"));
    // The temporary file cannot be made, as on a full or read-only disk.
    std::filesystem::create_directory(UserPath("user1.tmp"));
    u->AddScore(50);
    // Save fails and logs it, and user1 still holds the score of 50 saved before.
    EXPECT_FALSE(u->Save("user:user1"));
    EXPECT_NE(ReadLog().find("profile user:user1 could not be saved"), std::string::npos);
    TUserInfo::Destroy();
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1"));
    EXPECT_EQ(CurrentUserRecord()->totalScore, 50);
}

TEST_F(UserInfoTest, PairsAreAddedOnceAndChangesAreAnnounced)
{
    RecordingListener listener;
    TUserInfo* u = TUserInfo::Instance();
    u->SetListener(&listener);
    // A repeated identical AddPair is ignored, SetValue to the current value announces nothing,
    // and SetValue on an absent key adds the pair.
    u->AddPair("NewGame", "true");
    u->AddPair("NewGame", "true");
    u->SetValue("NewGame", "true");
    u->SetValue("NewGame", "false");
    u->AddPair("NewGame", "again");  // a key may occur twice
    u->SetValue("Help", "1");
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"added NewGame=true", "changed NewGame=false", "added NewGame=again",
                                        "added Help=1"}));
    EXPECT_TRUE(u->HasKey("NewGame"));
    EXPECT_TRUE(u->HasPair("NewGame", "false"));
    EXPECT_FALSE(u->HasPair("NewGame", "true"));
    // The three pairs are NewGame=false, NewGame=again and Help=1.
    EXPECT_EQ(u->Pairs().size(), 3u);

    u->SetMahjongSettings(TBaseMahjongSettings());
    EXPECT_EQ(listener.calls.back(), "rules");
    // Detached before the local listener goes out of scope.
    u->SetListener(nullptr);
}

TEST_F(UserInfoTest, CounterAndScoreNeverGoNegative)
{
    TUserInfo::SetTotalScoreSink([](int32_t total) { gSunkTotal = total; });
    TUserInfo* u = TUserInfo::Instance();
    u->AddScore(300);
    EXPECT_EQ(gSunkTotal, 300);
    // Taking away more than the total stops at 0, and the sink is told 0.
    u->AddScore(-1000);
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    EXPECT_EQ(gSunkTotal, 0);
    // Two adds of INT32_MAX stop at INT32_MAX instead of overflowing.
    u->AddScore(INT32_MAX);
    u->AddScore(INT32_MAX);
    EXPECT_EQ(CurrentUserRecord()->totalScore, INT32_MAX);

    u->AddToCounter(5);
    // The counter stops at 0 the same way.
    u->AddToCounter(-9);
    EXPECT_EQ(u->Counter(), 0);
}

TEST_F(UserInfoTest, AdvanceLevelWalksStagesAndWraps)
{
    TTestStages stages({3, 2});
    TUserInfo::SetStageList(&stages);
    // The rows show: return 1 with the record unchanged inside a stage, 0 with a move to the next
    // stage at level -1 after a stage's last level, and 2 with a wrap to stage 0 after the last
    // stage or from a stage not in the list; INT32_MAX must not overflow into a stage change.
    struct Case {
        int stage, level;
        int result, stageAfter, levelAfter;
    };
    const Case cases[] = {
        {0, -1, 1, 0, -1},  // before the first level
        {0, 1, 1, 0, 1},
        {0, 2, 0, 1, -1},   // last level of stage 0
        {1, 1, 2, 0, -1},   // last level of the last stage
        {5, -1, 2, 0, -1},  // a stage beyond the list (from a file)
        {0, INT32_MAX, 1, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        TUserProgress* p = CurrentUserRecord();
        p->stage = c.stage;
        p->level = c.level;
        EXPECT_EQ(TUserInfo::Instance()->AdvanceLevel(), c.result) << c.stage << "/" << c.level;
        EXPECT_EQ(p->stage, c.stageAfter);
        EXPECT_EQ(p->level, c.levelAfter);
    }
    TUserInfo::SetStageList(nullptr);
    CurrentUserRecord()->level = -1;
    // With no stage list it returns 2.
    EXPECT_EQ(TUserInfo::Instance()->AdvanceLevel(), 2);
}

TEST_F(UserInfoTest, MoreThanFourLevelsLooksAtTheFirstStageOnly)
{
    // The first stage has six levels, so results 0 to 5 are its own and 6 to 9 belong to the
    // second stage.
    TTestStages stages({6, 4});
    TUserInfo::SetStageList(&stages);
    TUserInfo::Instance()->Reset();
    TUserProgress* p = CurrentUserRecord();
    for (int i = 0; i < 4; ++i)
        p->results[size_t(i)].bestScore = 10;
    for (int i = 6; i < 10; ++i)
        p->results[size_t(i)].bestScore = 10;  // second stage: not counted
    // Four finished levels in the first stage are not more than four; a score at index 5 makes
    // five.
    EXPECT_FALSE(p->MoreThanFourLevelsDone());
    p->results[5].bestScore = 1;
    EXPECT_TRUE(p->MoreThanFourLevelsDone());

    TUserInfo::SetStageList(nullptr);
    // With no stage list it reports false.
    EXPECT_FALSE(p->MoreThanFourLevelsDone());
}

TEST_F(UserInfoTest, ResetClearsProgressOnlyAndForgettingClearsThePlayer)
{
    TUserInfo::SetStageList(&mTwoLevels);
    FillSmallProfile();
    TBaseMahjongSettings hard;
    hard.useTimer = true;
    TUserInfo* u = TUserInfo::Instance();
    u->SetMahjongSettings(hard);
    u->SetCurrentRecordIndex(1);
    u->SetCurrentRecordIndex(7);  // refused
    EXPECT_EQ(u->CurrentRecordIndex(), 1);

    // Reset clears the progress and the difficulty and selects record 0, but keeps the volumes,
    // pairs, counter and rules.
    u->Reset();
    EXPECT_EQ(u->CurrentRecordIndex(), 0);
    EXPECT_EQ(u->Difficulty(), TUserInfo::kNoDifficulty);
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    EXPECT_TRUE(CurrentUserRecord()->firstToggle);
    EXPECT_FALSE(CurrentUserRecord()->tips[0]);
    EXPECT_EQ(CurrentUserRecord()->results.size(), 2u);
    EXPECT_EQ(CurrentUserRecord()->results[1].bestScore, 0);
    EXPECT_FLOAT_EQ(u->MusicVolume(), 0.25f);
    EXPECT_TRUE(u->HasPair("NewGame", "true"));
    EXPECT_EQ(u->Counter(), 7);
    EXPECT_TRUE(u->MahjongSettings()->useTimer);

    // ForgetPlayer clears the pairs, counter, marked flag and rules.
    u->ForgetPlayer();
    EXPECT_TRUE(u->Pairs().empty());
    EXPECT_EQ(u->Counter(), 0);
    EXPECT_EQ(u->Marked(), 0);
    EXPECT_FALSE(u->MahjongSettings()->useTimer);
    EXPECT_FLOAT_EQ(u->MusicVolume(), 0.25f);  // the volumes keep sounding as they are
}

TEST_F(UserInfoTest, EveryChangedByteBringsBackThePreviousGeneration)
{
    TUserInfo::SetStageList(&mTwoLevels);
    TUserInfo::Destroy();
    FillSmallProfile();
    ASSERT_TRUE(TUserInfo::Instance()->Save("user:user3"));
    // Two saves leave a previous generation to fall back to.
    ASSERT_TRUE(TUserInfo::Instance()->Save("user:user3"));
    const std::string expected = Snapshot();
    const std::string good = ReadUserFile("user3");
    // Each byte of the saved file is changed in turn; Load must fall back to the previous
    // generation and keep the bad copy as user3.damaged, and the next save must write the good
    // bytes again.
    for (size_t i = 0; i < good.size(); ++i) {
        SCOPED_TRACE(i);
        std::string bad = good;
        // XOR with 0xA5 changes every byte it is applied to.
        bad[i] = char(bad[i] ^ 0xA5);
        WriteUserFile("user3", bad);
        TUserInfo::Destroy();
        ASSERT_TRUE(TUserInfo::Instance()->Load("user:user3"));
        EXPECT_EQ(Snapshot(), expected);
        EXPECT_EQ(ReadUserFile("user3.damaged"), bad);
        ASSERT_TRUE(TUserInfo::Instance()->Save("user:user3"));
        EXPECT_EQ(ReadUserFile("user3"), good);
    }
}
