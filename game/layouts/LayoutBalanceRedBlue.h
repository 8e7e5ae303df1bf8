#pragma once
// Balance red/blue: every face is red (mast +1) or blue (mast -1); pairs are
// taken within one colour, each removed pair tips a balance by its mast, and
// a slider under the board shows it. When the balance reaches three on either
// side and the slider has come to rest, the level is lost. Undo takes the
// pair's tip back.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "game/layouts/Layout.h"

class TUIBaseBox;

// The balance slider: a track picture and a thumb that moves along it, one
// second per step, steps that come during a move lengthening it. Not a window.
class TSliderRedBlue : public IncValueListener {
public:
    TSliderRedBlue();
    // The move has ended: its end value, clamped, is the value at rest.
    void OnValueDone(TTween* tween) override;
    void SetValue(float value, bool immediate);
    void Draw();
    // Pictures and places from a slider box; false (and nothing drawn later)
    // without one.
    bool InitFromBox(const TUIBaseBox* box);
    void Reset(float value);
    // The value the thumb shows now.
    float ShownValue() const { return mMoveTween.mRunning ? mMoveTween.mValue : mRestValue; }
    // The thumb's left edge as drawn.
    int ThumbX() const;

    float mRestValue = 0.0f;
    float mMinValue = 0.0f;
    float mMaxValue = 1.0f;
    float mStepTime = 1.0f;
    float mOpacity = 1.0f;
    TSprite mTrack;
    TSprite mThumb;
    int mPosX = 0;
    int mPosY = 0;
    int mTrackYOffset = 0;
    int mXOffset = 0;
    int mThumbYOffset = 0;
    int mTrackW = 0;
    int mThumbW = 0;
    int mThumbH = 0;
    TTween mMoveTween;
};

class LayoutBalanceRedBlue_t : public Layout_t {
public:
    LayoutBalanceRedBlue_t();
    ~LayoutBalanceRedBlue_t() override = default;
    const std::vector<TIntPoint>& GetCurrentHint() const override;
    void Undo() override;
    void AnimateExtraCells() override;
    void UpdateExtraCells(float dt) override;
    void Deal(bool mustHaveMove) override;
    bool CanMatch(int a, int b, bool byFace) override;
    void AfterPairRemoved(int second, int first) override;
    bool IsTimeOver() override;
    void ResetSelection() override;

    // The mast (+1 red, -1 blue, 0 none) of a 1-based face of the current set.
    int MastOfFace(int face);

    TSliderRedBlue mSlider;
    int mBalance = 0;
    int mBalanceLimit = 3;

private:
    // first + 1, first + 2, ... for each ordinary entry of that mast.
    void BuildMastFaces(std::vector<int>& faces, int mast, int first);

    std::vector<int> mRedFaces;
    std::vector<int> mBlueFaces;
    // The undo-history index of each removed pair with its tip.
    std::vector<std::pair<size_t, int>> mTips;
};
