/*
 * Alternates day and night by fading the night picture over the day one. After each phase of
 * mCycleSeconds, the night fades in or out over mCrossFadeSeconds, and the phase clock restarts
 * below zero. Within each phase, the matching hero fades in near mHeroAppearAt and back out after
 * mHeroHoldSeconds.
 */
#include "game/board/StageBackdrop.h"

#include <cmath>

void TStageBackdrop::SetImages(const std::string& day, const std::string& night, const std::string& heroDay,
                               const std::string& heroNight, int heroX, int heroY)
{
    if (day == mDayPicture)
        return;
    mDayPicture = day;
    mDay.SetImage(day);
    mNight.SetImage(night);
    mHeroDay.SetImage(heroDay);
    mHeroNight.SetImage(heroNight);
    for (TFadeSprite* sprite : {&mDay, &mNight}) {
        sprite->mX = 0.0f;
        sprite->mY = 0.0f;
    }
    for (TFadeSprite* sprite : {&mHeroDay, &mHeroNight}) {
        sprite->mX = float(heroX);
        sprite->mY = float(heroY);
    }
    for (TFadeSprite* sprite : {&mDay, &mNight, &mHeroDay, &mHeroNight}) {
        sprite->mCentered = false;
        sprite->mVisible = true;
    }
    mHeroDay.SetAlpha(0.0f);
    mHeroNight.SetAlpha(0.0f);
    mNight.SetAlpha(0.0f);
    mDay.SetAlpha(1.0f);
    mPhase = kDay;
    mPhaseTime = 0.0f;
    mHeroTime = 0.0f;
}

void TStageBackdrop::UpdateHero(TFadeSprite& hero)
{
    // Starts the fade-in once the phase time is within half a second of mHeroAppearAt and the hero
    // is fully transparent; for example, appearing at 30 starts at 29.5. mHeroTime then counts the
    // hold from the start of the fade-in.
    if (mShowHero && std::fabs(mHeroAppearAt - mPhaseTime) <= 0.5f && hero.mAlpha == 0.0f) {
        hero.FadeTo(0.0f, 1.0f, mHeroFadeSeconds);
        mHeroTime = 0.0f;
    }
    if (hero.mAlpha >= 1.0f && mHeroTime >= mHeroHoldSeconds)
        hero.FadeTo(1.0f, 0.0f, mHeroFadeSeconds);
}

void TStageBackdrop::Update(float dt)
{
    mPhaseTime += dt;
    mHeroTime += dt;
    if (mPhase == kDay) {
        UpdateHero(mHeroDay);
        if (mPhaseTime >= mCycleSeconds) {
            mPhase = kNight;
            mNight.FadeTo(0.0f, 1.0f, mCrossFadeSeconds);
            // Starting below zero means that, with the default 59-second cross-fade, the next
            // phase's clock reaches 0 only once the fade is done.
            mPhaseTime = mHeroTime = -mCrossFadeSeconds;
        }
    } else if (mPhase == kNight) {
        UpdateHero(mHeroNight);
        if (mPhaseTime >= mCycleSeconds) {
            mPhase = kDay;
            mNight.FadeTo(1.0f, 0.0f, mCrossFadeSeconds);
            mPhaseTime = mHeroTime = -mCrossFadeSeconds;
        }
    }
    for (TFadeSprite* sprite : {&mDay, &mNight, &mHeroDay, &mHeroNight})
        sprite->Update(dt);
}

void TStageBackdrop::Draw()
{
    mDay.Draw();
    mNight.Draw();
    if (mShowHero) {
        mHeroDay.Draw();
        mHeroNight.Draw();
    }
}
