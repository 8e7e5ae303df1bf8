#include "game/screens/GameMenu.h"

#include "engine/ui/UIBox.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/HelpWindow.h"

TGameMenuWindow::TGameMenuWindow(const std::string& fileName, TFlyWindowListener* listener)
    : TFlyWindow(listener, fileName, true)
{
    mId = kWindowId;
    // the six buttons laid out in "gamemenu_box" by TControlBox::Arrange (false, false): with the main menu
    // mTileSets = TStageList::FindGameTypeTilesets (the board's game type): with the stage list and the board
    if (const TUIBaseBox* preview = mHolder ? mHolder->FindBox("preview") : nullptr) {
        mPreviewX = preview->mX;
        mPreviewY = preview->mY;
    }
    mNextButton = FindChild("next");
    mPrevButton = FindChild("prev");
    const bool arrows = mTileSetCount > 1 && mCanChange;
    for (TMyWindow* arrow : {mNextButton, mPrevButton}) {
        if (arrow && !arrows) {
            arrow->mVisible = false;
            arrow->mHovered = false;
        }
    }
    // mIndex = the current tile set's place in the mode's list (TTileSetList): with the tile sets
    mInitialIndex = mIndex;
    if (arrows)
        UpdateArrows();
}

TGameMenuWindow::~TGameMenuWindow() = default;

bool TGameMenuWindow::Update(float dt)
{
    const bool done = TFlyWindow::Update(dt);
    // A dialog that went without telling the menu (removed and deleted by
    // its owner) must not leave the menu hidden and the board waiting.
    if (!mVisible && !mDialog.Get() && mState == kStateShown)
        mVisible = true;
    return done;
}

void TGameMenuWindow::DrawSelf()
{
    TFlyWindow::DrawSelf();
    // the preview of the tile set at mIndex, centred on (x + mPreviewX, y + mPreviewY): with the tile sets
}

void TGameMenuWindow::Close(int32_t result)
{
    if (mIndex != mInitialIndex) {
        // the set at mIndex made current (TTileSetList::SelectByName), then the board shuffles
        // (needreshuffle) or re-skins the active layout (Layout_t::ApplyTileSet): with the tile sets and the board
    }
    mCloseResult = result;
    FlyOut();
}

void TGameMenuWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    mCloseResult = buttonId;
    switch (buttonId) {
    case kOptions:
        // TOptionsWindow for "ui/options.xml" with the menu as fly listener, the menu hidden: with the options
        break;
    case kHelp:
        OpenDialog(new THelpWindow(this), true);
        break;
    case kQuit: {
        auto* box = new TFlyWindow(this, kQuitBoxFile, true);
        box->mId = kQuitBoxId;
        OpenDialog(box, true);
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
        // TSelectDifficultyModeWindow with the menu as fly listener, the menu left visible: with the difficulty choice
        break;
    default:
        break;
    }
}

void TGameMenuWindow::OpenDialog(TMyWindow* dialog, bool hideMenu)
{
    mDialog.Set(dialog);
    if (hideMenu) {
        mVisible = false;
        mHovered = false;
    }
    TMyWindowManager::Instance()->AddWindow(dialog);
}

void TGameMenuWindow::OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
{
    if (mDialog.Get() == window)
        mDialog.Set(nullptr);
    if (windowId == kQuitBoxId && result == 1) {
        Close(mCloseResult);
        return;
    }
    mVisible = true;
}

void TGameMenuWindow::StepTileSet(int32_t delta)
{
    mIndex += delta;
    if (mIndex > mTileSetCount - 1)
        mIndex = mTileSetCount - 1;
    if (mIndex < 0)
        mIndex = 0;
    UpdateArrows();
}

void TGameMenuWindow::UpdateArrows()
{
    if (mNextButton)
        mNextButton->mDisabled = mIndex >= mTileSetCount - 1;
    if (mPrevButton)
        mPrevButton->mDisabled = mIndex <= 0;
}
