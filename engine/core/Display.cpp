/*
 * Holds the display values in one function-local static and works out the design columns the
 * window shows.
 */
#include "engine/core/Display.h"

#include <algorithm>

TDisplayValues& Display()
{
    static TDisplayValues values;
    return values;
}

TShownColumns ShownColumns(int designWidth)
{
    const TDisplayValues& d = Display();
    TShownColumns columns{std::max(0, -d.offsetX), designWidth};
    if (d.shownWidth > 0)
        columns.right = std::clamp(-d.offsetX + d.shownWidth, columns.left, designWidth);
    return columns;
}
