#pragma once
// Achievements read from "rewards.xml": each tests one value of the game
// statistics against a threshold and is earned once. The earned flags and
// the statistics are kept per player in a checksummed file beside the
// player's profile.
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/graphics/Sprite.h"

class TBaseBuffer;
class TiXmlElement;
class TRewardConnector;

class TReward {
public:
    virtual ~TReward();
    virtual void Reset();
    // Earns the reward the first time its value reaches the threshold; false
    // once earned.
    virtual bool Test(const TRewardConnector& stats);
    virtual int GetKind() const { return 1; }
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void LoadFromXml(const TiXmlElement* element);
    virtual void SaveState(TBaseBuffer& buffer) const;
    // The screen that shows the rewards loads their pictures; the start does not.
    virtual void LoadTextures();
    virtual void FreeTextures();

    bool mEarned = false;
    bool mNewlyEarned = false;
    std::string mHint;
    std::string mHintComplete;
    int mValue = 0;
    TSprite mImage;
    TSprite mImageNotGet;
    TSprite mSmall;
    int mX = 0;
    int mY = 0;
    int mTipX = 0;
    int mTipY = 0;

protected:
    // The statistic the class tests; false when it cannot be had.
    virtual bool Value(const TRewardConnector& stats, int& value) const = 0;

private:
    std::string mImageName;
    std::string mImageNotGetName;
    std::string mSmallName;
};

class TRewardScores : public TReward {
protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TRewardRemovePairs10sec : public TReward {
public:
    int GetKind() const override { return 2; }

protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TRewardPercentComplete : public TReward {
protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TRewardRemoveColls : public TReward {
public:
    int GetKind() const override { return 2; }

protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TReward3StarsCount : public TReward {
protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TRewardNotUseHint : public TReward {
protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

class TRewardNotUseShuffle : public TReward {
protected:
    bool Value(const TRewardConnector& stats, int& value) const override;
};

using TRewardList = std::vector<TReward*>;

// The loaded rewards in file order; owns them.
TRewardList& RewardList();
// Null for a type name that is none of the seven (letter case counts).
TReward* RewardFactory(const std::string& type);
// Appends the rewards of the file to RewardList (pictures not loaded); a
// missing or broken file adds none (logged).
void LoadRewards(const std::string& path);
// Appends every reward newly earned by stats to out (not owned); whether out
// holds any afterwards.
bool CollectNewRewards(const void* ignored, const TRewardConnector& stats, TRewardList& out);
void ClearRewards();

// The per-player file of earned rewards and statistics, beside the profile.
std::string RewardsFilePath(int32_t playerId);
// Statistics, the reward count, then one byte per reward in list order.
bool SaveRewardsFile(const std::string& path, const TRewardConnector& stats, const TRewardList& rewards);
// Missing or damaged: the statistics zeroed and no reward earned (logged);
// false then. Rewards past the list are ignored, missing ones stay unearned.
bool LoadRewardsFile(const std::string& path, TRewardConnector& stats, TRewardList& rewards);

// Statistics of the save form zeroed and every reward unearned.
void ForgetRewards(TRewardConnector& stats, TRewardList& rewards);

// The current player's file (none without a player: false, logged): read at
// start-up and when the player changes, written with the profile at a level's end.
bool LoadCurrentPlayerRewards();
bool SaveCurrentPlayerRewards();
// The settings' player hook: a new player starts with nothing earned, a
// selected one with its own file, a deleted one's file goes.
void RewardsFollowPlayer(TSettings::TPlayerEvent event, int32_t playerId);
