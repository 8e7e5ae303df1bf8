/*
 * Checks how FormatPlayTime splits a saved number of seconds into hours, minutes and seconds, and
 * where the unit words come from. The fixture drops the TTermins instance before and after each
 * test. With no terms loaded, each unit word falls back to its own key; a test that loads a
 * workbook gets the localised words instead.
 */
#include <gtest/gtest.h>

#include "engine/core/PlayTime.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "UserDataFixture.h"

namespace {

class PlayTime : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        // Clears any term table left by another test, so the fallback-to-key cases start empty.
        TTermins::DestroyInstance();
    }
    void TearDown() override
    {
        TTermins::DestroyInstance();
        UserDataFixture::TearDown();
    }
    // Converts the formatted result to UTF-8 so it can be compared with plain string literals.
    static std::string Text(float seconds) { return ToUtf8(FormatPlayTime(TPlayTimeRecord{seconds})); }
};

}  // namespace

// Fractions are dropped, never rounded: 3725.9 becomes 3725 = 3600 + 2*60 + 5, and 3599.99 stays
// 59:59 rather than becoming an hour. 1e20 is held to 2147483647 seconds: 596523*3600 + 14*60 + 7.
TEST_F(PlayTime, SplitsWholeSecondsIntoHoursMinutesSeconds)
{
    // No terms loaded: each unit word is its key.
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
        EXPECT_EQ(Text(c.seconds), c.text) << c.seconds;
}

TEST_F(PlayTime, UnitWordsAreTheLocalisedTerms)
{
    const std::string workbook =
        "<Workbook><Worksheet><Table>"
        "<Row><Cell><Data>hours</Data></Cell><Cell><Data>\xd1\x87</Data></Cell></Row>"
        "<Row><Cell><Data>Minutes</Data></Cell><Cell><Data>\xd0\xbc\xd0\xb8\xd0\xbd</Data></Cell></Row>"
        "<Row><Cell><Data>secundes</Data></Cell><Cell><Data>\xd1\x81</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    // Each row maps a key in the first cell to a word in the second. The minutes key is written
    // "Minutes" here yet still replaces "minutes", so the lookup ignores letter case.
    ASSERT_TRUE(TTermins::Instance()->LoadXml(WriteUserFile("t.xml", workbook)));
    EXPECT_EQ(FormatPlayTime(TPlayTimeRecord{7384.f}), u"2 \u0447, 3 \u043c\u0438\u043d, 4 \u0441");

    TTermins::DestroyInstance();
    // The shipped term table gives "seconds" for the "secundes" key.
    ASSERT_TRUE(TTermins::Instance()->LoadXml("termins.xml"));
    EXPECT_EQ(Text(3725.f), "1 hours, 2 minutes, 5 seconds");
}
