/*
 * Holds the single TBoardScreens pointer that Set stores and Current returns.
 */
#include "game/board/BoardScreens.h"

namespace {

TBoardScreens* gScreens = nullptr;

} // namespace

TBoardScreens* TBoardScreens::Current()
{
    return gScreens;
}

void TBoardScreens::Set(TBoardScreens* screens)
{
    gScreens = screens;
}
