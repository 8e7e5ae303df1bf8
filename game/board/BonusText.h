#pragma once
// A floating points text ("-30 points") for the hint, the shuffle and the
// extra-cell bonus: it fades in to 0.6, holds, then rises while fading out,
// about 1.3 s in all. Centred on the given x and kept inside the columns the
// screen shows; a text that would meet one still shown (rise included) stands
// above it instead.
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Tween.h"
#include "engine/ui/SimpleTextImage.h"

class TBonusText : public DrawObject {
public:
    enum : int { kFadingIn = 0, kHolding = 1, kRising = 2 };

    TBonusText(int points, int x, int y);
    ~TBonusText() override;
    TBonusText(const TBonusText&) = delete;
    TBonusText& operator=(const TBonusText&) = delete;

    bool Update(float dt) override;
    void Draw() override;

    float GetTextX() const { return mTextX; }
    float GetTextY() const { return mTextY; }
    float GetAlphaValue() const { return mFade.mValue; }
    int GetPhase() const { return mPhase; }
    const TSimpleTextImage& GetLabel() const { return mLabel; }

private:
    // Moves up until it meets none of the other texts alive.
    void StandClear();

    float mTextY = 0.0f;
    float mTextX = 0.0f;
    TTween mFade;
    TSimpleTextImage mLabel;
    int mPhase = kFadingIn;
    TTween mHold;
};
