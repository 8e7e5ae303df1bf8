/*
 * Tests the INI text parser and its section and key lookups by rendering a parsed object to one
 * string with Dump and comparing it with an expected rendering. The table cases pin down line
 * splitting, trimming, merging of repeated headers and where comment lines attach. Further tests
 * cover the sorted iteration order, typed getters and their defaults, merging versus clearing
 * across Parse calls, loading through the user-data fixture, and random input.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/IniFile.h"
#include "UserDataFixture.h"

namespace {

// "[name]" per section, then "key=value" per key, in iteration order; comments
// in braces where present.
std::string Dump(IniFile_t& ini)
{
    std::string out;
    // Iterators are compared with Differs and advanced with Next; a section with no keys renders
    // as its bare bracketed name, since "|" follows keys only.
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        out += "[" + s.Name() + "]";
        if (!s.Section().comment.empty())
            out += "{" + s.Section().comment + "}";
        for (IniKeyIter k = s.Section().KeysBegin(); k.Differs(s.Section().KeysEnd()); k.Next()) {
            out += k.Name() + "=" + k.Value();
            if (!k.Entry().comment.empty())
                out += "{" + k.Entry().comment + "}";
            out += "|";
        }
    }
    return out;
}

std::string ParseDump(const std::string& text)
{
    IniFile_t ini;
    // Passing true for the third argument clears any earlier content; on this fresh object that
    // changes nothing.
    ini.Parse(text.data(), text.size(), true);
    return Dump(ini);
}

}  // namespace

TEST(IniParse, LinesSectionsKeysAndComments)
{
    // The expected dumps show that comment text is stored line by line with a CR LF ending
    // whatever the input used, and that keys are listed in byte order rather than input order, as
    // in the lone-CR case where b comes before k.
    struct Case {
        const char* what;
        // A std::string rather than a const char* lets the zero-byte case keep its embedded NUL
        // through the explicit length of 12.
        std::string text;
        std::string dump;
    } cases[] = {
        {"values keep their spaces", "[A]\r\nx = 5 \r\n", "[A]x= 5 |"},
        {"LF line ends", "[A]\nx = 5 \n", "[A]x= 5 |"},
        {"mixed line ends, no final break", "[A]\r\nx=1\ny=2", "[A]x=1|y=2|"},
        {"lines before any header define nothing", "x=1\r\nflag\r\n", ""},
        {"last key wins, repeated header merges", "[A]\nk=1\n[B]\nz=0\n[A]\nk=2\nm=3\n", "[A]k=2|m=3|[B]z=0|"},
        {"further '=' belong to the value", "[S]\na = b=c\n", "[S]a= b=c|"},
        {"only spaces are trimmed from keys", "[S]\n \tkey\t = v\n", "[S]\tkey\t= v|"},
        {"empty key", "[S]\n=v\n", "[S]=v|"},
        {"key without '=' has an empty value", "[S]\nk=1\n  k  \n\n", "[S]k=|"},
        {"header name is not trimmed, tail ignored", "[ Main ] tail\nq=1\n", "[ Main ]q=1|"},
        {"header without ']'", "[Open end\nk=v\n", "[Open end]k=v|"},
        {"names are case-sensitive", "[Main]\nX=1\nx=2\n[main]\n", "[Main]X=1|x=2|[main]"},
        {"a lone CR ends a line", ";c\r[S]\rk=a\rb\r", "[S]{;c\r\n}b=|k=a|"},
        {"CR LF is one line end, CR CR LF two", "[S]\r\nk=1\r\r\nj=2\n\rm=3", "[S]j=2|k=1|m=3|"},
        {"text ends at a zero byte", std::string("[S]\nk=v\0[T]\n", 12), "[S]k=v|"},
        {"first character only decides the kind", "[S]\nk=;x\nj=[x]\n[[y]\n", "[S]j=[x]|k=;x|[[y]"},
        {"comments attach to the next header or key", ";head\r\n[S]\r\n;note\r\n;two\r\ny=2\r\n",
         "[S]{;head\r\n}y=2{;note\r\n;two\r\n}|"},
        {"a comment before a bare key attaches to nothing", "[S]\n;c\nflag\nz=1\n", "[S]flag=|z=1|"},
        {"a comment stays pending over lines outside sections", ";c\nx=1\n[S]\n", "[S]{;c\r\n}"},
    };
    // Each case parses into a new object, so nothing carries over between cases.
    for (const auto& c : cases)
        EXPECT_EQ(ParseDump(c.text), c.dump) << c.what;
}

TEST(IniParse, IterationIsInByteOrder)
{
    // Sections and keys alike come out sorted by byte value, so uppercase names precede lowercase
    // ones: B, then a, then b.
    EXPECT_EQ(ParseDump("[b]\nz=1\na=2\nB=3\n[a]\n[B]\n"), "[B][a][b]B=3|a=2|z=1|");
}

TEST(IniLookups, DefaultsOnlyForAbsentKeys)
{
    const std::string text = "[S]\nint=12abc\nword=abc\nempty=\nf=1.5x\nneg= -3\n";
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), false);
    IniSection& s = ini.GetSection("S");
    // GetInt reads a leading number and ignores the rest: "12abc" gives 12, and " -3" gives -3
    // despite the leading space.
    EXPECT_EQ(s.GetInt("int", 9), 12);
    // A present but non-numeric or empty value yields 0, not the default; only the absent key
    // returns 9.
    EXPECT_EQ(s.GetInt("word", 9), 0);
    EXPECT_EQ(s.GetInt("empty", 9), 0);
    EXPECT_EQ(s.GetInt("neg", 9), -3);
    EXPECT_EQ(s.GetInt("absent", 9), 9);
    EXPECT_FLOAT_EQ(s.GetFloat("f", 9.0f), 1.5f);
    EXPECT_FLOAT_EQ(s.GetFloat("empty", 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("absent", 9.0f), 9.0f);
    EXPECT_EQ(s.GetString("empty", "d"), "");
    EXPECT_EQ(s.GetString("absent", "d"), "d");
    // Find on the same key twice gives iterators that compare equal, and a missing key gives
    // KeysEnd.
    EXPECT_FALSE(s.Find("int").Differs(s.Find("int")));
    EXPECT_FALSE(s.Find("absent").Differs(s.KeysEnd()));
    // SetString overwrites an existing value and creates a missing key, so the sum is 4 + 5 = 9.
    s.SetString("int", "4");
    s.SetString("new", "5");
    EXPECT_EQ(s.GetInt("int", 0) + s.GetInt("new", 0), 9);

    // FindSection does not create a section but GetSection does, so the count goes from 1 to 2.
    EXPECT_FALSE(ini.FindSection("missing").Differs(ini.SectionsEnd()));
    EXPECT_EQ(ini.SectionCount(), 1u);
    EXPECT_EQ(ini.GetSection("missing").KeyCount(), 0u);
    EXPECT_EQ(ini.SectionCount(), 2u);
    EXPECT_EQ(ini.FindSection("S").Name(), "S");
}

TEST(IniParse, EmptyInputChangesNothingAndMergeKeepsEarlierKeys)
{
    IniFile_t ini;
    const std::string first = "[A]\nx=1\n";
    ini.Parse(first.data(), first.size(), false);
    ini.Parse("", 0, true);  // not even the clear flag applies
    EXPECT_EQ(Dump(ini), "[A]x=1|");
    const std::string second = "[A]\ny=2\n[B]\n";
    // Without the clear flag a second Parse merges: x survives beside the new y, and B appears
    // with no keys.
    ini.Parse(second.data(), second.size(), false);
    EXPECT_EQ(Dump(ini), "[A]x=1|y=2|[B]");
    // With the clear flag the earlier x is dropped, leaving only what the second text defines.
    ini.Parse(second.data(), second.size(), true);
    EXPECT_EQ(Dump(ini), "[A]y=2|[B]");
}

using IniFiles = UserDataFixture;

TEST_F(IniFiles, LoadReadsByLogicalPathAndIgnoresMissingFiles)
{
    IniFile_t ini;
    // The path returned by WriteUserFile goes straight to Load, in the same form as the "user:"
    // path below.
    ini.Load(WriteUserFile("a.ini", "[A]\r\nx=1\r\n"), false);
    // Neither a missing file nor an empty one clears the content, even with the clear flag set,
    // and nothing is logged.
    ini.Load("user:missing.ini", true);
    ini.Load(WriteUserFile("empty.ini", ""), true);
    EXPECT_EQ(Dump(ini), "[A]x=1|");
    // The last line has no line break and is still read.
    ini.Load(WriteUserFile("b.ini", "[B]\ny=2"), false);
    EXPECT_EQ(Dump(ini), "[A]x=1|[B]y=2|");
    EXPECT_EQ(ReadLog(), "");
}

TEST(IniParse, ArbitraryBytesNeverBreakTheParser)
{
    // A fixed seed keeps the 2000 random inputs identical across runs.
    std::mt19937 rng(7);
    // sizeof alphabet is 12, counting the implicit terminator; subtracting 1 leaves 11 choices,
    // the last being the explicit zero byte.
    const char alphabet[] = "[]=;\r\n \tab\0";
    for (int round = 0; round < 2000; ++round) {
        std::string text(rng() % 64, ' ');
        for (char& c : text)
            c = (rng() % 4 == 0) ? char(rng() % 256) : alphabet[rng() % (sizeof alphabet - 1)];
        IniFile_t ini;
        ini.Parse(text.data(), text.size(), true);
        for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next())
            for (IniKeyIter k = s.Section().KeysBegin(); k.Differs(s.Section().KeysEnd()); k.Next())
                EXPECT_EQ(k.Value().find('\n'), std::string::npos);
    }
}
