#pragma once
// The result dialog of a finished level (window id 314): the level score
// counts up from 0, the earned stars appear one every half second with
// "gotstar", six campaign statistics stand in two columns, and "repeat",
// "mainmenu" and "nextlevel" close it with 1, 2 and 3 for the board. Main
// thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/ui/FlyWindow.h"
#include "game/board/BoardScreens.h"
#include "game/board/LevelSummary.h"

class TSimpleTextImage;
class TRewardConnector;

class TLevelCompleteWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = TWindowIds::kLevelComplete;
    static constexpr const char* kFileName = kLevelCompleteFileName;
    static constexpr int32_t kRepeat = TLevelCompleteResult::kRepeat;
    static constexpr int32_t kMainMenu = TLevelCompleteResult::kMainMenu;
    static constexpr int32_t kNextLevel = TLevelCompleteResult::kNextLevel;

    enum : int32_t { kNothing = 0, kCounting = 1, kStars = 2, kFinished = 3, kWaiting = 4 };

    // The statistics are read once, here, from stats; levelCount is the
    // number of levels of all stages.
    TLevelCompleteWindow(const TLevelSummary& summary, TFlyWindowListener* listener, const TRewardConnector& stats,
                         int levelCount);
    ~TLevelCompleteWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawOverChildren() override;
    void OnFlyInDone(TFlyWindow* window, int32_t windowId) override;

    // The creator marks it when a reward was newly earned by this level.
    void SetNewReward(bool newReward) { mNewReward = newReward; }
    bool HasNewReward() const { return mNewReward; }
    TMyWindow* NextButton() const { return mNextButton; }

    // Stacks the labels one under the other at the rectangle's left edge,
    // each as wide as it, with equal gaps (negative when they do not fit).
    static void StackLabels(const std::vector<TMyWindow*>& labels, int x, int y, int w, int h);

    int32_t GetAnimState() const { return mAnimState; }
    int32_t GetShownScore() const { return mShownScore; }
    int32_t GetScoreStep() const { return mScoreStep; }
    int32_t GetStarsShown() const { return mStarsShown; }
    const TLevelSummary& GetSummary() const { return mSummary; }

private:
    void ShowScore();
    void FillStatistics(const TRewardConnector& stats, int levelCount);

    TLevelSummary mSummary;
    int32_t mAnimState = kWaiting;
    int32_t mShownScore = 0;
    int32_t mScoreStep = 100;
    int32_t mStarsShown = 0;
    float mStarInterval = 0.5f;
    float mStarTimer = 0.0f;
    bool mNewReward = false;
    std::array<TSprite, 3> mGreyStars;
    std::array<TSprite, 3> mGoldStars;
    TSprite mHighScoreSprite;
    TSimpleTextImage* mScoreLabel = nullptr;
    TMyWindow* mNextButton = nullptr;
    TMyWindow* mMenuButton = nullptr;
    TMyWindow* mRepeatButton = nullptr;
    std::vector<TMyWindow*> mCaptionLabels;
    std::vector<TMyWindow*> mValueLabels;
};
