/*
 * Checks how the difficulty table reads its settings: bounds come from the root element's
 * attributes, falling back to fixed defaults, and each `settings` child element becomes one preset
 * in document order. Presets take default values for any attribute they leave out. A missing file
 * leaves everything at zero, and a lookup outside the preset range gives null. The shipped
 * `settings.xml` is checked for presets that rank from relaxed to demanding.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "game/board/DifficultyTable.h"
#include "UserDataFixture.h"

class DifficultyTableTest : public UserDataFixture {
protected:
    // The table is a singleton, so destroying it here makes `Instance()` build a fresh, unloaded
    // one for each test.
    void SetUp() override
    {
        UserDataFixture::SetUp();
        TDifficultyTable::Destroy();
    }
    // Destroying it again keeps this test's loaded presets away from any later test that asks for
    // the instance.
    void TearDown() override
    {
        TDifficultyTable::Destroy();
        UserDataFixture::TearDown();
    }
};

TEST_F(DifficultyTableTest, BoundsTakeDefaultsAndPresetsFollowTheElements)
{
    TiXmlDocument doc;
    doc.Parse("<difficulty shufflemax=\"300\" hintmin=\"5\">"
              "  <settings usetimer=\"1\"/>"
              "  <other hintrecharge=\"1\"/>"
              "  <settings hintrecharge=\"12\" layouttime7=\"3.5\"/>"
              "</difficulty>");
    TDifficultyTable* table = TDifficultyTable::Instance();
    EXPECT_EQ(table->shuffleMin, 0);  // all zero until loaded
    EXPECT_EQ(table->PresetCount(), 0);

    // The `other` element is skipped, so only the two `settings` elements count as presets.
    // Attributes missing from the root take defaults, for example `shuffleMin` 10 and `hintMax`
    // 120.
    table->Load(doc.RootElement());
    EXPECT_EQ(table->shuffleMin, 10);
    EXPECT_EQ(table->shuffleMax, 300);
    EXPECT_EQ(table->hintMin, 5);
    EXPECT_EQ(table->hintMax, 120);
    EXPECT_EQ(table->glitterMin, 1);
    EXPECT_EQ(table->glitterMax, 10);
    ASSERT_EQ(table->PresetCount(), 2);
    EXPECT_TRUE(table->Preset(0)->useTimer);
    // The first preset sets no `hintrecharge`, so it takes the default of 30.
    EXPECT_EQ(table->Preset(0)->hintRecharge, 30);
    EXPECT_EQ(table->Preset(1)->hintRecharge, 12);
    EXPECT_FALSE(table->Preset(1)->useTimer);
    // The attribute `layouttime7` lands in `layoutTime[6]`: attribute numbers start at one, array
    // slots at zero.
    EXPECT_FLOAT_EQ(table->Preset(1)->layoutTime[6], 3.5f);
    EXPECT_EQ(table->Preset(2), nullptr);
    EXPECT_EQ(table->Preset(-1), nullptr);
}

TEST_F(DifficultyTableTest, AMissingFileLeavesTheTableEmpty)
{
    TDifficultyTable* table = TDifficultyTable::Instance();
    EXPECT_FALSE(table->LoadFile("no-such-settings.xml"));
    EXPECT_EQ(table->shuffleMax, 0);
    EXPECT_EQ(table->hintMax, 0);
    EXPECT_EQ(table->PresetCount(), 0);
}

// The shipped presets: casual relaxed and untimed, normal the standard game,
// expert timed and tighter, each inside the custom sliders' bounds.
TEST_F(DifficultyTableTest, ShippedPresetsRunFromRelaxedToDemanding)
{
    TDifficultyTable* table = TDifficultyTable::Instance();
    ASSERT_TRUE(table->LoadFile("settings.xml"));
    ASSERT_EQ(table->PresetCount(), 4);
    const TBaseMahjongSettings& casual = *table->Preset(0);
    const TBaseMahjongSettings& normal = *table->Preset(1);
    const TBaseMahjongSettings& expert = *table->Preset(2);
    EXPECT_FALSE(casual.useTimer);
    EXPECT_FALSE(normal.useTimer);
    EXPECT_TRUE(expert.useTimer);
    EXPECT_FLOAT_EQ(normal.layoutTime[0], 5.0f);
    // Every slot must fall strictly from casual to normal to expert, and expert must stay above
    // zero.
    for (int i = 0; i < TBaseMahjongSettings::kLayoutTimeCount; ++i) {
        EXPECT_GT(casual.layoutTime[i], normal.layoutTime[i]) << i;
        EXPECT_GT(normal.layoutTime[i], expert.layoutTime[i]) << i;
        EXPECT_GT(expert.layoutTime[i], 0.0f) << i;
    }
    EXPECT_LT(casual.hintRecharge, normal.hintRecharge);
    EXPECT_LT(normal.hintRecharge, expert.hintRecharge);
    EXPECT_LT(casual.shuffleRecharge, normal.shuffleRecharge);
    EXPECT_LT(normal.shuffleRecharge, expert.shuffleRecharge);
    // The fourth shipped preset is checked here only against the bounds.
    for (int p = 0; p < 4; ++p) {
        const TBaseMahjongSettings& s = *table->Preset(p);
        EXPECT_GE(s.shuffleRecharge, table->shuffleMin) << p;
        EXPECT_LE(s.shuffleRecharge, table->shuffleMax) << p;
        EXPECT_GE(s.hintRecharge, table->hintMin) << p;
        EXPECT_LE(s.hintRecharge, table->hintMax) << p;
        EXPECT_GE(s.glitterRecharge, table->glitterMin) << p;
        EXPECT_LE(s.glitterRecharge, table->glitterMax) << p;
    }
}
