/*
 * Tests the terms table held by the TTermins singleton. Workbook and Row build a spreadsheet-XML
 * document whose first worksheet table holds key and text rows, and the fixture writes it to the
 * user folder. LoadXml or LoadIni then fills the singleton, and GetWText, GetText and GetUtf8Text
 * look terms up with keys matched regardless of case. TearDown destroys the singleton and closes
 * the shared XML documents before the fixture's own teardown, so each test starts from an empty
 * table. The tests cover text conversion, which table counts, how later loads add or replace
 * terms, the shipped game data and randomly damaged input.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "UserDataFixture.h"

namespace {

// Wraps the rows in a workbook with one worksheet named a; extraSheets goes after that worksheet,
// so a test can add sheets that must be ignored.
std::string Workbook(const std::string& rows, const std::string& extraSheets = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
           " <Worksheet ss:Name=\"a\"><Table>\n" +
           rows + " </Table></Worksheet>\n" + extraSheets + "</Workbook>\n";
}

// One row with a key cell and a text cell, both typed String; key and text are pasted in
// unescaped, so callers pass XML-safe strings.
std::string Row(const std::string& key, const std::string& text)
{
    return "<Row><Cell><Data ss:Type=\"String\">" + key + "</Data></Cell><Cell><Data ss:Type=\"String\">" + text +
           "</Data></Cell></Row>\n";
}

class Termins : public UserDataFixture {
protected:
    // Both the table and the shared XML documents are torn down, so no term or open document
    // carries over into the next test.
    void TearDown() override
    {
        TTermins::DestroyInstance();
        XmlCloseShared();
        UserDataFixture::TearDown();
    }
    // Shorthand for the singleton that every test loads into and queries.
    TTermins& T() { return *TTermins::Instance(); }
};

}  // namespace

TEST_F(Termins, SpreadsheetRowsBecomeWideTexts)
{
    // Covers keys that differ only in case, # as a line break, two- and four-byte UTF-8, a
    // rich-text cell made of Font runs, an empty text cell, a row with only a key, rows with an
    // empty or missing key, and an empty row.
    const std::string rows =
        Row("GameName", "Ostravine Mahjong 2") + Row("Play", "first") + Row("play", "second") +
        Row("lines", "Line one#Line two") + Row("cyr", "\xD0\x96\xD0\xB0\xD0\xB1\xD0\xB0") +  // Жаба
        Row("latin", "Caf\xC3\xA9") + Row("astral", "\xF0\x9F\x80\x84") +  // U+1F004, a surrogate pair
        "<Row><Cell><Data>rich</Data></Cell><Cell><ss:Data ss:Type=\"String\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><Font html:Color=\"#FF0000\">Red</Font><Font>rest</Font>"
        "</ss:Data></Cell></Row>\n"
        "<Row><Cell><Data>blank</Data></Cell><Cell/></Row>\n"
        "<Row><Cell><Data>lonely</Data></Cell></Row>\n"
        "<Row><Cell><Data></Data></Cell><Cell><Data>no key</Data></Cell></Row>\n"
        "<Row><Cell/><Cell><Data>no key data</Data></Cell></Row>\n"
        "<Row/>\n";
    ASSERT_TRUE(T().LoadXml(WriteUserFile("t.xml", Workbook(rows))));

    EXPECT_EQ(T().GetWText("gamename"), u"Ostravine Mahjong 2");
    EXPECT_EQ(T().GetWText("GAMENAME"), u"Ostravine Mahjong 2");
    // Play and play are one key, so the later row's text replaces the earlier one.
    EXPECT_EQ(T().GetWText("PLAY"), u"second");
    EXPECT_EQ(T().GetWText("lines"), u"Line one\nLine two");
    EXPECT_EQ(T().GetWText("cyr"), u"\u0416\u0430\u0431\u0430");
    EXPECT_EQ(T().GetWText("astral"), u"\U0001F004");
    // Of the rich cell's Font runs only the first one's text is kept.
    EXPECT_EQ(T().GetWText("rich"), u"Red");
    EXPECT_EQ(T().GetWText("blank"), u"");
    EXPECT_EQ(T().GetWText("lonely"), u"lonely");  // no text cell: not stored
    // An unknown key comes back as its own text, and the empty key gives the empty string.
    EXPECT_EQ(T().GetWText("NoSuchKey"), u"NoSuchKey");
    EXPECT_EQ(T().GetWText(""), u"");

    // GetText narrows to single bytes: U+00E9 fits and comes back as byte E9, while Cyrillic text
    // cannot be narrowed and yields an empty string.
    EXPECT_EQ(T().GetText("Latin"), "Caf\xE9");
    EXPECT_EQ(T().GetText("cyr"), "");
    EXPECT_EQ(T().GetText("NoSuchKey"), "NoSuchKey");
    // GetUtf8Text encodes the wide text back, so multi-byte input comes out byte for byte as it
    // went in.
    EXPECT_EQ(T().GetUtf8Text("cyr"), "\xD0\x96\xD0\xB0\xD0\xB1\xD0\xB0");
    EXPECT_EQ(T().GetUtf8Text("astral"), "\xF0\x9F\x80\x84");
    EXPECT_EQ(T().GetUtf8Text("GameName"), "Ostravine Mahjong 2");
    EXPECT_EQ(T().GetUtf8Text("NoSuchKey"), "NoSuchKey");

    // Widen and Narrow map each byte to the code unit of the same value and back, as 0xE9 to
    // U+00E9.
    EXPECT_EQ(T().Widen("Caf\xE9"), u"Caf\u00E9");
    EXPECT_EQ(T().Narrow(u"Caf\u00E9"), "Caf\xE9");
    // GetTermins is a free accessor for the same singleton.
    EXPECT_EQ(GetTermins(), TTermins::Instance());
}

TEST_F(Termins, OnlyTheFirstTableCountsAndLaterLoadsAddTerms)
{
    ASSERT_TRUE(T().LoadXml(WriteUserFile("a.xml", Workbook(Row("keep", "kept") + Row("over", "old")))));
    // The second file redefines over and carries a second worksheet; only its first table is read,
    // so other stays unknown.
    const std::string second = Workbook(Row("over", "new"), " <Worksheet><Table>" + Row("other", "sheet") + "</Table></Worksheet>\n");
    ASSERT_TRUE(T().LoadXml(WriteUserFile("b.xml", second)));
    EXPECT_EQ(T().GetWText("keep"), u"kept");
    // Later XML loads add to the table and overwrite equal keys, while keep survives from the
    // first file.
    EXPECT_EQ(T().GetWText("over"), u"new");
    EXPECT_EQ(T().GetWText("other"), u"other");

    // A workbook without a Worksheet, or a Worksheet without a Table, fails to load and logs
    // nothing.
    EXPECT_FALSE(T().LoadXml(WriteUserFile("nosheet.xml", "<Workbook><Table>" + Row("x", "y") + "</Table></Workbook>")));
    EXPECT_FALSE(T().LoadXml(WriteUserFile("notable.xml", "<Workbook><Worksheet/></Workbook>")));
    EXPECT_EQ(ReadLog(), "");
    // A missing file fails and writes two log lines.
    EXPECT_FALSE(T().LoadXml("user:missing.xml"));
    EXPECT_EQ(ReadLog(), "File not found user:missing.xml error=Failed to open file line = 0\n"
                         "File not found user:missing.xml \n");
    // Failed loads leave the terms already loaded in place.
    EXPECT_EQ(T().GetWText("keep"), u"kept");
}

TEST_F(Termins, IniFormReplacesAllTerms)
{
    ASSERT_TRUE(T().LoadXml(WriteUserFile("a.xml", Workbook(Row("xmlonly", "x") + Row("Title", "old")))));
    // Sections b then a with keys in both, a key and value padded with spaces, # as a line break,
    // and a line with an empty key.
    const std::string ini = "[b]\nTitle=from b\nshared = b \n[a]\nshared=a\ncyr=\xD0\x96#two\n=nokey\n";
    // LoadIni replaces the table whole, so the XML-only term falls back to its key afterwards.
    ASSERT_TRUE(T().LoadIni(WriteUserFile("termins.txt", ini)));
    EXPECT_EQ(T().GetWText("xmlonly"), u"xmlonly");
    EXPECT_EQ(T().GetWText("TITLE"), u"from b");
    // The spaces around the key are dropped, but those around the value are kept.
    EXPECT_EQ(T().GetWText("shared"), u" b ");  // last section in name order wins
    EXPECT_EQ(T().GetWText("cyr"), u"\u0416\ntwo");
    EXPECT_EQ(T().GetWText(""), u"");

    // An empty file is reported as not found just like a missing one, and neither touches the
    // loaded terms.
    EXPECT_FALSE(T().LoadIni(WriteUserFile("empty.txt", "")));
    EXPECT_FALSE(T().LoadIni("user:nothing.txt"));
    EXPECT_EQ(ReadLog(), "termins not found user:empty.txt\ntermins not found user:nothing.txt\n");
    EXPECT_EQ(T().GetWText("title"), u"from b");
}

TEST_F(Termins, GameDataNamesTheWindowTitle)
{
    // A bare name with no user: prefix loads the shipped game data.
    ASSERT_TRUE(T().LoadXml("termins.xml"));
    EXPECT_EQ(T().GetUtf8Text("GameName"), "Ostravine Mahjong 2");

    // Every row of the shipped table has a key and a text.
    TiXmlElement* table = XmlOpenShared("termins.xml")->FirstChildElement("Worksheet")->FirstChildElement("Table");
    // Walks the shipped table through the shared XML document and requires both cells with
    // non-empty text in every row, so no shipped term falls back to its key.
    int rows = 0;
    for (TiXmlElement* row = table->FirstChildElement("Row"); row; row = row->NextSiblingElement("Row"), ++rows) {
        TiXmlElement* key = row->FirstChildElement("Cell");
        ASSERT_NE(key, nullptr) << "row " << rows;
        ASSERT_NE(key->NextSiblingElement("Cell"), nullptr) << "row " << rows;
        EXPECT_FALSE(XmlGetText(key->FirstChildElement("Data")).empty()) << "row " << rows;
        EXPECT_FALSE(XmlGetText(key->NextSiblingElement("Cell")->FirstChildElement("Data")).empty()) << "row " << rows;
    }
    // Keeps an empty table from passing the loop trivially.
    EXPECT_GE(rows, 1);
}

TEST_F(Termins, DamagedSpreadsheetsNeverBreakTheLoader)
{
    const std::string good = Workbook(Row("GameName", "Ostravine#Mahjong") + Row("cyr", "\xD0\x96") +
                                      "<Row><Cell><Data>r</Data></Cell><Cell><ss:Data><Font>a</Font></ss:Data></Cell></Row>");
    // The noise holds XML metacharacters, the # line break and lead bytes of multi-byte UTF-8
    // without their continuation bytes.
    const char noise[] = "<>/=\"'&;#!?[]- \n\x80\xC3\xF0";
    // A fixed seed makes the 300 rounds of damage the same on every run.
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // One to four edits per round: overwrite a byte with noise, delete one to eight bytes, or
        // cut the text off at the position.
        for (int k = 1 + int(rng() % 4); k > 0; --k) {
            const size_t at = rng() % bytes.size();
            switch (rng() % 3) {
            case 0: bytes[at] = noise[rng() % (sizeof noise - 1)]; break;
            case 1: bytes.erase(at, 1 + rng() % 8); break;
            default: bytes.resize(at); break;
            }
            // A cut can empty the string, and rng() % bytes.size() would then divide by zero.
            if (bytes.empty())
                break;
        }
        // Results are ignored: the test passes as long as loading and the lookups return without
        // crashing.
        T().LoadXml(WriteUserFile("damaged.xml", bytes));
        T().GetWText("gamename");
        T().GetUtf8Text("cyr");
    }
}
