#pragma once
// Key/value text files: [section] headers, key=value lines, ';' comments.
// Everything is kept in memory in bytewise name order (not file order);
// lookups take a caller-supplied default. Lines may end in CR LF, LF or a lone CR.
#include <cstddef>
#include <map>
#include <string>

struct IniEntry {
    std::string value;
    std::string comment;  // the ';' lines just before it, each followed by CR LF
};

class IniKeyIter {
public:
    using Base = std::map<std::string, IniEntry>::const_iterator;
    IniKeyIter() = default;
    explicit IniKeyIter(Base it) : mIt(it) {}
    void Next() { ++mIt; }
    const std::string& Name() const { return mIt->first; }
    const std::string& Value() const { return mIt->second.value; }
    const IniEntry& Entry() const { return mIt->second; }
    bool Differs(const IniKeyIter& other) const { return mIt != other.mIt; }

private:
    Base mIt;
};

class IniSection {
public:
    IniKeyIter Find(const std::string& key) const { return IniKeyIter(mKeys.find(key)); }
    // A present key with an empty value gives the empty text, not the default.
    std::string GetString(const std::string& key, const std::string& def) const;
    // atoi / atof of the value ("12abc" is 12, "" is 0); the default only when absent.
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    // Whether the key is present, whatever its value.
    bool HasKey(const std::string& key) const { return mKeys.find(key) != mKeys.end(); }
    // The value read as hexadecimal ("%x"), or the default when the key is absent.
    unsigned GetHex(const std::string& key, unsigned def) const;
    void SetString(const std::string& key, const std::string& value) { mKeys[key].value = value; }

    IniKeyIter KeysBegin() const { return IniKeyIter(mKeys.begin()); }
    IniKeyIter KeysEnd() const { return IniKeyIter(mKeys.end()); }
    size_t KeyCount() const { return mKeys.size(); }

    std::string comment;

private:
    friend class IniFile_t;
    std::map<std::string, IniEntry> mKeys;
};

class IniSectionIter {
public:
    using Base = std::map<std::string, IniSection>::iterator;
    IniSectionIter() = default;
    explicit IniSectionIter(Base it) : mIt(it) {}
    void Next() { ++mIt; }
    const std::string& Name() const { return mIt->first; }
    IniSection& Section() const { return mIt->second; }
    bool Differs(const IniSectionIter& other) const { return mIt != other.mIt; }

private:
    Base mIt;
};

class IniFile_t {
public:
    IniFile_t() = default;
    virtual ~IniFile_t() = default;

    // Reads a file by logical path; a file that does not open changes nothing.
    void Load(const std::string& path, bool clear);
    // Parses text in memory, up to n bytes or the first zero byte. n == 0
    // changes nothing (clear is not applied either).
    void Parse(const char* bytes, size_t n, bool clear);

    size_t SectionCount() const { return mSections.size(); }
    // Creates the section when absent.
    IniSection& GetSection(const std::string& name) { return mSections[name]; }
    // SectionsEnd() when absent; never creates.
    IniSectionIter FindSection(const std::string& name) { return IniSectionIter(mSections.find(name)); }
    IniSectionIter SectionsBegin() { return IniSectionIter(mSections.begin()); }
    IniSectionIter SectionsEnd() { return IniSectionIter(mSections.end()); }

private:
    void ParseLine(const std::string& line, IniSection*& current, std::string& pendingComment);

    std::map<std::string, IniSection> mSections;
};
