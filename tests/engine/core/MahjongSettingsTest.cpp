/*
 * Checks the binary and XML forms of the Mahjong rule settings: Save writes a fixed-size block
 * that Load reads back, Load tolerates a truncated block, and ReadXml updates only the attributes
 * present. ExpectSameRules compares every rule field, so a partial XML read can be checked against
 * a default object with one change.
 */
#include <gtest/gtest.h>

#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/MahjongSettings.h"

namespace {

std::string BytesOf(const TBaseBuffer& b)
{
    return std::string(b.Bytes().begin(), b.Bytes().end());
}

void ExpectSameRules(const TBaseMahjongSettings& a, const TBaseMahjongSettings& b)
{
    EXPECT_EQ(a.showFreeTiles, b.showFreeTiles);
    EXPECT_EQ(a.showBonusTime, b.showBonusTime);
    EXPECT_EQ(a.useTimer, b.useTimer);
    EXPECT_EQ(a.shuffleRecharge, b.shuffleRecharge);
    EXPECT_EQ(a.hintRecharge, b.hintRecharge);
    EXPECT_EQ(a.glitterRecharge, b.glitterRecharge);
    // The message numbers layout times from 1, matching the one-based layouttimeN attribute names
    // used in the XML test.
    for (int i = 0; i < TBaseMahjongSettings::kLayoutTimeCount; ++i)
        EXPECT_FLOAT_EQ(a.layoutTime[i], b.layoutTime[i]) << "layout time " << i + 1;
}

}  // namespace

TEST(MahjongSettings, BlockIsFortyThreeBytesWithTheFlagsInStoredOrder)
{
    TBaseMahjongSettings r;
    r.shuffleRecharge = 0x01020304;
    r.hintRecharge = -2;
    r.glitterRecharge = 7;
    r.useTimer = true;
    r.showFreeTiles = false;
    r.showBonusTime = true;
    // The times cover a fraction, a value below a thousandth, a negative value and whole numbers,
    // each stored as an integer count of thousandths.
    const float times[7] = {2.5f, 0.0004f, -1.5f, 10.0f, 5.0f, 4.8f, 0.001f};
    for (int i = 0; i < 7; ++i)
        r.layoutTime[i] = times[i];

    TBufferBin b;
    r.Save(b);
    // Integers go least significant byte first, as 0x01020304 shows, and -2 becomes FE FF FF FF in
    // two's complement; the flags follow as single bytes.
    const std::string expected = std::string("\x04\x03\x02\x01", 4) + std::string("\xFE\xFF\xFF\xFF", 4) +
                                 std::string("\x07\x00\x00\x00", 4) +
                                 std::string("\x01\x00\x01", 3) +  // use timer, free tiles, bonus time
                                 std::string("\xC4\x09\x00\x00", 4) +  // 2500
                                 std::string("\x00\x00\x00\x00", 4) +  // 0.0004 truncates to 0
                                 std::string("\x24\xFA\xFF\xFF", 4) +  // -1500
                                 std::string("\x10\x27\x00\x00", 4) +  // 10000
                                 std::string("\x88\x13\x00\x00", 4) +  // 5000
                                 std::string("\xC0\x12\x00\x00", 4) +  // 4800
                                 std::string("\x01\x00\x00\x00", 4);   // 1
    // Three ints, three flag bytes and seven four-byte times give 12 + 3 + 28 = 43.
    ASSERT_EQ(expected.size(), TBaseMahjongSettings::kBlockSize);
    EXPECT_EQ(BytesOf(b), expected);

    TBaseMahjongSettings back;
    back.Load(b);
    // Load consumes exactly the block, leaving the buffer at its end.
    EXPECT_TRUE(b.AtEnd());
    EXPECT_EQ(back.shuffleRecharge, 0x01020304);
    EXPECT_EQ(back.hintRecharge, -2);
    EXPECT_TRUE(back.useTimer);
    EXPECT_FALSE(back.showFreeTiles);
    EXPECT_TRUE(back.showBonusTime);
    EXPECT_FLOAT_EQ(back.layoutTime[0], 2.5f);
    // The truncated 0.0004 comes back as 0, so the round trip loses anything finer than a
    // thousandth.
    EXPECT_FLOAT_EQ(back.layoutTime[1], 0.0f);
    EXPECT_FLOAT_EQ(back.layoutTime[2], -1.5f);
}

TEST(MahjongSettings, AnyNonZeroFlagByteReadsTrueAndAShortBlockReadsZeros)
{
    TBufferBin b;
    // Twelve zero bytes fill the three recharge ints, so the next bytes land on the flags.
    for (int i = 0; i < 12; ++i)
        b.PutByte(0);
    b.PutByte(2);
    b.PutByte(0xFF);  // the block stops after the second flag
    TBaseMahjongSettings r;
    r.Load(b);
    // Flag bytes 2 and 0xFF both read as true; the missing third flag and every layout time read
    // as zero.
    EXPECT_TRUE(r.useTimer);
    EXPECT_TRUE(r.showFreeTiles);
    EXPECT_FALSE(r.showBonusTime);
    EXPECT_EQ(r.shuffleRecharge, 0);
    EXPECT_FLOAT_EQ(r.layoutTime[6], 0.0f);
}

TEST(MahjongSettings, XmlKeepsCurrentValuesButResetsMissingLayoutTimes)
{
    TiXmlDocument doc;
    doc.Parse("<settings usetimer=\"1\"/>");
    TBaseMahjongSettings fresh;
    // Only usetimer is present, so every other field keeps its default, matching a default object
    // with just useTimer set.
    fresh.ReadXml(doc.RootElement());
    TBaseMahjongSettings expected;
    expected.useTimer = true;
    ExpectSameRules(fresh, expected);

    // A record that was changed before: switches and recharges keep their
    // value, layout times fall back to 5.0.
    TBaseMahjongSettings changed;
    changed.hintRecharge = 99;
    changed.showBonusTime = false;
    changed.layoutTime[3] = 12.0f;
    TiXmlDocument second;
    // Attribute names are lowercase, layouttime2 fills index 1, and showfreetiles accepts the word
    // false.
    second.Parse("<settings shufflerecharge=\"45\" layouttime2=\"7.25\" showfreetiles=\"false\"/>");
    changed.ReadXml(second.RootElement());
    EXPECT_EQ(changed.hintRecharge, 99);
    EXPECT_FALSE(changed.showBonusTime);
    EXPECT_EQ(changed.shuffleRecharge, 45);
    EXPECT_FALSE(changed.showFreeTiles);
    EXPECT_FLOAT_EQ(changed.layoutTime[1], 7.25f);
    // layoutTime[3] was set to 12 before the read; unlike the switches and recharges, it does not
    // survive.
    EXPECT_FLOAT_EQ(changed.layoutTime[3], 5.0f);
}
