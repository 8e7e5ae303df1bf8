/*
 * Runs the more-games screen: it reads two addresses from the layout's boxes when built, and sends
 * button clicks to the main menu or to the shell opener.
 */
#include "game/screens/MoreGames.h"

#include "engine/core/OsServices.h"
#include "engine/ui/UIBox.h"
#include "game/screens/MainMenu.h"

TMoreGamesWindow::TMoreGamesWindow() : TClassicWindow(kFileName, true)
{
    // Box "wgp" feeds target 0 (button 10) and "wgc" feeds target 1 (button 11). A missing box
    // leaves its target empty.
    const char* boxes[2] = {"wgp", "wgc"};
    for (int i = 0; i < 2; ++i) {
        if (const TUIBaseBox* box = mHolder ? mHolder->FindBox(boxes[i]) : nullptr)
            mTargets[i] = box->mParam;
    }
}

TMoreGamesWindow::~TMoreGamesWindow() = default;

void TMoreGamesWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    switch (buttonId) {
    case 1:
        ShowMainMenu(true);
        break;
    case 10:
        OpenWithShell(mTargets[0]);
        break;
    case 11:
        OpenWithShell(mTargets[1]);
        break;
    default:
        break;
    }
}
