// The board's answers to the layout's reports and to its effects: points and
// effects of a pair, the bonus tiles, the level checks, the level-complete
// sequence and the no-more-moves box.
#include "game/board/BoardMahjong.h"

#include <typeinfo>

#include "engine/core/Settings.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/WindowManager.h"
#include "game/board/EffectChange3One.h"
#include "game/board/MahjongHintEffect.h"
#include "game/board/RewardConnector.h"
#include "game/board/ScoreEffect2.h"
#include "game/board/SimpleEffect2.h"
#include "game/layouts/TileSet.h"

namespace {

constexpr float kVanishSeconds = 0.25f;
// Glitter bonus time; OnTileSelected lights a selection's matches only while mGlitterTime is above
// zero.
constexpr float kGlitterSeconds = 30.0f;

// Points for each tile of a pair: group 1 or 2 gives 10, group 777 gives 200, any other group
// gives 5; a null tile or one without tileInfo counts as group 0 and gives 5.
int PointsPerTile(const LayoutCell* tile)
{
    const int group = tile && tile->tileInfo ? tile->tileInfo->group : 0;
    if (group == 1 || group == 2)
        return 10;
    if (group == 777)
        return 200;
    return 5;
}

// A tile picture fading where the tile lies.
SimpleEffect2* Vanish(const LayoutCell* tile, float delay)
{
    // Null when there is no tile or no picture to fade; callers pass the result straight to an
    // effect list.
    if (!tile || !tile->sprite)
        return nullptr;
    return new SimpleEffect2(int(tile->x), int(tile->y), tile->sprite->mTexture, const_cast<LayoutCell*>(tile),
                             delay, kVanishSeconds);
}

void SaveProfile()
{
    // With no settings instance nothing is saved.
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
}

} // namespace

// The level score never drops below zero: a score of 30 with points -50 gives -20, stored as 0.
// The reward connector gets the same figure, and the profile is written only when save is set.
void TBoardMahjong::AddUserScore(int points, bool save)
{
    TUserProgress* record = CurrentUserRecord();
    record->levelScore += points;
    if (record->levelScore < 0)
        record->levelScore = 0;
    TRewardConnector::Instance()->mLevelScore = record->levelScore;
    if (save)
        SaveProfile();
}

void TBoardMahjong::OnPairRemoved(LayoutCell* second, Layout_t* layout)
{
    // The points come from the second tile alone and are paid for every pair record of the current
    // move: two such records of group 1 tiles add 2 × 10 = 20.
    const int points = PointsPerTile(second);
    int count = 0;
    for (const TUndoRecord& record : layout->mCurrentMove) {
        if (record.kind == kUndoPair)
            ++count;
    }
    if (count > 0) {
        PlaySound("removecoll");
        AddUserScore(count * points, false);
        ShowPairScore(points, CurrentUserRecord(), layout);
    }
    // Only the first stage offers these tips.
    if (mStageIndex == 0)
        ShowFirstStageTips();
    // bonus-time combo: with the bonus time
    CountPairForBonuses();
}

void TBoardMahjong::ShowFirstStageTips()
{
    TMyWindow* room = TMyWindowManager::Instance()->FindWindowById(TWindowIds::kRoom);
    TBoardScreens* screens = TBoardScreens::Current();
    if (!room || !screens)
        return;
    int x = 0, y = 0;
    // The mode's name, from the fifth level on while the classic rules play.
    TMyWindow* label = room->FindChild(kGameTypeLabelName);
    const Layout_t* layout = GetActiveLayout();
    // typeid must match Layout_t exactly, so a layout of a derived type never shows this tip. The
    // tip's y is 1.5 label heights below the label's top, half a height under its bottom.
    if (label && mLevelIndex >= 4 && layout && typeid(*layout) == typeid(Layout_t)) {
        label->GetAbsolutePos(x, y);
        screens->ShowTipOnce(kTipGameType, x + label->GetW() / 2, y + int(float(label->GetH()) * 1.5f), false, true);
    }
    // The hint tip points at the centre of the hint button.
    if (TMyWindow* hint = room->FindChildById(kHintButtonId)) {
        hint->GetAbsolutePos(x, y);
        screens->ShowTipOnce(kTipHint, x + hint->GetW() / 2, y + hint->GetH() / 2, false, true);
    }
}

void TBoardMahjong::ShowPairScore(int points, TUserProgress* record, Layout_t* layout)
{
    (void)record;
    // Scoring a pair closes any open tip and marks it seen.
    if (TBoardScreens* screens = TBoardScreens::Current())
        screens->CloseTipAndMarkSeen(true);
    mGlowEffects.Clear();
    // Stays set until OnAllObjectsRemoved clears it.
    mPairEffectsPending = true;
    for (const TUndoRecord& undo : layout->mCurrentMove) {
        if (undo.kind != kUndoPair)
            continue;
        // Each pair record of the move gets a fade, a ring effect and a score banner at its tile,
        // and adds one to the connector's removed-tile count; records without a cell or picture
        // get none of these.
        const LayoutCell* tile = layout->Record(undo.tile);
        if (!tile || !tile->sprite)
            continue;
        mTileEffects.Add(Vanish(tile, 0.0f));
        mTileEffects.Add(new EffectChange3One(int(tile->x), int(tile->y), 0, 0, 3.0f, 0.3f));
        TScoreEffectRecord score;
        score.points = points;
        score.x = int(tile->x);
        score.y = int(tile->y);
        mBannerEffects.Add(new TScoreEffect2(score));
        ++TRewardConnector::Instance()->mRemovedTiles;
    }
}

void TBoardMahjong::OnTileSelected(LayoutCell* tile, Layout_t* layout)
{
    // A null tile means the selection was dropped: only the hint flag is cleared, with no sound.
    if (!tile) {
        mHintShowing = false;
        return;
    }
    PlaySound("selectcoll");
    if (mGlitterTime > 0.0f) {
        mGlowEffects.Clear();
        LayoutCellList matches;
        layout->CollectSelectedMatches(matches);
        layout->mComboCount = 0;
        // Glow appears only when the selection has at least one partner; each match gets two hint
        // effects at the same spot, differing only in a last argument of 1 and -1.
        if (matches.size() > 1) {
            for (const LayoutCell* match : matches) {
                if (!match)
                    continue;
                mGlowEffects.Add(new MahjongHintEffect(int(match->x) - 5, int(match->y) + 5, 1));
                mGlowEffects.Add(new MahjongHintEffect(int(match->x) - 5, int(match->y) + 5, -1));
            }
        }
    }
    mHintShowing = false;
}

void TBoardMahjong::OnPairDone()
{
    mBoardChanged = true;
}

void TBoardMahjong::OnBonusStarted(int mode, LayoutCell* bonus)
{
    // A null bonus tile starts nothing, not even a sound.
    if (!bonus)
        return;
    switch (mode) {
    case Layout_t::kBonusSwap:
    case Layout_t::kBonusChange:
    case Layout_t::kBonusRemover: {
        // The change bonus plays "change"; swap and remover both play "swap".
        PlaySound(mode == Layout_t::kBonusChange ? "change" : "swap");
        // Only one ring exists at a time: the old one is deleted before a new one replaces it.
        delete mBonusRingEffect;
        mBonusRingEffect = new EffectChange3One(int(bonus->x), int(bonus->y), 5, -5, 2.0f, 0.7f);
        mBonusRingEffect->mRepeats = -1;
        // OnRingTileEvent draws the ring only when this layer comes up.
        mBonusRingLayer = bonus->layer;
        break;
    }
    case Layout_t::kBonusGlitter:
        mGlitterTime = kGlitterSeconds;
        mTileEffects.Add(Vanish(bonus, 0.0f));
        break;
    default:
        break;
    }
}

void TBoardMahjong::OnBonusEnded(int mode, LayoutCell* tile)
{
    (void)tile;
    // This test covers exactly the three ring modes only if kBonusChange lies numerically between
    // kBonusSwap and kBonusRemover.
    if (mode >= Layout_t::kBonusSwap && mode <= Layout_t::kBonusRemover) {
        delete mBonusRingEffect;
        mBonusRingEffect = nullptr;
    } else if (mode == Layout_t::kBonusGlitter) {
        mGlitterTime = 0.0f;
        mGlowEffects.Clear();
    }
}

void TBoardMahjong::OnRingTileEvent(int layer)
{
    // The ring is drawn only when the layout reports the bonus tile's layer.
    if (mBonusRingEffect && layer == mBonusRingLayer)
        mBonusRingEffect->Draw();
}

void TBoardMahjong::OnTileEffectsEvent(LayoutCell* tile, Layout_t* layout)
{
    // No board effect is drawn under a tile.
    (void)tile, (void)layout;
}

void TBoardMahjong::OnSwapBonus(LayoutCell* a, LayoutCell* b, LayoutCell* bonus, Layout_t* layout)
{
    mGlowEffects.Clear();
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    if (bonus)
        mTileEffects.Add(Vanish(bonus, 0.0f));
    if (a && b) {
        // Each tile's picture travels to the other's place; only the return effect is handed this
        // board.
        auto* there = new EffectSinus(layout, nullptr, int(a->x), int(a->y), int(b->x), int(b->y));
        auto* back = new EffectSinus(layout, this, int(b->x), int(b->y), int(a->x), int(a->y));
        if (a->sprite)
            there->mSprite.ShareTexture(*a->sprite);
        if (b->sprite)
            back->mSprite.ShareTexture(*b->sprite);
        mTileEffects.Add(there);
        mTileEffects.Add(back);
    }
    PlaySound("swapbonus");
}

void TBoardMahjong::OnSwapFinished(Layout_t* layout)
{
    (void)layout;
    // The faces are swapped on the active layout, not the one reported.
    GetActiveLayout()->SwapTileFaces();
}

void TBoardMahjong::OnChangeBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout)
{
    PlaySound("changebonus");
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    if (bonus)
        mTileEffects.Add(Vanish(bonus, 0.0f));
    // With no tiles only the bonus tile fades; null entries are skipped when the points are
    // gathered.
    if (tiles.empty())
        return;
    std::vector<EffectBonusChange::Point> points;
    for (const LayoutCell* tile : tiles) {
        if (tile)
            points.push_back({tile->x, tile->y});
    }
    mTileEffects.Add(new EffectBonusChange(points, layout, this));
}

void TBoardMahjong::OnChangeTiles(const LayoutCellList& tiles)
{
    // The change animation runs with no bonus tile and a null layout.
    OnChangeBonus(tiles, nullptr, nullptr);
}

void TBoardMahjong::OnChangeFinished(Layout_t* layout)
{
    (void)layout;
    // A change can leave the level won or without moves, so it is judged again.
    CheckLevelState(GetActiveLayout());
}

void TBoardMahjong::OnRemoverBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout)
{
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    if (bonus)
        mTileEffects.Add(Vanish(bonus, 0.0f));
    if (!tiles.empty()) {
        std::vector<TIntPoint> targets;
        for (const LayoutCell* tile : tiles) {
            if (tile)
                targets.push_back(TIntPoint{int(tile->x), int(tile->y)});
        }
        // The remover starts 20 pixels above the bonus tile, or above the first target when there
        // is no bonus tile.
        const int x = bonus ? int(bonus->x) : targets.front().x;
        const int y = bonus ? int(bonus->y) : targets.front().y;
        mTileEffects.Add(new EffectRemover(x, y - 20, targets, this, layout));
    }
    PlaySound("remover");
}

void TBoardMahjong::OnRemoverHit(EffectRemover* effect, int32_t target, Layout_t* layout)
{
    // Effects with a nonzero tag, a null layout and a target index outside mRemoverTargets are all
    // ignored; target is an index into that list, not a tile number.
    if ((effect && effect->mTag != 0) || !layout || target < 0 || size_t(target) >= layout->mRemoverTargets.size())
        return;
    const int tile = layout->mRemoverTargets[size_t(target)];
    const LayoutCell* cell = layout->Record(tile);
    if (!cell)
        return;
    // Removed as a pair record, so the tile joins the current move and is undone with it.
    layout->RemoveTile(tile, kUndoPair, true, true);
    mTileEffects.Add(Vanish(cell, 0.0f));
    mTileEffects.Add(new EffectChange3One(int(cell->x), int(cell->y), 5, -5, 2.0f, 0.7f));
}

void TBoardMahjong::OnRemoverFinished(EffectRemover* effect, Layout_t* layout)
{
    // Order matters: the whole remover move becomes one undo step before the pairs are rebuilt,
    // and the bonus mode is cleared before the listener hears of it and visibility is refreshed.
    if ((effect && effect->mTag != 0) || !layout)
        return;
    layout->mRemoverTargets.clear();
    layout->mUndoHistory.push_back(layout->mCurrentMove);
    layout->RebuildPairList();
    layout->mBonusMode = Layout_t::kBonusNone;
    if (layout->mListener)
        layout->mListener->OnRemoverApplied();
    layout->UpdateTileVisibility();
}

// Common ending of swap, change and remover: default cursor, fresh button states, board marked
// changed and any glow removed.
void TBoardMahjong::OnFacesSwapped()
{
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectDefault();
    UpdateButtonStates();
    mBoardChanged = true;
    mGlowEffects.Clear();
}

void TBoardMahjong::OnFacesChanged()
{
    OnFacesSwapped();
}

void TBoardMahjong::OnRemoverApplied()
{
    OnFacesSwapped();
}

void TBoardMahjong::OnShuffleFinished()
{
    CheckLevelState(GetActiveLayout());
    mBoardChanged = true;
}

void TBoardMahjong::OnTilesVanish(const LayoutCellList& first, const LayoutCellList& second)
{
    // Tiles of the second list fade at once, those of the first 0.1 seconds later.
    for (const LayoutCell* tile : second)
        mTileEffects.Add(Vanish(tile, 0.0f));
    for (const LayoutCell* tile : first)
        mTileEffects.Add(Vanish(tile, 0.1f));
}

void TBoardMahjong::OnTimeBonus(LayoutCell* second)
{
    (void)second;
    mBannerEffects.Add(new EffectGo("textures/loc/timebonus", 680, 384, 0.5f, this, kBannerTimeBonus, 1.5f));
    // Adds 100 points without writing the profile.
    AddUserScore(100, false);
}

void TBoardMahjong::OnCheckLevelState(Layout_t* layout)
{
    CheckLevelState(layout);
}

void TBoardMahjong::OnAllObjectsRemoved()
{
    // The pending flag is cleared before judging the emptied board.
    mPairEffectsPending = false;
    CheckLevelState(GetActiveLayout());
}

void TBoardMahjong::CheckLevelState(Layout_t* layout)
{
    // Only a dealt level being played is judged: an emptied layout (a restart)
    // would otherwise count as complete. A level whose outcome has been
    // announced, lost or won, is not judged again.
    if (mOutcomeAnnounced || mState != BoardStatePlaying || !layout ||
        layout != GetActiveLayout() || layout->mTileCount == 0)
        return;
    if (layout->IsLevelComplete()) {
        // The clock stops before the completion sequence runs.
        mClockPaused = true;
        OnLevelComplete(layout);
        return;
    }
    // A dead end no shuffle can clear always gets its box; otherwise the no-more-moves box appears
    // only when the layout asks for it. Either way the rule notice waits for a later check.
    if (layout->HasNoMoves()) {
        PlaySound("nomoremoves");
        Layout_t* active = GetActiveLayout();
        active->OnNoMoves();
        if (active->NoShuffleCanClear())
            ShowDeadEndDialog();
        else if (active->ShowsNoMovesDialog())
            ShowNoMoreMovesDialog();
        return;
    }
    if (const char* notice = layout->TakeRuleNotice()) {
        TMyWindowManager* windows = TMyWindowManager::Instance();
        // A rule notice opens only when none is already on screen; the notice text is passed to
        // the window as its file.
        if (!windows->FindWindowById(kRuleNoticeWindowId)) {
            auto* box = new TFlyWindow(this, notice, true);
            box->mId = kRuleNoticeWindowId;
            AddBoxOrTell(box, {"ok"}, "DamagedFileText");
        }
    }
}

void TBoardMahjong::ShowNoMoreMovesDialog()
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    // Skipped when the box is already open or the player record's secondToggle is set.
    if (windows->FindWindowById(kNoMovesWindowId) || CurrentUserRecord()->secondToggle)
        return;
    auto* box = new TFlyWindow(this, "ui/onepara.xml", true);
    box->mId = kNoMovesWindowId;
    AddBoxOrTell(box, {"ok"}, "NoMovesNotShownText");
}

void TBoardMahjong::ShowDeadEndDialog()
{
    // Shown whatever the no-more-moves box's check box says: its shuffle
    // cannot help here.
    TMyWindowManager* windows = TMyWindowManager::Instance();
    if (windows->FindWindowById(kDeadEndWindowId))
        return;
    auto* box = new TFlyWindow(this, "ui/deadend.xml", true);
    box->mId = kDeadEndWindowId;
    AddBoxOrTell(box, {"undo", "replay"}, "DeadEndNotShownText");
}

bool TBoardMahjong::AddBoxOrTell(TFlyWindow* box, std::initializer_list<const char*> controls,
                                 const std::string& messageKey)
{
    // The level's checks run again after each move: while one refusal is
    // told, the next is only logged.
    if (TMyWindowManager::Instance()->FindWindowById(kDamagedFileBoxId))
        return AddWindowIfUsable(box, controls);
    return AddWindowOrTell(box, controls, this, messageKey);
}

void TBoardMahjong::OnLevelComplete(Layout_t* layout)
{
    Layout_t* active = GetActiveLayout();
    active->OnLevelEnd();
    // The cleared board has decided the win already, a forced completion
    // decides it here. Once per level: a second report changes nothing, not
    // even the progress; nor does a clear that comes after the time was up
    // or the level lost.
    DecideOutcome(TLevelOutcome::Won);
    // Any later report stops here, leaving progress, counters and the profile untouched.
    if (!LevelWon() || mOutcomeAnnounced)
        return;
    // The level advance is saved to the profile before the outcome is announced.
    mNextStep = TUserInfo::Instance()->AdvanceLevel();
    TUserProgress* record = CurrentUserRecord();
    record->inProgress = false;
    ++TRewardConnector::Instance()->mLevelsCompleted;
    SaveProfile();
    AnnounceOutcome();
    // A null layout still gets the ring, glow and bonus-pair count cleared.
    if (layout) {
        layout->mBonusMode = Layout_t::kBonusNone;
        layout->mComplete = true;
    }
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    mGlowEffects.Clear();
    mBonusPairCount = 0;
}
