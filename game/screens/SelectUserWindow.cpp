/*
 * Implements the player-selection dialog. The constructor loads the layout, finds the buttons and
 * the six name labels, selects the stored current player (slot 0 if that index is out of range, -1
 * when there are no players) and fills the labels. A click on a filled label moves mSelected and
 * sets mChanged. Create and delete open nested dialogs through OpenNested, and their results
 * return in OnFlyWindowClosed, which edits TSettings at once and refreshes the labels and the
 * delete button. mShadow follows the nested dialogs' show and hide events; it is updated in Update
 * and drawn after the children.
 */
#include "game/screens/SelectUserWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/ui/Button.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"
#include "game/screens/FindControl.h"
#include "game/screens/UserNameWindow.h"

// The label array is sized by kSlots, so it must match the number of players the settings list, or
// names would be lost or slots left empty; a mismatch stops the build.
static_assert(TSelectUserWindow::kSlots == TSettings::kMaxListedPlayers);

namespace {

// Zero when there is no settings object, so every caller treats that as an empty list.
int PlayerCount()
{
    TSettings* settings = TSettings::Instance();
    return settings ? settings->UserCount() : 0;
}

} // namespace

TSelectUserWindow::TSelectUserWindow(TFlyWindowListener* listener) : TFlyWindow(listener, std::string(), false)
{
    mId = kWindowId;
    // Loaded here, once the holder and control overrides are in place.
    LoadFromXml("ui/selectuser.xml", true);
    // A flight with positive time means the window flies in first and starts waiting; otherwise it
    // is shown at once.
    mState = mFlight && mFlight->mTime > 0.0f ? kStateWaiting : kStateShown;
    mDeleteButton = FindControl<TMyButton>(this, "delete");
    mOkButton = FindControl<TMyButton>(this, "ok");
    mCreateButton = FindControl<TMyButton>(this, "create");
    // Labels are looked up as name1 … name6; one the layout lacks stays null, and every loop over
    // the slots skips it.
    for (int i = 0; i < kSlots; ++i)
        mNameLabels[size_t(i)] = FindControl<TSimpleTextSelected>(this, "name" + std::to_string(i + 1));
    SetButtonListener(this);

    const int count = PlayerCount();
    if (count == 0) {
        mSelected = -1;
    } else {
        const int current = TSettings::Instance()->CurrentUserIndex();
        // A stored index outside the list falls back to the first slot; for example, current 7
        // with 3 players selects 0.
        mSelected = current >= 0 && current < count ? current : 0;
    }
    RefreshNames();
    if (mDeleteButton)
        mDeleteButton->mDisabled = count == 0;
}

TSelectUserWindow::~TSelectUserWindow() = default;

bool TSelectUserWindow::Update(float dt)
{
    mShadow.Update(dt);
    return TFlyWindow::Update(dt);
}

void TSelectUserWindow::DrawOverChildren()
{
    TFlyWindow::DrawOverChildren();
    mShadow.Draw();
}

void TSelectUserWindow::OnFlyWindowShow(TFlyWindow* window, int32_t windowId)
{
    (void)window, (void)windowId;
    mShadow.OnDialogShow();
}

void TSelectUserWindow::OnFlyWindowHide(TFlyWindow* window, int32_t windowId)
{
    (void)windowId;
    // The name dialog opens the refusal box as it closes: the list stays dark.
    mShadow.OnDialogHide(this, window);
}

void TSelectUserWindow::OpenNested(TFlyWindow* dialog, std::initializer_list<const char*> controls)
{
    // Nested dialogs are centred horizontally but lowered to kNestedCentreY, not centred on this
    // window.
    dialog->SetShownCentre(kDesignWidth / 2, kNestedCentreY);
    AddWindowOrTell(dialog, controls, this);
}

TMyWindow* TSelectUserWindow::CreateControl(TUIBaseBox* box)
{
    if (box && box->mCreate && box->mType == kUIBoxTextSelected) {
        if (auto* description = dynamic_cast<TUITextSelected*>(box))
            return TSimpleTextSelected::CreateFromDescription(description, this);
    }
    return TFlyWindow::CreateControl(box);
}

TUIInfoHolder* TSelectUserWindow::CreateInfoHolder()
{
    // The base lets go of the old holder; its empty one is not needed.
    delete TFlyWindow::CreateInfoHolder();
    return new TUIInfoHolderSelectUser;
}

int TSelectUserWindow::ShownPlayers() const
{
    return std::min(PlayerCount(), kSlots);
}

void TSelectUserWindow::ShowSelection()
{
    for (int i = 0; i < kSlots; ++i) {
        TSimpleTextSelected* label = mNameLabels[size_t(i)];
        if (!label)
            continue;
        // A slot past the shown players is never highlighted, even when mSelected points at it.
        label->mSelected = i < ShownPlayers() && i == mSelected;
        label->mColor = label->mSelected ? label->mSelectedTextColor : label->mNormalTextColor;
    }
}

void TSelectUserWindow::RefreshNames()
{
    TSettings* settings = TSettings::Instance();
    const int shown = ShownPlayers();
    for (int i = 0; i < kSlots; ++i) {
        TSimpleTextSelected* label = mNameLabels[size_t(i)];
        if (!label)
            continue;
        label->ClearTextKey();
        label->SetListener(this);
        // Only filled slots show the hand cursor, matching OnWindowMouseUp, which ignores clicks
        // on empty ones.
        label->mHandCursor = i < shown;
        if (i < shown)
            label->SetTextUtf8(settings->UserName(i));
    }
    ShowSelection();
}

void TSelectUserWindow::OnWindowMouseUp(TMyWindow* window, const TMouseEvent& event)
{
    (void)event;
    const int shown = ShownPlayers();
    // Only shown slots are compared, so a click on an empty slot or elsewhere changes nothing;
    // mChanged is set only when the pick actually moves.
    for (int i = 0; i < shown; ++i) {
        if (mNameLabels[size_t(i)] != window)
            continue;
        if (mSelected != i) {
            mSelected = i;
            mChanged = true;
        }
        ShowSelection();
        return;
    }
}

void TSelectUserWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
    switch (buttonId) {
    case kCreateId:
        // Once every slot holds a player, creating is refused with a message box instead of
        // opening the name dialog.
        if (PlayerCount() >= kSlots)
            OpenNested(new TMessageBoxOkWindow(this, "", "NoMorePlayersAvalible", kRefusedBoxId),
                       TMessageBoxOkWindow::kControls);
        else
            OpenNested(new TUserNameWindow(this), TUserNameWindow::kControls);
        break;
    case kDeleteId: {
        auto* box = new TMessageBoxOkCancelWindow(this, "", "DeleteWarning", kDeleteWarningId);
        // The question names the player it is about.
        if (TSimpleTextImage* message = box->GetMessage(); message && mSelected >= 0 && mSelected < PlayerCount()) {
            std::string text = ToUtf8(TTermins::Instance()->GetWText("DeleteWarning"));
            // Only the first %s in the term is replaced by the selected player's name.
            if (const size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, TSettings::Instance()->UserName(mSelected));
            message->SetTextUtf8(text);
        }
        // Never deleted unasked: without the question nothing is deleted.
        OpenNested(box, TMessageBoxOkCancelWindow::kControls);
        break;
    }
    // Both ids close the list with result 0, the result the opener waits for.
    case 3:
    case 4:
        Close(0);
        break;
    default:
        break;
    }
}

void TSelectUserWindow::OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
{
    TSettings* settings = TSettings::Instance();
    if (!settings)
        return;
    // Only the OK answer of the warning deletes; Cancel and the refusal boxes fall through with
    // nothing changed.
    if (windowId == kDeleteWarningId && result == TMessageBoxOkCancelWindow::kOk) {
        if (mSelected >= 0)
            settings->DeleteUser(mSelected);
        mChanged = true;
        // Selection goes back to the first player, or -1 when the list is now empty; deleting the
        // only player thus gives -1 and disables delete.
        mSelected = settings->UserCount() == 0 ? -1 : 0;
        RefreshNames();
        if (mDeleteButton)
            mDeleteButton->mDisabled = settings->UserCount() == 0;
        return;
    }
    if (windowId == TUserNameWindow::kWindowId && result == TUserNameWindow::kConfirmId) {
        auto* dialog = dynamic_cast<TUserNameWindow*>(window);
        const std::string name = dialog ? dialog->GetName() : std::string();
        // An empty name, or a window that is not the name dialog, adds nobody.
        if (name.empty())
            return;
        if (settings->HasUserName(name)) {
            OpenNested(new TMessageBoxOkWindow(this, "", "EnterCorrectName", kRefusedBoxId),
                       TMessageBoxOkWindow::kControls);
            return;
        }
        settings->AddUser(name);
        // The selection follows whatever index the settings report as current after the add.
        mSelected = settings->CurrentUserIndex();
        mChanged = true;
        RefreshNames();
        if (mDeleteButton)
            mDeleteButton->mDisabled = false;
    }
}
