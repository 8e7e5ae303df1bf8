/*
 * Loads the reward definitions from XML into one shared list of owned raw pointers and tests them
 * against the statistics record. Each reward kind differs only in which counter Value reads. The
 * per-player file holds the six saved counters, then a count and one earned byte per reward, in
 * list order. Loading first resets every reward and counter, so a missing or damaged file leaves
 * the player with nothing earned. Player events switch, reset or remove that file.
 */
#include "game/board/Rewards.h"

#include <algorithm>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/PlayerFile.h"
#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "game/board/RewardConnector.h"

TReward::~TReward()
{
    // The reward owns its three sprites' images and releases them when destroyed.
    FreeTextures();
}

void TReward::Reset()
{
    mEarned = false;
    mNewlyEarned = false;
}

bool TReward::Test(const TRewardConnector& stats)
{
    // An earned reward is never tested again, and its newly-earned flag stays as it was.
    if (mEarned)
        return false;
    int value = 0;
    const bool reached = Value(stats, value) && value >= mValue;
    mEarned = reached;
    // Set true only on the call that first reaches the threshold; a failed test clears it.
    mNewlyEarned = reached;
    return reached;
}

void TReward::LoadState(TBaseBuffer& buffer)
{
    mEarned = buffer.ReadByte() != 0;
}

void TReward::SaveState(TBaseBuffer& buffer) const
{
    buffer.WriteByte(mEarned ? 1 : 0);
}

void TReward::LoadFromXml(const TiXmlElement* element)
{
    mHint = XmlGetString(element, "hint", "");
    mHintComplete = XmlGetString(element, "hintcomplete", "");
    mValue = XmlGetInt(element, "value", 0);
    mImageName = XmlGetString(element, "image", "");
    mImageNotGetName = XmlGetString(element, "imagenotget", "");
    mSmallName = XmlGetString(element, "small", "");
    mX = XmlGetInt(element, "x", 0);
    mY = XmlGetInt(element, "y", 0);
    mTipX = XmlGetInt(element, "tipx", 0);
    mTipY = XmlGetInt(element, "tipy", 0);
}

void TReward::LoadTextures()
{
    if (!mImageName.empty())
        mImage.SetImage(mImageName);
    if (!mImageNotGetName.empty())
        mImageNotGet.SetImage(mImageNotGetName);
    if (!mSmallName.empty())
        mSmall.SetImage(mSmallName);
}

void TReward::FreeTextures()
{
    mImage.ReleaseImage();
    mImageNotGet.ReleaseImage();
    mSmall.ReleaseImage();
}

bool TRewardScores::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mTotalScore;
    return true;
}

bool TRewardRemovePairs10sec::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mPairsIn10Sec;
    return true;
}

bool TRewardPercentComplete::Value(const TRewardConnector& stats, int& value) const
{
    const size_t levels = TUserInfo::TotalLevelCount();
    if (levels == 0)
        return false;
    // Rated levels as a whole percent of all levels, computed in 64 bits: 30 of 120 gives 25. With
    // no levels the reward cannot be tested.
    value = int(int64_t(stats.mLevelsRated) * 100 / int64_t(levels));
    return true;
}

bool TRewardRemoveColls::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mRemovedTiles;
    return true;
}

bool TReward3StarsCount::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mThreeStarLevels;
    return true;
}

bool TRewardNotUseHint::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mLevelsWithoutHint;
    return true;
}

bool TRewardNotUseShuffle::Value(const TRewardConnector& stats, int& value) const
{
    value = stats.mLevelsWithoutShuffle;
    return true;
}

TRewardList& RewardList()
{
    // Holds owning raw pointers; ClearRewards is the only place that deletes them.
    static TRewardList list;
    return list;
}

TReward* RewardFactory(const std::string& type)
{
    if (type == "scores")
        return new TRewardScores();
    if (type == "pairs10")
        return new TRewardRemovePairs10sec();
    if (type == "percent")
        return new TRewardPercentComplete();
    if (type == "removecolls")
        return new TRewardRemoveColls();
    if (type == "3stars")
        return new TReward3StarsCount();
    if (type == "hint")
        return new TRewardNotUseHint();
    if (type == "shuffle")
        return new TRewardNotUseShuffle();
    // An unknown type gives null, and LoadRewards skips that element.
    return nullptr;
}

void LoadRewards(const std::string& path)
{
    TiXmlElement* root = XmlOpenShared(path);
    if (!root) {
        TLogger::Log("rewards: no rewards read from %s", path.c_str());
        // The shared document is closed on the failure path too, before returning.
        XmlCloseShared();
        return;
    }
    TRewardList& list = RewardList();
    for (TiXmlElement* child = root->FirstChildElement("reward"); child; child = child->NextSiblingElement("reward")) {
        TReward* reward = RewardFactory(XmlGetString(child, "type", ""));
        if (!reward)
            continue;
        reward->LoadFromXml(child);
        // Appends to whatever the list already holds; call ClearRewards first to load afresh.
        list.push_back(reward);
    }
    XmlCloseShared();
}

bool CollectNewRewards(const void*, const TRewardConnector& stats, TRewardList& out)
{
    for (TReward* reward : RewardList()) {
        // Only rewards whose kind has either of its two low bits set are tested.
        if ((reward->GetKind() & 3) != 0 && reward->Test(stats))
            out.push_back(reward);
    }
    // Out is not cleared first, so entries it already held also make this true.
    return !out.empty();
}

void ClearRewards()
{
    for (TReward* reward : RewardList())
        delete reward;
    RewardList().clear();
}

std::string RewardsFilePath(int32_t playerId)
{
    // Player id 7 gives "user:rewards7".
    return StringFormat("user:rewards%d", playerId);
}

bool SaveRewardsFile(const std::string& path, const TRewardConnector& stats, const TRewardList& rewards)
{
    TBufferBin buffer;
    stats.Save(buffer);
    // One byte per reward follows this count, which LoadRewardsFile checks against the bytes left.
    buffer.WriteInt32(int32_t(rewards.size()));
    for (const TReward* reward : rewards)
        reward->SaveState(buffer);
    const bool saved = SavePlayerFile(path, buffer);
    if (!saved)
        TLogger::Log("rewards: could not save %s", path.c_str());
    return saved;
}

namespace {

// Only the fields of the save form: the level's counters stay.
void CopySaved(const TRewardConnector& from, TRewardConnector& to)
{
    TBufferBin form;
    from.Save(form);
    // Goes through the save form, so only the six saved counters are copied; per-level ones such
    // as mLevelScore keep their values.
    to.Load(form);
}

}  // namespace

void ForgetRewards(TRewardConnector& stats, TRewardList& rewards)
{
    for (TReward* reward : rewards)
        reward->Reset();
    // A freshly built record has all counters at zero, so the six saved counters are zeroed.
    CopySaved(TRewardConnector(), stats);
}

bool LoadRewardsFile(const std::string& path, TRewardConnector& stats, TRewardList& rewards)
{
    auto copySaved = [&stats](const TRewardConnector& from) { CopySaved(from, stats); };
    // Reset before reading, so any early return from the reader leaves nothing earned.
    ForgetRewards(stats, rewards);
    TBufferBin buffer;
    const bool loaded = LoadPlayerFile(path, buffer, [&](TBufferBin& body) {
        constexpr size_t kStatsBytes = 24;
        // At least the 24 bytes of counters and the 4-byte count must remain.
        if (body.Remaining() < kStatsBytes + 4)
            return false;
        TRewardConnector read;
        read.Load(body);
        const int32_t count = body.ReadInt32();
        // The count must match the remaining bytes exactly, one byte per reward.
        if (count < 0 || size_t(count) != body.Remaining())
            return false;
        // Counts of play: the game never writes one below 0.
        bool mended = false;
        for (int32_t* field : {&read.mTotalScore, &read.mRemovedTiles, &read.mLevelsRated, &read.mLevelsWithoutShuffle,
                               &read.mLevelsWithoutHint, &read.mThreeStarLevels}) {
            mended = mended || *field < 0;
            *field = std::max(*field, 0);
        }
        if (mended)
            TLogger::Log("rewards: %s holds negative counts, read as 0", path.c_str());
        // Copied only after the whole header has passed its checks.
        copySaved(read);
        for (int32_t i = 0; i < count; ++i) {
            // Entries beyond the loaded list are read and dropped; rewards beyond the stored count
            // stay reset.
            if (size_t(i) < rewards.size())
                rewards[size_t(i)]->LoadState(body);
            else
                body.ReadByte();
        }
        return true;
    });
    if (!loaded)
        TLogger::Log("rewards: none earned for %s (missing or damaged)", path.c_str());
    return loaded;
}

namespace {

bool CurrentPlayerRewardsPath(std::string& path)
{
    auto* settings = dynamic_cast<TMySettings*>(TSettings::Instance());
    const int index = settings ? settings->CurrentUserIndex() : -1;
    // Fails when the settings are not the game's own type, when there is no current user, or when
    // the index is past the player list.
    if (!settings || index < 0 || size_t(index) >= settings->Players().size()) {
        TLogger::Log("rewards: no current player");
        return false;
    }
    path = RewardsFilePath(settings->Players()[size_t(index)].id);
    return true;
}

}  // namespace

bool LoadCurrentPlayerRewards()
{
    std::string path;
    if (!CurrentPlayerRewardsPath(path)) {
        // With no current player the shared rewards are still reset.
        ForgetRewards(*TRewardConnector::Instance(), RewardList());
        return false;
    }
    return LoadRewardsFile(path, *TRewardConnector::Instance(), RewardList());
}

bool SaveCurrentPlayerRewards()
{
    std::string path;
    // Nothing is written when there is no current player.
    return CurrentPlayerRewardsPath(path) && SaveRewardsFile(path, *TRewardConnector::Instance(), RewardList());
}

void RewardsFollowPlayer(TSettings::TPlayerEvent event, int32_t playerId)
{
    switch (event) {
    case TSettings::TPlayerEvent::Added:
        // A new player has earned nothing, whatever a file of an earlier
        // player with the same id may hold.
        ForgetRewards(*TRewardConnector::Instance(), RewardList());
        SaveCurrentPlayerRewards();
        break;
    case TSettings::TPlayerEvent::Selected:
        LoadCurrentPlayerRewards();
        break;
    case TSettings::TPlayerEvent::Deleted:
        // The file is removed by the deleted player's id, then whoever is now current is loaded,
        // or everything is reset if no player is left.
        RemovePlayerFile(RewardsFilePath(playerId));
        // Without a current player nothing is earned.
        LoadCurrentPlayerRewards();
        break;
    }
}
