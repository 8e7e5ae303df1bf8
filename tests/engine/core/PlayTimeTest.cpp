#include <gtest/gtest.h>

#include "engine/core/PlayTime.h"
#include "engine/core/StringUtils.h"

TEST(PlayTimeTest, SplitsWholeSecondsIntoHoursMinutesSeconds)
{
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {3725.9f, "1 hours, 2 minutes, 5 secundes"},
        {59.f, "0 hours, 0 minutes, 59 secundes"},
        {0.f, "0 hours, 0 minutes, 0 secundes"},
        {360000.f, "100 hours, 0 minutes, 0 secundes"},
        {3599.99f, "0 hours, 59 minutes, 59 secundes"},
        // A damaged record does not overflow the conversion.
        {1e20f, "596523 hours, 14 minutes, 7 secundes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(FormatPlayTime(TPlayTimeRecord{c.seconds}, TPlayTimeUnits())), c.text) << c.seconds;
}

TEST(PlayTimeTest, UsesTheGivenUnitWords)
{
    const TPlayTimeUnits units{u"\u0447", u"\u043c\u0438\u043d", u"\u0441\u0435\u043a"};
    EXPECT_EQ(FormatPlayTime(TPlayTimeRecord{7384.f}, units),
              u"2 \u0447, 3 \u043c\u0438\u043d, 4 \u0441\u0435\u043a");
}
