/*
 * Tests DescParserW, the parser that turns description text into nested lists of tokens and hands
 * each finished command to a handler. The tests cover tokenizing, running single lines, resolving
 * defines into values, and loading files in byte or UTF-16 encodings. RecordingParser overrides
 * HandleCommand to record each command's printed form and the line it began on, and it fails on a
 * command named STOP, so tests can compare exactly what the parser dispatched and where it
 * stopped. Tokens wraps Tokenize from position 0 and prints the resulting list. Utf16 builds a
 * UTF-16 copy of ASCII text that starts with a byte-order mark.
 */
#include <gtest/gtest.h>

#include "engine/core/StringUtils.h"
#include "engine/text/DescParser.h"
#include "tests/engine/text/FontTestUtil.h"

namespace {

// Records every command as text with the line it began on; "STOP" fails.
class RecordingParser : public DescParserW {
public:
    // The default flag makes semicolons end commands; one test passes kLineStartEnds to check the
    // other splitting mode.
    explicit RecordingParser(uint32_t flags = kSemicolonEnds) : DescParserW(flags) {}
    bool HandleCommand(ListDataElement& command) override
    {
        // The command is recorded before its name is checked, so a STOP command is itself logged,
        // as FailingCommandStopsReading expects ("(A, 1)", "(STOP)").
        commands.push_back(ToUtf8(DataElementToString(&command)));
        lines.push_back(LineNumber());
        // RunLine rejects a list in first place with "Missing Command" without reaching this
        // handler (commands holds only STOP afterwards), so element 0 is a single token here.
        const auto& name = static_cast<const SingleDataElementW*>(command.At(0))->mText;
        // Returning false makes RunLine and LoadFile report failure and stop reading.
        return name != u"STOP";
    }
    std::vector<std::string> commands;
    std::vector<int> lines;
};

// ok is optional; the printed list is returned even when tokenizing fails, so a test can see what
// was built before the error.
std::string Tokens(DescParserW& parser, const std::u16string& text, bool* ok = nullptr)
{
    ListDataElement list;
    size_t pos = 0;
    const bool result = parser.Tokenize(text, list, false, pos);
    if (ok)
        *ok = result;
    return ToUtf8(DescParserW::DataElementToString(&list));
}

std::string Utf16(const std::string& ascii, bool little)
{
    // The mark depends on byte order: FF FE for little-endian, FE FF for big-endian. Each ASCII
    // byte gets a zero partner after it or before it, so "A" in little-endian becomes FF FE 41 00.
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        if (little) {
            out.push_back(c);
            out.push_back('\0');
        } else {
            out.push_back('\0');
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

// tokens is the printed list even on failure. "a(b)" stops at the glued list start and keeps only
// (a), a trailing backslash is dropped, and doubled quotes stay inside the token until Unquote.
TEST(DescParserTokenize, TokensListsAndErrors)
{
    struct Case {
        std::u16string text;
        const char* tokens;
        const char* error;  // null: success
    } cases[] = {
        {u"Define a 1", "(Define, a, 1)", nullptr},
        {u"a (b (c d)) e", "(a, (b, (c, d)), e)", nullptr},
        {u"a,,b\tc\nd", "(a, b, c, d)", nullptr},
        {u",,,", "()", nullptr},
        {u"a\\,b c", "(a,b, c)", nullptr},
        {u"\\(x", "((x)", nullptr},
        {u"'a b,c' \"d 'e\"", "('a b,c', \"d 'e\")", nullptr},
        {u"'it''s'", "('it''s')", nullptr},
        {u"'a\\'b'", "('a'b')", nullptr},
        {u"a\\", "(a)", nullptr},
        {u"(a)(b)c", "((a), (b), c)", nullptr},
        {u"a(b)", "(a)", "Unexpected List Start"},
        {u"a )", "(a)", "Unexpected List End"},
        {u"(a", "((a))", "Unterminated List"},
        {u"'abc", "('abc)", "Unterminated Single Quotes"},
        {u"\"abc", "(\"abc)", "Unterminated Double Quotes"},
    };
    // A fresh parser per case keeps LastError from one case out of the next.
    for (const auto& c : cases) {
        RecordingParser parser;
        bool ok = false;
        EXPECT_EQ(Tokens(parser, c.text, &ok), c.tokens) << ToUtf8(c.text);
        EXPECT_EQ(ok, c.error == nullptr) << ToUtf8(c.text);
        // On success LastError must be empty, not just left over.
        EXPECT_EQ(ToUtf8(parser.LastError()), c.error ? c.error : "") << ToUtf8(c.text);
    }
}

// The nesting limit is exact: kMaxListDepth open brackets around "x" are accepted.
TEST(DescParserTokenize, NestingIsBounded)
{
    RecordingParser parser;
    std::u16string deep(DescParserW::kMaxListDepth, u'(');
    deep += u"x" + std::u16string(DescParserW::kMaxListDepth, u')');
    bool ok = false;
    Tokens(parser, deep, &ok);
    EXPECT_TRUE(ok);
    // One more enclosing pair makes kMaxListDepth + 1 levels, which must fail.
    Tokens(parser, u"(" + deep + u")", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ToUtf8(parser.LastError()), "List Nested Too Deep");
}

TEST(DescParserRunLine, EmptyAndMissingCommand)
{
    RecordingParser parser;
    // Separators alone tokenize to an empty list, which succeeds and dispatches nothing.
    EXPECT_TRUE(parser.RunLine(u" , "));
    EXPECT_TRUE(parser.commands.empty());
    EXPECT_FALSE(parser.RunLine(u"(a) b"));
    EXPECT_EQ(ToUtf8(parser.LastError()), "Missing Command");
    // STOP reaches the handler and is recorded, so commands grows to exactly one.
    EXPECT_FALSE(parser.RunLine(u"STOP"));
    ASSERT_EQ(parser.commands.size(), 1u);
}

TEST(DescParserValues, ImmediateAndUnquote)
{
    // A leading digit, sign or quote makes a token immediate even when the rest is not a number
    // ("9x", "+"); "a1", ".5" and the empty token are not.
    for (const char16_t* t : {u"0", u"9x", u"-1", u"+", u"'a'", u"\"a\""})
        EXPECT_TRUE(DescParserW::IsImmediate(t)) << ToUtf8(t);
    for (const char16_t* t : {u"", u"a1", u".5", u"_x"})
        EXPECT_FALSE(DescParserW::IsImmediate(t)) << ToUtf8(t);

    // Unquote strips a matching outer pair and collapses doubled quotes of the same kind; the
    // other quote kind inside is kept, and text not wrapped in a pair ("plain'") comes back
    // unchanged.
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"'it''s'", u"it's"}, {u"\"a\"\"b\"", u"a\"b"}, {u"'say \"hi\"'", u"say \"hi\""},
        {u"plain'", u"plain'"}, {u"''", u"'"},           {u"'a'''", u"a''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescParserW::Unquote(c.in), c.out) << ToUtf8(c.in);
}

TEST(DescParserValues, DefinesResolveCaseInsensitively)
{
    RecordingParser parser;
    // The define is built by an immediately called lambda so a two-element list can be passed in
    // one expression.
    parser.SetDefine(u"pair", [] {
        auto* l = new ListDataElement();
        l->Append(new SingleDataElementW(u"1"));
        l->Append(new SingleDataElementW(u"2"));
        return l;
    }());
    parser.SetDefine(u"word", new SingleDataElementW(u"'hello'"));
    // Define names match case-insensitively: "pair" is found as "PAIR".
    ASSERT_NE(parser.FindDefine(u"PAIR"), nullptr);

    ListDataElement source, target;
    size_t pos = 0;
    ASSERT_TRUE(parser.Tokenize(u"'x' 5 Pair (Word ,) word", source, false, pos));
    ASSERT_TRUE(parser.GetValues(source, target));
    // GetValues unquotes literals ('x' to x), keeps numbers, replaces define names with their
    // stored values (Pair to (1, 2)) also inside nested lists, where 'hello' keeps its quotes, and
    // drops the empty element left by ", )".
    EXPECT_EQ(ToUtf8(DescParserW::DataElementToString(&target)), "(x, 5, (1, 2), ('hello'), 'hello')");

    ListDataElement undefined;
    pos = 0;
    ASSERT_TRUE(parser.Tokenize(u"1 nothing", undefined, false, pos));
    // A name that is neither immediate nor defined fails, and the error quotes the name.
    EXPECT_FALSE(parser.GetValues(undefined, target));
    EXPECT_EQ(ToUtf8(parser.LastError()), "Unable to Dereference \"nothing\"");

    std::u16string s;
    SingleDataElementW wordRef(u"WORD"), quoted(u"'a''b'"), pairRef(u"pair");
    // DataToString dereferences a define and unquotes it; it refuses a define holding a list and a
    // list element.
    EXPECT_TRUE(parser.DataToString(&wordRef, s));
    EXPECT_EQ(s, u"hello");
    EXPECT_TRUE(parser.DataToString(&quoted, s));
    EXPECT_EQ(s, u"a'b");
    EXPECT_FALSE(parser.DataToString(&pairRef, s));
    EXPECT_FALSE(parser.DataToString(&source, s));

    std::vector<int> ints;
    // DataToIntVector accepts a name whose define is a list.
    EXPECT_TRUE(parser.DataToIntVector(&pairRef, ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));
    std::vector<std::u16string> strings;
    EXPECT_FALSE(parser.DataToStringVector(&wordRef, strings));  // a single define is no list
    SingleDataElementW missing(u"missing");
    EXPECT_FALSE(parser.DataToStringVector(&missing, strings));
    EXPECT_EQ(ToUtf8(parser.LastError()), "Unable to Dereference \"missing\"");
    // "source" fails because Pair resolves to a nested list, and after these failures strings is
    // still empty.
    EXPECT_FALSE(parser.DataToStringVector(&source, strings));  // Pair resolves to a nested list
    EXPECT_TRUE(strings.empty());

    ListDataElement copy;
    // DataToList copies the two items of the list define; a define holding a single token is
    // refused.
    EXPECT_TRUE(parser.DataToList(&pairRef, copy));
    EXPECT_EQ(copy.Size(), 2u);
    EXPECT_FALSE(parser.DataToList(&wordRef, copy));

    ListDataElement floats;
    pos = 0;
    parser.Tokenize(u"0.5 -2 x1", floats, false, pos);
    std::vector<float> f;
    // "x1" is not immediate, so it is looked up as a define and the whole conversion fails.
    EXPECT_FALSE(parser.DataToFloatVector(&floats, f));  // "x1" is undefined
}

// Round i tokenizes "(D<i-1>)", resolves the inner list and stores it as D<i>. D0 is (1), so D1 is
// ((1)), and each define is one level deeper than the last until GetValues hits the depth limit.
TEST(DescParserValues, DefinesCannotNestWithoutBound)
{
    RecordingParser parser;
    // Each define wraps the previous one in one more list.
    auto* first = new ListDataElement();
    first->Append(new SingleDataElementW(u"1"));
    parser.SetDefine(u"D0", first);
    bool failed = false;
    // The bound of kMaxListDepth + 2 rounds guarantees the limit is crossed, and the loop ends at
    // the first failure.
    for (int i = 1; i <= DescParserW::kMaxListDepth + 2 && !failed; ++i) {
        ListDataElement source, target;
        size_t pos = 0;
        parser.Tokenize(u"(D" + StrToWStr(std::to_string(i - 1)) + u")", source, false, pos);
        // source is a list whose only element is the parenthesised list, so element 0 is the inner
        // list to resolve.
        ListDataElement* inner = static_cast<ListDataElement*>(source.At(0));
        auto* resolved = new ListDataElement();
        if (!parser.GetValues(*inner, *resolved)) {
            // resolved was never handed to SetDefine on failure, so the test deletes it here.
            delete resolved;
            failed = true;
            break;
        }
        parser.SetDefine(u"D" + StrToWStr(std::to_string(i)), resolved);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(ToUtf8(parser.LastError()), "List Nested Too Deep");
}

class DescParserFile : public FontFixtureDir {};

TEST_F(DescParserFile, CommandsCommentsQuotesAndLines)
{
    // The file mixes CRLF and LF endings. "#" starts a comment only as the first non-blank
    // character of a line, so "#notcomment" is a token, and quoted semicolons do not split
    // commands.
    WriteAsset("fonts/a.txt",
               "# heading comment\r\n"
               "A 1; B 2\r\n"
               "C 'x;y' \"p;q\"\n"
               "  # indented comment\n"
               "D #notcomment\n"
               "E b\\;F c\n"
               "G (1,\n"
               "   2)");
    RecordingParser parser;
    EXPECT_TRUE(parser.LoadFile("fonts/a.txt"));
    // A line end does not end a command; only the semicolon does.
    EXPECT_EQ(parser.commands, (std::vector<std::string>{"(A, 1)", "(B, 2, C, 'x;y', \"p;q\", D, #notcomment, E, b)",
                                                         "(F, c, G, (1, 2))"}));
    EXPECT_EQ(parser.lines, (std::vector<int>{2, 2, 6}));
    // After loading, LineNumber is back to 0.
    EXPECT_EQ(parser.LineNumber(), 0);
}

TEST_F(DescParserFile, Utf16FilesReadLikeByteFiles)
{
    const std::string text = "Define 'Name' 5;X 1\nY 2";
    WriteAsset("fonts/bytes.txt", text);
    WriteAsset("fonts/le.txt", Utf16(text, true));
    WriteAsset("fonts/be.txt", Utf16(text, false));
    // FFFF ends the input.
    WriteAsset("fonts/stop.txt", Utf16("A 1;B 2", true).insert(8, "\xFF\xFF"));
    // Cyrillic U+0416 survives as one character.
    WriteAsset("fonts/wide.txt", std::string("\xFF\xFE" "A\0 \0\x16\x04", 8));

    RecordingParser bytes, le, be, stop, wide;
    ASSERT_TRUE(bytes.LoadFile("fonts/bytes.txt"));
    ASSERT_TRUE(le.LoadFile("fonts/le.txt"));
    ASSERT_TRUE(be.LoadFile("fonts/be.txt"));
    EXPECT_EQ(le.commands, bytes.commands);
    EXPECT_EQ(be.commands, bytes.commands);
    EXPECT_EQ(le.lines, bytes.lines);
    ASSERT_TRUE(stop.LoadFile("fonts/stop.txt"));
    EXPECT_EQ(stop.commands, (std::vector<std::string>{"(A, 1)"}));
    ASSERT_TRUE(wide.LoadFile("fonts/wide.txt"));
    ASSERT_EQ(wide.commands.size(), 1u);
    EXPECT_EQ(wide.commands[0], "(A, \xD0\x96)");

    // Two FF bytes of neighbouring characters are no end: U+00FF U+FF00 and back.
    WriteAsset("fonts/straddle-le.txt", std::string("\xFF\xFE" "A\0 \0\0\xFF\xFF\0", 10));
    WriteAsset("fonts/straddle-be.txt", std::string("\xFE\xFF" "\0A\0 \0\xFF\xFF\0", 10));
    RecordingParser straddleLe, straddleBe;
    ASSERT_TRUE(straddleLe.LoadFile("fonts/straddle-le.txt"));
    ASSERT_TRUE(straddleBe.LoadFile("fonts/straddle-be.txt"));
    EXPECT_EQ(straddleLe.commands, (std::vector<std::string>{"(A, \xEF\xBC\x80\xC3\xBF)"}));
    EXPECT_EQ(straddleBe.commands, (std::vector<std::string>{"(A, \xC3\xBF\xEF\xBC\x80)"}));
}

TEST_F(DescParserFile, FailingCommandStopsReading)
{
    // STOP fails, so LoadFile returns false and B is never dispatched.
    WriteAsset("fonts/stop.txt", "A 1; STOP; B 2");
    RecordingParser parser;
    EXPECT_FALSE(parser.LoadFile("fonts/stop.txt"));
    EXPECT_EQ(parser.commands, (std::vector<std::string>{"(A, 1)", "(STOP)"}));

    // The semicolon after "(2" still ends that command with its list open, so tokenizing fails
    // with "Unterminated List" and C is never reached.
    WriteAsset("fonts/bad.txt", "A 1; B (2; C 3");
    RecordingParser bad;
    EXPECT_FALSE(bad.LoadFile("fonts/bad.txt"));
    EXPECT_EQ(bad.commands, (std::vector<std::string>{"(A, 1)"}));
    EXPECT_EQ(ToUtf8(bad.LastError()), "Unterminated List");
}

TEST_F(DescParserFile, LineStartFlagSplitsUnindentedLines)
{
    // With kLineStartEnds, an unindented line starts a new command while an indented one continues
    // it, and a semicolon is no longer a separator ("3;C" stays one token).
    WriteAsset("fonts/lines.txt", "A 1\n  2\nB 3;C\n");
    RecordingParser parser(DescParserW::kLineStartEnds);
    EXPECT_TRUE(parser.LoadFile("fonts/lines.txt"));
    EXPECT_EQ(parser.commands, (std::vector<std::string>{"(A, 1, 2)", "(B, 3;C)"}));
}

TEST_F(DescParserFile, MissingFileIsLogged)
{
    RecordingParser parser;
    // A missing file returns false and writes an error line naming the path to the log.
    EXPECT_FALSE(parser.LoadFile("fonts/none.txt"));
    EXPECT_NE(ReadLog().find("error load font file fonts/none.txt"), std::string::npos);
}
