/*
 * Parses ini text into sections of keyed entries, carrying ';' lines forward as the comment of the
 * next header or key. Load reads the file and hands the bytes to Parse, which splits lines and
 * passes each to ParseLine with the current section and pending comment shared by reference.
 */
#include "engine/core/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/File.h"

// Only the space character is trimmed; tabs stay part of the key.
static std::string TrimSpaceChars(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return s.substr(a, b - a);
}

std::string IniSection::GetString(const std::string& key, const std::string& def) const
{
    auto it = mKeys.find(key);
    return it == mKeys.end() ? def : it->second.value;
}

int IniSection::GetInt(const std::string& key, int def) const
{
    auto it = mKeys.find(key);
    return it == mKeys.end() ? def : std::atoi(it->second.value.c_str());
}

float IniSection::GetFloat(const std::string& key, float def) const
{
    auto it = mKeys.find(key);
    return it == mKeys.end() ? def : float(std::atof(it->second.value.c_str()));
}

void IniFile_t::Load(const std::string& path, bool clear)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    Parse(bytes.data(), bytes.size(), clear);
}

void IniFile_t::Parse(const char* bytes, size_t n, bool clear)
{
    if (n == 0 || !bytes)
        return;
    const void* zero = std::memchr(bytes, 0, n);
    const size_t len = zero ? size_t(static_cast<const char*>(zero) - bytes) : n;
    if (clear)
        mSections.clear();

    IniSection* current = nullptr;
    std::string pending;
    size_t start = 0;
    // A line ends at LF, CR LF or a lone CR; the last line needs no line end.
    while (start < len) {
        size_t end = start;
        while (end < len && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        ParseLine(std::string(bytes + start, end - start), current, pending);
        start = end + 1;
        // For "a\r\nb" the first line ends at the CR at 1, start becomes 2, and the LF there moves
        // it to 3; a lone CR or LF is skipped alone.
        if (end + 1 < len && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++start;
    }
}

void IniFile_t::ParseLine(const std::string& line, IniSection*& current, std::string& pending)
{
    const char first = line.empty() ? '\0' : line[0];
    if (first == ';') {
        pending += line;
        pending += "\r\n";
        return;
    }
    if (first == '[') {
        const size_t close = line.find(']', 1);
        const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        // A repeated header reopens the same section and merges its keys; its comment changes only
        // when comments precede it.
        current = &mSections[name];
        if (!pending.empty())
            current->comment = pending;
        pending.clear();
        return;
    }
    // Lines before the first section are dropped without clearing pending, so comments there
    // survive blank lines until a header takes them.
    if (!current)
        return;
    const size_t eq = line.find('=');
    if (eq != std::string::npos) {
        IniEntry& entry = current->mKeys[TrimSpaceChars(line.substr(0, eq))];
        // The key is trimmed but the value is kept as written: "a = 5" stores " 5"; a repeated key
        // overwrites.
        entry.value = line.substr(eq + 1);
        if (!pending.empty())
            entry.comment = pending;
    } else {
        const std::string key = TrimSpaceChars(line);
        if (!key.empty())
            current->mKeys[key].value.clear();
    }
    pending.clear();
}

unsigned IniSection::GetHex(const std::string& key, unsigned def) const
{
    auto it = mKeys.find(key);
    if (it == mKeys.end())
        return def;
    unsigned value = 0;
    // A value that does not parse as hexadecimal gives 0, not the default.
    std::sscanf(it->second.value.c_str(), "%x", &value);
    return value;
}
