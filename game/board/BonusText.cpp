#include "game/board/BonusText.h"

#include <algorithm>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/text/ImageFont.h"

namespace {

constexpr int kDesignWidth = 1360;
constexpr float kShownAlpha = 0.6f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 0.7f;
constexpr float kRisePerSecond = 50.0f;
// How far a text rises before it has gone.
constexpr float kRise = kRisePerSecond * kFadeSeconds;
// The label's alignments other than centre and right are left-aligned.
constexpr int32_t kAlignLeft = 2;

// The texts alive, so that a new one can keep clear of them (main thread).
std::vector<const TBonusText*>& LiveTexts()
{
    static std::vector<const TBonusText*> texts;
    return texts;
}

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

    // A 4:3 screen shows only the middle columns: a text cut at the edge
    // would lose its sign.
    const TShownColumns shown = ShownColumns(kDesignWidth);
    mTextX = float(x) - float(width) * 0.5f;
    if (mTextX <= float(shown.left))
        mTextX = float(shown.left + 1);
    if (mTextX + float(width) > float(shown.right))
        mTextX = float(shown.right - width);
    StandClear();
    LiveTexts().push_back(this);
}

TBonusText::~TBonusText()
{
    std::vector<const TBonusText*>& texts = LiveTexts();
    texts.erase(std::remove(texts.begin(), texts.end(), this), texts.end());
}

void TBonusText::StandClear()
{
    const float width = float(mLabel.GetW());
    const float height = float(mLabel.GetH());
    // Each move goes above a text it met, so this ends within one pass per text.
    for (size_t pass = 0; pass <= LiveTexts().size(); ++pass) {
        bool moved = false;
        for (const TBonusText* other : LiveTexts()) {
            const float otherWidth = float(other->mLabel.GetW());
            const float otherHeight = float(other->mLabel.GetH());
            const bool across = mTextX < other->mTextX + otherWidth && other->mTextX < mTextX + width;
            // Either may still rise by kRise before it has gone.
            const bool down = mTextY - kRise < other->mTextY + otherHeight && other->mTextY - kRise < mTextY + height;
            if (across && down) {
                mTextY = other->mTextY - kRise - height - 1.0f;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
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
