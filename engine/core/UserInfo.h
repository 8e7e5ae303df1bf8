#pragma once
// The current player's profile: volumes, a counter, two flags and free
// key/value pairs (TBaseUserInfo), plus the mahjong progress, the difficulty
// choice and the player's own rules (TUserInfo). Saved as the checksummed
// file "user:user%d". Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MahjongSettings.h"

class TBaseBuffer;

struct TUserPair {
    std::string key;
    std::string value;
};

struct TLevelResult {
    int32_t reserved = 0;  // not stored in the file
    int32_t time = 0;      // seconds of the last completion
    int32_t bestScore = 0;
    int32_t bestStars = 0;
};

// What the profile needs of the game's stage list. The game installs its list
// with TUserInfo::SetStageList; without one there are no stages.
class TStageLevelCounts {
public:
    virtual ~TStageLevelCounts() = default;
    virtual int StageCount() const = 0;
    // 0 for a stage out of range.
    virtual int LevelCount(int stage) const = 0;
};

struct TUserProgress {
    static constexpr int kTipCount = 13;

    int32_t stage = 0;
    int32_t level = -1;
    int32_t levelScore = 0;
    int32_t totalScore = 0;
    int32_t reserved = 0;
    bool inProgress = false;
    bool firstToggle = true;
    bool started = false;
    bool spare = false;
    bool secondToggle = false;
    bool tips[kTipCount] = {};
    // One per level of all stages, in stage order.
    std::vector<TLevelResult> results;

    // Back to stage 0 without a level, flags and results cleared, one zeroed
    // result per level.
    void Reset(size_t levelCount);
    // At least five of the first stage's levels have a best score.
    bool MoreThanFourLevelsDone() const;
    // Null when the index is outside the results.
    TLevelResult* Result(int index);
};

class TBaseUserInfoListener {
public:
    virtual ~TBaseUserInfoListener() = default;
    virtual void OnPairAdded(const std::string&, const std::string&) {}
    virtual void OnValueChanged(const std::string&, const std::string&) {}
    virtual void OnRulesChanged() {}
};

class TBaseUserInfo {
public:
    // The 16-bit pair count of the file bounds the number of pairs.
    static constexpr size_t kMaxPairs = 0xFFFF;

    TBaseUserInfo();
    virtual ~TBaseUserInfo() = default;
    TBaseUserInfo(const TBaseUserInfo&) = delete;
    TBaseUserInfo& operator=(const TBaseUserInfo&) = delete;

    // False, with the profile unchanged, when the file is missing or damaged
    // (wrong checksum or format marker, counts beyond its size, bytes left
    // over after the last field) and has no good previous generation. Values
    // the game never writes (a volume above 1, a negative counter) are mended
    // and logged.
    virtual bool Load(const std::string& path);
    // The result of the write; the old file stays intact when it fails.
    virtual bool Save(const std::string& path);
    virtual bool HasKey(const std::string& key) const;
    virtual bool HasPair(const std::string& key, const std::string& value) const;
    // Changes the first pair with that key, or adds one.
    virtual void SetValue(const std::string& key, const std::string& value);
    // Nothing when exactly that pair exists, or when the pairs are full.
    virtual void AddPair(const std::string& key, const std::string& value);
    virtual void ResetAll() { Reset(); }
    virtual void Reset() { ResetBase(); }
    // Never below 0.
    virtual void AddToCounter(int32_t n);
    virtual void SetMarked() { mValues.marked = 1; }
    // Each read changes nothing and answers false when the data is damaged.
    virtual bool ReadBase(TBaseBuffer& buffer);
    virtual void WriteBase(TBaseBuffer& buffer) const;
    virtual bool ReadExtra(TBaseBuffer&) { return true; }
    virtual void WriteExtra(TBaseBuffer&) const {}

    void SetListener(TBaseUserInfoListener* listener) { mListener = listener; }
    TBaseUserInfoListener* Listener() const { return mListener; }
    const std::vector<TUserPair>& Pairs() const { return mValues.pairs; }

    float MusicVolume() const { return mValues.musicVolume; }
    float SoundVolume() const { return mValues.soundVolume; }
    float VoiceVolume() const { return mValues.voiceVolume; }
    // The options screen's fourth volume; kept apart from the voice volume and
    // never stored.
    float FourthVolume() const { return mValues.fourthVolume; }
    void SetMusicVolume(float v) { mValues.musicVolume = v; }
    void SetSoundVolume(float v) { mValues.soundVolume = v; }
    void SetVoiceVolume(float v) { mValues.voiceVolume = v; }
    void SetFourthVolume(float v) { mValues.fourthVolume = v; }
    int32_t Counter() const { return mValues.counter; }
    uint8_t Marked() const { return mValues.marked; }
    bool SecondFlag() const { return mValues.secondFlag; }

protected:
    // Holds what a good file gave to what the game writes, adding the name of
    // each kind of value mended to mended.
    virtual void MendLoaded(std::string& mended);
    // Volumes back to their defaults, then ClearValues.
    void ResetBase();
    // Pairs, counter and both flags cleared; the volumes stay.
    void ClearValues();

private:
    struct Values {
        std::vector<TUserPair> pairs;
        float musicVolume = 0.4f;
        float soundVolume = 0.5f;
        float voiceVolume = 0.5f;
        float fourthVolume = 0.5f;
        bool secondFlag = false;
        uint8_t marked = 0;
        int32_t counter = 0;
    };
    Values mValues;
    TBaseUserInfoListener* mListener = nullptr;
};

class TUserInfo : public TBaseUserInfo {
public:
    static constexpr int kNoDifficulty = 4;

    // Created on first use.
    static TUserInfo* Instance();
    static void Destroy();

    // The stage list the level results follow; not owned. Null means none.
    static void SetStageList(const TStageLevelCounts* list);
    static const TStageLevelCounts* StageList();
    static size_t TotalLevelCount();
    // Told the current record's total score after every AddScore (the game's
    // statistics keep a copy).
    using TTotalScoreSink = void (*)(int32_t total);
    static void SetTotalScoreSink(TTotalScoreSink sink);

    TUserInfo();

    // Clears the progress part only: difficulty 4, record 0, both records
    // reset. Volumes, counter, flags, pairs and rules stay.
    void Reset() override;
    bool ReadExtra(TBaseBuffer& buffer) override;
    void WriteExtra(TBaseBuffer& buffer) const override;

    // Drops everything that belongs to the player (pairs, counter, flags,
    // progress, difficulty, own rules); the volumes stay as they sound.
    void ForgetPlayer();

    // The current record's total += points, never below 0.
    void AddScore(int32_t points);
    // 1: more levels in this stage; 0: moved to the next stage; 2: wrapped
    // from the last level of the last stage to stage 0.
    int AdvanceLevel();
    // Copies the rules into the player's own and tells the listener.
    void SetMahjongSettings(const TBaseMahjongSettings& rules);
    TBaseMahjongSettings* MahjongSettings() { return &mRules; }
    const TBaseMahjongSettings* MahjongSettings() const { return &mRules; }

    // Index 0 or 1; null otherwise.
    TUserProgress* Progress(int index);
    TUserProgress* CurrentRecord() { return &mProgress[mCurrentRecord]; }
    int CurrentRecordIndex() const { return mCurrentRecord; }
    // Only 0 and 1 are taken.
    void SetCurrentRecordIndex(int index);
    // 0 casual, 1 normal, 2 expert, 3 custom, 4 none chosen yet.
    int Difficulty() const { return mDifficulty; }
    void SetDifficulty(int difficulty) { mDifficulty = uint8_t(difficulty); }

protected:
    // A difficulty of the table or none, no negative stage, level, score or
    // time, stars 0 to 3, no negative recharge, pair times above 0.
    void MendLoaded(std::string& mended) override;

private:
    TUserProgress mProgress[2];
    int mCurrentRecord = 0;
    TBaseMahjongSettings mRules;
    uint8_t mDifficulty = kNoDifficulty;
};

// Reads a string of the player files (16-bit length, then the bytes): false
// when its length is missing or runs past the data, which is damage rather
// than an empty text.
bool ReadCheckedString(TBaseBuffer& buffer, std::string& out);

// The current record of the profile (creating the profile when missing).
TUserProgress* CurrentUserRecord();
