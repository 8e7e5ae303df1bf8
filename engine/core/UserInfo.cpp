/*
 * Loads, mends and saves the player profile. A file holds the format marker, then WriteBase's
 * fields (volumes, counter, flags, pairs), then the subclass's WriteExtra part (difficulty, record
 * 0's progress and level results, then rules). Load takes a body only through LoadPlayerFile and
 * only when it is used up exactly; on refusal it rolls the profile back, and on success MendLoaded
 * clamps values the game never writes. The stage list, the singleton and the total-score sink are
 * process-wide statics that the game installs. The number of level results follows
 * TotalLevelCount. Only record 0 is stored; record 1 lives in memory.
 */
#include "engine/core/UserInfo.h"

#include <algorithm>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/PlayerFile.h"

namespace {

// Save writes this first; a body with any other first int32 is refused before any other field is
// read.
constexpr int32_t kFormatMarker = 1000;
// Smallest stored sizes, which bound the counts read from a file.
constexpr size_t kMinPairBytes = 4;     // two empty strings
// Three int32 per stored result (time, best score, stars); the reserved field is not stored and
// takes no bytes.
constexpr size_t kLevelResultBytes = 12;

// State behind TUserInfo's statics: the lazily made singleton, the installed stage list (not
// owned) and the score callback. Each may be null.
TUserInfo* gUserInfo = nullptr;
const TStageLevelCounts* gStageList = nullptr;
TUserInfo::TTotalScoreSink gTotalScoreSink = nullptr;

}  // namespace

bool ReadCheckedString(TBaseBuffer& buffer, std::string& out)
{
    if (buffer.Remaining() < 2)
        return false;
    // Read as unsigned 16 bits, so a stored 0xFFFF means 65535 bytes, not -1. The length must fit
    // in what remains: a length of 10 with 6 bytes left is refused, and out is untouched because
    // it is cleared only after both checks pass.
    const size_t len = uint16_t(buffer.ReadInt16());
    if (len > buffer.Remaining())
        return false;
    out.clear();
    out.reserve(len);
    for (size_t i = 0; i < len; ++i)
        out += char(buffer.GetByte());
    return true;
}

void TUserProgress::Reset(size_t levelCount)
{
    stage = 0;
    level = -1;
    levelScore = 0;
    totalScore = 0;
    reserved = 0;
    inProgress = false;
    firstToggle = true;
    started = false;
    spare = false;
    secondToggle = false;
    std::fill(std::begin(tips), std::end(tips), false);
    // assign drops every old result, including any past levelCount, and leaves exactly levelCount
    // zeroed ones.
    results.assign(levelCount, TLevelResult());
}

bool TUserProgress::MoreThanFourLevelsDone() const
{
    const TStageLevelCounts* stages = TUserInfo::StageList();
    // Only the first stage's levels that are present in results are checked. With a first stage of
    // 8 levels and 6 results, 6 are checked. A missing list, an empty list or a negative count
    // checks none.
    const int firstStage = stages && stages->StageCount() > 0 ? stages->LevelCount(0) : 0;
    const size_t n = std::min(results.size(), size_t(std::max(firstStage, 0)));
    int done = 0;
    for (size_t i = 0; i < n; ++i)
        if (results[i].bestScore > 0)
            ++done;
    return done >= 5;
}

TLevelResult* TUserProgress::Result(int index)
{
    if (index < 0 || size_t(index) >= results.size())
        return nullptr;
    return &results[size_t(index)];
}

TBaseUserInfo::TBaseUserInfo()
{
    ResetBase();
}

void TBaseUserInfo::ResetBase()
{
    mValues.musicVolume = 0.4f;
    mValues.soundVolume = 0.5f;
    mValues.voiceVolume = 0.5f;
    mValues.fourthVolume = 0.5f;
    ClearValues();
}

void TBaseUserInfo::ClearValues()
{
    mValues.counter = 0;
    mValues.pairs.clear();
    mValues.marked = 0;
    mValues.secondFlag = false;
}

bool TBaseUserInfo::Load(const std::string& path)
{
    // Snapshots the base values, and through WriteExtra the subclass's part, so a body refused
    // after both reads have committed can be rolled back whole.
    const Values kept = mValues;
    // The progress part as held, to put back when the file is refused late.
    TBufferBin keptExtra;
    WriteExtra(keptExtra);
    // Restores both snapshots. Reading from a copy of keptExtra leaves the snapshot usable if
    // another refusal follows.
    const auto refuse = [this, &kept, &keptExtra] {
        mValues = kept;
        TBufferBin again = keptExtra;
        ReadExtra(again);
        return false;
    };
    // Only a file read whole is taken: a zeroed file passes its checksum.
    const auto readBody = [this, &kept, &path, &refuse](TBufferBin& buffer) {
        const int32_t marker = buffer.ReadInt32();
        if (marker != kFormatMarker) {
            TLogger::Log("profile %s has the format marker %d", path.c_str(), marker);
            return false;
        }
        // Each body starts from the values held before Load, so a body tried after a refused one
        // does not build on it.
        mValues = kept;
        // Each read changes nothing on failure, but ReadBase may already have committed when
        // ReadExtra fails, hence the base values are reset here.
        if (!ReadBase(buffer) || !ReadExtra(buffer)) {
            mValues = kept;
            TLogger::Log("profile %s runs past its end", path.c_str());
            return false;
        }
        // Both parts have committed by now, so refuse rolls back both; leftover bytes mean a
        // layout that Save does not produce.
        if (!buffer.AtEnd()) {
            TLogger::Log("profile %s has %zu bytes after its rules", path.c_str(), buffer.Remaining());
            return refuse();
        }
        return true;
    };
    TBufferBin buffer;
    // On false, every refusal path above has left the profile as it was before the call.
    if (!LoadPlayerFile(path, buffer, readBody))
        return false;
    std::string mended;
    // Runs only on an accepted body and clamps in place. For example, a music volume of 1.5
    // becomes 1.0 and adds "music volume" to mended.
    MendLoaded(mended);
    if (!mended.empty())
        TLogger::Log("profile %s: values the game never writes mended:%s", path.c_str(), mended.c_str());
    return true;
}

namespace {

// Names what in mended, once.
void Note(const char* what, std::string& mended)
{
    const std::string item = std::string(" ") + what;
    // Adding a comma to both sides matches whole items only. With mended " score, stars", a second
    // " score" is found and skipped, while " sco" would not match " score,".
    if ((mended + ",").find(item + ",") == std::string::npos)
        mended += (mended.empty() ? "" : ",") + item;
}

// Puts value into [low, high], noting what when it moved.
template <typename T>
void Hold(T& value, T low, T high, const char* what, std::string& mended)
{
    const T held = std::clamp(value, low, high);
    // The value is reported only when clamping actually moved it.
    if (held == value)
        return;
    value = held;
    Note(what, mended);
}

}  // namespace

void TBaseUserInfo::MendLoaded(std::string& mended)
{
    Hold(mValues.musicVolume, 0.0f, 1.0f, "music volume", mended);
    Hold(mValues.voiceVolume, 0.0f, 1.0f, "voice volume", mended);
    Hold(mValues.soundVolume, 0.0f, 1.0f, "sound volume", mended);
    // The upper bound is the type's maximum, so only a negative counter is mended.
    Hold(mValues.counter, 0, INT32_MAX, "counter", mended);
    // marked is a byte; any stored value above 1 becomes 1.
    Hold(mValues.marked, uint8_t(0), uint8_t(1), "marked flag", mended);
}

bool TBaseUserInfo::Save(const std::string& path)
{
    TBufferBin buffer;
    // The order matches what ReadBase and ReadExtra expect after the marker. Load refuses leftover
    // bytes, so the writers and readers must stay in step.
    buffer.WriteInt32(kFormatMarker);
    WriteBase(buffer);
    WriteExtra(buffer);
    if (!SavePlayerFile(path, buffer)) {
        TLogger::Log("profile %s could not be saved", path.c_str());
        return false;
    }
    return true;
}

bool TBaseUserInfo::HasKey(const std::string& key) const
{
    for (const TUserPair& p : mValues.pairs)
        if (p.key == key)
            return true;
    return false;
}

bool TBaseUserInfo::HasPair(const std::string& key, const std::string& value) const
{
    for (const TUserPair& p : mValues.pairs)
        if (p.key == key && p.value == value)
            return true;
    return false;
}

// Only the first pair with the key is looked at, and the listener hears only of a real change. A
// missing key goes through AddPair, which can refuse when the pairs are full.
void TBaseUserInfo::SetValue(const std::string& key, const std::string& value)
{
    for (TUserPair& p : mValues.pairs) {
        if (p.key != key)
            continue;
        if (p.value != value) {
            p.value = value;
            if (mListener)
                mListener->OnValueChanged(key, value);
        }
        return;
    }
    AddPair(key, value);
}

void TBaseUserInfo::AddPair(const std::string& key, const std::string& value)
{
    if (HasPair(key, value))
        return;
    if (mValues.pairs.size() >= kMaxPairs) {
        TLogger::Log("profile: no room for the pair %s", key.c_str());
        return;
    }
    mValues.pairs.push_back({key, value});
    if (mListener)
        mListener->OnPairAdded(key, value);
}

void TBaseUserInfo::AddToCounter(int32_t n)
{
    // Summed in 64 bits so the addition cannot overflow: a counter of 2147483000 plus 1000 clamps
    // to INT32_MAX, and 5 plus -9 gives 0.
    const int64_t sum = int64_t(mValues.counter) + n;
    mValues.counter = int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

bool TBaseUserInfo::ReadBase(TBaseBuffer& buffer)
{
    Values read;
    // fourthVolume is never stored, so it is carried over from the current values rather than
    // defaulted.
    read.fourthVolume = mValues.fourthVolume;
    read.musicVolume = buffer.ReadFixed1000();
    read.voiceVolume = buffer.ReadFixed1000();
    read.soundVolume = buffer.ReadFixed1000();
    read.counter = buffer.ReadInt32();
    read.marked = buffer.ReadByte();
    read.secondFlag = buffer.ReadBool();
    const size_t count = uint16_t(buffer.ReadInt16());
    // Each pair takes at least 4 bytes, so the count is checked before allocating. With 40 bytes
    // left, at most 10 pairs fit and a count of 11 is refused.
    if (count > buffer.Remaining() / kMinPairBytes)
        return false;
    read.pairs.resize(count);
    for (TUserPair& p : read.pairs)
        if (!ReadCheckedString(buffer, p.key) || !ReadCheckedString(buffer, p.value))
            return false;
    // Committed only after every field has been read, which keeps the rule that a failed read
    // changes nothing.
    mValues = std::move(read);
    return true;
}

void TBaseUserInfo::WriteBase(TBaseBuffer& buffer) const
{
    buffer.WriteFloat(mValues.musicVolume);
    buffer.WriteFloat(mValues.voiceVolume);
    buffer.WriteFloat(mValues.soundVolume);
    buffer.WriteInt32(mValues.counter);
    buffer.WriteByte(mValues.marked);
    buffer.WriteBool(mValues.secondFlag);
    // Capped so the count fits the 16-bit field; pairs beyond the cap are not written.
    const size_t count = std::min(mValues.pairs.size(), kMaxPairs);
    buffer.WriteInt16(int16_t(uint16_t(count)));
    for (size_t i = 0; i < count; ++i) {
        const TUserPair& p = mValues.pairs[i];
        buffer.WriteLabel(p.key + "." + p.value);
        buffer.WriteString(p.key);
        buffer.WriteString(p.value);
    }
}

TUserInfo* TUserInfo::Instance()
{
    // Created lazily. After Destroy, the next call makes a fresh profile whose results are sized
    // by the stage list installed at that time.
    if (!gUserInfo)
        gUserInfo = new TUserInfo();
    return gUserInfo;
}

void TUserInfo::Destroy()
{
    delete gUserInfo;
    gUserInfo = nullptr;
}

void TUserInfo::SetStageList(const TStageLevelCounts* list)
{
    gStageList = list;
}

const TStageLevelCounts* TUserInfo::StageList()
{
    return gStageList;
}

// Sums LevelCount over all stages, counting negatives as 0, and gives 0 without a list. Stages of
// 3, 5 and 4 levels give 12.
size_t TUserInfo::TotalLevelCount()
{
    size_t total = 0;
    if (gStageList)
        for (int s = 0; s < gStageList->StageCount(); ++s)
            total += size_t(std::max(gStageList->LevelCount(s), 0));
    return total;
}

void TUserInfo::SetTotalScoreSink(TTotalScoreSink sink)
{
    gTotalScoreSink = sink;
}

TUserInfo::TUserInfo()
{
    Reset();
}

void TUserInfo::Reset()
{
    mDifficulty = kNoDifficulty;
    mCurrentRecord = 0;
    // Both records get one zeroed result per level of the current stage list.
    const size_t levels = TotalLevelCount();
    for (TUserProgress& p : mProgress)
        p.Reset(levels);
}

void TUserInfo::ForgetPlayer()
{
    ClearValues();
    Reset();
    // Goes through SetMahjongSettings so the listener hears of the reset rules; ClearValues has
    // kept the volumes.
    SetMahjongSettings(TBaseMahjongSettings());
}

bool TUserInfo::ReadExtra(TBaseBuffer& buffer)
{
    const uint8_t difficulty = buffer.ReadByte();
    // Built on a copy of record 0 and committed only at the end, so a refusal leaves the progress
    // unchanged. The read order mirrors WriteExtra.
    TUserProgress p = mProgress[0];
    p.stage = buffer.ReadInt32();
    p.level = buffer.ReadInt32();
    p.levelScore = buffer.ReadInt32();
    p.totalScore = buffer.ReadInt32();
    p.reserved = buffer.ReadInt32();
    p.spare = buffer.ReadBool();
    p.secondToggle = buffer.ReadBool();
    p.started = buffer.ReadBool();
    p.inProgress = buffer.ReadBool();
    p.firstToggle = buffer.ReadBool();
    for (bool& tip : p.tips)
        tip = buffer.ReadBool();
    const int32_t stored = buffer.ReadInt32();
    // A negative stored count reads as no results.
    const size_t count = stored > 0 ? size_t(stored) : 0;
    // Twelve bytes per result: with 120 bytes left, a count of 11 is refused before anything is
    // allocated.
    if (count > buffer.Remaining() / kLevelResultBytes)
        return false;
    p.results.assign(count, TLevelResult());
    for (TLevelResult& r : p.results) {
        r.time = buffer.ReadInt32();
        r.bestScore = buffer.ReadInt32();
        r.bestStars = buffer.ReadInt32();
    }
    // The stage list may have grown since the file was written; results
    // beyond the current list are kept for when it comes back.
    if (p.results.size() < TotalLevelCount())
        p.results.resize(TotalLevelCount());
    TBaseMahjongSettings rules;
    rules.Load(buffer);

    // Difficulty, progress and rules are committed together, only after all of them have been
    // read.
    mDifficulty = difficulty;
    mProgress[0] = std::move(p);
    mRules = rules;
    return true;
}

void TUserInfo::MendLoaded(std::string& mended)
{
    TBaseUserInfo::MendLoaded(mended);
    // Range 0 to 4, where 4 means none chosen; a stored 9 becomes 4.
    Hold(mDifficulty, uint8_t(0), uint8_t(kNoDifficulty), "difficulty", mended);
    TUserProgress& p = mProgress[0];
    // Only their signs: the stage list may grow back to a stage beyond it.
    Hold(p.stage, 0, INT32_MAX, "stage", mended);
    // -1 means no level yet, so it is the lower bound.
    Hold(p.level, -1, INT32_MAX, "level", mended);
    Hold(p.levelScore, 0, INT32_MAX, "score", mended);
    Hold(p.totalScore, 0, INT32_MAX, "score", mended);
    for (TLevelResult& r : p.results) {
        Hold(r.time, 0, INT32_MAX, "time", mended);
        Hold(r.bestScore, 0, INT32_MAX, "score", mended);
        Hold(r.bestStars, 0, 3, "stars", mended);
    }
    // Default rules supply the replacement for any pair time that is zero, negative or NaN. The
    // negated comparison catches NaN, since NaN fails > 0.
    const TBaseMahjongSettings defaults;
    Hold(mRules.shuffleRecharge, 0, INT32_MAX, "recharge", mended);
    Hold(mRules.hintRecharge, 0, INT32_MAX, "recharge", mended);
    Hold(mRules.glitterRecharge, 0, INT32_MAX, "recharge", mended);
    for (int i = 0; i < TBaseMahjongSettings::kLayoutTimeCount; ++i)
        if (!(mRules.layoutTime[i] > 0.0f)) {
            mRules.layoutTime[i] = defaults.layoutTime[i];
            Note("pair time", mended);
        }
}

void TUserInfo::WriteExtra(TBaseBuffer& buffer) const
{
    const TUserProgress& p = mProgress[0];
    buffer.WriteByte(mDifficulty);
    buffer.WriteInt32(p.stage);
    buffer.WriteInt32(p.level);
    buffer.WriteInt32(p.levelScore);
    buffer.WriteInt32(p.totalScore);
    buffer.WriteInt32(p.reserved);
    buffer.WriteBool(p.spare);
    buffer.WriteBool(p.secondToggle);
    buffer.WriteBool(p.started);
    buffer.WriteBool(p.inProgress);
    buffer.WriteBool(p.firstToggle);
    for (bool tip : p.tips)
        buffer.WriteBool(tip);
    // Capped to fit the int32 field that ReadExtra reads back as the count.
    buffer.WriteInt32(int32_t(std::min(p.results.size(), size_t(INT32_MAX))));
    for (const TLevelResult& r : p.results) {
        buffer.WriteInt32(r.time);
        buffer.WriteInt32(r.bestScore);
        buffer.WriteInt32(r.bestStars);
    }
    mRules.Save(buffer);
}

void TUserInfo::AddScore(int32_t points)
{
    TUserProgress* record = CurrentRecord();
    // Summed in 64 bits, then clamped: a total of 100 with points of -250 stores 0, and the sink
    // hears the clamped total.
    const int64_t sum = int64_t(record->totalScore) + points;
    record->totalScore = int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX));
    if (gTotalScoreSink)
        gTotalScoreSink(record->totalScore);
}

int TUserInfo::AdvanceLevel()
{
    TUserProgress* record = CurrentRecord();
    // Without a stage list both counts are 0.
    const int64_t stages = gStageList ? gStageList->StageCount() : 0;
    const int64_t levels = gStageList ? gStageList->LevelCount(record->stage) : 0;
    // Wide arithmetic: the indices come from a file.
    if (int64_t(record->level) + 1 != levels)
        return 1;
    // Reached only when the finished level was the stage's last. In a 5-level stage, level 4
    // resets to -1 and moves on, while level 2 returns 1 with nothing changed.
    record->level = -1;
    if (int64_t(record->stage) + 1 < stages) {
        ++record->stage;
        return 0;
    }
    // Past the last stage, the record goes back to stage 0.
    record->stage = 0;
    return 2;
}

void TUserInfo::SetMahjongSettings(const TBaseMahjongSettings& rules)
{
    mRules = rules;
    if (Listener())
        Listener()->OnRulesChanged();
}

TUserProgress* TUserInfo::Progress(int index)
{
    if (index < 0 || index > 1)
        return nullptr;
    return &mProgress[index];
}

void TUserInfo::SetCurrentRecordIndex(int index)
{
    if (index == 0 || index == 1)
        mCurrentRecord = index;
}

TUserProgress* CurrentUserRecord()
{
    return TUserInfo::Instance()->CurrentRecord();
}
