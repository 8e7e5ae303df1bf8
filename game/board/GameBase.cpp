#include "game/board/GameBase.h"

void TGameBase::Activate()
{
    // The count is still 0 inside OnFirstActivate.
    if (mActivateCount == 0)
        OnFirstActivate();
    ++mActivateCount;
}
