#include "engine/core/PlayTime.h"

#include <climits>
#include <cmath>

#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"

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

std::u16string Number(int value)
{
    return StrToWStr(StringFormat("%d", value));
}

}  // namespace

std::u16string FormatPlayTime(const TPlayTimeRecord& record)
{
    const int t = WholeSeconds(record.seconds);
    const TTermins* terms = TTermins::Instance();
    const std::u16string separator = u", ";
    return Number(t / 3600) + u" " + terms->GetWText("hours") + separator + Number((t / 60) % 60) + u" " +
           terms->GetWText("minutes") + separator + Number(t % 60) + u" " + terms->GetWText("secundes");
}
