/*
 * Builds the result dialog in the constructor: it titles a lost level, places grey and gold star
 * sprites and the new-high-score sprite on named boxes of the layout, stacks the caption and value
 * labels in two boxes, and fills the values once from the reward statistics. OnFlyInDone picks the
 * animation. A won level counts the score up in Update and then reveals gold stars one per
 * interval, while a lost level shows its score at once. DrawSelf draws the stars over the
 * background, and DrawOverChildren draws the high-score banner above the labels and buttons.
 */
#include "game/screens/LevelComplete.h"

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIInfoHolder.h"
#include "game/board/RewardConnector.h"
#include "game/screens/FindControl.h"

namespace {

// Caption names in the order of the values FillStatistics builds; each value label is the same
// name with "vle" appended.
const char* const kCaptions[] = {"totalscoreslbl", "lvlwith3starslbl", "percentcompletelbl",
                                 "removedcollslbl", "usedhintlbl",      "usedshufflelbl"};

}  // namespace

TLevelCompleteWindow::TLevelCompleteWindow(const TLevelSummary& summary, TFlyWindowListener* listener,
                                           const TRewardConnector& stats, int levelCount)
    : TFlyWindow(listener, "ui/levelcomplete.xml", true), mSummary(summary)
{
    // The banner is prepared but not announced here.
    mSummary.newBest = false;
    mId = kWindowId;
    mScoreLabel = FindControl<TSimpleTextImage>(this, "lvlscore");
    // The same window ends a lost level: its title says so.
    if (auto* caption = FindControl<TSimpleTextImage>(this, "lc_caption"); caption && !mSummary.won)
        caption->SetTextKey(mSummary.timeUp ? "lc_timeup" : "lc_lost");
    // The count takes about 75 updates: a score of 15000 gives a step of 200 and is reached on the
    // 75th update. A score under 75 gives 0, replaced by 100, so a score of 50 is reached and
    // clamped on the first update.
    mScoreStep = mSummary.score / 75;
    if (mScoreStep == 0)
        mScoreStep = 100;
    // mShownScore is still 0 here, so the dialog flies in showing 0.
    ShowScore();

    TUIInfoHolder* holder = GetHolder();
    // The boxes are named "Star1" to "Star3"; without the holder or the box, both sprites of that
    // star sit at the window's origin.
    for (int k = 0; k < 3; ++k) {
        const TUIBaseBox* box = holder ? holder->FindBox(StringFormat("Star%d", k + 1)) : nullptr;
        for (TSprite* sprite : {&mGreyStars[size_t(k)], &mGoldStars[size_t(k)]}) {
            sprite->mCentered = true;
            sprite->mX = box ? float(box->mX) : 0.0f;
            sprite->mY = box ? float(box->mY) : 0.0f;
        }
        // Gold stars stay hidden until Update reveals them over the grey ones at the same spot.
        mGoldStars[size_t(k)].mVisible = false;
    }
    mNextButton = FindChild("nextlevel");
    mMenuButton = FindChild("mainmenu");
    mRepeatButton = FindChild("repeat");
    if (const TUIBaseBox* box = holder ? holder->FindBox("NewHighScore") : nullptr) {
        mHighScoreSprite.mX = float(box->mX);
        mHighScoreSprite.mY = float(box->mY);
    }
    mHighScoreSprite.mCentered = true;
    mHighScoreSprite.mVisible = false;

    // Missing labels are pushed as null too, so index i of both vectors still matches kCaptions
    // and the values of FillStatistics; StackLabels and FillStatistics skip the nulls.
    for (const char* name : kCaptions) {
        mCaptionLabels.push_back(FindChild(name));
        mValueLabels.push_back(FindChild(std::string(name) + "vle"));
    }
    // Captions go in "labelsbox1" and values in "labelsbox2"; a missing box leaves those labels
    // where the layout put them.
    for (const auto& [boxName, labels] : {std::pair{"labelsbox1", &mCaptionLabels}, {"labelsbox2", &mValueLabels}}) {
        if (const TUIBaseBox* box = holder ? holder->FindBox(boxName) : nullptr)
            StackLabels(*labels, box->mX, box->mY, box->mW, box->mH);
    }
    FillStatistics(stats, levelCount);
    // Without its buttons the window is refused where it is opened; without
    // the score it shows the rest.
    if (!mScoreLabel)
        TLogger::Log("levelcomplete: ui/levelcomplete.xml has no \"lvlscore\"; the window shows without the score");

    for (int k = 0; k < 3; ++k) {
        mGreyStars[size_t(k)].SetImage(StringFormat("textures/gui/levelcomplete/graystar%d", k + 1));
        mGoldStars[size_t(k)].SetImage(StringFormat("textures/gui/levelcomplete/star%d", k + 1));
    }
    mHighScoreSprite.SetImage("textures/loc/newhighscore");
}

// Releases the images of all seven sprites the constructor set.
TLevelCompleteWindow::~TLevelCompleteWindow()
{
    for (TSprite& sprite : mGreyStars)
        sprite.ReleaseImage();
    for (TSprite& sprite : mGoldStars)
        sprite.ReleaseImage();
    mHighScoreSprite.ReleaseImage();
}

void TLevelCompleteWindow::StackLabels(const std::vector<TMyWindow*>& labels, int x, int y, int w, int h)
{
    int count = 0;
    int heights = 0;
    for (TMyWindow* label : labels) {
        if (label) {
            ++count;
            heights += label->mH;
        }
    }
    if (count == 0)
        return;
    // Three labels 20 high in a box 120 high: heights 60, gap 20, tops at y, y+40 and y+80. The
    // division truncates, and a gap also follows the last label.
    const int gap = (h - heights) / count;
    int top = y;
    for (TMyWindow* label : labels) {
        if (!label)
            continue;
        label->SetRect(x, top, w, label->mH);
        top += label->mH + gap;
    }
}

void TLevelCompleteWindow::FillStatistics(const TRewardConnector& stats, int levelCount)
{
    // With no levels the share is 0 rather than a division by zero.
    const int percent = levelCount > 0 ? int(float(stats.mLevelsRated) / float(levelCount) * 100.0f) : 0;
    const std::string values[] = {FormatThousands(stats.mTotalScore), StringFormat("%d", stats.mThreeStarLevels),
                                  StringFormat("%d", percent),         StringFormat("%d", stats.mRemovedTiles),
                                  StringFormat("%d", stats.mLevelsWithoutHint),
                                  StringFormat("%d", stats.mLevelsWithoutShuffle)};
    // Walks the six value labels; a null label or one that is not a text label is skipped, leaving
    // its layout text.
    for (size_t i = 0; i < mValueLabels.size(); ++i) {
        auto* label = dynamic_cast<TSimpleTextImage*>(mValueLabels[i]);
        if (!label)
            continue;
        if (i < 4)
            label->SetText(values[i]);
        else
            label->SetTextKey(values[i]);
    }
}

void TLevelCompleteWindow::ShowScore()
{
    if (mScoreLabel)
        mScoreLabel->SetText(FormatThousands(mShownScore));
}

void TLevelCompleteWindow::OnFlyInDone(TFlyWindow*, int32_t)
{
    // Only a won level counts up; the counting runs from Update once the fly-in has ended.
    if (mSummary.won) {
        mAnimState = kCounting;
        return;
    }
    // A lost level shows the score it reached, without counting or stars.
    mAnimState = kNothing;
    // With kNothing the switch in Update does nothing, and its ShowScore call puts the full score
    // on the label.
    mShownScore = mSummary.score;
}

bool TLevelCompleteWindow::Update(float dt)
{
    // While the base class reports true, the count and stars do not advance.
    if (TFlyWindow::Update(dt))
        return true;
    switch (mAnimState) {
    case kCounting:
        mShownScore += mScoreStep;
        if (mShownScore >= mSummary.score) {
            mShownScore = mSummary.score;
            // The timer is set to a full interval, so the first star appears half a second after
            // the count ends.
            mStarTimer = mStarInterval;
            mAnimState = kStars;
        }
        break;
    case kStars:
        if (mStarTimer > 0.0f)
            mStarTimer -= dt;
        // At most summary.stars stars, capped at the three sprites; the state becomes kFinished
        // only once the last of them is shown.
        if (mSummary.won && mStarsShown < mSummary.stars && mStarsShown < 3 && mStarTimer <= 0.0f) {
            mGoldStars[size_t(mStarsShown)].mVisible = true;
            PlaySound("gotstar");
            ++mStarsShown;
            mStarTimer = mStarInterval;
            if (mStarsShown >= mSummary.stars)
                mAnimState = kFinished;
        }
        break;
    default:
        break;
    }
    // Runs in every state, so the label follows mShownScore on every frame the window is not
    // ending.
    ShowScore();
    return false;
}

void TLevelCompleteWindow::DrawSelf()
{
    TFlyWindow::DrawSelf();
    const float alpha = mFade.mValue * GetParentAlpha();
    // Grey stars are drawn before gold ones, so a revealed gold star covers its grey one.
    for (auto* stars : {&mGreyStars, &mGoldStars}) {
        for (TSprite& sprite : *stars) {
            if (!sprite.mVisible || sprite.mTexture.IsNull())
                continue;
            // Sprite positions are window-relative; the offsets are refreshed each frame so the
            // stars follow the window as it flies.
            sprite.mOffsetX = GetDrawX();
            sprite.mOffsetY = GetDrawY();
            sprite.UpdateTransform();
            sprite.Draw(alpha);
        }
    }
}

void TLevelCompleteWindow::DrawOverChildren()
{
    // Nothing in this file makes the banner visible; it stays hidden until something outside sets
    // it.
    if (!mHighScoreSprite.mVisible || mHighScoreSprite.mTexture.IsNull())
        return;
    mHighScoreSprite.mOffsetX = GetDrawX();
    mHighScoreSprite.mOffsetY = GetDrawY();
    mHighScoreSprite.UpdateTransform();
    mHighScoreSprite.Draw(mFade.mValue * GetParentAlpha());
}
