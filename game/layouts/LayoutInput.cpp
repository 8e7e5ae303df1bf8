// Play on the layout: pointer tracking, releases, selection, pair removal
// with the quick-pair combo, and the swap, change, remover and glitter bonus
// tiles.
#include <algorithm>

#include "engine/graphics/Sprite.h"
#include "game/layouts/EffectShuffle.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"

namespace {

// Seconds allowed between two pair removals for the later one to count toward the quick-pair
// combo; RemoveSelectedPair compares mClock - mLastPairTime with it.
constexpr float kQuickPairSeconds = 2.5f;
// Combo count that starts the time bonus: three pairs in a row, each taken within
// kQuickPairSeconds of the one before it.
constexpr int kComboForTimeBonus = 3;
// Starting value of mTimeBonusTime, which UpdateTimeBonus counts down.
constexpr float kTimeBonusSeconds = 30.0f;

} // namespace

// Gives the first cell of a tile's record, or nullptr for any index outside 0..mTileCount-1, so a
// cleared selection of -1 can be passed without a check.
LayoutCell* Layout_t::Record(int tile)
{
    if (tile < 0 || tile >= mTileCount)
        return nullptr;
    return &mCells[tile][0];
}

// Pushes everything recorded into mCurrentMove as one undo step; callers clear mCurrentMove and
// record their tiles before calling it.
void Layout_t::CloseMove()
{
    mUndoHistory.push_back(mCurrentMove);
}

bool Layout_t::OnMouseMove(TMouseEvent& event, bool& handled)
{
    (void)handled;
    // Without a bonus, a pointed tile must pass IsTilePickable to be kept.
    return PointTileAt(event, &Layout_t::IsTilePickable);
}

// mHover always keeps the top tile under the pointer, but mPointed is set to -1 when the current
// mode cannot act on that tile. Without a bonus it must pass the given pickable rule. In the modes
// up to kBonusRemover it must be an ordinary tile. The return value tells only whether any tile
// lies under the pointer.
bool Layout_t::PointTileAt(const TMouseEvent& event, bool (Layout_t::*pickable)(int tile))
{
    const int old = mPointed;
    const int t = FindTopTileAt(float(event.x), float(event.y));
    mPointed = mHover = t;
    if (mBonusMode == kBonusNone) {
        if (t >= 0 && !(this->*pickable)(t))
            mPointed = -1;
    } else if (mBonusMode <= kBonusRemover) {
        if (t < 0 || mCells[t][0].type != kTileOrdinary)
            mPointed = -1;
    }
    // Only a newly pointed tile moves the hover overlay and is reported; pointing nothing, or the
    // same tile again, reports nullptr.
    if (mPointed >= 0 && mPointed != old) {
        LayoutCell& c = mCells[mPointed][0];
        if (c.sprite)
            PlaceHoverOverlay(c.sprite->mX, c.sprite->mY);
        if (mListener)
            mListener->OnTilePointed(&c);
    } else if (mListener) {
        mListener->OnTilePointed(nullptr);
    }
    return mHover >= 0;
}

bool Layout_t::OnMouseUp(TMouseEvent& event)
{
    (void)event;
    // Checked before anything else, so a click on an uncovered tile that is not free on a side is
    // reported as blocked even when the code below then rejects the click.
    if (mBonusMode == kBonusNone && mHover >= 0 && (mHover > mTileCount || IsTileUncoveredByIndex(mHover)) &&
        !IsTileSideFree(mHover) && mListener)
        mListener->OnBlockedTileClicked();

    // A second click on another tile completes the action begun by the first: a pair, a swap or a
    // change.
    if (mSelected >= 0 && mPointed >= 0 && mSelected != mPointed) {
        switch (mBonusMode) {
        case kBonusNone:
            if (IsPairRemovable(mPointed, mSelected)) {
                RemoveSelectedPair();
                return true;
            }
            // A pair that cannot be removed is reported, and control falls through to the
            // single-click case, where the pointed tile becomes the new selection if it is free.
            if (mListener)
                mListener->OnPairRejected();
            break;
        case kBonusSwap: {
            if (mBonusTile < 0)
                return false;
            // The faces are exchanged later, by SwapTileFaces, which reads these two indices and
            // closes the move opened here; the bonus tile and both tiles go into that one undo
            // step.
            mSwapTileA = mSelected;
            mSwapTileB = mPointed;
            mCurrentMove.clear();
            RecordMove(mBonusTile, kUndoPair);
            RecordMove(mSelected, kUndoPair);
            RecordMove(mPointed, kUndoPair);
            RemoveTile(mBonusTile, kUndoPair, true, true);
            LayoutCell& a = mCells[mSwapTileA][0];
            LayoutCell& b = mCells[mSwapTileB][0];
            if (mListener)
                mListener->OnSwapBonus(&a, &b, &mCells[mBonusTile][0], this);
            // The board animates the exchange; the tiles show again at its end.
            if (a.sprite)
                a.sprite->mVisible = false;
            if (b.sprite)
                b.sprite->mVisible = false;
            // mBonusMode stays on swap until SwapTileFaces clears it.
            mPointed = mSelected = mHover = mBonusTile = mHintIndex = -1;
            return true;
        }
        case kBonusChange:
            if (mBonusTile < 0)
                return false;
            ApplyChangeBonus();
            return true;
        default:
            break;
        }
    }

    switch (mBonusMode) {
    case kBonusNone: {
        if (mPointed < 0 || !IsTileFree(mPointed)) {
            if (mListener)
                mListener->OnPairRejected();
            return false;
        }
        const int type = mCells[mPointed][0].type;
        // A bonus tile is never kept as a selection: NotifySelection starts its mode and clears
        // mSelected through its reference. A glitter tile is also removed at once, as an undo step
        // of its own.
        if (type == kTileSwapBonus || type == kTileChangeBonus || type == kTileRemoverBonus || type == kTileGlitter) {
            mCurrentMove.clear();
            if (type == kTileGlitter) {
                RemoveTile(mPointed, kUndoGlitter, true, true);
                CloseMove();
            }
            mSelected = mPointed;
            NotifySelection(mSelected);
            mPointed = mSelected = -1;
            return false;
        }
        mSelected = mPointed;
        mPointed = -1;
        NotifySelection(mSelected);
        return true;
    }
    case kBonusSwap:
    case kBonusChange:
    case kBonusRemover: {
        if (mPointed < 0 || mBonusTile < 0)
            return false;
        // Clicking the active bonus tile again ends its mode without spending it.
        if (mPointed == mBonusTile) {
            if (mListener)
                mListener->OnBonusEnded(mBonusMode, &mCells[mBonusTile][0]);
            mBonusTile = -1;
            mBonusMode = kBonusNone;
            return true;
        }
        // For swap and change, this click picks the first tile; the second click is handled by the
        // pair branch above.
        if (mBonusMode != kBonusRemover) {
            if (mListener) {
                if (mBonusMode == kBonusSwap)
                    mListener->OnSwapBonusOtherTile();
                else
                    mListener->OnChangeBonusOtherTile();
            }
            mSelected = mPointed;
            NotifySelection(mSelected);
            return true;
        }
        // Every present ordinary tile whose face matches the clicked face by CanMatch is
        // collected; the clicked tile is included when its face matches itself. Here only the
        // bonus tile is removed, the targets go to the listener and mRemoverTargets, and the move
        // is not closed.
        mRemoverTargets.clear();
        const int face = mCells[mPointed][0].face;
        mCurrentMove.clear();
        RecordMove(mBonusTile, kUndoPair);
        LayoutCellList targets;
        for (int s = 0; s < mTileCount; ++s) {
            LayoutCell& c = mCells[s][0];
            if (c.present && c.type == kTileOrdinary && CanMatch(c.face, face, true)) {
                targets.push_back(&c);
                mRemoverTargets.push_back(s);
            }
        }
        RemoveTile(mBonusTile, kUndoPair, true, true);
        if (mListener)
            mListener->OnRemoverBonus(targets, &mCells[mBonusTile][0], this);
        mPointed = mSelected = mHover = mBonusTile = mHintIndex = -1;
        return true;
    }
    default:
        return false;
    }
}

// The tile is taken by reference: for a bonus tile it is set to -1, so passing mSelected clears
// the selection and mBonusTile takes the index instead. Glitter gets mBonusTile and an
// OnBonusStarted call, but leaves mBonusMode unchanged.
void Layout_t::NotifySelection(int& tile)
{
    if (tile < 0 || tile >= mTileCount) {
        if (mListener)
            mListener->OnTileSelected(nullptr, this);
        return;
    }
    LayoutCell& c = mCells[tile][0];
    if (mListener)
        mListener->OnTileSelected(&c, this);
    int mode = 0;
    switch (c.type) {
    case kTileSwapBonus: mode = kBonusSwap; break;
    case kTileChangeBonus: mode = kBonusChange; break;
    case kTileRemoverBonus: mode = kBonusRemover; break;
    case kTileGlitter: mode = kBonusGlitter; break;
    default: return;
    }
    mBonusTile = tile;
    tile = -1;
    mPointed = -1;
    if (mode != kBonusGlitter)
        mBonusMode = mode;
    if (mListener)
        mListener->OnBonusStarted(mode, &c);
}

void Layout_t::RemoveSelectedPair()
{
    mCurrentMove.clear();
    RemoveTile(mSelected, kUndoPair, true, true);
    RemoveTile(mPointed, kUndoPair, true, true);
    AfterPairRemoved(mPointed, mSelected);
    RebuildPairList();
    // n counts the tiles removed by RemoveKeyedTiles; any such tile adds an OnRunRemoved report,
    // but only when the second tile's record exists.
    const int n = RemoveKeyedTiles(mSelected, mPointed);
    LayoutCell* second = Record(mPointed);
    if (second && mListener) {
        mListener->OnPairRemoved(second, this);
        if (n > 0)
            mListener->OnRunRemoved();
    }
    CloseMove();
    mPointed = mSelected = mHover = mHintIndex = -1;
    // Example outside a bonus: a previous pair at clock 9.0, then pairs at 10.0, 11.5 and 13.0
    // give combos 1, 2 and 3. That reports quick pairs at 2 and 3 and starts the time bonus on the
    // third. During the bonus, each pair lowers the combo by one instead.
    if (!mTimeBonusActive) {
        if (mClock - mLastPairTime < kQuickPairSeconds)
            ++mComboCount;
        else
            mComboCount = 0;
    } else if (mComboCount > 0) {
        --mComboCount;
    }
    if (!mTimeBonusActive && mComboCount >= 2 && mListener)
        mListener->OnQuickPairs(mComboCount, second);
    if (!mTimeBonusActive && mComboCount == kComboForTimeBonus) {
        mTimeBonusActive = 1;
        mTimeBonusTime = kTimeBonusSeconds;
        if (mListener)
            mListener->OnTimeBonus(second);
    }
    mLastPairTime = mClock;
    if (mListener)
        mListener->OnPairDone();
}

// Runs while time is left, or while the bonus is active with a combo. The bonus ends, and both
// values reset, when the time runs out or the combo has been counted down to 0. Example: a bonus
// begun at combo 3 ends after three more pairs, even with time left.
void Layout_t::UpdateTimeBonus(float dt)
{
    if (mTimeBonusTime > 0.0f || (mTimeBonusActive && mComboCount != 0)) {
        mTimeBonusTime -= dt;
        if (mTimeBonusTime <= 0.0f || mComboCount == 0) {
            mTimeBonusActive = 0;
            mComboCount = 0;
        }
    }
}

// Finishes the swap bonus after its animation. The move is closed and the mode cleared even when
// the stored indices are out of range.
void Layout_t::SwapTileFaces()
{
    const int a = mSwapTileA;
    const int b = mSwapTileB;
    if (a >= 0 && a < mTileCount && b >= 0 && b < mTileCount) {
        const int faceA = mCells[a][0].face;
        SetTileFace(a, mCells[b][0].face);
        SetTileFace(b, faceA);
        for (int t : {a, b})
            if (TSprite* sprite = mCells[t][0].sprite)
                sprite->mVisible = true;
    }
    CloseMove();
    RebuildPairList();
    mBonusMode = kBonusNone;
    if (mListener)
        mListener->OnFacesSwapped();
    UpdateTileVisibility();
}

// Each present tile other than the selected one whose face pairs by CanMatch with the pointed
// tile's face takes the selected tile's face. Every one is recorded before it changes, so a single
// undo restores all of them. Example: with equal-face pairing, selected face 7 and pointed face
// 12, every tile showing 12 turns to 7.
void Layout_t::ApplyChangeBonus()
{
    const int a = mSelected;
    const int b = mPointed;
    if (a < 0 || a >= mTileCount || b < 0 || b >= mTileCount || mBonusTile < 0)
        return;
    const int newFace = mCells[a][0].face;
    const int oldFace = mCells[b][0].face;
    mCurrentMove.clear();
    RecordMove(mBonusTile, kUndoPair);
    LayoutCellList changed;
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        if (s == a || !c.present || !CanMatch(c.face, oldFace, true))
            continue;
        changed.push_back(&c);
        RecordMove(s, kUndoPair);
        SetTileFace(s, newFace);
    }
    RemoveTile(mBonusTile, kUndoPair, true, true);
    if (mListener)
        mListener->OnChangeBonus(changed, &mCells[mBonusTile][0], this);
    CloseMove();
    mPointed = mSelected = mHover = mBonusTile = mHintIndex = -1;
    RebuildPairList();
    mBonusMode = kBonusNone;
    if (mListener)
        mListener->OnFacesChanged();
}

// mShuffleEffects owns the effect objects; the cells hold only copies of the pointers, so all
// kMaxTiles cells are cleared after the delete.
void Layout_t::DeleteShuffleEffects()
{
    for (DrawObject* effect : mShuffleEffects)
        delete effect;
    mShuffleEffects.clear();
    for (int s = 0; s < kMaxTiles; ++s)
        mCells[s][0].shuffleEffect = nullptr;
}

// A star goes on each present ordinary tile that lies on one of the top two layers, or that has at
// least one of the four grid cells above it empty. Example: with 5 layers, tiles on layers 3 and 4
// always get one.
void Layout_t::StartShuffleEffects()
{
    mShuffleMidDone = 0;
    mShuffleMode = 1;
    DeleteShuffleEffects();
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        if (!c.present || c.type != kTileOrdinary)
            continue;
        const bool high = c.layer + 1 >= mLayerCount - 1;
        const bool open = GridAt(c.layer + 1, c.row, c.col) == -1 || GridAt(c.layer + 1, c.row, c.col + 1) == -1 ||
                          GridAt(c.layer + 1, c.row + 1, c.col) == -1 ||
                          GridAt(c.layer + 1, c.row + 1, c.col + 1) == -1;
        if (!high && !open)
            continue;
        c.shuffleEffect = new EffectShuffle(c.x + 5.0f, c.y - 5.0f);
        mShuffleEffects.push_back(c.shuffleEffect);
    }
}

// Tries at most kShuffleDeals deals while the total solver node budget lasts, and stops at the
// first solved deal. Each solver gets the smaller of kShuffleNodes and the nodes left.
void Layout_t::DealClearable()
{
    // The solver plays and takes back its moves: nobody is told of them.
    LayoutListener* listener = mListener;
    mListener = nullptr;
    mDealOddTileStays = true;
    size_t spent = 0;
    bool haveUndecided = false;
    TClassicRand undecided;
    TSolveResult result = TSolveResult::DeadEnd;
    for (int attempt = 0; attempt < kShuffleDeals && spent < kShuffleNodeBudget; ++attempt) {
        // The generator state is copied before each deal so that the deal can be reproduced
        // exactly.
        const TClassicRand before = DealGenerator();
        Deal(true);
        TLayoutSolver solver(std::min(kShuffleNodes, kShuffleNodeBudget - spent));
        result = solver.Solve(*this);
        spent += solver.Nodes();
        if (result == TSolveResult::Solved)
            break;
        if (result == TSolveResult::Undecided && !haveUndecided) {
            undecided = before;
            haveUndecided = true;
        }
    }
    // Out of effort on a proven dead end: the first deal not proven one is
    // dealt again from the same draws.
    if (result == TSolveResult::DeadEnd && haveUndecided) {
        DealGenerator() = undecided;
        Deal(true);
    }
    // Set only when the last attempt was proven dead and no attempt stayed undecided;
    // NoShuffleCanClear reads it.
    mEveryDealDead = result == TSolveResult::DeadEnd && !haveUndecided;
    mDealOddTileStays = false;
    mListener = listener;
}

bool Layout_t::NoShuffleCanClear()
{
    return mEveryDealDead || ShapeCannotClear();
}

void Layout_t::UpdateShuffle(float dt)
{
    if (mShuffleMode != 0) {
        bool running = false;
        for (int s = 0; s < mTileCount; ++s) {
            LayoutCell& c = mCells[s][0];
            auto* star = static_cast<EffectShuffle*>(c.shuffleEffect);
            if (!c.present || !star)
                continue;
            // The first star to reach halfway triggers the redeal once for the whole shuffle; that
            // star's clock jumps to its full length.
            if (!mShuffleMidDone && star->mHalfWay) {
                star->mHalfWay = false;
                star->mElapsed = 2.0f * star->mHalfTime;
                mShuffleMidDone = 1;
                DealClearable();
                if (mListener)
                    mListener->OnShuffleMidpoint();
            }
            // A finished star only drops its cell's pointer; the objects stay in mShuffleEffects
            // until the branch below deletes them on a later update.
            if (star->Update(dt))
                c.shuffleEffect = nullptr;
            else
                running = true;
        }
        if (!running) {
            mShuffleMode = 0;
            if (mListener)
                mListener->OnShuffleFinished();
        }
        return;
    }
    if (mShuffleEffects.empty())
        return;
    bool left = false;
    // Outside shuffle mode, leftover effects run in every cell up to kMaxTiles, present or not,
    // and are deleted together once none is still running.
    for (int s = 0; s < kMaxTiles; ++s) {
        LayoutCell& c = mCells[s][0];
        if (!c.shuffleEffect)
            continue;
        if (c.shuffleEffect->Update(dt))
            c.shuffleEffect = nullptr;
        else
            left = true;
    }
    if (!left)
        DeleteShuffleEffects();
}

void Layout_t::CancelBonus()
{
    // Only the swap, change and remover modes with a bonus tile are cancelled, and the listener is
    // not told.
    if (mBonusMode < kBonusSwap || mBonusMode > kBonusRemover || mBonusTile < 0)
        return;
    mBonusMode = kBonusNone;
    mBonusTile = -1;
    mSelected = -1;
    mPointed = -1;
}

bool Layout_t::UnlockTargetAt(int x, int y)
{
    const int t = FindTopTileAt(float(x), float(y));
    if (t < 0 || mCells[t][0].type != kTileLockedTarget)
        return false;
    // The new face is one past the tile-set index of the target entry; every cell of the record is
    // rewritten, then the typed faces are applied again.
    const int face = FindTileSetEntryByType(kTileTarget) + 1;
    for (LayoutCell& cell : mCells[t]) {
        cell.type = kTileTarget;
        cell.face = face;
    }
    ApplyTypedTileFaces();
    return true;
}
