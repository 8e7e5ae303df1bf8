#pragma once
// The mahjong board: one process-wide game object that owns a tile layout per
// game mode, runs one level at a time through a small state machine (appear,
// play, level over or lost), updates and draws everything on the board,
// hands the pointer to the layout of the level's mode and answers the
// layout's reports with points, sounds and effects. The room window hosts it
// through its TGameBase face. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/AmbientPace.h"
#include "engine/core/UserInfo.h"
#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/graphics/Shadow.h"
#include "engine/graphics/TimeCounter.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetListeners.h"
#include "game/board/BoardAppearEffect2.h"
#include "game/board/BoardScreens.h"
#include "game/board/BonusTime.h"
#include "game/board/EffectBonusChange.h"
#include "game/board/EffectGo.h"
#include "game/board/EffectRemover.h"
#include "game/board/EffectSinus.h"
#include "game/board/FreeTilesCaption.h"
#include "game/board/GameBase.h"
#include "game/board/RegenerateButtonOV2.h"
#include "game/board/LevelSummary.h"
#include "game/board/RewardConnector.h"
#include "game/board/StageBackdrop.h"
#include "game/layouts/GameModes.h"
#include "game/layouts/Layout.h"

class EffectChange3One;
class TLevelInfoMahjong;
class TMyButton;
class TFlyWindow;
class TObject;
class TSimpleTextImage;
class TStageInfo;

enum : int32_t {
    BoardStateAppearing = 1,
    BoardStateIdle = 2,
    BoardStatePlaying = 3,
    BoardStateLevelOver = 8,
    BoardStateLost = 9,
};

// The localised-term key of a game type's title; "GameUsual" for codes
// without a mode of their own.
std::string GameTypeName(int gameType);

class TBoardMahjong : public TGameBase,
                      public TStandartRegenerateButtonListener,
                      public TFlyWindowListener,
                      public LayoutListener,
                      public EffectRemoverListener,
                      public SwapListener,
                      public BonusChangeListener,
                      public ObjectsManagerListener,
                      public EffectGoListener,
                      public BoardAppearEffect2Listener,
                      public TBaseUserInfoListener,
                      public EffectBonusTimeListener {
public:
    static constexpr int kLayoutCount = kGameModeCount;
    // Window ids the board opens or answers.
    static constexpr int32_t kNoMovesWindowId = TWindowIds::kNoMoves;
    static constexpr int32_t kRuleNoticeWindowId = TWindowIds::kRuleNotice;
    static constexpr int32_t kDeadEndWindowId = TWindowIds::kDeadEnd;
    static constexpr int32_t kHelpWindowId = TWindowIds::kHelp;
    // The room window's label the first stage's tip points at (the hint
    // button is the other, kHintButtonId).
    static constexpr const char* kGameTypeLabelName = "GameTypeLbl";
    // Banner codes.
    static constexpr int32_t kBannerTimeBonus = 0;
    static constexpr int32_t kBannerLevelComplete = 1;
    static constexpr int32_t kBannerTimeOver = 2;
    static constexpr int32_t kBannerLost = 3;

    // Made on first use; Destroy deletes it (shutdown, tests).
    static TBoardMahjong* Instance();
    static TBoardMahjong* Existing();
    static void Destroy();

    // Every sound the board plays is also told here (null: nobody).
    using TSoundObserver = void (*)(const std::string& id);
    static void SetSoundObserver(TSoundObserver observer);
    // Told to the observer, then played by the sound manager.
    static void PlayBoardSound(const std::string& id);

    ~TBoardMahjong() override;

    // ---- TGameBase ----
    bool IsBoardGame() const override { return true; }
    // Starts the level music.
    void Activate() override;
    void Enter() override;
    void Leave() override;
    void Draw() override;
    void DrawOverlay() override;
    void Update(float dt) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDown(const TMouseEvent& event) override;
    void SetLevelForced() override;

    // Stage and level counted from 0; -1 takes the index from the player's
    // progress record. An index outside the campaign hosts nothing (logged).
    void StartLevel(int stage, int level);
    void OnLevelComplete(Layout_t* layout);
    void RequestNextLevel();
    // Completed, dead end or nothing: only while playing a dealt level.
    void CheckLevelState(Layout_t* layout);
    void ShowNoMoreMovesDialog();
    // The tiles left cannot be cleared by any shuffle: the box says so and
    // offers undo or the level again.
    void ShowDeadEndDialog();
    // Adds a box of the level over the board, or, when its file left it
    // without these controls, tells the player which file is damaged in
    // messageKey's term (the board dims under that box as under its own);
    // while a told box is up a refusal is only logged. True when added.
    bool AddBoxOrTell(TFlyWindow* box, std::initializer_list<const char*> controls, const std::string& messageKey);
    void ShowPairScore(int points, TUserProgress* record, Layout_t* layout);
    // In the first stage: the game-type tip from its fifth level on under the
    // classic rules, then the hint tip; each once per player.
    void ShowFirstStageTips();
    // Adds to the level score (never below 0); with save the profile is saved.
    void AddUserScore(int points, bool save);
    // Loads, binds and deals the level's layout and starts its appearance.
    void LoadLevelLayout();
    // Seconds the level may take in timer mode.
    float GetLevelTimeLimit(const TBaseMahjongSettings& settings);

    Layout_t* GetActiveLayout();
    Layout_t* GetLayoutForType(int gameType);

    // ---- the screen controls (BoardControls.cpp) ----
    // Button ids.
    static constexpr int32_t kHintButtonId = 1;
    static constexpr int32_t kShuffleButtonId = 2;
    static constexpr int32_t kUndoButtonId = 3;
    static constexpr int32_t kMenuButtonId = 4;
    static constexpr int32_t kFreeTilesButtonId = 5;
    static constexpr int32_t kCaptionButtonId = 6;
    // The debug keys of the key handler exist only in a development build
    // (configured with OM_DEBUG_KEYS).
    static const bool kDebugKeysBuilt;

    // Each only while its member is null, on the room window; a description
    // missing from "ui/interface.xml" is logged and its control left out.
    void CreateScreenButtons();
    void CreateRegenerateButtons();
    void CreateStatLabels();
    void SetGameTypeLabel(const std::string& name);
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    void OnRegenerateButtonEvent(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    // −50 points, the re-deal and the shuffle button's recharge, whatever the
    // button's charge; nothing without a visible active layout.
    void Shuffle();
    void OnKeyDown(int32_t key) override;
    void PrepareLevelDisplay(float fadeSeconds, float startAlpha);
    void SetupProgressBar();
    // The shuffle and undo buttons follow the board's state and the layout's
    // bonus and shuffle modes.
    void UpdateButtonStates();
    void UpdateTimerText();
    // The per-frame step of the labels while playing: moves, tiles, timer.
    void UpdateStatLabels();
    // The page number of HelpPageForGameType: its book page opens alone.
    void ShowHelpPage(int page);
    // The rules page of the layout's bonus tiles or of the game mode, the
    // first time the player meets it.
    void ShowRulesHelpOnce(Layout_t* layout);
    // A rules page waits out its delay: the level stands and takes no
    // clicks, or the page would come up over a game already begun.
    bool RulesPagePending() const;
    // The one-minute bar and its number.
    void ShowSecondsLeft(float seconds);
    void DebugTimeUp();
    void DebugLoseLevel();
    // The game menu (window 10) has gone with its result.
    void OnGameMenuClosed(int32_t result);
    void OnDeadEndClosed(int32_t result);
    void OnRulesChanged() override;
    // +10 points at an extra cell of the mode.
    void OnExtraCellBonusPair(LayoutCell* cell, int index) override;
    // The controls belong to the room window: their pointers are dropped
    // when it deletes them.
    void ForgetControls();
    // "%d : %d", or "%d : 0%d" below ten seconds; hours dropped.
    static std::string TimerText(float seconds);
    // The layout fades out under the game menu (window 10).
    void OpenGameMenu();
    // Both recharging buttons full at once (a level ended by time or loss).
    void FillRechargingButtons();
    // A floating score text of points at (x, y) over the board.
    void AddBonusText(int points, int x, int y);

    // ---- the level's result (BoardLevelEnd.cpp) ----
    // Rates the ended level, records it, saves the profile and opens the
    // level-complete window; runs once per level from Update. When the
    // window's file cannot give it, the player goes to the map and is told.
    void RunLevelEnd();
    // The level-complete window's result: 1 replay, 2 main menu, 3 onwards.
    void OnLevelCompleteClosed(int32_t result);
    // Leaves the board for the stage map.
    void GoToMap();
    // The level's own tile set, else the first usable one its mode lists,
    // selected; false when none can be used (the tile-set list named as the
    // damaged file when it lists none of them).
    bool SelectLevelTileSet(const TLevelInfoMahjong& level);
    // A loaded layout with tiles; odd counts and tiles sharing a place are
    // logged.
    static bool LayoutUsable(Layout_t& layout, const std::string& path);
    // Logs why the level cannot be played and leaves the board idle; the
    // next update tells the player and goes to the map.
    void RefuseLevel(const std::string& reason);
    // True when a refused level was left (the map shown, the box up).
    bool LeaveRefusedLevel();
    // The bonus-time combo: a new display for a run that reached two pairs.
    void StartBonusTime();
    // The display deleted, its count reported first.
    void EndBonusTime();
    void ClearBonusTimeFlag(int unused);
    void OnBonusTimeFinished(int count) override;
    void OnBonusTimeExpired(EffectBonusTime* display) override;
    // A scored pair for the combo and for the quickest ten seconds.
    void CountPairForBonuses();
    void OnTileRestored(const TUndoRecord& record) override;

    // A level start: every window of the previous level goes, but one that
    // has already closed (its result may be what starts the level), and the
    // pause count becomes the number of the board's windows still shown.
    void CloseOldLevelWindows();
    // The window as a fly window that reports to the board, else null.
    TFlyWindow* BoardWindow(TMyWindow* window) const;
    // A screen, popup or pending window that reports to the board and has
    // not closed; null when there is none.
    TFlyWindow* FindOldLevelWindow() const;
    // The Menu is greyed while a popup of the board other than leaving is on
    // the screen, and once the level has ended.
    void EnableMenuButton(const TFlyWindow* leaving);

    // ---- TFlyWindowListener ----
    void OnFlyWindowShow(TFlyWindow* window, int32_t windowId) override;
    void OnFlyWindowHide(TFlyWindow* window, int32_t windowId) override;
    void OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result) override;

    // ---- LayoutListener ----
    void OnPairRemoved(LayoutCell* second, Layout_t* layout) override;
    void OnTileSelected(LayoutCell* tile, Layout_t* layout) override;
    void OnPairDone() override;
    void OnSwapBonus(LayoutCell* a, LayoutCell* b, LayoutCell* bonus, Layout_t* layout) override;
    void OnRemoverBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout) override;
    void OnChangeBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout) override;
    void OnFacesSwapped() override;
    void OnFacesChanged() override;
    void OnRemoverApplied() override;
    void OnShuffleFinished() override;
    void OnBonusStarted(int mode, LayoutCell* bonus) override;
    void OnBonusEnded(int mode, LayoutCell* tile) override;
    void OnRingTileEvent(int layer) override;
    void OnTileEffectsEvent(LayoutCell* tile, Layout_t* layout) override;
    void OnTimeBonus(LayoutCell* second) override;
    void OnTilesVanish(const LayoutCellList& first, const LayoutCellList& second) override;
    void OnChangeTiles(const LayoutCellList& tiles) override;
    void OnCheckLevelState(Layout_t* layout) override;

    // ---- effect listeners ----
    void OnRemoverFinished(EffectRemover* effect, Layout_t* layout) override;
    void OnRemoverHit(EffectRemover* effect, int32_t target, Layout_t* layout) override;
    void OnSwapFinished(Layout_t* layout) override;
    void OnChangeFinished(Layout_t* layout) override;
    // mTileEffects has emptied.
    void OnAllObjectsRemoved() override;
    void OnEffectGoFinished(EffectGo* effect) override;
    void OnAppearFinished() override;

    // How the level in play ended, decided once: the last tile taken is a
    // win; the level's time up (TimeUp) or the mode's own loss, its balance
    // or its clock (Lost), is a loss. The first outcome stands, and an ended
    // level takes no move, undo, shuffle, hint or menu. The banner, the
    // sound, the progress, the end state and the result window follow it.
    enum class TLevelOutcome : int8_t { None, Won, Lost, TimeUp };
    bool LevelEnded() const { return mOutcome != TLevelOutcome::None; }
    bool LevelWon() const { return mOutcome == TLevelOutcome::Won; }
    // Sets the outcome and stops the level's clocks; false, changing
    // nothing, when it was already decided.
    bool DecideOutcome(TLevelOutcome outcome);

    // ---- state, read by the screens and tests ----
    int32_t mState = BoardStateIdle;
    TLevelOutcome mOutcome = TLevelOutcome::None;
    // The outcome's banner is up and its sound played: a loss's at once, a
    // win's when the last pair's effects have played.
    bool mOutcomeAnnounced = false;
    int mGameType = 0;
    int mStageIndex = 0;
    int mLevelIndex = 0;
    TStageInfo* mStage = nullptr;
    TLevelInfoMahjong* mLevel = nullptr;
    ObjectsManager mGlowEffects;
    ObjectsManager mTileEffects;
    ObjectsManager mBannerEffects;
    ObjectsManager mTopEffects;
    EffectChange3One* mBonusRingEffect = nullptr; // owned
    int mBonusRingLayer = -1;                     // the layer it is drawn with
    bool mPairEffectsPending = false;
    int mMouseX = 0;
    int mMouseY = 0;
    bool mHintShowing = false;
    float mGlitterTime = 0.0f;
    bool mBoardChanged = true;
    BoardAppearEffect2* mAppearEffect = nullptr; // owned
    TStageBackdrop mBackdrop;
    float mClockSpeed = 1.0f;
    float mPlayTime = 0.0f;
    bool mClockPaused = false;
    TShadow* mShadow = nullptr; // owned
    int mNextStep = 1;
    bool mNoShuffle = true;
    bool mNoHint = true;
    // Counts the level's time limit down in timer mode; its stopped flag is
    // set while one of the board's fly windows is shown.
    TTimeCounter mLevelTimer;
    int mBonusPairCount = 0;
    // Runs over the bonus-time window from the first pair of a run; a second
    // pair counts into the run only while it runs.
    TTween mBonusWindow;
    // The animated background read from "ui/mainback.xml"; null without it.
    std::unique_ptr<TObject> mBackground;
    // The background and the backdrop are decoration: paced while left alone.
    TAmbientClock mBackgroundClock;
    TAmbientClock mBackdropClock;
    // The open level-complete window (the window manager owns it).
    TFlyWindow* mLevelCompleteWindow = nullptr;
    TLevelSummary mSummary;
    EffectBonusTime* mBonusTimeEffect = nullptr; // owned
    int mBonusTimeTotal = 0;
    TPairsInTenSeconds mPairTimes;

    // Screen controls: children of the room window, which owns them.
    TRegenerateButtonOV2* mHintButton = nullptr;
    TRegenerateButtonOV2* mShuffleButton = nullptr;
    TMyButton* mUndoButton = nullptr;
    TMyButton* mMenuButton = nullptr;
    TMyButton* mFreeTilesCheckBox = nullptr;
    TMyButton* mCaptionButton = nullptr;
    TSimpleTextImage* mGameTypeLabel = nullptr;
    TSimpleTextImage* mMovesLabel = nullptr;
    TSimpleTextImage* mTilesLabel = nullptr;
    TSimpleTextImage* mMatchesCaption = nullptr;
    TSimpleTextImage* mTilesCaption = nullptr;
    TSimpleTextImage* mPokerTableLabel = nullptr;
    TSimpleTextImage* mTimerLabel = nullptr;
    bool mDebugKeys = false;
    TProgressBar mProgressBar;
    TSimpleTextImage mProgressText; // the one-minute bar's seconds left
    TFreeTilesCaption mFreeTilesCaption;
    TFadeSprite mExtraCellPanel;
    TSprite mPanelOneSprite;
    TSprite mPanelPokerSprite;
    // The room window the controls were made on: a new room means new ones.
    TWindowWatch mControlsRoom;

protected:
    TBoardMahjong();

    // The layout index of a game type in mLayouts.
    static int LayoutIndex(int gameType);
    void PlaySound(const std::string& id);
    // Ends the level as lost (TimeUp or Lost) unless its outcome was
    // decided already; the loss's banner follows.
    void LoseLevel(TLevelOutcome loss);
    // The decided outcome's banner and sound.
    void AnnounceOutcome();
    void ShowShadow(float alpha);
    void FinishAppear();
    void LoadBackground();

private:
    // The thirteen game modes, in the order of the game-type table; a mode
    // whose class is not built plays as the plain layout.
    std::unique_ptr<Layout_t> mLayouts[kLayoutCount];
    bool mAppearDone = false;
    bool mRefused = false;
    // The game's shared file that refused the level; empty for the level's own.
    std::string mRefusedFile;
};
