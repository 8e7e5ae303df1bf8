#pragma once
// The board's backdrop: a stage's day and night pictures in a slow cycle, with
// a hero figure fading in and out during each phase.
#include <string>

#include "engine/graphics/FadeSprite.h"

class TStageBackdrop {
public:
    // Sets the pictures and restarts the cycle, unless the day picture is the
    // one already shown (the cycle runs on across the levels of one stage).
    void SetImages(const std::string& day, const std::string& night, const std::string& heroDay,
                   const std::string& heroNight, int heroX, int heroY);
    void Update(float dt);
    void Draw();

    static constexpr int kDay = 0;
    static constexpr int kNight = 2;

    int mPhase = kDay;
    TFadeSprite mDay;
    TFadeSprite mNight;
    TFadeSprite mHeroDay;
    TFadeSprite mHeroNight;
    float mCycleSeconds = 0.0f; // length of a day or a night; set at each level start
    float mHeroHoldSeconds = 0.0f;
    float mHeroAppearAt = 0.0f;
    bool mShowHero = true;
    float mCrossFadeSeconds = 59.0f;
    float mHeroFadeSeconds = 10.0f;
    float mPhaseTime = 0.0f;
    float mHeroTime = 0.0f;
    std::string mDayPicture;

private:
    void UpdateHero(TFadeSprite& hero);
};
