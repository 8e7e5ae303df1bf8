/*
 * Reads font descriptor files and turns their values into strings, lists and numbers. LoadFile
 * decodes the file, cuts its text into commands at semicolons or at unindented line starts,
 * depending on the flags, and passes each command to RunLine. RunLine tokenizes it into nested
 * single and list elements and hands it to HandleCommand. Defines are stored by upper-case name
 * and substituted by GetValues, which resolves a copy of a list, unquoting its texts and dropping
 * empty ones. The DataTo converters first try a path that reads texts without copying and records
 * no error; only when that fails do they redo the work through GetValues or the define table,
 * which can record an error in mLastError.
 */
#include "engine/text/DescParser.h"

#include <bit>
#include <cstring>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"

namespace {

// Outside quotes these end a token, so "1,2" and "1 2" both give two tokens; a carriage return is
// not among them, but LoadFile drops it.
bool IsSeparator(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u',';
}

// The characters below 64 that the file reader looks at: line ends,
// quotes and the command end; the backslash is the only one above.
constexpr uint64_t kFileMarks =
    1ull << u'\r' | 1ull << u'\n' | 1ull << u'\'' | 1ull << u'"' | 1ull << u';';

// Strict decimal digits after an optional minus, as WStrToInt reads them (a
// lone minus is 0); false for anything else, which WStrToInt then decides.
bool ParseDecimal(const std::u16string& text, int& out)
{
    // e.g. "-5" starts at index 1 and gives -5; "0x1F", "-0x1F" and "12a" return false.
    const size_t n = text.size();
    size_t i = n != 0 && text[0] == u'-' ? 1 : 0;
    if (n == 0 || (n > i + 1 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')))
        return false;
    unsigned value = 0;  // wraps like WStrToInt
    for (; i < n; ++i) {
        // A character below '0' wraps to a large unsigned value, so a single test rejects
        // characters on both sides of the digits.
        const unsigned digit = unsigned(text[i]) - u'0';
        if (digit > 9)
            return false;
        value = value * 10u + digit;
    }
    // The minus is applied in unsigned arithmetic; e.g. "-7" gives 0u - 7, which converts to -7.
    out = int(text[0] == u'-' ? 0u - value : value);
    return true;
}

bool TextToInt(const std::u16string& text, int& out)
{
    // Strict decimal is tried first; anything else, such as "0x10", is left to WStrToInt.
    return ParseDecimal(text, out) || WStrToInt(text, out);
}

// List depth of a stored value: 0 for a single, 1 for a flat list.
int Depth(const DataElement* value)
{
    // e.g. "(a, (b))" has depth 2, and an empty list has depth 1.
    if (!value->IsList())
        return 0;
    const auto* list = static_cast<const ListDataElement*>(value);
    int deepest = 0;
    for (size_t i = 0; i < list->Size(); ++i) {
        const int d = Depth(list->At(i));
        if (d > deepest)
            deepest = d;
    }
    return deepest + 1;
}

bool IsQuote(char16_t c)
{
    return c == u'\'' || c == u'"';
}

// Unquote in place: reading never falls behind writing.
void UnquoteText(std::u16string& text)
{
    // Only a text that starts with a quote is changed; that first character picks which quote is
    // removed.
    if (text.empty() || !IsQuote(text[0]))
        return;
    const char16_t q = text[0];
    size_t out = 0;
    bool previousQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Each quote of that kind is dropped and a doubled one kept once; e.g. 'it''s' becomes
        // it's. The other kind of quote is copied as is.
        if (c == q) {
            if (previousQuote)
                text[out++] = c;
            previousQuote = true;
        } else {
            text[out++] = c;
            previousQuote = false;
        }
    }
    text.resize(out);
}

std::u16string DereferenceError(const std::u16string& name)
{
    return u"Unable to Dereference \"" + name + u"\"";
}

// The file's characters: UTF-16 after a byte-order mark, else one per byte.
std::u16string DecodeDescriptor(const std::string& bytes)
{
    std::u16string out;
    const size_t n = bytes.size();
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool little = n >= 2 && b(0) == 0xFF && b(1) == 0xFE;
    const bool big = n >= 2 && b(0) == 0xFE && b(1) == 0xFF;
    // Without a byte-order mark each byte becomes one unit, e.g. byte 0xE9 becomes U+00E9.
    if (!little && !big) {
        out.resize(n);
        for (size_t i = 0; i < n; ++i)
            out[i] = char16_t(b(i));
        return out;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
    // A trailing odd byte is ignored; e.g. 7 bytes give 2 units after the mark.
    size_t units = (n - 2) / 2;
    // A 0xFFFF unit ends the text: the first 0xFF byte at a unit start with
    // another after it.
    const size_t size = units * 2;
    for (size_t at = 0; at < size; ++at) {
        // A hit at an odd offset is skipped, and the loop's ++at resumes the search just after it.
        const void* hit = std::memchr(in + at, 0xFF, size - at);
        if (!hit)
            break;
        at = size_t(static_cast<const unsigned char*>(hit) - in);
        // e.g. 41 00 FF FF 42 00 after the mark: the hit is at offset 2, which is even, and is
        // followed by FF, so only 1 unit is kept. Since size is even, at + 1 is always in range.
        if (at % 2 == 0 && in[at + 1] == 0xFF) {
            units = at / 2;
            break;
        }
    }
    out.resize(units);
    // Otherwise each unit is rebuilt with its first byte as the high byte.
    if (little == (std::endian::native == std::endian::little)) {
        std::memcpy(out.data(), in, units * 2);  // the file's order is the machine's
    } else {
        for (size_t u = 0; u < units; ++u, in += 2)
            out[u] = char16_t(in[0] << 8 | in[1]);
    }
    return out;
}

}  // namespace

bool DescParserW::Error(const std::u16string& text)
{
    // Returns false so that callers can write return Error(...).
    mLastError = text;
    return false;
}

DataElement* DescParserW::FindDefine(const std::u16string& name) const
{
    // Names are upper-cased, so "size" and "SIZE" name the same define.
    auto it = mDefines.find(WStrToUpper(name));
    return it == mDefines.end() ? nullptr : it->second.get();
}

void DescParserW::SetDefine(const std::u16string& name, DataElement* value)
{
    // The map takes ownership, and any value already stored under that name is deleted.
    mDefines[WStrToUpper(name)].reset(value);
}

void DescParserW::RemoveDefine(const std::u16string& name)
{
    mDefines.erase(WStrToUpper(name));
}

bool DescParserW::RunBuffered()
{
    bool ok = true;
    // An empty buffer succeeds without running anything; the buffer is cleared whether the command
    // failed or not.
    if (!mCommand.empty())
        ok = RunLine(mCommand);
    mCommand.clear();
    return ok;
}

bool DescParserW::LoadFile(const std::string& fileName)
{
    // Reset for each file.
    mLastError.clear();
    mLineNumber = 0;
    TFile file;
    std::string bytes;
    if (!file.Open(fileName, false) || !file.ReadAll(bytes)) {
        TLogger::Log("error load font file %s", fileName.c_str());
        return false;
    }
    file.Close();
    const std::u16string text = DecodeDescriptor(bytes);
    bytes.clear();

    bool ok = true;
    int lines = 0;
    // lineStart holds until the first non-blank character of a line, and indented records that the
    // line began with blanks. comment holds until the end of the line, and backslash marks an
    // escape pending inside quotes.
    bool lineStart = true, indented = false, comment = false;
    bool single = false, dbl = false, backslash = false;
    const auto resetState = [&] {
        lineStart = true;
        indented = false;
        comment = false;
        single = dbl = backslash = false;
    };
    const auto append = [&](char16_t c) {
        // Records the 1-based line on which the command's first character stands.
        if (mCommand.empty())
            mLineNumber = lines + 1;
        mCommand.push_back(c);
    };

    const size_t n = text.size();
    // The loop stops at the first command that fails.
    for (size_t i = 0; i < n && ok; ++i) {
        // The fast path runs only inside a line with no escape pending. It stops at a carriage
        // return, a newline, a backslash or a semicolon that ends a command, and toggles quotes
        // the same way the slow path does below.
        if (!comment && !lineStart && !backslash) {
            // A run of characters that are only added, quotes tracked, goes in at once.
            size_t end = i;
            for (; end < n; ++end) {
                const char16_t d = text[end];
                if (d < 64 ? !((kFileMarks >> d) & 1) : d != u'\\')
                    continue;
                if (d == u'\'') {
                    if (!dbl)
                        single = !single;
                } else if (d == u'"') {
                    if (!single)
                        dbl = !dbl;
                } else if (d != u';' || (!single && !dbl && (mFlags & kSemicolonEnds))) {
                    break;
                }
            }
            if (end > i) {
                if (mCommand.empty())
                    mLineNumber = lines + 1;
                mCommand.append(text, i, end - i);
                // Setting i to end - 1 makes the loop's ++i land on the stopping character; the
                // fast path then finds an empty run and that character goes through the slow path.
                i = end - 1;
                continue;
            }
        }
        const char16_t c = text[i];
        // Carriage returns are dropped everywhere, so CRLF files read like LF files.
        if (c == u'\r')
            continue;
        if (comment) {
            if (c == u'\n') {
                ++lines;
                comment = false;
                lineStart = true;
                indented = false;
            }
            continue;
        }
        // Blank lines and leading blanks never enter the command.
        if (lineStart) {
            if (c == u' ' || c == u'\t') {
                indented = true;
                continue;
            }
            if (c == u'\n') {
                ++lines;
                indented = false;
                continue;
            }
            // e.g. "a 1\n  2\nb" buffers "a 1\n2\n", then runs it when the unindented "b" arrives;
            // an unindented comment line runs the buffered command too.
            if ((mFlags & kLineStartEnds) && !indented && !mCommand.empty()) {
                ok = RunBuffered();
                resetState();
                if (!ok)
                    break;
            }
            lineStart = false;
            // '#' starts a comment only at a line start, after any blanks; elsewhere it is
            // ordinary text.
            if (c == u'#') {
                comment = true;
                continue;
            }
        }
        // The escape is kept with its backslash for TokenizeAt to strip; an escaped newline still
        // counts as a line and a line start.
        if (backslash) {
            backslash = false;
            append(u'\\');
            append(c);
            if (c == u'\n') {
                ++lines;
                lineStart = true;
                indented = false;
            }
            continue;
        }
        if (c == u'\n') {
            append(c);
            ++lines;
            lineStart = true;
            indented = false;
            continue;
        }
        // Outside quotes the backslash is kept as plain text, and TokenizeAt then still escapes
        // the character after it.
        if (c == u'\\') {
            if (single || dbl)
                backslash = true;
            else
                append(c);
            continue;
        }
        if (c == u'\'' && !dbl)
            single = !single;
        else if (c == u'"' && !single)
            dbl = !dbl;
        else if (c == u';' && !single && !dbl && (mFlags & kSemicolonEnds)) {
            ok = RunBuffered();
            resetState();
            continue;
        }
        append(c);
    }
    // A last command with no terminator still runs.
    if (ok)
        ok = RunBuffered();
    // Cleared even after a failure, so the next load starts with an empty buffer.
    mCommand.clear();
    mLineNumber = 0;
    return ok;
}

bool DescParserW::RunLine(const std::u16string& text)
{
    ListDataElement command;
    size_t pos = 0;
    if (!Tokenize(text, command, false, pos))
        return false;
    // A line of separators only does nothing and succeeds.
    if (command.Empty())
        return true;
    // The command must start with a name; e.g. "(a) b" fails.
    if (command.At(0)->IsList())
        return Error(u"Missing Command");
    return HandleCommand(command);
}

bool DescParserW::Tokenize(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos)
{
    // The top level has depth 0, and a list read directly by Tokenize counts as depth 1.
    return TokenizeAt(text, target, insideList, pos, insideList ? 1 : 0);
}

bool DescParserW::TokenizeAt(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos,
                             int depth)
{
    SingleDataElementW* token = nullptr;
    bool single = false, dbl = false;
    // A token is created on its first character; a null token means the next character starts a
    // new one.
    const auto tokenText = [&]() -> std::u16string& {
        if (!token) {
            token = new SingleDataElementW();
            target.Append(token);
        }
        return token->mText;
    };
    const size_t n = text.size();
    while (pos < n) {
        const char16_t c = text[pos++];
        // The backslash is dropped and the next character kept literally, even a quote or a
        // separator; a backslash at the very end is dropped.
        if (c == u'\\') {
            if (pos < n)
                tokenText().push_back(text[pos++]);
            continue;
        }
        // Quotes stay in the text and do not start a new token; e.g. ab'c d' is one token.
        if (c == u'\'' && !dbl) {
            single = !single;
            tokenText().push_back(c);
            continue;
        }
        if (c == u'"' && !single) {
            dbl = !dbl;
            tokenText().push_back(c);
            continue;
        }
        size_t end = pos;
        if (single || dbl) {
            // The run up to the closing quote or an escape goes in at once.
            const char16_t q = single ? u'\'' : u'"';
            while (end < n && text[end] != q && text[end] != u'\\')
                ++end;
        } else {
            // A run of separators creates no empty tokens.
            if (IsSeparator(c)) {
                token = nullptr;
                continue;
            }
            if (c == u'(') {
                // e.g. "abc(1)" fails, while "(1)abc" gives a list followed by the token "abc".
                if (token)
                    return Error(u"Unexpected List Start");
                if (depth + 1 > kMaxListDepth)
                    return Error(u"List Nested Too Deep");
                auto* list = new ListDataElement();
                list->Reserve(4);  // most lists are short: spare them regrowing
                target.Append(list);
                // The nested call reads up to the matching ')' and advances pos past it.
                if (!TokenizeAt(text, *list, true, pos, depth + 1))
                    return false;
                continue;
            }
            if (c == u')') {
                // ')' ends the current list call.
                if (insideList)
                    return true;
                return Error(u"Unexpected List End");
            }
            // The run of plain characters goes in at once.
            while (end < n) {
                const char16_t d = text[end];
                if (d == u'\\' || d == u'\'' || d == u'"' || d == u'(' || d == u')' || IsSeparator(d))
                    break;
                ++end;
            }
        }
        // Includes c at pos - 1; e.g. for plain "12,3" at '1' the run stops at ',' and adds "12".
        tokenText().append(text, pos - 1, end - pos + 1);
        pos = end;
    }
    // Anything still open at the end of the text is an error.
    if (single)
        return Error(u"Unterminated Single Quotes");
    if (dbl)
        return Error(u"Unterminated Double Quotes");
    if (insideList)
        return Error(u"Unterminated List");
    return true;
}

std::u16string DescParserW::Unquote(const std::u16string& text)
{
    std::u16string out = text;
    UnquoteText(out);
    return out;
}

bool DescParserW::GetValues(const ListDataElement& source, ListDataElement& target)
{
    // A copy resolved in place: one set of rules for both.
    ListDataElement resolved(source);
    // Even on failure target receives the copy, resolved up to the element that failed.
    const bool ok = ResolveInPlace(resolved);
    target = std::move(resolved);
    return ok;
}

// depth: the list depth of list itself, 1 for a parameter list.
bool DescParserW::ResolveInPlaceAt(ListDataElement& list, int depth)
{
    std::vector<size_t> dropped;  // empty texts, which GetValues leaves out
    for (size_t i = 0; i < list.Size(); ++i) {
        DataElement* e = list.At(i);
        if (e->IsList()) {
            // Depth is checked before recursing.
            if (depth + 1 > kMaxListDepth)
                return Error(u"List Nested Too Deep");
            if (!ResolveInPlaceAt(*static_cast<ListDataElement*>(e), depth + 1))
                return false;
            continue;
        }
        std::u16string& text = static_cast<SingleDataElementW*>(e)->mText;
        if (text.empty()) {
            dropped.push_back(i);
        } else if (IsQuote(text[0])) {
            UnquoteText(text);  // '' becomes empty and stays
        } else if (!IsImmediate(text)) {
            const DataElement* def = FindDefine(text);
            if (!def)
                return Error(DereferenceError(text));
            // e.g. a define holding a flat list (depth 1) used in a parameter list (depth 1)
            // reaches 2, which must not exceed kMaxListDepth.
            if (depth + Depth(def) > kMaxListDepth)
                return Error(u"List Nested Too Deep");
            // The define is duplicated so that its stored value stays; the copy is not examined
            // again by this loop.
            list.Replace(i, def->Duplicate());
        }
    }
    // Erasing from the back keeps the earlier indices valid; e.g. drops at 1 and 3 erase 3 first,
    // then 1.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        list.Erase(*it);
    return true;
}

bool DescParserW::DataToString(const DataElement* value, std::u16string& out)
{
    // Null values and lists fail without recording an error.
    if (!value || value->IsList())
        return false;
    const std::u16string& text = static_cast<const SingleDataElementW*>(value)->mText;
    // The define lookup comes first, so a text that names a define gives the define's text; a
    // define holding a list fails.
    if (const DataElement* def = FindDefine(text)) {
        if (def->IsList())
            return false;
        out = Unquote(static_cast<const SingleDataElementW*>(def)->mText);
        return true;
    }
    out = Unquote(text);
    return true;
}

template <typename T, typename Visit>
bool DescParserW::VisitPlainTexts(const DataElement* value, std::vector<T>& out, Visit visit) const
{
    if (!value)
        return false;
    if (!value->IsList()) {
        // A define holds resolved values: its texts are taken as stored.
        const DataElement* def = FindDefine(TextOf(value));
        // With no define, or a single one, this path gives up and the caller falls back.
        if (!def || !def->IsList())
            return false;
        const auto* list = static_cast<const ListDataElement*>(def);
        out.reserve(list->Size());
        for (size_t i = 0; i < list->Size(); ++i) {
            const DataElement* e = list->At(i);
            if (e->IsList() || !visit(TextOf(e)))
                return false;
        }
        return true;
    }
    // The texts GetValues would give, one by one.
    const auto* list = static_cast<const ListDataElement*>(value);
    out.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) {
        const DataElement* e = list->At(i);
        if (e->IsList())
            return false;
        const std::u16string& text = TextOf(e);
        // Empty texts are skipped, just as ResolveInPlaceAt drops them.
        if (text.empty())
            continue;
        if (IsQuote(text[0])) {
            if (!visit(Unquote(text)))
                return false;
        } else if (IsImmediate(text)) {
            if (!visit(text))
                return false;
        } else {
            const DataElement* def = FindDefine(text);
            // A missing define, or one holding a list, ends this path.
            if (!def || def->IsList() || !visit(TextOf(def)))
                return false;
        }
    }
    return true;
}

bool DescParserW::DataToStringVector(const DataElement* value, std::vector<std::u16string>& out)
{
    out.clear();
    if (VisitPlainTexts(value, out, [&](const std::u16string& text) {
            out.push_back(text);
            return true;
        }))
        return true;
    // Partial results of the fast path are discarded before the slow path.
    out.clear();
    if (!value)
        return false;
    ListDataElement resolved;
    const ListDataElement* list = nullptr;
    if (value->IsList()) {
        // GetValues records any error.
        if (!GetValues(*static_cast<const ListDataElement*>(value), resolved))
            return false;
        list = &resolved;
    } else {
        const std::u16string& name = TextOf(value);
        const DataElement* def = FindDefine(name);
        // A missing define is recorded as an error; a define holding a single gives false without
        // one.
        if (!def)
            return Error(DereferenceError(name));
        if (!def->IsList())
            return false;
        list = static_cast<const ListDataElement*>(def);
    }
    out.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) {
        const DataElement* e = list->At(i);
        // e.g. "(a, (b))": the nested list leaves out empty and returns false.
        if (e->IsList()) {
            out.clear();
            return false;
        }
        out.push_back(TextOf(e));
    }
    return true;
}

const ListDataElement* DescParserW::ListOf(const DataElement* value, ListDataElement& holder)
{
    if (!value)
        return nullptr;
    if (value->IsList())
        return GetValues(*static_cast<const ListDataElement*>(value), holder) ? &holder : nullptr;
    const DataElement* def = FindDefine(TextOf(value));
    if (!def || !def->IsList())
        return nullptr;
    // The define's own list is returned without a copy; it is valid while the define is neither
    // replaced nor removed.
    return static_cast<const ListDataElement*>(def);
}

bool DescParserW::DataToList(const DataElement* value, ListDataElement& out)
{
    const ListDataElement* list = ListOf(value, out);
    // Copies only when the list belongs to a define; otherwise it is already in out.
    if (list && list != &out)
        out = *list;
    return list != nullptr;
}

// The numbers of a value's texts, each parsed strictly; false at the first
// text that is not a number, the numbers before it kept.
template <typename T, typename Parse>
static bool ParseAll(const std::vector<std::u16string>& texts, std::vector<T>& out, Parse parse)
{
    out.reserve(texts.size());
    for (const auto& t : texts) {
        T v{};
        if (!parse(t, v))
            return false;
        out.push_back(v);
    }
    return true;
}

template <typename T, typename Parse>
bool DescParserW::DataToNumbers(const DataElement* value, std::vector<T>& out, Parse parse)
{
    out.clear();
    // Parsed straight from the texts where nothing is to be reported.
    if (VisitPlainTexts(value, out, [&](const std::u16string& text) {
            T v{};
            if (!parse(text, v))
                return false;
            out.push_back(v);
            return true;
        }))
        return true;
    out.clear();
    std::vector<std::u16string> texts;
    return DataToStringVector(value, texts) && ParseAll(texts, out, parse);
}

bool DescParserW::DataToIntVector(const DataElement* value, std::vector<int>& out)
{
    // Strict decimal first, then WStrToInt.
    return DataToNumbers(value, out, TextToInt);
}

bool DescParserW::DataToFloatVector(const DataElement* value, std::vector<float>& out)
{
    return DataToNumbers(value, out, WStrToFloat);
}

namespace {

void AppendDataText(const DataElement* value, std::u16string& out)
{
    // Singles are written raw, quotes included.
    if (!value->IsList()) {
        out += static_cast<const SingleDataElementW*>(value)->mText;
        return;
    }
    const auto* list = static_cast<const ListDataElement*>(value);
    // e.g. a list of a and a list of b and c is written "(a, (b, c))".
    out += u'(';
    for (size_t i = 0; i < list->Size(); ++i) {
        if (i > 0)
            out += u", ";
        AppendDataText(list->At(i), out);
    }
    out += u')';
}

}  // namespace

std::u16string DescParserW::DataElementToString(const DataElement* value)
{
    std::u16string out;
    // A null value gives an empty string.
    if (value)
        AppendDataText(value, out);
    return out;
}
