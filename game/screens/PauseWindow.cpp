/*
 * DrawSelf only defers to the classic window, so the card's behaviour is its disabled controls and
 * two closing characters.
 */
#include "game/screens/PauseWindow.h"

TPauseWindow::TPauseWindow()
    : TClassicWindow("ui/pause.xml", true)
{
    mId = kWindowId;
    SetDisabledRecursive(true);
}

TPauseWindow::~TPauseWindow() = default;

void TPauseWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
}

void TPauseWindow::OnTextInput(int32_t code)
{
    if (code == 32 || code == 27)
        Close(0);
}
