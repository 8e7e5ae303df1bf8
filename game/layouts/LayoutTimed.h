#pragma once
// The two game modes that differ from the plain layout only by a clock.
// Ten-second shuffle: ten seconds without a removed pair shuffle the tiles
// that remain, and a dead end shuffles them at once instead of offering the
// no-more-moves box; a dead end no shuffle can mend is never shuffled.
// One minute: every removed pair takes three seconds off the layout clock,
// and the level is lost when the clock reaches a minute.
#include "engine/graphics/Tween.h"
#include "game/layouts/Layout.h"

class Layout10SecShuffle_t : public Layout_t, public IncValueListener {
public:
    static constexpr float kShuffleSeconds = 10.0f;

    Layout10SecShuffle_t();
    ~Layout10SecShuffle_t() override = default;
    bool Update(float dt) override;
    void ResetSelection() override;
    void RemoveSelectedPair() override;
    void OnNoMoves() override;
    void OnLevelEnd() override;
    bool ShowsNoMovesDialog() override { return false; }
    void DealClearable() override;
    // The ten seconds ran out.
    void OnValueDone(TTween* tween) override;

    // Runs from 0 to 1 over the ten seconds since the last pair.
    TTween mShuffleTween;

private:
    void RestartShuffleTimer();
    void StopShuffleTimer();
};

class LayoutOneMinute_t : public Layout_t {
public:
    static constexpr float kLimitSeconds = 60.0f;
    static constexpr float kSecondsPerPair = 3.0f;

    ~LayoutOneMinute_t() override = default;
    void AfterPairRemoved(int second, int first) override;
    bool IsTimeOver() override { return mClock >= kLimitSeconds; }
    // What the one-minute bar shows: the seconds left, never below 0.
    float SecondsLeft() const { return mClock >= kLimitSeconds ? 0.0f : kLimitSeconds - mClock; }
};
