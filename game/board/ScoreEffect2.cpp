/*
 * Builds a left-aligned points label from the board's record. Each update moves the label up, and
 * once the opaque spell is over it lowers the opacity until it reaches zero and the effect reports
 * itself finished. Draw only applies the current opacity and position.
 */
#include "game/board/ScoreEffect2.h"

#include <string>

#include "engine/text/ImageFont.h"

namespace {
constexpr float kRisePerUpdate = 0.5f;
constexpr float kOpaqueSeconds = 0.4f;
constexpr float kFadePerUpdate = 0.04f;
// The label's alignments other than centre and right are left-aligned.
constexpr int32_t kAlignLeft = 2;
} // namespace

TScoreEffect2::TScoreEffect2(const TScoreEffectRecord& record)
    : mTextX(float(record.x)), mTextY(float(record.y)), mPoints(record.points)
{
    mLabel.SetFont("numbers");
    mLabel.SetText(std::to_string(mPoints));
    mLabel.mColor = TColorF{};
    mLabel.mAlign = kAlignLeft;
    if (ImageFont* font = mLabel.GetFont())
        mLabel.SetH(font->GetHeight());
}

bool TScoreEffect2::Update(float dt)
{
    if (mFinished)
        return true;
    // Rise and fade are per call and not scaled by dt: at 0.04 a call, the label vanishes after
    // about 25 updates of fading.
    mTextY -= kRisePerUpdate;
    mElapsed += dt;
    if (mElapsed >= kOpaqueSeconds)
        mFadeStep = kFadePerUpdate;
    mTextAlpha -= mFadeStep;
    if (mTextAlpha <= 0.0f) {
        mTextAlpha = 0.0f;
        mFinished = true;
    }
    return mFinished;
}

void TScoreEffect2::Draw()
{
    mLabel.SetAlpha(mTextAlpha);
    mLabel.SetPos(int(mTextX), int(mTextY));
    mLabel.Draw();
}
