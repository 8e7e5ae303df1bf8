#include "game/board/BonusText.h"

#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/text/ImageFont.h"

namespace {

constexpr int kDesignWidth = 1360;
constexpr float kShownAlpha = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 0.7f;
constexpr float kRisePerSecond = 50.0f;
// The label's alignments other than centre and right are left-aligned.
constexpr int32_t kAlignLeft = 2;

} // namespace

TBonusText::TBonusText(int points, int x, int y) : mTextY(float(y))
{
    mLabel.SetTextUtf8(StringFormat("%d ", points) + GetTermins()->GetUtf8Text("points"));
    mLabel.SetFont("scores");
    mLabel.mAlign = kAlignLeft;
    mLabel.mColor = TColorF{5.0f / 255.0f, 248.0f / 255.0f, 234.0f / 255.0f, 1.0f};
    int width = 0;
    if (ImageFont* font = mLabel.GetFont()) {
        mLabel.SetH(font->GetHeight());
        width = font->GetTextWidth(mLabel.GetText());
    }
    mLabel.SetW(width);
    mFade.Start(0.0f, kShownAlpha, kFadeSeconds, true);

    mTextX = float(x) - float(width) * 0.5f;
    if (mTextX <= 0.0f)
        mTextX = 1.0f;
    if (mTextX + float(width) > float(kDesignWidth))
        mTextX = float(kDesignWidth - width);
}

bool TBonusText::Update(float dt)
{
    if (mFinished)
        return true;
    switch (mPhase) {
    case kFadingIn:
        if (mFade.Update(dt)) {
            mPhase = kHolding;
            mHold.Start(1.0f, 0.0f, kHoldSeconds, true);
        }
        break;
    case kHolding:
        if (mHold.Update(dt)) {
            mPhase = kRising;
            mFade.Start(mFade.mValue, 0.0f, kFadeSeconds, true);
        }
        break;
    default:
        mTextY -= dt * kRisePerSecond;
        if (mFade.Update(dt))
            mFinished = true;
        break;
    }
    return mFinished;
}

void TBonusText::Draw()
{
    mLabel.SetAlpha(mFade.mValue);
    mLabel.SetPos(int(mTextX), int(mTextY));
    mLabel.Draw();
}
