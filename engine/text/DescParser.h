#pragma once
// Reader of the font descriptor language: splits a byte or UTF-16 file into
// commands, tokenizes each into a tree of values and hands it to the command
// handler of the derived class. Keeps the table of defined names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
    virtual bool HandleCommand(ListDataElement& command) = 0;

    // Reads and runs the whole file; false when it does not open or a command fails.
    bool LoadFile(const std::string& fileName);
    // Tokenizes and runs one command.
    bool RunLine(const std::u16string& text);
    bool Tokenize(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos);

    // Starts with a digit, a sign or a quote: a value, not a define name.
    static bool IsImmediate(const std::u16string& text);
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

private:
    bool TokenizeAt(const std::u16string& text, ListDataElement& target, bool insideList, size_t& pos,
                    int depth);
    bool ResolveList(const ListDataElement& source, ListDataElement& target, int depth);
    bool RunBuffered();

    uint32_t mFlags;
    std::u16string mLastError;
    int mLineNumber = 0;
    std::u16string mCommand;
    std::map<std::u16string, std::unique_ptr<DataElement>> mDefines;
};
