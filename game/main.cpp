/*
 * Hands control to GameMain and returns its result as the exit status.
 */
#include "game/GameEntry.h"

int main()
{
    return GameMain();
}
