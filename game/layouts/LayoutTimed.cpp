/*
 * A tween runs the ten seconds and restarts on every removed pair and every selection reset. When
 * it completes, OnValueDone shuffles the tiles. The one-minute mode only moves the layout clock
 * back for each pair.
 */
#include "game/layouts/LayoutTimed.h"

Layout10SecShuffle_t::Layout10SecShuffle_t()
{
    mShuffleTween.mSnap = true;
    mShuffleTween.mDelay = 0.0f;
    // The tween calls OnValueDone on this layout when it completes.
    mShuffleTween.mListener = this;
    StopShuffleTimer();
}

void Layout10SecShuffle_t::RestartShuffleTimer()
{
    mShuffleTween.Init(kShuffleSeconds);
}

void Layout10SecShuffle_t::StopShuffleTimer()
{
    mShuffleTween.SetValue(0.0f);
}

bool Layout10SecShuffle_t::Update(float dt)
{
    // Only a running tween advances, so a stopped timer never fires.
    if (mShuffleTween.mRunning)
        mShuffleTween.Update(dt);
    return Layout_t::Update(dt);
}

void Layout10SecShuffle_t::ResetSelection()
{
    Layout_t::ResetSelection();
    RestartShuffleTimer();
}

void Layout10SecShuffle_t::RemoveSelectedPair()
{
    Layout_t::RemoveSelectedPair();
    RestartShuffleTimer();
}

void Layout10SecShuffle_t::DealClearable()
{
    // The solver's trial pairs must not restart the ten seconds.
    const TTween timer = mShuffleTween;
    Layout_t::DealClearable();
    // Copying the whole tween back also restores whether it was running.
    mShuffleTween = timer;
}

void Layout10SecShuffle_t::OnValueDone(TTween* tween)
{
    (void)tween;
    // A dead end no shuffle mends waits for an undo or a new start.
    if (HasNoMoves() && NoShuffleCanClear())
        return;
    StartShuffleEffects();
    // After a shuffle the next ten seconds start at once.
    RestartShuffleTimer();
}

void Layout10SecShuffle_t::OnNoMoves()
{
    // A dead end is shuffled at once, but only when some shuffle could still clear it.
    if (!NoShuffleCanClear())
        StartShuffleEffects();
}

void Layout10SecShuffle_t::OnLevelEnd()
{
    StopShuffleTimer();
}

void LayoutOneMinute_t::AfterPairRemoved(int second, int first)
{
    (void)second, (void)first;
    mClock -= kSecondsPerPair;
    // The clock never drops below zero, so a pair cannot give back more time than has passed.
    if (mClock < 0.0f)
        mClock = 0.0f;
}
