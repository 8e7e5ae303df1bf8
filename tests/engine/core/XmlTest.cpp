/*
 * Exercises the XML helper layer: attribute getters with defaults and fallback attribute names,
 * colour, four-int and list parsing, child and text access, opening files by "user:" path into a
 * caller's slot or one shared document, failure logging, and a nesting-depth count that refuses
 * overly deep files before parsing. The getter tests share one element parsed afresh in each
 * SetUp. The file tests write through UserDataFixture and compare the log text exactly. The shared
 * document is closed in TearDown so none carries into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Xml.h"
#include "UserDataFixture.h"

namespace {

// One element holding every attribute form the getters meet in data files.
class XmlGetters : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.Parse(R"(<e s="hello" empty="" one="1" tru="true" Tru="True" zero="0" yes="yes" two="2"
                      px="12px" abc="abc" neg=" -5" f="2.5" exp="1e2" fc="42"
                      red="ff0000" half="80ff0000" dotted="0.255.0.255" three="1.2.3" word="red"
                      q="255.0.0.128" four="1,2,3,4" tri="1,2,3" list="a; b;;c ;"
                      pts="10,20; 30 ,40" gaps="1,2;;3,4" odd="5;6,7;,;8,9,10" fpts="1.5,-2.25;3,4"/>)");
        // A fatal failure in SetUp skips the test body, so no getter ever runs on a null root.
        ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
        e = doc.RootElement();
    }
    TiXmlDocument doc;
    TiXmlElement* e = nullptr;
};

// Tags every channel failure with `what`, so a failing entry in the colour table names itself.
void ExpectColor(const TColorF& c, float r, float g, float b, float a, const char* what)
{
    EXPECT_FLOAT_EQ(c.r, r) << what;
    EXPECT_FLOAT_EQ(c.g, g) << what;
    EXPECT_FLOAT_EQ(c.b, b) << what;
    EXPECT_FLOAT_EQ(c.a, a) << what;
}

}  // namespace

// An attribute that is present but empty comes back as "", not the default; only a missing
// attribute or a null element yields the default.
TEST_F(XmlGetters, StringsKeepEmptyValuesAndDefaultOnlyWhenMissing)
{
    EXPECT_EQ(XmlGetString(e, "s", "d"), "hello");
    EXPECT_EQ(XmlGetString(e, "empty", "d"), "");
    EXPECT_EQ(XmlGetString(e, "missing", "d"), "d");
    EXPECT_EQ(XmlGetString(e, "S", "d"), "d");  // names are case-sensitive
    EXPECT_EQ(XmlGetString(nullptr, "s", "d"), "d");
}

// The int table shows lenient reading. "12px" gives 12 from its leading digits, a non-numeric
// "abc" gives 0 rather than the default, and " -5" tolerates a leading space. An empty primary
// falls to the fallback name ("fc" gives 42) or, if that is missing too ("nope"), to the default
// 7. A present primary ("px") wins over the fallback.
TEST_F(XmlGetters, NumbersAndBooleansReadLenientlyWithFallbackName)
{
    struct IntCase {
        const char* name;
        const char* fallback;
        int expected;
    } ints[] = {
        {"px", "", 12},     {"abc", "", 0},     {"neg", "", -5},    {"missing", "", 7},
        {"empty", "", 7},   {"empty", "fc", 42}, {"missing", "fc", 42}, {"px", "fc", 12},
        {"empty", "nope", 7},
    };
    for (const auto& c : ints)
        EXPECT_EQ(XmlGetInt(e, c.name, 7, c.fallback), c.expected) << c.name << "/" << c.fallback;
    EXPECT_EQ(XmlGetInt(nullptr, "px", 7, "fc"), 7);

    // Only "1" and "true" read as true; "True", "yes", "2" and "0" read false even with default
    // true, while missing or empty keep the default.
    struct BoolCase {
        const char* name;
        bool def;
        bool expected;
    } bools[] = {
        {"one", false, true},  {"tru", false, true},  {"Tru", true, false},   {"zero", true, false},
        {"yes", true, false},  {"two", true, false},  {"missing", true, true}, {"empty", true, true},
        {"missing", false, false},
    };
    for (const auto& c : bools)
        EXPECT_EQ(XmlGetBool(e, c.name, c.def), c.expected) << c.name;
    // An empty primary with fallback "one" reads that fallback, giving true.
    EXPECT_TRUE(XmlGetBool(e, "empty", false, "one"));

    EXPECT_FLOAT_EQ(XmlGetFloat(e, "f", 0.0f), 2.5f);
    // "1e2" reads as 100, so exponent notation is accepted; "abc" below gives 0 rather than the
    // default 3.
    EXPECT_FLOAT_EQ(XmlGetFloat(e, "exp", 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(XmlGetFloat(e, "abc", 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(XmlGetFloat(e, "empty", 3.0f, "fc"), 42.0f);
    EXPECT_FLOAT_EQ(XmlGetFloat(e, "missing", 3.0f), 3.0f);
}

TEST_F(XmlGetters, ColoursInBothForms)
{
    const TColorF def{0.1f, 0.2f, 0.3f, 0.4f};
    ExpectColor(XmlGetColor(e, "red", def), 1, 0, 0, 1, "RRGGBB is opaque");
    ExpectColor(XmlGetColor(e, "half", def), 1, 0, 0, 128 / 255.0f, "AARRGGBB");
    ExpectColor(XmlGetColor(e, "dotted", def), 0, 1, 0, 1, "four dotted numbers");
    ExpectColor(XmlGetColor(e, "q", def), 1, 0, 0, 128 / 255.0f, "dotted alpha");
    ExpectColor(XmlGetColor(e, "three", def), 0, 0, 1 / 255.0f, 1, "three numbers fall to hex");
    ExpectColor(XmlGetColor(e, "word", def), 0.1f, 0.2f, 0.3f, 0.4f, "not a colour");
    ExpectColor(XmlGetColor(e, "empty", def), 0.1f, 0.2f, 0.3f, 0.4f, "empty");
    ExpectColor(XmlGetColor(e, "missing", def), 0.1f, 0.2f, 0.3f, 0.4f, "missing");
    ExpectColor(XmlGetColor(nullptr, "red", def), 0.1f, 0.2f, 0.3f, 0.4f, "no element");
}

TEST_F(XmlGetters, Int4WritesWhatItReadEvenWhenIncomplete)
{
    int v[4] = {-1, -1, -1, -1};
    EXPECT_TRUE(XmlGetInt4(v, ",", e, "four"));
    // Weighting each slot by a power of ten checks both the values and their order at once: 1 +
    // 2*10 + 3*100 + 4*1000 = 4321.
    EXPECT_EQ(v[0] + v[1] * 10 + v[2] * 100 + v[3] * 1000, 4321);

    int w[4] = {-1, -1, -1, -1};
    // Only three pieces: the call fails, but the three values it did read are still written and
    // w[3] keeps -1.
    EXPECT_FALSE(XmlGetInt4(w, ",", e, "tri"));
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 2);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[3], -1);

    int u[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(XmlGetInt4(u, ",", e, "missing"));
    EXPECT_FALSE(XmlGetInt4(u, ",", e, "empty"));
    EXPECT_FALSE(XmlGetInt4(u, ",", nullptr, "four"));
    // Every failed call leaves the first slot at -1, so nothing is written when there is no value
    // to read.
    EXPECT_EQ(u[0], -1);
}

TEST_F(XmlGetters, ListsSplitTrimAndSkipEmptyPieces)
{
    std::vector<std::string> list{"old"};
    // "a; b;;c ;" becomes {"a","b","c"}. Pieces are trimmed and empty ones dropped, and the
    // earlier "old" entry is gone, so the string list is replaced rather than appended.
    XmlGetStringList(e, "list", ';', list);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    XmlGetStringList(e, "missing", ';', list);
    // A missing attribute still clears the list.
    EXPECT_TRUE(list.empty());

    std::vector<TIntPoint> pts;
    XmlGetPointList(e, "pts", pts);
    // Spaces around the numbers ("30 ,40") are tolerated.
    EXPECT_EQ(pts, (std::vector<TIntPoint>{{10, 20}, {30, 40}}));

    std::vector<TIntPoint> gaps;
    XmlGetPointList(e, "gaps", gaps);
    XmlGetPointList(e, "gaps", gaps);  // appends again
    EXPECT_EQ(gaps, (std::vector<TIntPoint>{{1, 2}, {3, 4}, {1, 2}, {3, 4}}));

    std::vector<TIntPoint> odd;
    XmlGetPointList(e, "odd", odd);  // "5" and "," lack a second number
    // In "5;6,7;,;8,9,10", "5" and "," are skipped and "8,9,10" yields (8,9), so a third number is
    // ignored.
    EXPECT_EQ(odd, (std::vector<TIntPoint>{{6, 7}, {8, 9}}));

    std::vector<TPoint> fpts;
    XmlGetFloatPointList(e, "fpts", fpts);
    // A null element adds nothing, so only the two points from the first call remain.
    XmlGetFloatPointList(nullptr, "fpts", fpts);
    ASSERT_EQ(fpts.size(), 2u);
    EXPECT_FLOAT_EQ(fpts[0].x, 1.5f);
    EXPECT_FLOAT_EQ(fpts[0].y, -2.25f);
    EXPECT_FLOAT_EQ(fpts[1].x, 3.0f);
    EXPECT_FLOAT_EQ(fpts[1].y, 4.0f);
}

TEST(XmlTree, ChildrenAndText)
{
    TiXmlDocument doc;
    doc.Parse("<r><item id='1'>first<b/>more</item><other/><item id='2'><item id='deep'/></item>"
              "<t><b>bold</b>tail</t><c><![CDATA[raw <x>]]></c><empty></empty></r>");
    ASSERT_FALSE(doc.Error());
    TiXmlElement* r = doc.RootElement();

    // The list starts with one nullptr, so the found children land at indices 1 and 2. The nested
    // id="deep" item is not collected because only direct children count.
    std::vector<TiXmlElement*> items{nullptr};
    XmlGetChildren(r, "item", items);
    ASSERT_EQ(items.size(), 3u);  // appended after what was there; no descendants
    EXPECT_EQ(XmlGetString(items[1], "id", ""), "1");
    EXPECT_EQ(XmlGetString(items[2], "id", ""), "2");
    XmlGetChildren(nullptr, "item", items);
    ASSERT_EQ(items.size(), 3u);

    // Only the first text child is returned: "first", not "firstmore".
    EXPECT_EQ(XmlGetText(items[1]), "first");
    EXPECT_EQ(XmlGetText(r->FirstChildElement("t")), "");  // first child is an element
    // CDATA content comes back raw, with "<x>" unparsed.
    EXPECT_EQ(XmlGetText(r->FirstChildElement("c")), "raw <x>");
    EXPECT_EQ(XmlGetText(r->FirstChildElement("empty")), "");
    EXPECT_EQ(XmlGetText(nullptr), "");
}

class XmlFiles : public UserDataFixture {
protected:
    // The shared document is closed before the base fixture tears down, so nothing opened with
    // XmlOpenShared outlives the test.
    void TearDown() override
    {
        XmlCloseShared();
        UserDataFixture::TearDown();
    }
};

TEST_F(XmlFiles, OpensByLogicalPathAndReadsLikeTinyXmlsOwnLoader)
{
    const std::string path =
        WriteUserFile("doc.xml", "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<root a=\"1\"><![CDATA[x\r\ny\rz]]></root>\r\n");
    TiXmlDocument* slot = nullptr;
    // On success the slot receives a newly allocated document, which the caller deletes below.
    TiXmlElement* root = XmlOpenDocument(path, slot);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_STREQ(root->Value(), "root");
    TiXmlDocument direct;
    ASSERT_TRUE(direct.LoadFile(UserPath("doc.xml").c_str()));
    EXPECT_EQ(XmlGetText(root), XmlGetText(direct.RootElement()));
    // The CRLF and the lone CR inside the CDATA both become "\n", matching a document read
    // directly with LoadFile.
    EXPECT_EQ(XmlGetText(root), "x\ny\nz");
    delete slot;
}

TEST_F(XmlFiles, SharedSlotHoldsOneDocumentAtATime)
{
    const std::string a = WriteUserFile("a.xml", "<first/>");
    const std::string b = WriteUserFile("b.xml", "<second/>");
    TiXmlElement* ra = XmlOpenShared(a);
    ASSERT_NE(ra, nullptr);
    EXPECT_STREQ(ra->Value(), "first");
    // Opening a second file replaces the first, so `ra` must not be used after this call.
    TiXmlElement* rb = XmlOpenShared(b);  // the first document is gone now
    ASSERT_NE(rb, nullptr);
    EXPECT_STREQ(rb->Value(), "second");
    // A missing file returns null, and closing twice in a row is allowed.
    EXPECT_EQ(XmlOpenShared("user:missing.xml"), nullptr);
    XmlCloseShared();
    XmlCloseShared();
}

TEST_F(XmlFiles, UnreadableFilesLogWhyAndReturnNull)
{
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
    } cases[] = {
        {"missing.xml", nullptr},
        {"broken.xml", "<a>\n<b>\n</a>\n"},
        {"empty.xml", ""},
        {"garbage.xml", "\xff\xfe<\x01\x02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying the logger before each case leaves ReadLog with only this case's lines.
        TLogger::Destroy();
        const std::string path = "user:" + std::string(c.name);
        // A missing file is not found; a file that is there is malformed, in
        // the parser's words.
        std::string once = "File not found " + path + " error=Failed to open file line = 0\nFile not found " + path +
                           " \n";
        if (c.bytes) {
            WriteUserFile(c.name, c.bytes);
            TiXmlDocument expected;
            // The expected message takes the parser's own description, row and column from parsing
            // the same bytes.
            expected.Parse(c.bytes);
            ASSERT_TRUE(expected.Error());
            once = "XML " + path + " is malformed: " + expected.ErrorDesc() + " (row " +
                   std::to_string(expected.ErrorRow()) + ", column " + std::to_string(expected.ErrorCol()) + ")\n";
        }
        TiXmlDocument previous;
        // The slot starts non-null, so the check below shows that a failed open resets it to null.
        TiXmlDocument* slot = &previous;  // must be cleared
        EXPECT_EQ(XmlOpenDocument(path, slot), nullptr);
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(XmlOpenShared(path), nullptr);
        // Both XmlOpenDocument and XmlOpenShared log the same line once each, so the log holds the
        // message twice.
        EXPECT_EQ(ReadLog(), once + once);
    }
}

TEST_F(XmlFiles, FileOpenModeFollowsFirstLetter)
{
    // The mode is chosen by the first letter: "wb" opens for writing and "rb" for reading.
    TFile w = XmlFileOpen("user:out.xml", "wb");
    ASSERT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.IsWrite());
    EXPECT_EQ(w.Write("<x/>", 4), 4u);
    w.Close();
    TFile r = XmlFileOpen("user:out.xml", "rb");
    ASSERT_TRUE(r.IsOpen());
    EXPECT_FALSE(r.IsWrite());
    EXPECT_EQ(r.Size(), 4);
    // Opening a file that does not exist for reading leaves the handle closed.
    EXPECT_FALSE(XmlFileOpen("user:none.xml", "r").IsOpen());
}

// The result counts only element nesting. A tag-free text still reports 1, unmatched closing tags
// do not push the count below zero, and quoted '>' or "/>" inside attribute values do not end a
// tag. Markup in comments, the declaration, the doctype and CDATA does not count.
TEST(XmlDepth, CountsElementNestingOnly)
{
    struct Case {
        const char* what;
        const char* text;
        size_t depth;
    } cases[] = {
        {"flat and empty", "<a/><b></b>", 1},
        {"nested with siblings", "<a><b/><c><d></d></c><e/></a>", 3},
        {"declaration, comment, doctype and CDATA hold no elements",
         "<?xml version=\"1.0\"?><!-- <x><y> --><!DOCTYPE r><r><![CDATA[<p><q>]]></r>", 1},
        {"'>' and '/>' inside quoted values", "<a v='/>'><b w=\"x>y\"><c u='\"/>'>", 3},
        {"unclosed tags nest", "<a><a><a><a>", 4},
        {"closing tags of nothing do not go below zero", "</a></a><b><c/></b>", 1},
        {"text only", "no tags here > < ", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlNestingDepth(c.text, 100), c.depth) << c.what;
    // Counting stops just past the limit.
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    // With a limit of 10, a thousand open tags report 11, so counting stops at the first level
    // past the limit.
    EXPECT_EQ(XmlNestingDepth(deep, 10), 11u);
}

TEST_F(XmlFiles, DocumentNestedDeeperThanAnyFormatIsRefusedAsMalformed)
{
    auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "<e>";
        for (size_t i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    // The deepest we take still loads.
    TiXmlDocument* slot = nullptr;
    // A document exactly kMaxXmlDepth deep still opens, so the limit is inclusive.
    EXPECT_NE(XmlOpenDocument(WriteUserFile("ok.xml", nested(kMaxXmlDepth)), slot), nullptr);
    delete slot;
    // Enough depth to overflow the parser's stack; refused before parsing.
    for (const std::string& text : {nested(kMaxXmlDepth + 1), nested(100000)}) {
        TLogger::Destroy();
        slot = nullptr;
        EXPECT_EQ(XmlOpenDocument(WriteUserFile("deep.xml", text), slot), nullptr);
        EXPECT_EQ(slot, nullptr);
        const std::string log = ReadLog();
        // The depth refusal is logged first, then the usual malformed line; the message shows the
        // limit is 128.
        EXPECT_NE(log.find("XML user:deep.xml nests deeper than 128 elements\nXML user:deep.xml is malformed: "),
                  std::string::npos)
            << log.substr(0, 300);
    }
}
