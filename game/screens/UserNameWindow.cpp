#include "game/screens/UserNameWindow.h"

#include <SDL.h>

#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/MessageBox.h"
#include "game/screens/FindControl.h"

static_assert(TUserNameWindow::kMaxNameLength == TSettings::kMaxNameLength);

TUserNameWindow::TUserNameWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, "ui/username.xml", true)
{
    mId = kWindowId;
    mEdit = FindControl<TMyEditWindow>(this, "edit");
    if (mEdit) {
        mEdit->mMaxLength = kMaxNameLength;
        mEdit->SetListener(this);
    }
    // Typed letters arrive as text events only while text input is on; the
    // state found here comes back when the dialog goes.
    mTextInputWasActive = SDL_IsTextInputActive() == SDL_TRUE;
    if (!mTextInputWasActive)
        SDL_StartTextInput();
}

TUserNameWindow::~TUserNameWindow()
{
    if (!mTextInputWasActive)
        SDL_StopTextInput();
}

void TUserNameWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
    if (buttonId == kConfirmId) {
        if (mEdit && !mEdit->GetText().empty())
            Close(kConfirmId);
        return;
    }
    Close(buttonId);
}

bool TUserNameWindow::IsNameChar(int32_t c)
{
    // One rule with the loader of the player list, which holds stored names to it.
    return c >= 0 && TSettings::IsNameChar(char32_t(c));
}

bool TUserNameWindow::AcceptChar(int32_t editId, int32_t character)
{
    (void)editId;
    return IsNameChar(character);
}

std::string TUserNameWindow::GetName() const
{
    // UTF-8 all the way, so a Cyrillic name comes back as typed.
    return mEdit ? ToUtf8(mEdit->GetText()) : std::string();
}

TUserNameWindow* ShowUserNameWindow(TFlyWindowListener* listener, const std::string& messageKey)
{
    auto* window = new TUserNameWindow(listener);
    return AddWindowOrTell(window, TUserNameWindow::kControls, listener, messageKey) ? window : nullptr;
}
