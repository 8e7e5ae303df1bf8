#include "game/screens/GameMenu.h"

#include "engine/core/Logger.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"
#include "game/screens/ControlBox.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"

TGameMenuWindow::TGameMenuWindow(const std::string& fileName, TFlyWindowListener* listener)
    : TFlyWindow(listener, fileName, true)
{
    mId = kWindowId;
    // Without its box the column keeps the description's places.
    if (const TUIBaseBox* box = mHolder ? mHolder->FindBox("gamemenu_box") : nullptr) {
        TControlBox column(box);
        for (const char* name : {"gamemenu_options", "gamemenu_help", "gamemenu_quit", "gamemenu_continue",
                                 "gamemenu_replay", "gamemenu_changedifficulty"})
            column.controls.push_back(FindChild(name));
        column.Arrange(false, false);
    }
    if (const TUIBaseBox* preview = mHolder ? mHolder->FindBox("preview") : nullptr) {
        mPreviewX = preview->mX;
        mPreviewY = preview->mY;
    }
    mNextButton = FindChild("next");
    mPrevButton = FindChild("prev");
    const TBoardMahjong* board = TBoardMahjong::Existing();
    UseTileSets(board ? TStageList::Instance()->FindGameTypeTilesets(board->mGameType) : nullptr);
}

void TGameMenuWindow::UseTileSets(const TGameTypeTilesets* entry)
{
    mTileSets = entry;
    const bool arrows = CanChangeTileSet();
    // With nothing to choose, the chooser's tray and caption go as well.
    for (TMyWindow* arrow : {mNextButton, mPrevButton, FindChild("tray"), FindChild("gamemenu_tiles")}) {
        if (arrow)
            arrow->SetShown(arrows);
    }
    FitPanel(arrows);
    mIndex = 0;
    if (mTileSets) {
        const TTileSet* current = TTileSetList::Instance()->Current();
        for (size_t i = 0; current && i < mTileSets->tilesets.size(); ++i) {
            if (mTileSets->tilesets[i] == current->name) {
                mIndex = int32_t(i);
                break;
            }
        }
        UpdateArrows();
    }
    mInitialIndex = mIndex;
}

bool TGameMenuWindow::CanChangeTileSet() const
{
    return mTileSets && mTileSets->tilesets.size() > 1 && mTileSets->canChange;
}

void TGameMenuWindow::FitPanel(bool chooser)
{
    const TUIBaseBox* shorter = mHolder ? mHolder->FindBox("panel_without_chooser") : nullptr;
    if (!mDescription || !shorter || shorter->mParam.empty())
        return;
    const std::string& image = chooser ? mDescription->mImage : shorter->mParam;
    // A background is never hit-tested: no alpha map, as for the first one.
    TextureKeepAlphaMaps = false;
    mBackground.SetImage(image);
    TextureKeepAlphaMaps = true;
    if (!mBackground.mTexture || mBackground.mTexture->GetWidth() <= 0) {
        // A picture that does not load leaves the full panel.
        TextureKeepAlphaMaps = false;
        mBackground.SetImage(mDescription->mImage);
        TextureKeepAlphaMaps = true;
    }
    SizeAndPlace();
    PlaceOnLegs();
}

TGameMenuWindow::~TGameMenuWindow() = default;

bool TGameMenuWindow::Update(float dt)
{
    const bool done = TFlyWindow::Update(dt);
    // A dialog that went without telling the menu (removed and deleted by
    // its owner) must not leave the menu hidden and the board waiting.
    if (!mVisible && !mDialog.Get() && mState == kStateShown)
        mVisible = true; // as in OnFlyWindowClosed
    return done;
}

void TGameMenuWindow::DrawOverChildren()
{
    TFlyWindow::DrawOverChildren();
    if (!CanChangeTileSet())
        return;
    TTileSet* set = TTileSetList::Instance()->Find(mTileSets->tilesets[size_t(mIndex)]);
    if (!set)
        return;
    TSprite& preview = set->Preview();
    const CountedPtr<TTexture> texture = preview.GetTexture();
    if (texture.IsNull() || texture->GetWidth() == 0 || !preview.mVisible)
        return;
    preview.mCentered = true;
    preview.mX = float(GetDrawX() + mPreviewX);
    preview.mY = float(GetDrawY() + mPreviewY);
    preview.Draw(mAlpha);
}

void TGameMenuWindow::Close(int32_t result)
{
    const bool changed = mTileSets && mIndex != mInitialIndex && size_t(mIndex) < mTileSets->tilesets.size();
    TTileSet* chosen = changed ? TTileSetList::Instance()->Find(mTileSets->tilesets[size_t(mIndex)]) : nullptr;
    // A set that cannot be used leaves the board's set in place.
    if (chosen && chosen->Usable(true)) {
        TTileSetList* tileSets = TTileSetList::Instance();
        tileSets->SelectByName(mTileSets->tilesets[size_t(mIndex)]);
        if (TBoardMahjong* board = TBoardMahjong::Existing()) {
            if (mTileSets->needReshuffle)
                board->Shuffle();
            else
                board->GetActiveLayout()->ApplyTileSet(tileSets->Current());
        }
    }
    mCloseResult = result;
    FlyOut();
}

void TGameMenuWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    mCloseResult = buttonId;
    switch (buttonId) {
    case kOptions:
        OpenDialog(new TOptionsWindow("ui/options.xml", this), true, TOptionsWindow::kControls);
        break;
    case kHelp:
        OpenDialog(new THelpWindow(this), true, THelpWindow::kControls);
        break;
    case kQuit: {
        auto* box = new TFlyWindow(this, kQuitBoxFile, true);
        box->mId = kQuitBoxId;
        // The player asked to leave: a question that cannot be asked does
        // not keep them in.
        if (!box->CanBeShown(kQuitBoxControls)) {
            delete box;
            TLogger::Log("the quit question cannot be asked: the level is left at once");
            Close(mCloseResult);
            break;
        }
        OpenDialog(box, true, kQuitBoxControls);
        break;
    }
    case kContinue:
    case kReplay:
        Close(buttonId);
        break;
    case kPrev:
        StepTileSet(-1);
        break;
    case kNext:
        StepTileSet(1);
        break;
    case kChangeDifficulty:
        OpenDialog(new TSelectDifficultyModeWindow(this), false, TSelectDifficultyModeWindow::kControls);
        break;
    default:
        break;
    }
}

void TGameMenuWindow::OpenDialog(TClassicWindow* dialog, bool hideMenu, std::initializer_list<const char*> controls)
{
    // One its file left unusable is not shown: the menu stays, and the
    // player learns which file is damaged.
    if (!dialog->CanBeShown(controls)) {
        const std::string file = dialog->GetFileName();
        delete dialog;
        TellDamagedFile(this, file);
        return;
    }
    mDialog.Set(dialog);
    if (hideMenu) {
        // Out of sight under its dialog, not closed: Hide and Show would fade
        // the menu and tell the board it left (the pause and the dimming
        // would end), so only the flag and the pointer's hover change.
        mVisible = false;
        EndHover();
    }
    TMyWindowManager::Instance()->AddWindow(dialog);
}

void TGameMenuWindow::OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
{
    if (mDialog.Get() == window)
        mDialog.Set(nullptr);
    if (windowId == kQuitBoxId && result == kQuitBoxYes) {
        Close(mCloseResult);
        return;
    }
    mVisible = true; // back from under its dialog (see OpenDialog)
}

void TGameMenuWindow::StepTileSet(int32_t delta)
{
    const int32_t count = mTileSets ? int32_t(mTileSets->tilesets.size()) : 0;
    mIndex += delta;
    if (mIndex > count - 1)
        mIndex = count - 1;
    if (mIndex < 0)
        mIndex = 0;
    UpdateArrows();
}

void TGameMenuWindow::UpdateArrows()
{
    const int32_t count = mTileSets ? int32_t(mTileSets->tilesets.size()) : 0;
    if (mNextButton)
        mNextButton->mDisabled = mIndex >= count - 1;
    if (mPrevButton)
        mPrevButton->mDisabled = mIndex <= 0;
}
