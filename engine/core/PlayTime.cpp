#include "engine/core/PlayTime.h"

#include <climits>
#include <cmath>

#include "engine/core/StringUtils.h"

namespace {

// The record comes from a profile file: a damaged value must not make the
// conversion to int undefined.
int WholeSeconds(float seconds)
{
    if (std::isnan(seconds))
        return 0;
    if (seconds >= float(INT_MAX))
        return INT_MAX;
    if (seconds <= float(INT_MIN))
        return INT_MIN;
    return int(seconds);
}

}  // namespace

std::u16string FormatPlayTime(const TPlayTimeRecord& record, const TPlayTimeUnits& units)
{
    const int t = WholeSeconds(record.seconds);
    const std::u16string separator = u", ";
    return StrToWStr(StringFormat("%d", t / 3600)) + u" " + units.hours + separator +
           StrToWStr(StringFormat("%d", (t / 60) % 60)) + u" " + units.minutes + separator +
           StrToWStr(StringFormat("%d", t % 60)) + u" " + units.seconds;
}
