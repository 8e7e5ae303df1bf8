// The board's side of a level's result: the level-end step that rates and
// records the level and opens the level-complete window, the window's
// buttons, the bonus-time combo and the statistics of the level's pairs.
#include "game/board/BoardMahjong.h"

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/board/DifficultyTable.h"
#include "game/board/Rewards.h"
#include "game/board/StageList.h"

namespace {

constexpr float kLevelEndShadow = 0.6f;
constexpr float kBonusSecondsPerPair = 5.0f;

void SaveProfileAndRewards()
{
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
    SaveCurrentPlayerRewards();
}

} // namespace

void TBoardMahjong::RunLevelEnd()
{
    EndBonusTime();
    Layout_t* layout = GetActiveLayout();
    TUserInfo* user = TUserInfo::Instance();
    TRewardConnector* stats = TRewardConnector::Instance();
    TStageList* stages = TStageList::Instance();

    TLevelFacts facts;
    facts.won = LevelWon();
    facts.timeUp = mOutcome == TLevelOutcome::TimeUp;
    facts.tiles = layout->mTileCount;
    facts.gameType = mGameType;
    facts.playTime = mPlayTime;
    facts.layers = layout->mLayerCount;
    facts.bonusTotal = mBonusTimeTotal;
    facts.levelScore = CurrentUserRecord()->levelScore;
    facts.globalLevel = stages->GlobalLevelIndex(mStageIndex, mLevelIndex);
    facts.noHint = mNoHint;
    facts.noShuffle = mNoShuffle;
    bool newReward = false;
    mSummary = SummariseLevel(facts, *user->MahjongSettings(), *user, *stats, &newReward);

    auto limit = [this](int preset) {
        const TBaseMahjongSettings* rules = TDifficultyTable::Instance()->Preset(preset);
        return rules ? int(GetLevelTimeLimit(*rules)) : 0;
    };
    TLogger::Log("%s", LevelResultLine(mSummary.won, mGameType, mSummary.stars, layout->mLayoutName, mSummary.time,
                                       limit(1), limit(2))
                           .c_str());
    SaveProfileAndRewards();
    TBoardScreens* screens = TBoardScreens::Current();
    if (screens)
        screens->CloseTipAndMarkSeen(false);
    ShowShadow(kLevelEndShadow);
    if (mGameTypeLabel)
        mGameTypeLabel->ClearTextKey();
    if (mTimerLabel)
        mTimerLabel->ClearTextKey();

    SaveProfileAndRewards();
    // After the last level of the game there is none to go on to; after a
    // loss the progress has not moved, so going on would skip the level.
    const bool nextDisabled = mNextStep == 2 || !mSummary.won;
    if (!screens)
        return;
    mLevelCompleteWindow =
        screens->ShowLevelComplete(mSummary, this, *stats, stages->CountLevels(), nextDisabled, newReward);
    if (mLevelCompleteWindow)
        return;
    // The window's file is damaged: the result, saved above, waits on the map,
    // and the player learns why no result was shown.
    mState = BoardStateIdle;
    layout->InitExtraCells();
    if (mShadow)
        mShadow->FadeOut();
    GoToMap();
    TellDamagedFile(nullptr, kLevelCompleteFileName, "ResultNotShownText");
}

void TBoardMahjong::OnLevelCompleteClosed(int32_t result)
{
    mLevelCompleteWindow = nullptr;
    mState = BoardStateIdle;
    Layout_t* layout = GetActiveLayout();
    layout->InitExtraCells();
    TSettings* settings = TSettings::Instance();
    auto fadeShadow = [this] {
        if (mShadow)
            mShadow->FadeOut();
    };
    switch (result) {
    case TLevelCompleteResult::kRepeat:
        if (settings)
            settings->SaveCurrentProfile();
        layout->InitExtraCells();
        StartLevel(mStageIndex, mLevelIndex);
        break;
    case TLevelCompleteResult::kMainMenu:
        if (mNextStep == 2 && settings)
            settings->SaveCurrentProfile();
        fadeShadow();
        if (TBoardScreens* screens = TBoardScreens::Current())
            screens->ShowMainMenu(true);
        break;
    case TLevelCompleteResult::kNextLevel:
        if (mNextStep == 1) {
            fadeShadow();
            RequestNextLevel();
        } else if (mNextStep == 0 || mNextStep == 2) {
            fadeShadow();
            if (settings)
                settings->SaveCurrentProfile();
            GoToMap();
        }
        break;
    default:
        break;
    }
}

void TBoardMahjong::GoToMap()
{
    if (TBoardScreens* screens = TBoardScreens::Current())
        screens->ShowMap();
}

// ---- bonus time ----

void TBoardMahjong::StartBonusTime()
{
    EndBonusTime();
    mBonusTimeEffect = new EffectBonusTime(TBonusTimeParams(), this);
}

void TBoardMahjong::EndBonusTime()
{
    EffectBonusTime* display = mBonusTimeEffect;
    if (!display)
        return;
    mBonusTimeEffect = nullptr;
    display->Finish();
    delete display;
}

void TBoardMahjong::ClearBonusTimeFlag(int unused)
{
    (void)unused;
    mBonusPairCount = 0;
}

void TBoardMahjong::OnBonusTimeFinished(int count)
{
    mBonusPairCount = 0;
    if (!TUserInfo::Instance()->MahjongSettings()->useTimer)
        return;
    mBonusTimeTotal += count;
    mLevelTimer.mSeconds += float(count) * kBonusSecondsPerPair;
}

void TBoardMahjong::OnBonusTimeExpired(EffectBonusTime* display)
{
    (void)display;
    if (!mTimerLabel || !mTimerLabel->mVisible)
        return;
    const TBonusTimeParams params;
    int x = 0, y = 0;
    mTimerLabel->GetAbsolutePos(x, y);
    const std::vector<TIntPoint> target{{x + mTimerLabel->GetW() / 2, y + mTimerLabel->GetH() / 2}};
    auto* bolt = new EffectRemover(params.x, params.y, target, this, nullptr);
    // The board's remover handlers leave this bolt alone.
    bolt->mTag = 1;
    mTileEffects.Add(bolt);
    PlaySound("timerbonus");
}

void TBoardMahjong::CountPairForBonuses()
{
    TRewardConnector::Instance()->mPairsIn10Sec = mPairTimes.Add(mPlayTime);
    if (mBonusTimeEffect) {
        mBonusTimeEffect->AddPair();
        return;
    }
    if (!TUserInfo::Instance()->MahjongSettings()->showBonusTime)
        return;
    // A run starts only with quick pairs: a second pair after the first
    // one's window has run out opens a run of its own.
    if (mBonusPairCount == 1 && mBonusWindow.mDone)
        mBonusPairCount = 0;
    if (++mBonusPairCount == 1) {
        mBonusWindow.Start(0.0f, 1.0f, TBonusTimeParams().windowSeconds, true);
        return;
    }
    mBonusWindow.SetValue(0.0f);
    StartBonusTime();
}

void TBoardMahjong::OnTileRestored(const TUndoRecord& record)
{
    TRewardConnector* stats = TRewardConnector::Instance();
    if (record.kind == kUndoPair && stats->mRemovedTiles > 0)
        --stats->mRemovedTiles;
}
