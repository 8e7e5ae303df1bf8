#pragma once
// The bonus-time display: from the second pair of a quick run it flies in at
// the upper left, counts every further pair made within five seconds of the
// previous one, and flies away when five seconds pass without one. Main
// thread only.
#include <memory>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Mover.h"
#include "engine/graphics/SpriteList.h"
#include "engine/graphics/Tween.h"

class EffectBonusTime;
class TSimpleTextImage;

class EffectBonusTimeListener {
public:
    virtual ~EffectBonusTimeListener() = default;
    // The run is over (the display has gone, or was ended early): count pairs.
    virtual void OnBonusTimeFinished(int count) { (void)count; }
    // The five seconds ran out; the display starts to fly away.
    virtual void OnBonusTimeExpired(EffectBonusTime* display) { (void)display; }
};

struct TBonusTimeParams {
    int startX = 178;
    int startY = 20;
    int x = 228;
    int y = 130;
    int textOffsetX = -26;
    int textOffsetY = -22;
    float moveSeconds = 0.5f;
    float windowSeconds = 5.0f;
};

class EffectBonusTime : public DrawObject {
public:
    enum : int { kFlyingIn = 0, kCounting = 1, kFlyingOut = 2 };

    // Reads its frames from animationFile; without a frame the display has
    // nothing to show (logged) and only counts.
    EffectBonusTime(const TBonusTimeParams& params, EffectBonusTimeListener* listener,
                    const std::string& animationFile = "ui/combo.xml");
    ~EffectBonusTime() override;

    void AddPair();
    // Finished once it has flown away; the count is then reported.
    bool Update(float dt) override;
    void Draw() override;
    // Reports the count once, if not yet reported; for an owner that ends the
    // display early. Never called from the destructor.
    void Finish();

    int GetCount() const { return mCount; }
    int GetPhase() const { return mPhase; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetAlpha() const { return mAlpha.mValue; }
    const TMover& GetMover() const { return mMover; }

private:
    void Expire();
    void ShowCount();

    TBonusTimeParams mParams;
    EffectBonusTimeListener* mListener = nullptr;
    float mTimeLeft = 0.0f;
    bool mCountdownPaused = true;
    int mCount = 2;
    int mPhase = kFlyingIn;
    bool mReported = false;
    TMover mMover;
    TSpriteList mAnimation;
    std::unique_ptr<TSimpleTextImage> mCountLabel;
    TTween mAlpha;
};
