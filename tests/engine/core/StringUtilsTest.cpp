/*
 * Table-driven checks of the string helpers: Latin-1 and UTF-8 conversion between byte, UTF-16 and
 * UTF-32 strings, path splitting and joining, printf-style formatting, ASCII case mapping,
 * trimming, splitting, strict number parsing and thousands grouping. Each table row streams its
 * input as the failure message, so a broken case names itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/StringUtils.h"

TEST(StringUtils, ByteWideConversionsAreLatin1)
{
    EXPECT_EQ(StrToWStr("\xE9"), std::u16string(1, u'\u00E9'));
    EXPECT_EQ(WStrToStr(u"\u00E9"), "\xE9");
    // A character above 0xFF does not fit in one byte, so the whole result is empty rather than
    // partly converted.
    EXPECT_EQ(WStrToStr(u"ab\u0416"), "");
}

TEST(StringUtils, Utf8RoundTripsBmpAndSupplementary)
{
    const std::u16string text = u"Ж\u00E9a\U0001F600";
    const std::string utf8 = ToUtf8(text);
    EXPECT_EQ(utf8, "\xD0\x96\xC3\xA9" "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(utf8), text);
    // Decoding stops at the embedded NUL, so only the two characters before it come back.
    EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), u"ab");
    EXPECT_EQ(DecodeUtf8("\xD0\x96z"), U"Жz");
    // Broken and overlong sequences never swallow the following text.
    EXPECT_EQ(DecodeUtf8("\xD0z"), U"\uFFFDz");
    // The overlong two-byte form yields one replacement character, and the next byte is still read
    // as z.
    EXPECT_EQ(DecodeUtf8("\xC0\x80z"), U"\uFFFDz");
    EXPECT_EQ(DecodeUtf8("\xFFz"), U"\uFFFDz");
}

TEST(StringUtils, PathSplitting)
{
    struct Case {
        const char* path;
        bool keep;
        const char* dir;
    } dirs[] = {{"a/b\\c.png", false, "a/b"}, {"a/b\\c.png", true, "a/b\\"}, {"file.png", false, ""},
                {"file.png", true, ""},         {"/a", false, ""}};
    // Both slash kinds count as separators, and keep retains the last one. A bare name, or a path
    // with only a leading slash, gives an empty directory.
    for (const auto& c : dirs)
        EXPECT_EQ(DirName(c.path, c.keep), c.dir) << c.path;

    struct BaseCase {
        const char* path;
        const char* name;
    } bases[] = {{"dir/name.png", "name"}, {"dir.old/name", "name"}, {"name", "name"}, {"a/b.c.d", "b.c"}};
    // Only the final extension is removed, so a.b.c.d gives b.c, and a dot in a directory name is
    // ignored.
    for (const auto& c : bases)
        EXPECT_EQ(BaseNameNoExt(c.path), c.name) << c.path;
}

TEST(StringUtils, CombinePathResolvesOnlyLeadingDots)
{
    struct Case {
        const char* rel;
        const char* base;
        const char* result;
    } cases[] = {
        {"C:/x.png", "anything", "C:/x.png"},
        {"a.png", "D:\\data", "D:\\data\\a.png"},
        {"/a.png", "base", "/a.png"},
        {"a.png", "", "a.png"},
        {"../img/a.png", "fonts/set1", "fonts/img/a.png"},
        {"x/../a.png", "fonts", "fonts/x/../a.png"},
        {"../../a", "f", "../a"},
        {"./a.png", "fonts/", "fonts/a.png"},
        {"../a.png", "../up", "../a.png"},
        {"../b.png", "../..", "../../../b.png"},
        {"img/a.png", "fonts", "fonts/img/a.png"},
    };
    // Each leading ../ drops one trailing component of base, so ../../a on f drops f and keeps one
    // ../. A base made only of .. segments is extended instead, giving ../../../b.png. Dots later
    // in rel are left as written.
    for (const auto& c : cases)
        EXPECT_EQ(CombinePath(c.rel, c.base), c.result) << c.rel << " on " << c.base;
}

TEST(StringUtils, FormattingGrowsBeyondSmallBuffer)
{
    EXPECT_EQ(StringFormat("%d-%s", 7, "x"), "7-x");
    const std::string long500(500, 'q');
    EXPECT_EQ(StringFormat("%s", long500.c_str()), long500);
    // A two-million-character result checks that the output is not cut to a fixed buffer size.
    EXPECT_EQ(StringFormat("%s", std::string(2000000, 'z').c_str()).size(), 2000000u);
}

TEST(StringUtils, CaseAndComparison)
{
    // Only ASCII letters change, so the byte 0xC9 passes through untouched.
    EXPECT_EQ(StrToLower("AbC\xC9z"), "abc\xC9z");
    EXPECT_EQ(WStrToUpper(u"ab\u00E9\u0436z"), u"AB\u00E9\u0436Z");
    EXPECT_TRUE(StrEquals("abc", "abc"));
    EXPECT_FALSE(StrEquals("abc", "abd"));
}

TEST(StringUtils, TrimAndSplit)
{
    EXPECT_EQ(TrimSpaces(nullptr), nullptr);
    char buf[] = "  a b\t  ";
    // Only spaces are trimmed, so the trailing tab survives.
    EXPECT_STREQ(TrimSpaces(buf), "a b\t");

    std::vector<std::string> out{"stale"};
    // Tokens are trimmed, empty ones are dropped, and the stale contents of out are replaced,
    // giving 3.
    EXPECT_EQ(SplitString("a; b;;c ;", ';', out), 3);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitString("   ", ';', out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(SplitString("", ',', out), 0);
}

TEST(StringUtils, StrictIntParsing)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0x1F", true, 31}, {"0XfF", true, 255}, {"-12", true, -12}, {"-", true, 0},  {"", false, 0},
                 {"-0x10", false, 0}, {"+5", false, 0},  {" 5", false, 0},   {"12x", false, 0}, {"1x2", false, 0},
                 {"00x1", false, 0}, {"4294967297", true, 1}};
    // A lone minus sign is accepted as 0. 4294967297 is 2^32 + 1 and comes back as 1, its value in
    // 32 bits. Hex needs exactly a 0x prefix and no sign.
    for (const auto& c : cases) {
        // Preset to 99 so the check shows that a failed parse also writes 0.
        int v = 99;
        EXPECT_EQ(StrToInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        int w = 99;
        EXPECT_EQ(WStrToInt(StrToWStr(c.text), w), c.ok) << c.text;
        EXPECT_EQ(w, c.value) << c.text;
    }
}

TEST(StringUtils, StrictFloatParsing)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1.25", true, 1.25f}, {".5", true, 0.5f}, {"-.5", true, -0.5f}, {"3.", true, 3.0f},
                 {"-", true, 0.0f},     {"1e5", false, 0},  {"1.2.3", false, 0},  {"", false, 0}};
    // A dot may stand with digits on only one side, while exponents and a second dot are rejected.
    for (const auto& c : cases) {
        float v = 99;
        EXPECT_EQ(StrToFloat(c.text, v), c.ok) << c.text;
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
        float w = 99;
        EXPECT_EQ(WStrToFloat(StrToWStr(c.text), w), c.ok) << c.text;
        EXPECT_FLOAT_EQ(w, c.value) << c.text;
    }
}

TEST(StringUtils, ThousandsGrouping)
{
    struct Case {
        int v;
        const char* text;
    } cases[] = {{0, "0"}, {100, "100"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {1234567, "1,234,567"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatThousands(c.v), c.text);
}
