#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"
#include "engine/text/FontData.h"
#include "tests/engine/text/FontTestUtil.h"

namespace {

// Runs each command; returns the error text of the first that fails, "" when all pass.
std::string RunAll(FontData& data, std::initializer_list<std::u16string> commands)
{
    // Commands after a failing one are not run, so their effects never appear.
    for (const auto& c : commands) {
        if (!data.RunLine(c))
            return ToUtf8(data.LastError());
    }
    return "";
}

std::string DefineText(FontData& data, const std::u16string& name)
{
    const DataElement* d = data.FindDefine(name);
    return d ? ToUtf8(DescParserW::DataElementToString(d)) : "<none>";
}

}  // namespace

// Expected errors are compared as exact text. LayerSetDrawMode accepts 0 and 1 but rejects 2 and
// -1, and an integer parameter is never resolved through a define, while a list parameter is (w
// stands for (5 6)).
TEST(FontDataCommands, ErrorsOfTheInterpreter)
{
    struct Case {
        std::initializer_list<std::u16string> commands;
        const char* error;
    } cases[] = {
        {{u"define x 5", u"CREATELAYER l", u"layersetspacing L 2"}, ""},
        {{u"Frobnicate 1"}, "Unknown Command"},
        {{u"Define x"}, "Invalid Number of Parameters"},
        {{u"Define 1abc 5"}, "Invalid Paramater Type"},
        {{u"Define (a) 5"}, "Invalid Paramater Type"},
        {{u"Define x (1 y)"}, "Unable to Dereference \"y\""},
        {{u"SetDefaultPointSize x"}, "Invalid Paramater Type"},
        {{u"LayerSetSpacing Main 1"}, "Undefined Layer"},
        {{u"CreateLayer Main", u"LayerSetDrawMode Main 2"}, "Invalid Paramater Type"},
        {{u"CreateLayer Main", u"LayerSetDrawMode Main -1"}, "Invalid Paramater Type"},
        {{u"CreateLayer Main", u"LayerSetDrawMode Main 1", u"LayerSetDrawMode Main 0"}, ""},
        // Integers are never looked up among the defines; lists may be.
        {{u"Define n 5", u"CreateLayer Main", u"LayerSetSpacing Main n"}, "Invalid Paramater Type"},
        {{u"Define w (5 6)", u"CreateLayer Main", u"LayerSetCharWidths Main ('a' 'b') w"}, ""},
        {{u"CreateLayer Main", u"LayerSetCharWidths Main ('a' 'b') (1)"}, "List Size Mismatch"},
        {{u"CreateLayer Main", u"LayerSetOffset Main (1 2 3)"}, "Invalid Paramater Type"},
        {{u"CreateLayer Main", u"LayerSetColorMult Main (1 1 1)"}, "Invalid Paramater Type"},
        {{u"CreateLayer Main", u"LayerSetImageMap Main ('a') ((0 0 1 1))"}, "Layer image not set"},
        {{u"CreateLayer Main", u"LayerSetImage Main 'nothing.png'"}, "Failed to Load Image"},
        {{u"CreateLayerFrom Copy Main"}, "Undefined Layer"},
        {{u"CreateHorzSpanRectList r (1 2 3) (4)"}, "Invalid Paramater Type"},
    };
    // A fresh FontData per case so layers and defines from one case do not leak into the next.
    for (const auto& c : cases) {
        FontData data;
        std::string joined;
        // The joined command text only labels a failing expectation.
        for (const auto& cmd : c.commands)
            joined += ToUtf8(cmd) + "; ";
        EXPECT_EQ(RunAll(data, c.commands), c.error) << joined;
    }
}

TEST(FontDataCommands, DefinesAndSpanLists)
{
    FontData data;
    // Define b a copies a's stored value, and d copies c. In CreateHorzSpanRectList each width of
    // the second list makes one rectangle, placed left to right from x 10 with y 5 and height 7:
    // the second starts at 10 + 3 = 13. The third value of the first list does not appear in the
    // result.
    ASSERT_EQ(RunAll(data, {u"Define a 'text'", u"Define b a", u"Define c (a 1 (2))", u"Define d c",
                         u"CreateHorzSpanRectList Rects (10 5 999 7) (3 4)"}),
              "");
    EXPECT_EQ(DefineText(data, u"A"), "'text'");
    EXPECT_EQ(DefineText(data, u"b"), "'text'");
    // A define used in a list is copied as stored, quotes included.
    EXPECT_EQ(DefineText(data, u"c"), "('text', 1, (2))");
    EXPECT_EQ(DefineText(data, u"d"), "('text', 1, (2))");
    EXPECT_EQ(DefineText(data, u"rects"), "((10, 5, 3, 7), (13, 5, 4, 7))");
    // A failing redefinition leaves no define behind.
    EXPECT_EQ(RunAll(data, {u"Define a (zz)"}), "Unable to Dereference \"zz\"");
    EXPECT_EQ(DefineText(data, u"a"), "<none>");
}

TEST(FontDataCommands, CharMapAppliesGoodPairsAndReportsBadOnes)
{
    FontData data;
    // 'bc' is not one character, so the command reports an error, yet the good pairs around it
    // still apply ('a' to 'x', 'd' to 'z') and 'b' stays unmapped.
    EXPECT_EQ(RunAll(data, {u"SetCharMap ('a' 'bc' 'd') ('x' 'y' 'z')"}), "Invalid Paramater Type");
    EXPECT_EQ(data.MapChar('a'), 'x');
    EXPECT_EQ(data.MapChar('b'), 'b');
    EXPECT_EQ(data.MapChar('d'), 'z');
    // A size mismatch applies nothing: 'a' still maps to 'x'.
    EXPECT_EQ(RunAll(data, {u"SetCharMap ('a') ('q' 'r')"}), "List Size Mismatch");
    EXPECT_EQ(data.MapChar('a'), 'x');
    // Only low bytes count: U+0141 maps slot 0x41.
    EXPECT_EQ(RunAll(data, {u"SetCharMap ('\u0141') ('\u0142')"}), "");
    EXPECT_EQ(data.MapChar('A'), 0x42);
}

TEST(FontDataCommands, LayerSettings)
{
    FontData data;
    // Tags are stored in upper case. Colour components scale by 255 and truncate: 0.5 gives 0x7F
    // in the green byte and 0.2 gives 0x33 in the blue byte, with alpha in the top byte. A max
    // point size of -1 is stored as given.
    ASSERT_EQ(RunAll(data, {u"CreateLayer Main", u"LayerRequireTags Main ('bold' 'Big')",
                         u"LayerExcludeTags Main ('small')", u"LayerPointRange Main 10 -1",
                         u"LayerSetPointSize Main 20", u"LayerSetColorMult Main (1 0.5 0 1)",
                         u"LayerSetColorAdd Main (0 0 0.2 0)", u"LayerSetAscent Main 14",
                         u"LayerSetAscentPadding Main -2", u"LayerSetLineSpacingOffset Main 3",
                         u"LayerSetOffset Main (1 -1)", u"LayerSetSpacing Main 2", u"LayerSetBaseOrder Main -1",
                         u"CreateLayerFrom Shadow main", u"LayerSetCharWidths Main ('a') (7)"}),
              "");
    // Layers are found case-insensitively, and "Shadow" was made from "main".
    const FontLayer* main = data.FindLayer(u"MAIN");
    const FontLayer* shadow = data.FindLayer(u"shadow");
    ASSERT_TRUE(main && shadow);
    EXPECT_EQ(main->mRequiredTags, (std::vector<std::u16string>{u"BOLD", u"BIG"}));
    EXPECT_EQ(main->mExcludedTags, (std::vector<std::u16string>{u"SMALL"}));
    EXPECT_EQ(main->mMinPointSize, 10);
    EXPECT_EQ(main->mMaxPointSize, -1);
    EXPECT_EQ(main->mColorMult.value, 0xFFFF7F00u);
    EXPECT_EQ(main->mColorAdd.value, 0x00000033u);
    EXPECT_EQ(main->mOffsetX, 1);
    EXPECT_EQ(main->mOffsetY, -1);
    // The copy takes every setting but no glyphs.
    EXPECT_EQ(shadow->mRequiredTags, main->mRequiredTags);
    EXPECT_EQ(shadow->mPointSize, 20);
    EXPECT_EQ(shadow->mAscent, 14);
    EXPECT_EQ(shadow->mAscentPadding, -2);
    EXPECT_EQ(shadow->mLineSpacingOffset, 3);
    EXPECT_EQ(shadow->mSpacing, 2);
    EXPECT_EQ(shadow->mBaseOrder, -1);
    EXPECT_EQ(shadow->mColorMult.value, main->mColorMult.value);
    EXPECT_TRUE(main->HasPage('a'));
    EXPECT_FALSE(shadow->HasPage('a'));
    ASSERT_EQ(data.Layers().size(), 2u);
}

TEST(FontDataCommands, SecondLayerOfTheSameNameReplacesTheFirst)
{
    FontData data;
    // "CreateLayer a" replaces A in place, so there are still two layers, A keeps index 0, and the
    // spacing of 5 set before does not survive: 7 is the only value seen.
    ASSERT_EQ(RunAll(data, {u"CreateLayer A", u"CreateLayer B", u"LayerSetSpacing A 5", u"CreateLayer a",
                         u"LayerSetSpacing A 7"}),
              "");
    ASSERT_EQ(data.Layers().size(), 2u);
    EXPECT_EQ(data.Layers()[0].get(), data.FindLayer(u"A"));  // keeps its place
    EXPECT_EQ(data.Layers()[1].get(), data.FindLayer(u"B"));
    EXPECT_EQ(data.FindLayer(u"A")->mSpacing, 7);
}

TEST(FontDataCommands, CharWidthsOffsetsOrdersAndKerning)
{
    FontData data;
    // 'xy' is not one character, so the command reports an error, but 'A' and U+0416 still get
    // widths 10 and 12, each paired by position.
    EXPECT_EQ(RunAll(data, {u"CreateLayer Main", u"LayerSetCharWidths Main ('A' 'xy' '\u0416') (10 3 12)"}),
              "Invalid Paramater Type");
    // Kerning amounts are kept as signed bytes: 300 becomes 300 - 256 = 44 and -129 becomes 127.
    ASSERT_EQ(RunAll(data, {u"LayerSetCharOffsets Main ('A' 'B') ((1 2) (3 4))", u"LayerSetCharOrders Main ('A') (5)",
                         u"LayerSetKerningPairs Main ('AV' 'A\u0416' 'Ax') (-2 300 -129)"}),
              "");
    const FontLayer& layer = *data.FindLayer(u"Main");
    ASSERT_TRUE(layer.Find('A'));
    EXPECT_EQ(layer.Find('A')->width, 10);
    EXPECT_EQ(layer.Find(u'\u0416')->width, 12);
    // 'x' shares a page with 'A', so it has an entry whose width stays 0.
    EXPECT_EQ(layer.Find('x')->width, 0);  // page 0 exists, 'x' was never set
    EXPECT_EQ(layer.Find('B')->offsetX, 3);
    EXPECT_EQ(layer.Find('B')->offsetY, 4);
    EXPECT_EQ(layer.Find('A')->order, 5);
    EXPECT_EQ(layer.Find('A')->KerningTo('V'), -2);
    EXPECT_EQ(layer.Find('A')->KerningTo(u'\u0416'), 44);  // low byte of 300
    EXPECT_EQ(layer.Find('A')->KerningTo('x'), 127);       // low byte of -129
    EXPECT_EQ(layer.Find('A')->KerningTo('W'), 0);
    // No page covers U+0500, so Find returns null instead of an empty entry.
    EXPECT_EQ(layer.Find(u'\u0500'), nullptr);

    // A pair whose first character has no page ends the command with success.
    EXPECT_EQ(RunAll(data, {u"LayerSetKerningPairs Main ('AW' '\u0500A' 'AT') (-1 -1 -1)"}), "");
    EXPECT_EQ(layer.Find('A')->KerningTo('W'), -1);
    EXPECT_EQ(layer.Find('A')->KerningTo('T'), 0);
    // Each character offset must be exactly two numbers.
    EXPECT_EQ(RunAll(data, {u"LayerSetCharOffsets Main ('A') ((1 2 3))"}), "Invalid Paramater Type");
}

class FontDataFile : public FontFixtureDir {};

TEST_F(FontDataFile, ErrorsAreLoggedWithFileLineAndCommand)
{
    WriteAsset("fonts/bad.txt", "SetDefaultPointSize 12;\nCreateLayer Main;\n\nLayerSetSpacing Nope 2;\nCreateLayer X;");
    FontData data;
    // Load returns true even though a command failed; IsLoaded is what reports the failure.
    // Commands before it took effect (point size 12), and those after it did not (X is missing).
    EXPECT_TRUE(data.Load("fonts/bad.txt"));
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.DefaultPointSize(), 12);
    EXPECT_EQ(data.FindLayer(u"X"), nullptr);
    EXPECT_NE(ReadLog().find("font fonts/bad.txt line 4: Undefined Layer in \"LayerSetSpacing Nope 2\""),
              std::string::npos);

    WriteAsset("fonts/good.txt", "CreateLayer Main; LayerSetCharWidths Main ('a') (4)");
    FontData good;
    EXPECT_TRUE(good.Load("fonts/good.txt"));
    EXPECT_TRUE(good.IsLoaded());
    // A second Load on a loaded FontData returns false.
    EXPECT_FALSE(good.Load("fonts/good.txt"));  // loaded once only
}
