#pragma once
// Reader of the font descriptor language: splits a byte or UTF-16 file into
// commands, tokenizes each into a tree of values and hands it to the command
// handler of the derived class. Keeps the table of defined names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/DataElement.h"

class DescParserW {
public:
    // Command-separation flags.
    static constexpr uint32_t kSemicolonEnds = 1;  // ';' outside quotes ends a command
    static constexpr uint32_t kLineStartEnds = 2;  // an unindented line starts a new command
    // Lists nest at most this deep; deeper text is refused so that data
    // cannot exhaust the stack.
    static constexpr int kMaxListDepth = 32;

    explicit DescParserW(uint32_t flags) : mFlags(flags) {}
    virtual ~DescParserW() = default;
    DescParserW(const DescParserW&) = delete;
    DescParserW& operator=(const DescParserW&) = delete;

    // Reports a failure; always false. The base keeps the text.
    virtual bool Error(const std::u16string& text);
    // The value defined under the upper-cased name, or null.
    virtual DataElement* FindDefine(const std::u16string& name) const;
    // Runs one command (first element the name); true when reading may go on.
    // The handler may take the command's elements: it is not read afterwards.
    virtual bool HandleCommand(ListDataElement& command) = 0;

    // Reads and runs the whole file; false when it does not open or a command fails.
    bool LoadFile(const std::string& fileName);
    // Tokenizes and runs one command.
    bool RunLine(const std::u16string& text);
    bool Tokenize(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos);

    // Starts with a digit, a sign or a quote: a value, not a define name.
    static bool IsImmediate(const std::u16string& text)
    {
        const char16_t c = text.empty() ? u'\0' : text[0];
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'\'' || c == u'"';
    }
    static std::u16string Unquote(const std::u16string& text);
    // Resolves define names and unquotes strings, recursively.
    bool GetValues(const ListDataElement& source, ListDataElement& target);
    bool DataToString(const DataElement* value, std::u16string& out);
    bool DataToStringVector(const DataElement* value, std::vector<std::u16string>& out);
    bool DataToList(const DataElement* value, ListDataElement& out);
    bool DataToIntVector(const DataElement* value, std::vector<int>& out);
    bool DataToFloatVector(const DataElement* value, std::vector<float>& out);
    static std::u16string DataElementToString(const DataElement* value);

    // Takes ownership of value, replacing any earlier define of the name.
    void SetDefine(const std::u16string& name, DataElement* value);
    void RemoveDefine(const std::u16string& name);

    const std::u16string& LastError() const { return mLastError; }
    // Line at which the running command began; 0 outside a load.
    int LineNumber() const { return mLineNumber; }
    // Text of the command being run.
    const std::u16string& CommandText() const { return mCommand; }

protected:
    void ClearCommand() { mCommand.clear(); }
    // Hands the defines over, leaving none.
    std::map<std::u16string, std::unique_ptr<DataElement>> TakeDefines() { return std::exchange(mDefines, {}); }
    // Resolves list as GetValues does, in place: the loaded lists are large and
    // a resolved copy would be thrown away at once. Half done on failure.
    bool ResolveInPlace(ListDataElement& list) { return ResolveInPlaceAt(list, 1); }
    // The list a value stands for, as DataToList gives it, without copying a
    // define: the stored define itself, or holder filled by GetValues. Null
    // where DataToList fails (holder then as DataToList leaves it).
    const ListDataElement* ListOf(const DataElement* value, ListDataElement& holder);

private:
    bool TokenizeAt(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos,
                    int depth);
    bool ResolveInPlaceAt(ListDataElement& list, int depth);
    // Visits the texts DataToStringVector gives for value, without building
    // them, as long as every element is a plain value or a single define and
    // visit accepts each text; false, having reported nothing, where the
    // general path must decide. out, which visit fills, is given room first.
    template <typename T, typename Visit>
    bool VisitPlainTexts(const DataElement* value, std::vector<T>& out, Visit visit) const;
    template <typename T, typename Parse>
    bool DataToNumbers(const DataElement* value, std::vector<T>& out, Parse parse);
    bool RunBuffered();

    uint32_t mFlags;
    std::u16string mLastError;
    int mLineNumber = 0;
    std::u16string mCommand;
    std::map<std::u16string, std::unique_ptr<DataElement>> mDefines;
};
