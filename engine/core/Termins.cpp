/*
 * Loads a table that maps keys to display text from either a spreadsheet XML or an INI file. In
 * both cases keys are lowercased, '#' becomes a line feed, and the text is stored as UTF-16. A
 * lazily created global instance holds the table. Lookups ignore key case, and a missing key falls
 * back to the key itself.
 */
#include "engine/core/Termins.h"

#include "engine/core/IniFile.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"

static TTermins* gTermins = nullptr;

TTermins* TTermins::Instance()
{
    if (!gTermins)
        gTermins = new TTermins();
    return gTermins;
}

void TTermins::DestroyInstance()
{
    delete gTermins;
    gTermins = nullptr;
}

static std::string HashToLineFeed(std::string text)
{
    for (char& c : text)
        if (c == '#')
            c = '\n';
    return text;
}

bool TTermins::LoadXml(const std::string& path)
{
    TiXmlElement* root = XmlOpenShared(path);
    if (!root)
        return false;
    // Reads only the first Worksheet and its first Table. Each row uses its first cell as the key
    // and the next cell as the text.
    TiXmlElement* sheet = root->FirstChildElement("Worksheet");
    TiXmlElement* table = sheet ? sheet->FirstChildElement("Table") : nullptr;
    if (!table)
        return false;
    for (TiXmlElement* row = table->FirstChildElement("Row"); row; row = row->NextSiblingElement("Row")) {
        TiXmlElement* keyCell = row->FirstChildElement("Cell");
        if (!keyCell)
            continue;
        const TiXmlElement* keyData = keyCell->FirstChildElement("Data");
        const std::string key = XmlGetText(keyData);
        if (key.empty())
            continue;
        TiXmlElement* textCell = keyCell->NextSiblingElement("Cell");
        if (!textCell)
            continue;
        std::string text = XmlGetText(textCell->FirstChildElement("Data"));
        if (text.empty()) {
            // A rich-text cell: the first formatted run.
            const TiXmlElement* rich = textCell->FirstChildElement("ss:Data");
            if (rich)
                text = XmlGetText(rich->FirstChildElement("Font"));
        }
        // Rows are added on top of what is already loaded, so a repeated key overwrites the
        // earlier text. LoadIni, in contrast, clears the table first.
        mTerms[StrToLower(key)] = Utf8ToWide(HashToLineFeed(text));
    }
    return true;
}

bool TTermins::LoadIni(const std::string& path)
{
    IniFile_t ini;
    ini.Load(path, true);
    // An INI file with no sections counts as not found, and the loaded terms stay as they were.
    if (ini.SectionCount() == 0) {
        TLogger::Log("termins not found %s", path.c_str());
        return false;
    }
    mTerms.clear();
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        const IniSection& section = s.Section();
        for (IniKeyIter k = section.KeysBegin(); k.Differs(section.KeysEnd()); k.Next()) {
            if (k.Name().empty())
                continue;
            mTerms[StrToLower(k.Name())] = Utf8ToWide(HashToLineFeed(k.Value()));
        }
    }
    return true;
}

const std::u16string* TTermins::Find(const std::string& key) const
{
    auto it = mTerms.find(StrToLower(key));
    return it == mTerms.end() ? nullptr : &it->second;
}

std::u16string TTermins::GetWText(const std::string& key) const
{
    // An empty key returns empty text without a lookup.
    if (key.empty())
        return std::u16string();
    const std::u16string* text = Find(key);
    return text ? *text : StrToWStr(key);
}

std::string TTermins::GetText(const std::string& key) const
{
    const std::u16string* text = Find(key);
    // A term with any character above 255 returns an empty string here, because WStrToStr gives up
    // on it. GetUtf8Text keeps such characters.
    return text ? WStrToStr(*text) : key;
}

std::string TTermins::GetUtf8Text(const std::string& key) const
{
    const std::u16string* text = Find(key);
    return text ? ToUtf8(*text) : key;
}

std::u16string TTermins::Widen(const std::string& text) const
{
    return StrToWStr(text);
}

std::string TTermins::Narrow(const std::u16string& text) const
{
    return WStrToStr(text);
}
