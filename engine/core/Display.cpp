#include "engine/core/Display.h"

TDisplayValues& Display()
{
    static TDisplayValues values;
    return values;
}
