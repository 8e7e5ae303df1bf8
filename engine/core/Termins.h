#pragma once
// The localised-term store: every text the player reads is looked up here by
// key. Keys match regardless of the case of ASCII letters; a missing key comes
// back as the key itself. Texts are kept as UTF-16. Main thread only.
#include <map>
#include <string>

class TTermins {
public:
    static TTermins* Instance();
    static void DestroyInstance();

    // Reads the first table of a SpreadsheetML workbook: per row, the first
    // cell is the key and the next cell the UTF-8 text ('#' is a line break).
    // Adds to and replaces existing terms. False when the file does not load
    // or has no worksheet table.
    bool LoadXml(const std::string& path);
    // Replaces all terms by the key=value lines of an INI file, read as UTF-8.
    // A file without sections is logged and keeps the old terms.
    bool LoadIni(const std::string& path);

    // Empty key: empty text. Missing key: the key, widened byte for byte.
    std::u16string GetWText(const std::string& key) const;
    // Latin-1: a text with any character above U+00FF gives the empty text.
    // Missing key: the key unchanged.
    std::string GetText(const std::string& key) const;
    // The same text as UTF-8 (for SDL, e.g. the window title). Missing key:
    // the key unchanged.
    std::string GetUtf8Text(const std::string& key) const;

    // Byte text to wide and back, one byte per character (Latin-1).
    std::u16string Widen(const std::string& text) const;
    std::string Narrow(const std::u16string& text) const;

private:
    TTermins() = default;
    const std::u16string* Find(const std::string& key) const;

    std::map<std::string, std::u16string> mTerms;
};

inline TTermins* GetTermins()
{
    return TTermins::Instance();
}
