/*
 * Runs the single mahjong board from level start to level end and routes frames, input and window
 * events to the layout of the level's mode. StartLevel clears the old level and picks the stage
 * and level, and LoadLevelLayout runs either at once or when the title card closes.
 * LoadLevelLayout starts the appear effect, whose end is finished in Update, and the board then
 * plays. A win or loss goes through DecideOutcome to a banner. The banner's end starts the tiles'
 * vanish effects, and once those are done Update runs the level end. mPauseCount, kept by the
 * fly-window callbacks, stands the clocks and blocks input.
 */
#include "game/board/BoardMahjong.h"

#include <tinyxml.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/ParticleObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "game/board/EffectChange3One.h"
#include "game/board/SimpleEffect2.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"

namespace {

// The one board: Instance creates it lazily, Destroy deletes it, and the destructor clears this
// pointer when it points at the board being destroyed.
TBoardMahjong* gBoard = nullptr;
// Only SetSoundObserver changes this, so the observer stays set across Destroy and a new Instance.
TBoardMahjong::TSoundObserver gSoundObserver = nullptr;

// The centre of the 1360 by 768 design screen, (680, 384), where the outcome banners are placed.
constexpr int kDesignCentreX = 1360 / 2;
constexpr int kDesignCentreY = 768 / 2;

void SelectDefaultCursor()
{
    // Does nothing when no cursor object exists yet.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectDefault();
}

// A layout's alpha back to full with no fade running.
void StopFade(Layout_t& layout)
{
    layout.mFadeState = 2;
    layout.mAlpha = 1.0f;
}

} // namespace

std::string GameTypeName(int gameType)
{
    return GameModeOf(gameType).name;
}

// After Destroy, the next call builds a fresh board with default state.
TBoardMahjong* TBoardMahjong::Instance()
{
    if (!gBoard)
        gBoard = new TBoardMahjong();
    return gBoard;
}

TBoardMahjong* TBoardMahjong::Existing()
{
    return gBoard;
}

void TBoardMahjong::Destroy()
{
    delete gBoard;
    gBoard = nullptr;
}

void TBoardMahjong::SetSoundObserver(TSoundObserver observer)
{
    gSoundObserver = observer;
}

TBoardMahjong::TBoardMahjong()
{
    // One layout per mode row, in row order: LayoutIndex must give the same order, or
    // GetActiveLayout picks another mode's layout.
    for (int i = 0; i < kLayoutCount; ++i)
        mLayouts[i] = GameModeRows()[i].makeLayout();
    // The board hears when mTileEffects empties.
    mTileEffects.mListener = this;
    // The level timer stands at 0 and stopped until FinishAppear sets the level's limit.
    mLevelTimer.mStopped = true;
    mLevelTimer.mSeconds = 0.0f;
    mFreeTilesCaption.SetImage("textures/loc/show_free_tiles");
    mPanelOneSprite.SetImage("textures/gui/gamescreen/one");
    mPanelPokerSprite.SetImage("textures/gui/gamescreen/poker");
    mExtraCellPanel.mX = 508.0f;
    mExtraCellPanel.mY = 678.0f;
    // The extra-cell panel starts invisible at (508, 678).
    mExtraCellPanel.SetAlpha(0.0f);
    SetupProgressBar();
    LoadBackground();
}

TBoardMahjong::~TBoardMahjong()
{
    // Leave runs first, so the music stops, the help window goes and the control pointers are
    // dropped before any owned effect is deleted.
    Leave();
    delete mAppearEffect;
    mAppearEffect = nullptr;
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    delete mShadow;
    mShadow = nullptr;
    delete mBonusTimeEffect;
    mBonusTimeEffect = nullptr;
    mBannerEffects.Clear();
    mTileEffects.Clear();
    mGlowEffects.Clear();
    mTopEffects.Clear();
    // The layouts are destroyed after this body, with their listener already cleared.
    for (auto& layout : mLayouts)
        layout->SetListener(nullptr);
    if (gBoard == this)
        gBoard = nullptr;
}

void TBoardMahjong::LoadBackground()
{
    // The shared file is closed even when it could not be opened. mBackground is replaced only on
    // success and otherwise keeps its old value, null on first load, which Update and Draw skip.
    TiXmlElement* root = XmlOpenShared("ui/mainback.xml");
    if (root) {
        auto background = std::make_unique<TParticleObject>();
        background->LoadFromXml(root, "textures/");
        mBackground = std::move(background);
    }
    XmlCloseShared();
}

int TBoardMahjong::LayoutIndex(int gameType)
{
    return GameModeIndex(GameModeOf(gameType));
}

Layout_t* TBoardMahjong::GetLayoutForType(int gameType)
{
    return mLayouts[LayoutIndex(gameType)].get();
}

Layout_t* TBoardMahjong::GetActiveLayout()
{
    return GetLayoutForType(mGameType);
}

void TBoardMahjong::PlaySound(const std::string& id)
{
    // The observer hears the sound even when no sound manager exists, so the board can run without
    // audio.
    if (gSoundObserver)
        gSoundObserver(id);
    if (TSoundManager::Exists())
        TSoundManager::Instance()->Play(id);
}

// ---- hosting ----

void TBoardMahjong::Activate()
{
    TGameBase::Activate();
    if (!TSoundManager::Exists())
        return;
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->StopAllMusic();
    // The second argument is false only for the first level of the first stage.
    sounds->StartMusicList("music1", !(mStageIndex == 0 && mLevelIndex == 0));
}

void TBoardMahjong::Enter()
{
    TUserInfo::Instance()->SetListener(this);
    TMyWindow* room = TMyWindowManager::Instance()->FindWindowById(TWindowIds::kRoom);
    // Controls made on another room window were that room's children: a changed room means the
    // stored pointers are dropped and new controls are made.
    if (mControlsRoom.Get() != room)
        ForgetControls();
    mControlsRoom.Set(room);
    CreateScreenButtons();
    CreateStatLabels();
    StartLevel(-1, -1);
    mFreeTilesCaption.Show();
}

void TBoardMahjong::Leave()
{
    if (TSoundManager::Exists())
        TSoundManager::Instance()->StopAllMusic();
    if (TMyWindowManager* windows = TMyWindowManager::Existing()) {
        // Removing the room's children deletes the controls, so ForgetControls must follow before
        // anything reads them.
        windows->DismissWindow(windows->FindWindowById(kHelpWindowId));
        if (TMyWindow* room = windows->FindWindowById(TWindowIds::kRoom))
            room->RemoveAllChildren(true, false);
    }
    ForgetControls();
    // The user-info listener is cleared only when it is still this board.
    if (TUserInfo::Instance()->Listener() == this)
        TUserInfo::Instance()->SetListener(nullptr);
}

// ---- level start ----

void TBoardMahjong::StartLevel(int stage, int level)
{
    SelectDefaultCursor();
    mRefused = false;
    mOutcome = TLevelOutcome::None;
    mOutcomeAnnounced = false;
    // The previous level's layout is cleared before mGameType changes below, since GetActiveLayout
    // follows mGameType.
    Layout_t* previous = GetActiveLayout();
    StopFade(*previous);
    previous->RemoveAllTiles();

    // Old windows close before anything is read, and this resets mPauseCount to the board windows
    // still listed.
    CloseOldLevelWindows();
    TUserProgress* record = CurrentUserRecord();
    if (stage == -1)
        stage = record->stage;
    if (level == -1)
        level = record->level;
    TStageList* stages = TStageList::Instance();
    TStageInfo* stageInfo = stages->Stage(stage);
    // A missing stage or a level index outside its list gives null, so the board goes idle below.
    TLevelInfo* levelInfo =
        stageInfo && level >= 0 && level < int(stageInfo->levels.size()) ? stageInfo->levels[size_t(level)] : nullptr;
    // A level of another kind also leaves the board idle.
    auto* mahjong = dynamic_cast<TLevelInfoMahjong*>(levelInfo);
    if (!mahjong) {
        // Nothing to play: the board stays idle with no level.
        TLogger::Log("TBoardMahjong: no mahjong level %d in stage %d", level, stage);
        mState = BoardStateIdle;
        mStage = nullptr;
        mLevel = nullptr;
        return;
    }
    mState = BoardStateAppearing;
    mStageIndex = stage;
    mLevelIndex = level;
    mStage = stageInfo;
    mLevel = mahjong;
    mGameType = mahjong->layoutType;
    // An unknown layout type is still played: GetActiveLayout maps it through GameModeOf like any
    // other code.
    if (!FindGameMode(mGameType))
        TLogger::Log("TBoardMahjong: laytype %d of %s is unknown, played as the classic game", mGameType,
                     mahjong->fileName.c_str());

    Layout_t* layout = GetActiveLayout();
    StopFade(*layout);
    layout->RemoveAllTiles();
    layout->mComplete = false;

    // The tile set is chosen before the layout is loaded. A refusal here leaves mState at
    // appearing with mLevel set.
    if (!SelectLevelTileSet(*mahjong)) {
        RefuseLevel("no tile set of the level can be used");
        return;
    }

    // The stage's day and night pictures cycle every 180 seconds. The hero appears at 60 seconds
    // and stays 90.
    const TStageBack& back = stages->Back(stage);
    mBackdrop.SetImages(back.day, back.night, back.heroDay, back.heroNight, back.heroX, back.heroY);
    mBackdrop.mCycleSeconds = 180.0f;
    mBackdrop.mHeroHoldSeconds = 90.0f;
    mBackdrop.mHeroAppearAt = 60.0f;

    mBannerEffects.Clear();
    mTileEffects.Clear();
    mGlowEffects.Clear();
    mTopEffects.Clear();
    delete mAppearEffect;
    mAppearEffect = nullptr;
    mAppearDone = false;
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;

    // Without its title card the level is dealt at once, as when it has gone.
    TBoardScreens* screens = TBoardScreens::Current();
    // When ShowLevelName puts up the card, its close (kLevelName in OnFlyWindowClosed) loads the
    // layout instead of this call.
    const bool withoutCard = screens && !screens->ShowLevelName(this, stage + 1, level + 1, GameTypeName(mGameType));

    mPlayTime = 0.0f;
    mClockPaused = false;
    // The player's free-tiles setting goes to the layout and, when it exists, to its checkbox.
    layout->mShowFreeTiles = TUserInfo::Instance()->MahjongSettings()->showFreeTiles ? 1 : 0;
    if (mFreeTilesCheckBox)
        mFreeTilesCheckBox->mTicked = layout->mShowFreeTiles != 0;

    mBoardChanged = true;
    mGlitterTime = 0.0f;
    mExtraCellPanel.SetAlpha(0.0f);
    mNoShuffle = true;
    mNoHint = true;
    mBonusPairCount = 0;
    mLevelCompleteWindow = nullptr;
    // Any bonus-time display is ended and reported before the new level's counters are used.
    EndBonusTime();
    mLevelTimer.mStopped = true;
    if (withoutCard)
        LoadLevelLayout();
}

void TBoardMahjong::LoadLevelLayout()
{
    // An idle board with no level has nothing to load.
    if (!mLevel)
        return;
    Layout_t* layout = GetActiveLayout();
    // The listener is bound before loading, so the layout's reports during the load and the deal
    // reach this board.
    layout->SetListener(this);
    if (!layout->LoadXmlLayout(mLevel->fileName) || !LayoutUsable(*layout, mLevel->fileName)) {
        RefuseLevel("its layout cannot be used");
        return;
    }
    layout->DealClearable();
    layout->RebuildPairList();
    CurrentUserRecord()->levelScore = 0;
    mPairEffectsPending = false;
    layout->mBonusMode = Layout_t::kBonusNone;
    StopFade(*layout);

    // The present play tiles, in the order they are drawn.
    layout->BuildDrawLists();
    // Only present ordinary tiles with a sprite join the appear effect, in draw-list order. The
    // layout itself is not drawn until the effect is deleted.
    std::vector<const TSprite*> pictures;
    for (const std::vector<LayoutCell*>& list : layout->mDrawLists) {
        for (const LayoutCell* cell : list) {
            if (cell && cell->present && cell->type == kTileOrdinary && cell->sprite)
                pictures.push_back(cell->sprite);
        }
    }
    delete mAppearEffect;
    mAppearEffect = new BoardAppearEffect2(pictures, this);
    mAppearDone = false;
    // The level display fades in over 2 seconds from alpha 0.01.
    PrepareLevelDisplay(2.0f, 0.01f);
}

void TBoardMahjong::OnAppearFinished()
{
    // Told from inside the effect's update: the effect is deleted once that
    // update has returned.
    mAppearDone = true;
}

void TBoardMahjong::FinishAppear()
{
    // Called from Update after the appear effect's own update has returned, so deleting it here is
    // not done from inside it.
    delete mAppearEffect;
    mAppearEffect = nullptr;
    mAppearDone = false;
    SetGameTypeLabel(GameTypeName(mGameType));
    TUserProgress* record = CurrentUserRecord();
    record->inProgress = true;
    record->started = true;
    mState = BoardStatePlaying;
    TLogger::Log("board playable");  // the end of a level's start, for timing it
    Layout_t* layout = GetActiveLayout();
    layout->SetVisible(true);
    layout->ResetSelection();
    // The pointer may rest on a tile since before play began: the layout
    // learns where it is, or a click there would find no pointed tile.
    TMouseEvent pointer;
    pointer.x = mMouseX;
    pointer.y = mMouseY;
    bool handled = false;
    layout->OnMouseMove(pointer, handled);
    CheckLevelState(layout);
    ShowRulesHelpOnce(layout);
    if (TSettings* settings = TSettings::Instance()) {
        settings->Save();
        settings->SaveCurrentProfile();
    }
    // The timer counts down from the limit and stays stopped when a board window is already up.
    mLevelTimer.mCountDown = true;
    mLevelTimer.mSeconds = GetLevelTimeLimit(*TUserInfo::Instance()->MahjongSettings());
    mLevelTimer.mStopped = mPauseCount > 0;
    EndBonusTime();
    mBonusPairCount = 0;
    mBonusTimeTotal = 0;
    TRewardConnector::Instance()->ZeroLevelCounters();
    mPairTimes.Reset();
}

float TBoardMahjong::GetLevelTimeLimit(const TBaseMahjongSettings& settings)
{
    const TGameModeRow& mode = GameModeOf(mGameType);
    // layoutTime is 1-based, so a mode with layoutTime 1 reads element 0 of the settings array.
    const float perPair = settings.layoutTime[mode.layoutTime - 1];
    Layout_t* layout = GetActiveLayout();
    // One pair a layer: the same allowed time as its stars, one pair's time
    // per layer.
    if (mode.timeByLayers)
        return float(layout->mLayerCount) * perPair;
    // For example, 144 tiles at 5 seconds a pair give 72 × 5 = 360 seconds. An odd count such as
    // 143 rounds down to 71 pairs.
    return float(layout->mTileCount / 2) * perPair;
}

// ---- frame ----

void TBoardMahjong::Update(float dt)
{
    // Only a positive step from the pacing clock advances the background.
    if (const float step = mBackgroundClock.Take(dt); mBackground && step > 0.0f)
        mBackground->Update(step);
    Layout_t* layout = GetActiveLayout();
    // While a card or the pause is up the layout's clocks and timed rules
    // stand; its fade, which steps per update, goes on.
    const bool standing = mPauseCount > 0 || RulesPagePending();
    const float layoutDt = standing ? 0.0f : dt;
    layout->Update(layoutDt);
    layout->UpdateExtraCells(layoutDt);
    mExtraCellPanel.Update(dt);
    // A refused level is left here, after the layout's update and before any effect or rule runs.
    if (LeaveRefusedLevel())
        return;
    // The shadow keeps fading even while paused, and it is deleted when its update reports it
    // done.
    if (mShadow && mShadow->Update(dt)) {
        delete mShadow;
        mShadow = nullptr;
    }
    // While paused, no effect, clock or level rule advances.
    if (mPauseCount > 0)
        return;

    mFreeTilesCaption.Update(dt);
    if (const float step = mBackdropClock.Take(dt); step > 0.0f)
        mBackdrop.Update(step);
    if (mAppearEffect) {
        mAppearEffect->Update(dt);
        // The flag set by OnAppearFinished is acted on only after the effect's update has
        // returned.
        if (mAppearDone)
            FinishAppear();
    }
    if (mBonusRingEffect && mBonusRingEffect->Update(dt)) {
        delete mBonusRingEffect;
        mBonusRingEffect = nullptr;
    }
    mBannerEffects.Update(dt);
    mTileEffects.Update(dt);
    mGlowEffects.Update(dt);
    mTopEffects.Update(dt);
    UpdateButtonStates();

    switch (mState) {
    case BoardStatePlaying: {
        // The last tile taken decides the level then and there: its clocks
        // stop, so none runs out behind a cleared board while the last
        // pair's effects play.
        if (layout->IsLevelComplete())
            DecideOutcome(TLevelOutcome::Won);
        if (standing) {
            UpdateStatLabels();
            break;
        }
        if (!mClockPaused)
            mPlayTime += mClockSpeed * dt;
        mBonusWindow.Update(dt);
        if (mGlitterTime > 0.0f) {
            mGlitterTime -= dt;
            if (mGlitterTime < 0.0f)
                mGlitterTime = 0.0f;
        }
        const TBaseMahjongSettings* settings = TUserInfo::Instance()->MahjongSettings();
        TUserProgress* record = CurrentUserRecord();
        // Once decided, neither the time nor the balance changes the outcome:
        // LoseLevel keeps the first one.
        const bool open = record->inProgress;
        // Time up is checked before the mode's own loss, and only one of them is tried per frame.
        // inProgress turns false in LoseLevel, so neither fires again.
        if (open && settings->useTimer && mLevelTimer.mSeconds <= 0.0f)
            LoseLevel(TLevelOutcome::TimeUp);
        else if (open && GameModeOf(mGameType).losesOnLayoutTime && GetActiveLayout()->IsTimeOver())
            LoseLevel(TLevelOutcome::Lost);
        // The timer does not run during the appear effect.
        if (!mAppearEffect && settings->useTimer && mState == BoardStatePlaying)
            mLevelTimer.Update(dt);
        UpdateStatLabels();
        break;
    }
    case BoardStateLevelOver:
    case BoardStateLost:
        // The level end waits for the vanish effects to empty and for no level-complete window to
        // be open.
        if (!mLevelCompleteWindow && mTileEffects.IsEmpty())
            RunLevelEnd();
        break;
    default:
        break;
    }
    // The bonus-time display runs in every state, but not while paused.
    if (mBonusTimeEffect && mBonusTimeEffect->Update(dt)) {
        delete mBonusTimeEffect;
        mBonusTimeEffect = nullptr;
    }
}

bool TBoardMahjong::DecideOutcome(TLevelOutcome outcome)
{
    // The first outcome stands, so a later win or loss changes nothing.
    if (LevelEnded())
        return false;
    mOutcome = outcome;
    mClockPaused = true;
    mLevelTimer.mStopped = true;
    // The mode's own clocks stop with the level.
    GetActiveLayout()->OnLevelEnd();
    return true;
}

void TBoardMahjong::LoseLevel(TLevelOutcome loss)
{
    // A board already cleared stays won, a level already lost stays lost.
    if (!DecideOutcome(loss))
        return;
    // The run's time is paid out first, then the timer stands at 0.
    EndBonusTime();
    mLevelTimer.mSeconds = 0.0f;
    SelectDefaultCursor();
    Layout_t* layout = GetActiveLayout();
    layout->mBonusMode = Layout_t::kBonusNone;
    CurrentUserRecord()->inProgress = false;
    delete mBonusRingEffect;
    mBonusRingEffect = nullptr;
    AnnounceOutcome();
    FillRechargingButtons();
}

void TBoardMahjong::AnnounceOutcome()
{
    struct Banner {
        const char* picture;
        int32_t code;
        const char* sound;
    };
    // Won shows the level-complete banner, TimeUp the time-over banner, and every other outcome
    // the lost banner.
    const Banner banner = LevelWon() ? Banner{"textures/loc/levelcompletetext", kBannerLevelComplete, "levelcomplete"}
                          : mOutcome == TLevelOutcome::TimeUp
                              ? Banner{"textures/loc/timeisover", kBannerTimeOver, "timeup"}
                              : Banner{"textures/loc/loselevel", kBannerLost, "loselevel"};
    mOutcomeAnnounced = true;
    // The banner code lets OnEffectGoFinished tell an outcome banner from a time-bonus banner.
    mBannerEffects.Add(new EffectGo(banner.picture, kDesignCentreX, kDesignCentreY, 0.5f, this, banner.code, 1.5f));
    PlaySound(banner.sound);
}

void TBoardMahjong::OnEffectGoFinished(EffectGo* effect)
{
    const int32_t code = effect->mCode;
    // Other banner codes, such as kBannerTimeBonus (0), end without touching the level.
    if (code != kBannerLevelComplete && code != kBannerTimeOver && code != kBannerLost)
        return;
    mProgressBar.Hide();
    Layout_t* layout = GetActiveLayout();
    layout->CollectVanishOrder();
    for (int tile : layout->mVanishOrder) {
        LayoutCell* cell = layout->Record(tile);
        if (!cell || !cell->sprite)
            continue;
        // Each tile vanishes after a random delay of 0 to 0.5 seconds and takes 0.25 seconds, so
        // the board empties within about 0.75 seconds.
        const float delay = EngineRandFraction() * 0.5f;
        mTileEffects.Add(new SimpleEffect2(int(cell->x), int(cell->y), cell->sprite->mTexture, cell, delay, 0.25f));
    }
    layout->SetVisible(false);
    // A panel that is still visible fades from its current alpha to 0.01 over 2 seconds.
    if (mExtraCellPanel.mAlpha > 0.05f)
        mExtraCellPanel.FadeTo(mExtraCellPanel.mAlpha, 0.01f, 2.0f);
    // A time-up ends the level as lost, like a lost balance.
    mState = LevelWon() ? BoardStateLevelOver : BoardStateLost;
}

void TBoardMahjong::Draw()
{
    // Drawn back to front. The layout is drawn only while appearing or playing; after the banner
    // the vanish effects stand in for it.
    mBackdrop.Draw();
    if (mBackground)
        mBackground->Draw();
    if (mExtraCellPanel.mTexture && mExtraCellPanel.mVisible)
        mExtraCellPanel.Draw();
    mProgressBar.DrawSelf();
    if (mProgressBar.mVisible)
        mProgressText.Draw();
    Layout_t* layout = GetActiveLayout();
    if (mState == BoardStateAppearing) {
        // Before the title card closes there is no appear effect yet, so the cleared layout is
        // drawn.
        if (mAppearEffect)
            mAppearEffect->Draw();
        else
            layout->Draw();
    } else if (mState == BoardStatePlaying) {
        layout->Draw();
        layout->AnimateExtraCells();
    }
    // Pausing hides the glow, banner and tile effects, while the top effects and caption stay.
    if (mPauseCount == 0) {
        mGlowEffects.Draw();
        mBannerEffects.Draw();
        mTileEffects.Draw();
    }
    mTopEffects.Draw();
    mFreeTilesCaption.Draw();
    if (mBonusTimeEffect)
        mBonusTimeEffect->Draw();
}

void TBoardMahjong::DrawOverlay()
{
    if (mShadow)
        mShadow->Draw();
}

void TBoardMahjong::ShowShadow(float alpha)
{
    // Made before the old one goes, so that its picture stays cached.
    TShadow* shadow = new TShadow();
    delete mShadow;
    mShadow = shadow;
    mShadow->mTargetAlpha = alpha;
    mShadow->mStay = true;
    mShadow->FadeIn();
}

// ---- input ----

void TBoardMahjong::OnMouseMove(const TMouseEvent& event)
{
    mMouseX = event.x;
    mMouseY = event.y;
    mFreeTilesCaption.OnMouseMove(event.x, event.y);
    // The pointer reaches the layout only during play of an undecided level.
    if (mState != BoardStatePlaying || LevelEnded())
        return;
    // The layout takes a mutable event, so a copy is passed.
    TMouseEvent copy = event;
    bool handled = false;
    GetActiveLayout()->OnMouseMove(copy, handled);
}

void TBoardMahjong::OnMouseUp(const TMouseEvent& event)
{
    // A pending rules page blocks clicks as well, so play cannot begin under it.
    if (mState != BoardStatePlaying || LevelEnded() || RulesPagePending())
        return;
    Layout_t* layout = GetActiveLayout();
    if (event.buttons & kMouseLeft) {
        TMouseEvent copy = event;
        layout->OnMouseUp(copy);
    } else if (event.buttons & kMouseRight) {
        layout->CancelBonus();
        layout->mBonusMode = Layout_t::kBonusNone;
        delete mBonusRingEffect;
        mBonusRingEffect = nullptr;
    }
}

void TBoardMahjong::OnMouseDown(const TMouseEvent& event)
{
    (void)event;
}

void TBoardMahjong::SetLevelForced()
{
    // The flag is set before OnLevelComplete runs, so the completion can see the level was forced.
    mForcedComplete = true;
    OnLevelComplete(GetActiveLayout());
}

void TBoardMahjong::RequestNextLevel()
{
    // Does nothing without a listener.
    if (mListener)
        mListener->OnNextLevel(this);
}

// ---- the board's windows ----

TFlyWindow* TBoardMahjong::BoardWindow(TMyWindow* window) const
{
    auto* fly = dynamic_cast<TFlyWindow*>(window);
    // Only fly windows whose listener is this board count as the board's windows.
    return fly && fly->GetFlyListener() == this ? fly : nullptr;
}

TFlyWindow* TBoardMahjong::FindOldLevelWindow() const
{
    const TMyWindowManager* windows = TMyWindowManager::Existing();
    if (!windows)
        return nullptr;
    // Pending windows are searched too, so a window not yet shown is closed as well.
    for (const auto* list : {&windows->GetScreens(), &windows->GetPopups(), &windows->GetPending()}) {
        for (TMyWindow* window : *list) {
            TFlyWindow* fly = BoardWindow(window);
            if (fly && fly->GetState() != TFlyWindow::kStateClosed)
                return fly;
        }
    }
    return nullptr;
}

void TBoardMahjong::CloseOldLevelWindows()
{
    TMyWindowManager* windows = TMyWindowManager::Existing();
    // One at a time: a menu takes its own dialogs with it.
    while (TFlyWindow* old = FindOldLevelWindow())
        windows->DismissWindow(old);
    // What is left has closed and goes after this start: each is still
    // counted, since each is hidden once it has gone.
    mPauseCount = 0;
    if (!windows)
        return;
    // Pending windows are not counted, because they have not been shown yet.
    for (const auto* list : {&windows->GetScreens(), &windows->GetPopups()}) {
        for (TMyWindow* window : *list)
            mPauseCount += BoardWindow(window) ? 1 : 0;
    }
    EnableMenuButton(nullptr);
}

void TBoardMahjong::EnableMenuButton(const TFlyWindow* leaving)
{
    if (!mMenuButton)
        return;
    // A popup of the board, up or still leaving, takes every click: the
    // Menu under it is greyed rather than left to look clickable. The level
    // card is a screen and leaves the Menu free.
    bool covered = false;
    if (const TMyWindowManager* windows = TMyWindowManager::Existing()) {
        for (TMyWindow* popup : windows->GetPopups())
            covered = covered || (popup != leaving && BoardWindow(popup));
    }
    mMenuButton->mDisabled = covered || LevelEnded();
}

void TBoardMahjong::OnFlyWindowShow(TFlyWindow* window, int32_t windowId)
{
    (void)window, (void)windowId;
    // Each board window shown adds one pause and stops the level timer.
    ++mPauseCount;
    mLevelTimer.mStopped = true;
    // The level card leaves the Menu enabled.
    if (mMenuButton && windowId != TWindowIds::kLevelName)
        mMenuButton->mDisabled = true;
    // A second window over the first keeps the dimming as it is.
    if (!mShadow || mShadow->mState == kShadowFalling)
        ShowShadow(0.6f);
}

void TBoardMahjong::OnFlyWindowHide(TFlyWindow* window, int32_t windowId)
{
    (void)window, (void)windowId;
    if (mPauseCount > 0) {
        --mPauseCount;
        // The timer restarts only when no board window is left and an undecided level is being
        // played.
        mLevelTimer.mStopped = mPauseCount > 0 || mState != BoardStatePlaying || LevelEnded();
    }
    EnableMenuButton(window);
    // Another window of the board still up keeps the board dimmed.
    if (mShadow && mPauseCount == 0)
        mShadow->FadeOut();
}

void TBoardMahjong::OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
{
    switch (windowId) {
    case TWindowIds::kLevelName:
        // The card has closed: the level's layout is loaded and starts to appear.
        LoadLevelLayout();
        break;
    case kNoMovesWindowId:
        // The box's checkbox state, when found, goes to the player's record.
        if (auto* box = window ? dynamic_cast<TMyButton*>(window->FindChild("checkbox")) : nullptr)
            CurrentUserRecord()->secondToggle = box->mTicked;
        break;
    case kDeadEndWindowId:
        OnDeadEndClosed(result);
        break;
    case TWindowIds::kGameMenu:
        OnGameMenuClosed(result);
        break;
    case TWindowIds::kPause:
        // Other open windows of the board keep it paused.
        if (mShadow && mPauseCount <= 1)
            mShadow->FadeOut();
        // The pause window lowers the count here as well, but never below 0.
        if (mPauseCount > 0)
            --mPauseCount;
        break;
    case TWindowIds::kLevelComplete:
        OnLevelCompleteClosed(result);
        break;
    default:
        break;
    }
}
