// The board's face towards the player: the buttons and labels it places on
// the room window, what each control does and costs, the key handler, the
// game menu and the rules pages it opens, the level's time limit and timer
// text, the one-minute bar and the extra-cell panel.
#include "game/board/BoardMahjong.h"
#include "game/layouts/LayoutTimed.h"

#include <SDL_keycode.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BonusText.h"
#include "game/board/MahjongHintEffect.h"
#include "game/board/RewardConnector.h"

#ifdef OM_DEBUG_KEYS
// Fixed when the build is compiled; OnKeyDown returns before reading any key whenever it is false.
const bool TBoardMahjong::kDebugKeysBuilt = true;
#else
const bool TBoardMahjong::kDebugKeysBuilt = false;
#endif

namespace {

// Points a hint costs, taken from the score and shown as negative floating text above the hint
// button.
constexpr int kHintCost = 30;
// Points a shuffle costs, taken and shown the same way as a hint's.
constexpr int kShuffleCost = 50;
// The board draws under its buttons: a cost's text starts above the row
// and above the key's own caption, which shows while the pointer is on it.
constexpr int kCostTextAbove = 84;
// Both the maximum and the starting value of the one-minute bar; ShowSecondsLeft rounds up, so
// 59.2 seconds left reads "60".
constexpr float kProgressSeconds = 60.0f;
// The wide tray (425 across) centred under the five-cell row's middle, 757.
constexpr float kFiveCellTrayX = 757.0f - 212.0f;

// Null when no window manager exists or it holds no room window; every control-making method then
// returns before creating anything.
TMyWindow* FindRoomWindow()
{
    TMyWindowManager* windows = TMyWindowManager::Existing();
    return windows ? windows->FindWindowById(TWindowIds::kRoom) : nullptr;
}

// A description of "ui/interface.xml" as the class the control needs; a
// missing one is logged and its control left out.
template <class Box>
Box* FindDescription(const char* name)
{
    // The dynamic_cast gives null both for an absent name and for a box of another class, so both
    // cases log the same line.
    auto* box = dynamic_cast<Box*>(InterfaceInfo.FindBox(name));
    if (!box)
        TLogger::Log("TBoardMahjong: no description \"%s\" in ui/interface.xml, its control is left out", name);
    return box;
}

// Does nothing when no settings instance exists.
void SaveProfile()
{
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
}

// The centre of a picture, however it is placed.
bool SpriteCentre(const TSprite* sprite, int& x, int& y)
{
    // Without a sprite the caller gets false and its x and y are left untouched.
    if (!sprite)
        return false;
    x = int(sprite->mX);
    y = int(sprite->mY);
    // An uncentred sprite is placed by its top-left corner: at (100, 50) with a 40x60 texture the
    // centre is (120, 80). A centred one already stands at its centre.
    if (!sprite->mCentered && sprite->mTexture) {
        x += sprite->mTexture->GetWidth() / 2;
        y += sprite->mTexture->GetHeight() / 2;
    }
    return true;
}

void AddGlows(ObjectsManager& glows, const TSprite* sprite)
{
    int x = 0, y = 0;
    if (!SpriteCentre(sprite, x, y))
        return;
    // Two effects at the same point, 5 right of and 5 above the centre, differing only in the last
    // argument, 1 and -1.
    glows.Add(new MahjongHintEffect(x + 5, y - 5, 1));
    glows.Add(new MahjongHintEffect(x + 5, y - 5, -1));
}

} // namespace

void TBoardMahjong::PlayBoardSound(const std::string& id)
{
    // Used as the buttons' sound player, so the sound goes to whichever board Existing() returns
    // and is dropped when it returns none.
    if (TBoardMahjong* board = Existing())
        board->PlaySound(id);
}

// ---- making the controls ----

void TBoardMahjong::CreateRegenerateButtons()
{
    TMyWindow* room = FindRoomWindow();
    if (!room)
        return;
    const TBaseMahjongSettings* rules = TUserInfo::Instance()->MahjongSettings();
    // The shuffle button starts as a copy of the hint's description, then takes its own position,
    // picture, caption and recharge time.
    TRegenerateButtonOV2Info hint = HintButtonDescription(float(rules->hintRecharge));
    TRegenerateButtonOV2Info shuffle = hint;
    shuffle.mX = 177;
    shuffle.mImage = "textures/gui/gamescreen/shuffle";
    shuffle.mText = "shuffle";
    shuffle.mRechargeSeconds = float(rules->shuffleRecharge);
    struct {
        TRegenerateButtonOV2** member;
        TRegenerateButtonOV2Info* info;
        int32_t id;
    } const buttons[] = {{&mHintButton, &hint, kHintButtonId}, {&mShuffleButton, &shuffle, kShuffleButtonId}};
    for (const auto& entry : buttons) {
        // A button already made is kept, so calling this again creates no duplicate.
        if (*entry.member)
            continue;
        auto* button = new TRegenerateButtonOV2(room);
        // The button takes both the general part of the description and its recharge part.
        button->ApplyDescription(entry.info);
        button->ApplyRegenerateDescription(*entry.info);
        button->mSoundPlayer = PlayBoardSound;
        *entry.member = button;
        button->mId = entry.id;
        button->mMinAlpha = 0.9f;
        button->SetButtonListener(this);
    }
}

void TBoardMahjong::CreateScreenButtons()
{
    // The two recharging buttons are made first; each maker looks up the room on its own.
    CreateRegenerateButtons();
    TMyWindow* room = FindRoomWindow();
    if (!room)
        return;
    struct {
        TMyButton** member;
        const char* name;
        int32_t id;
        // Only a value above zero overrides the alpha the description gives; the checkbox keeps
        // its own.
        float minAlpha; // 0: as described
    } const buttons[] = {
        {&mMenuButton, "menubtn", kMenuButtonId, 0.9f},
        {&mUndoButton, "undobtn", kUndoButtonId, 0.9f},
        {&mFreeTilesCheckBox, "checkbox", kFreeTilesButtonId, 0.0f},
        {&mCaptionButton, "strelka", kCaptionButtonId, 0.7f},
    };
    for (const auto& entry : buttons) {
        if (*entry.member)
            continue;
        auto* description = FindDescription<TUIMyButton>(entry.name);
        if (!description)
            continue;
        auto* button = new TMyButton(room);
        button->ApplyDescription(description);
        button->mId = entry.id;
        if (entry.minAlpha > 0.0f)
            button->mMinAlpha = entry.minAlpha;
        button->SetButtonListener(this);
        *entry.member = button;
    }
    // The checkbox flag is set after creation, and also on a checkbox kept from an earlier call.
    if (mFreeTilesCheckBox)
        mFreeTilesCheckBox->mCheckbox = true;
    // The caption picture goes to the description box's top-left; without that box it keeps its
    // earlier position.
    if (const TUIBaseBox* image = FindDescription<TUIBaseBox>("FreeTilesImage")) {
        mFreeTilesCaption.mSprite.mX = float(image->mX);
        mFreeTilesCaption.mSprite.mY = float(image->mY);
        mFreeTilesCaption.mSprite.mCentered = false;
        mFreeTilesCaption.mSprite.mVisible = true;
    }
    // Linked even when no checkbox could be made, in which case the caption holds null.
    mFreeTilesCaption.mControl = mFreeTilesCheckBox;
}

void TBoardMahjong::CreateStatLabels()
{
    TMyWindow* room = FindRoomWindow();
    if (!room)
        return;
    struct {
        TSimpleTextImage** member;
        const char* name;
    } const labels[] = {
        {&mGameTypeLabel, "GameTypeLbl"},       {&mMovesLabel, "MatchesValueLbl"},
        {&mTilesLabel, "TilesRemainingValueLbl"}, {&mMatchesCaption, "MatchesLbl"},
        {&mTilesCaption, "TilesRemainingLbl"},  {&mPokerTableLabel, "PokerTableLbl"},
        {&mTimerLabel, "TimerValueLbl"},
    };
    for (const auto& entry : labels) {
        if (*entry.member)
            continue;
        if (auto* description = FindDescription<TUIImageText>(entry.name))
            *entry.member = TSimpleTextImage::CreateFromDescription(description, room);
    }
    // The two captions get fixed text keys; the values beside them are written directly.
    if (mMatchesCaption) {
        mMatchesCaption->SetTextKey("Matches");
        mMatchesCaption->RefreshText();
    }
    if (mTilesCaption) {
        mTilesCaption->SetTextKey("TilesRemaining");
        mTilesCaption->RefreshText();
    }
    // The value labels drop any text key because UpdateStatLabels and UpdateTimerText set their
    // text as plain numbers.
    for (TSimpleTextImage* label : {mMovesLabel, mTilesLabel, mTimerLabel}) {
        if (label)
            label->ClearTextKey();
    }
}

// Only forgets the pointers and deletes nothing; afterwards the Create methods see null and build
// fresh controls on their next call.
void TBoardMahjong::ForgetControls()
{
    mHintButton = nullptr;
    mShuffleButton = nullptr;
    mUndoButton = nullptr;
    mMenuButton = nullptr;
    mFreeTilesCheckBox = nullptr;
    mCaptionButton = nullptr;
    mGameTypeLabel = nullptr;
    mMovesLabel = nullptr;
    mTilesLabel = nullptr;
    mMatchesCaption = nullptr;
    mTilesCaption = nullptr;
    mPokerTableLabel = nullptr;
    mTimerLabel = nullptr;
    mFreeTilesCaption.mControl = nullptr;
    mControlsRoom.Set(nullptr);
}

void TBoardMahjong::SetGameTypeLabel(const std::string& name)
{
    // Without the label, made from "GameTypeLbl", the name is not shown.
    if (!mGameTypeLabel)
        return;
    mGameTypeLabel->SetTextKey(name);
    mGameTypeLabel->RefreshText();
}

void TBoardMahjong::SetupProgressBar()
{
    const TUIBaseBox* bar = InterfaceInfo.FindBox("progress");
    const TUIBaseBox* back = InterfaceInfo.FindBox("progress2");
    // Either box missing leaves the bar and its text unset.
    if (!bar || !back)
        return;
    mProgressBar.mBar.SetImage(bar->mParam);
    mProgressBar.mBack.SetImage(back->mParam);
    mProgressBar.SetPos(bar->mX, bar->mY);
    // The bar's own width is combined with the back picture's position.
    mProgressBar.SetParts(bar->mW, back->mX, back->mY);
    mProgressBar.mValue = kProgressSeconds;
    mProgressBar.mMaximum = kProgressSeconds;
    mProgressBar.Hide();
    // The seconds left, written across the middle of the bar.
    mProgressText.SetFont("numbers");
    mProgressText.mAlign = 0;
    mProgressText.mColor = TColorF{250.0f / 255.0f, 244.0f / 255.0f, 230.0f / 255.0f, 1.0f};
    // The text box starts at the bar's corner, 6 higher, and is 20 wider than the bar and 32 tall.
    mProgressText.SetRect(bar->mX, bar->mY - 6, bar->mW + 20, 32);
    ShowSecondsLeft(kProgressSeconds);
}

void TBoardMahjong::ShowSecondsLeft(float seconds)
{
    // Both the bar's fill and its text follow the same value.
    mProgressBar.mValue = seconds;
    mProgressText.SetText(StringFormat("%d", int(std::ceil(seconds))));
}

void TBoardMahjong::PrepareLevelDisplay(float fadeSeconds, float startAlpha)
{
    // The bar shows only for modes whose minuteBar flag is set, and is reset to a full 60 seconds
    // at each level.
    mProgressBar.SetShown(GameModeOf(mGameType).minuteBar);
    mProgressBar.mMaximum = kProgressSeconds;
    ShowSecondsLeft(kProgressSeconds);

    const int slots = GetActiveLayout()->mExtraCellSlots;
    // A layout without extra-cell slots hides the panel at once, with no fade.
    if (slots == 0) {
        mExtraCellPanel.SetAlpha(0.0f);
        return;
    }
    // A row of five cells (memory pairs) stands in the wide tray as well,
    // centred under its middle cell.
    const bool fiveCells = GetActiveLayout()->mExtraCells.size() == 5;
    const bool wide = slots == 4 || fiveCells;
    mExtraCellPanel.ShareTexture(wide ? mPanelPokerSprite : mPanelOneSprite);
    // Four slots give x 554, a five-cell row 545, any other count 508; both wide cases sit at y
    // 673, the narrow one at 678.
    mExtraCellPanel.mX = slots == 4 ? 554.0f : fiveCells ? kFiveCellTrayX : 508.0f;
    mExtraCellPanel.mY = wide ? 673.0f : 678.0f;
    mExtraCellPanel.mCentered = false;
    mExtraCellPanel.mVisible = true;
    // A panel already fully shown is not faded in again.
    if (mExtraCellPanel.mAlpha < 1.0f)
        mExtraCellPanel.FadeTo(startAlpha, 1.0f, fadeSeconds);
}

// ---- clicks ----

void TBoardMahjong::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)buttonId;
    // No click is taken while a help window waits to open.
    if (!button || RulesPagePending())
        return;
    // An ended level's result is on its way: nothing more is played on it.
    const bool played = button == mHintButton || button == mUndoButton || button == mShuffleButton;
    // After the level ends, the caption button and the free-tiles checkbox still work.
    if (LevelEnded() && (played || button == mMenuButton))
        return;
    Layout_t* layout = GetActiveLayout();
    if (button == mCaptionButton) {
        mFreeTilesCaption.Show();
    } else if (button == mHintButton) {
        // When the layout finds no hint, nothing is charged and the button does not start
        // recharging.
        if (!layout->NextHint())
            return;
        AddBonusText(-kHintCost, mHintButton->GetX() + mHintButton->GetW() / 2, mHintButton->GetY() - kCostTextAbove);
        AddUserScore(-kHintCost, false);
        PlaySound("hint");
        mGlowEffects.Clear();
        LayoutCellList matches;
        layout->CollectSelectedMatches(matches);
        // Two or more selected matches glow only when no hint is glowing yet; otherwise the
        // current hint's pairs glow.
        if (matches.size() > 1 && !mHintShowing) {
            for (const LayoutCell* match : matches) {
                if (match)
                    AddGlows(mGlowEffects, match->sprite);
            }
            mHintShowing = true;
        } else {
            for (const TIntPoint& pair : layout->GetCurrentHint()) {
                const auto isTile = [](int index) { return index != -1 && index != -2; };
                // A y of -2 marks a pair whose x indexes the mode's extra cells, not the tiles.
                if (pair.y == -2) {
                    // An extra cell of the mode, or none.
                    if (isTile(pair.x) && pair.x >= 0 && size_t(pair.x) < layout->mExtraCells.size())
                        AddGlows(mGlowEffects, layout->mExtraCells[size_t(pair.x)].sprite);
                    continue;
                }
                // Each side of the pair glows only when it is a real tile index within the
                // layout's tile count.
                for (int tile : {pair.x, pair.y}) {
                    if (isTile(tile) && tile >= 0 && tile < layout->mTileCount)
                        AddGlows(mGlowEffects, layout->Tile(tile).sprite);
                }
            }
        }
        // The recharge starts only after a hint that was actually shown.
        mHintButton->StartRecharge();
        // A used hint is reported at level end through the level's facts.
        mNoHint = false;
    } else if (button == mMenuButton) {
        OpenGameMenu();
    } else if (button == mUndoButton) {
        // Undo is ignored while the layout is hidden.
        if (layout->IsVisible()) {
            PlaySound("undo");
            layout->Undo();
        }
    } else if (button == mShuffleButton) {
        Shuffle();
    } else if (button == mFreeTilesCheckBox) {
        const bool ticked = mFreeTilesCheckBox->mTicked;
        // The choice is kept in three places: the user's record, the rules and the active layout.
        CurrentUserRecord()->firstToggle = ticked;
        TUserInfo::Instance()->MahjongSettings()->showFreeTiles = ticked;
        layout->mShowFreeTiles = ticked ? 1 : 0;
    }
}

void TBoardMahjong::OnRegenerateButtonEvent(int32_t, TMyWindow*, int32_t, TMyButton*)
{
    // The same sound plays for an event from either recharging button.
    PlaySound("hint");
}

void TBoardMahjong::OpenGameMenu()
{
    // The tiles fade out only under a menu that opened: one refused leaves
    // the level as it was.
    TBoardScreens* screens = TBoardScreens::Current();
    // One menu at a time: a click while the last one still leaves is not taken.
    if (TMyWindowManager::Instance()->FindWindowById(TWindowIds::kGameMenu))
        return;
    // Without the screens object, or when it refuses the menu, the tiles are left as they are.
    if (!screens || !screens->OpenGameMenu(this))
        return;
    Layout_t* layout = GetActiveLayout();
    // The fade OnGameMenuClosed undoes, by setting state 0 and alpha 0, when the menu closes with
    // anything but replay or quit.
    layout->mFadeState = 1;
    layout->mAlpha = 1.0f;
}

void TBoardMahjong::Shuffle()
{
    Layout_t* layout = GetActiveLayout();
    // Runs only while the layout is visible and the level is still being played.
    if (!layout->IsVisible() || LevelEnded())
        return;
    // The cost text needs the button for its position; the score is taken even when there is no
    // button.
    if (mShuffleButton)
        AddBonusText(-kShuffleCost, mShuffleButton->GetX() + mShuffleButton->GetW() / 2,
                     mShuffleButton->GetY() - kCostTextAbove);
    AddUserScore(-kShuffleCost, false);
    PlaySound("shuffle");
    mGlowEffects.Clear();
    layout->StartShuffleEffects();
    if (mShuffleButton)
        mShuffleButton->StartRecharge();
    // A used shuffle is reported in the level's facts, alongside the hint flag.
    mNoShuffle = false;
}

void TBoardMahjong::UpdateButtonStates()
{
    // Undo and shuffle need the board in its playing state and the level not yet ended.
    const bool playing = mState == BoardStatePlaying && !LevelEnded();
    Layout_t* layout = GetActiveLayout();
    const TBaseMahjongSettings* rules = TUserInfo::Instance()->MahjongSettings();
    if (mShuffleButton) {
        bool shuffleable = false;
        // The search stops at the first present tile that is not a target tile; with none,
        // shuffling is not allowed.
        for (int t = 0; t < layout->mTileCount && !shuffleable; ++t)
            shuffleable = layout->IsPresent(t) && layout->Tile(t).type != kTileTarget;
        // A shuffle is also refused during any bonus mode and when the layout's shuffle mode is 1.
        const bool allowed = playing && layout->mBonusMode == Layout_t::kBonusNone && layout->mShuffleMode != 1 &&
                             shuffleable;
        // Kept by the button over its own update, which would otherwise
        // enable it again as soon as it is charged.
        mShuffleButton->mBlocked = !allowed || rules->shuffleRecharge <= 0;
        if (mShuffleButton->mBlocked)
            mShuffleButton->mDisabled = true;
    }
    if (mHintButton) {
        // A recharge time of zero or less blocks the hint button for good.
        mHintButton->mBlocked = rules->hintRecharge <= 0 || LevelEnded();
        if (mHintButton->mBlocked)
            mHintButton->mDisabled = true;
    }
    // Undo follows the same playing and bonus-mode test as shuffle, without its tile search.
    if (mUndoButton)
        mUndoButton->mDisabled = !(playing && layout->mBonusMode == Layout_t::kBonusNone);
    // The menu's replay or quit would skip the ended level's result.
    if (mMenuButton)
        mMenuButton->mDisabled = LevelEnded();
}

// ---- labels and the timer ----

std::string TBoardMahjong::TimerText(float seconds)
{
    // Whole seconds only: 75.9 gives "1 : 15", 65 gives "1 : 05", and -3 gives "0 : 00". Minutes
    // wrap at 60, so 3600 reads "0 : 00".
    const int t = int(seconds);
    int minutes = (t / 60) % 60;
    if (minutes < 0)
        minutes = 0;
    int secs = t % 60;
    const char* format = "%d : %d";
    if (secs < 0) {
        secs = 0;
        format = "%d : 0%d";
    } else if (secs <= 9) {
        format = "%d : 0%d";
    }
    char text[32];
    std::snprintf(text, sizeof text, format, minutes, secs);
    return text;
}

void TBoardMahjong::UpdateTimerText()
{
    // The timer's value is read from the level timer each time.
    if (mTimerLabel)
        mTimerLabel->SetText(TimerText(mLevelTimer.mSeconds));
}

void TBoardMahjong::UpdateStatLabels()
{
    // The figures stay as they are while the tiles are still appearing.
    if (mAppearEffect)
        return;
    Layout_t* layout = GetActiveLayout();
    char text[16];
    if (mMovesLabel) {
        // Moves are counted as the pairs recorded in the layout; tiles as its play count.
        std::snprintf(text, sizeof text, "%d", int(layout->mPairs.size()));
        mMovesLabel->SetText(text);
    }
    if (mTilesLabel) {
        std::snprintf(text, sizeof text, "%d", layout->mPlayCount);
        mTilesLabel->SetText(text);
    }
    // The timer label shows or hides with the rules' timer setting on every update.
    const bool timer = TUserInfo::Instance()->MahjongSettings()->useTimer;
    if (mTimerLabel)
        mTimerLabel->SetShown(timer);
    if (timer)
        UpdateTimerText();
    // One minute: the bar shows the time left on the mode's own clock.
    if (auto* minute = dynamic_cast<LayoutOneMinute_t*>(layout); minute && mProgressBar.mVisible)
        ShowSecondsLeft(minute->SecondsLeft());
}

// ---- rules pages ----

void TBoardMahjong::ShowHelpPage(int page)
{
    if (TBoardScreens* screens = TBoardScreens::Current())
        screens->ShowHelpPage(this, page);
}

void TBoardMahjong::ShowRulesHelpOnce(Layout_t* layout)
{
    TBoardScreens* screens = TBoardScreens::Current();
    if (!screens)
        return;
    // The bonus-tile page comes before the mode's own page when the layout holds bonus tiles.
    const int page = layout && layout->HasBonusTiles() ? kHelpPageBonusTiles : GameModeOf(mGameType).helpPage;
    if (screens->IsHelpPageSeen(page))
        return;
    // The page is marked as seen before it is shown, so it opens at most once.
    screens->MarkHelpPageSeen(page);
    ShowHelpPage(page);
}

bool TBoardMahjong::RulesPagePending() const
{
    const TMyWindowManager* windows = TMyWindowManager::Existing();
    if (!windows)
        return false;
    // Only windows still waiting to open are searched, by the help window's id.
    for (const TMyWindow* window : windows->GetPending()) {
        if (window->mId == TWindowIds::kHelp)
            return true;
    }
    return false;
}

// ---- keys ----

void TBoardMahjong::OnKeyDown(int32_t key)
{
    // A player's build has no debug keys at all.
    if (!kDebugKeysBuilt)
        return;
    // The backquote key switches the debug keys on and off; it matches no case below.
    if (key == SDLK_BACKQUOTE)
        mDebugKeys = !mDebugKeys;
    if (!mDebugKeys)
        return;
    switch (key) {
    case SDLK_h:
        // Goes through the same checks as a click on the hint button, and costs the same.
        OnButtonClick(-1, nullptr, kHintButtonId, mHintButton);
        break;
    case SDLK_DELETE:
        // The clock is stopped before the level is forced to complete.
        mClockPaused = true;
        OnLevelComplete(GetActiveLayout());
        break;
    case SDLK_PAGEUP:
        ShowNoMoreMovesDialog();
        break;
    case SDLK_END:
        DebugLoseLevel();
        break;
    case SDLK_PAGEDOWN:
        DebugTimeUp();
        break;
    default:
        break;
    }
}

void TBoardMahjong::DebugTimeUp()
{
    LoseLevel(TLevelOutcome::TimeUp);
}

void TBoardMahjong::DebugLoseLevel()
{
    if (TMyWindowManager* windows = TMyWindowManager::Existing())
        windows->DismissWindow(windows->FindWindowById(kHelpWindowId));
    LoseLevel(TLevelOutcome::Lost);
}

void TBoardMahjong::AddBonusText(int points, int x, int y)
{
    // Floating score text is drawn with the banner effects.
    mBannerEffects.Add(new TBonusText(points, x, y));
}

void TBoardMahjong::OnExtraCellBonusPair(LayoutCell* cell, int index)
{
    (void)index;
    // Without a cell or sprite no text is shown, but the 10 points are still added.
    const TSprite* sprite = cell ? cell->sprite : nullptr;
    if (sprite) {
        // The sprite's reference point, then half its picture to the right.
        int x = int(sprite->mX);
        int y = int(sprite->mY);
        const int w = sprite->mTexture ? sprite->mTexture->GetWidth() : 0;
        const int h = sprite->mTexture ? sprite->mTexture->GetHeight() : 0;
        if (sprite->mCentered && w > 0 && h > 0) {
            x += w / 2;
            y += h / 2;
        }
        AddBonusText(10, x + w / 2, y);
    }
    AddUserScore(10, false);
    // Copied after the points are added, so the connector's level score includes these 10.
    TRewardConnector::Instance()->mLevelScore = CurrentUserRecord()->levelScore;
}

void TBoardMahjong::FillRechargingButtons()
{
    // Both recharging buttons are filled at once; a missing one is skipped.
    for (TRegenerateButtonOV2* button : {mHintButton, mShuffleButton}) {
        if (button)
            button->FillNow();
    }
}

// ---- the profile and the layout ----

void TBoardMahjong::OnRulesChanged()
{
    const TBaseMahjongSettings* rules = TUserInfo::Instance()->MahjongSettings();
    // Recharge times and the free-tiles tick follow the rules as they are now.
    if (mHintButton)
        mHintButton->mRechargeSeconds = float(rules->hintRecharge);
    if (mShuffleButton)
        mShuffleButton->mRechargeSeconds = float(rules->shuffleRecharge);
    if (mFreeTilesCheckBox)
        mFreeTilesCheckBox->mTicked = rules->showFreeTiles;
    // The layout's flag is set even when there is no checkbox.
    GetActiveLayout()->mShowFreeTiles = rules->showFreeTiles ? 1 : 0;
}

// ---- the game menu ----

void TBoardMahjong::OnDeadEndClosed(int32_t result)
{
    Layout_t* layout = GetActiveLayout();
    // An undo from the dead-end box is taken only while the layout is visible and the level has
    // not ended.
    if (result == TDeadEndResult::kUndo && layout->IsVisible() && !LevelEnded()) {
        PlaySound("undo");
        layout->Undo();
    } else if (result == TDeadEndResult::kReplay) {
        // A replay from the dead-end box takes the game menu's replay path.
        OnGameMenuClosed(TGameMenuResult::kReplay);
    }
}

void TBoardMahjong::OnGameMenuClosed(int32_t result)
{
    Layout_t* layout = GetActiveLayout();
    switch (result) {
    case TGameMenuResult::kReplay:
        // The profile is saved and the extra cells are reset before the level restarts.
        SaveProfile();
        layout->InitExtraCells();
        StartLevel(-1, -1);
        break;
    case TGameMenuResult::kQuit:
        // tip closed and marked seen: with the tips
        if (TBoardScreens* screens = TBoardScreens::Current())
            screens->ShowMainMenu(false);
        break;
    default:
        // Any other result, closing the menu included, clears the fade that OpenGameMenu set.
        layout->mFadeState = 0;
        layout->mAlpha = 0.0f;
        break;
    }
}
