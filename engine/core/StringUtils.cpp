/*
 * Converts text between byte, UTF-16 and UTF-8 forms and handles path splitting and joining,
 * printf-style formatting, trimming, splitting and strict number parsing. The UTF-8 work is split
 * in two: AppendUtf8 and DecodeUtf8 handle single code points, while ToUtf8 and Utf8ToWide add the
 * surrogate-pair step for UTF-16. Path helpers accept both '/' and '\\' through LastSeparator and
 * IsSep. ParseInt and ParseFloat are templates, so the byte and wide parsers share one
 * implementation.
 */
#include "engine/core/StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::u16string StrToWStr(const std::string& s)
{
    std::u16string w;
    w.reserve(s.size());
    for (unsigned char c : s)
        w.push_back(char16_t(c));
    return w;
}

std::string WStrToStr(const std::u16string& w)
{
    std::string s;
    s.reserve(w.size());
    for (char16_t c : w) {
        if (c > 0xFF)
            return std::string();
        s.push_back(char(c));
    }
    return s;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Values outside Unicode and lone surrogates are written as U+FFFD, so the output is always
    // valid UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(const std::u16string& w)
{
    std::string out;
    out.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = w[i];
        // Only a high surrogate followed by a low one is joined. For example, D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone half reaches AppendUtf8 and becomes
        // U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u32string DecodeUtf8(const std::string& s)
{
    std::u32string out;
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        char32_t min;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
            min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // cp < min rejects overlong forms; for example, C0 80 decodes to 0 but needs at least
        // 0x80.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // A broken sequence resumes at its next byte; a complete but invalid one is skipped whole.
            i = ok ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::u16string Utf8ToWide(const std::string& s)
{
    std::u16string w;
    w.reserve(s.size());
    for (char32_t cp : DecodeUtf8(s)) {
        // Stops at a decoded zero, so bytes after an embedded NUL are dropped.
        if (cp == 0)
            break;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            w.push_back(char16_t(0xD800 + (cp >> 10)));
            w.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            w.push_back(char16_t(cp));
        }
    }
    return w;
}

// Returns whichever separator comes later, or npos when there is none.
static size_t LastSeparator(const std::string& path)
{
    const size_t a = path.rfind('/');
    const size_t b = path.rfind('\\');
    if (a == std::string::npos)
        return b;
    if (b == std::string::npos)
        return a;
    return a > b ? a : b;
}

// For "a/b/c.txt", this gives "a/b", or "a/b/" with keepSeparator; a path without a separator
// gives "".
std::string DirName(const std::string& path, bool keepSeparator)
{
    const size_t p = LastSeparator(path);
    if (p == std::string::npos)
        return std::string();
    return path.substr(0, keepSeparator ? p + 1 : p);
}

std::string BaseNameNoExt(const std::string& path)
{
    const size_t s = LastSeparator(path);
    const size_t start = (s == std::string::npos) ? 0 : s + 1;
    const size_t d = path.rfind('.');
    // A dot before the file name, as in "v.1/file", is not an extension, so the whole name is
    // returned.
    if (d != std::string::npos && d >= start)
        return path.substr(start, d - start);
    return path.substr(start);
}

static bool IsSep(char c)
{
    return c == '/' || c == '\\';
}

// A relative path that starts with a drive letter is returned unchanged. Otherwise, leading "."
// and ".." segments of relative are applied to base, and the first normal segment is appended. The
// rest of relative is then kept as written. For example, "../img/a.png" on "data/levels" gives
// "data/img/a.png". Every separator in the result is then changed to the one chosen here.
std::string CombinePath(const std::string& relative, const std::string& base)
{
    std::string r = relative;
    std::string b = base;
    if (r.size() >= 2 && r[1] == ':')
        return r;

    char sep = '/';
    if (r.find('\\') != std::string::npos || b.find('\\') != std::string::npos)
        sep = '\\';

    std::string drive;
    if (b.size() >= 2 && b[1] == ':') {
        drive = b.substr(0, 2);
        b.erase(0, 2);
    }
    if (!b.empty() && !IsSep(b.back()))
        b.push_back(sep);

    while (!b.empty()) {
        size_t cut = 0;
        while (cut < r.size() && !IsSep(r[cut]))
            ++cut;
        if (cut == r.size())
            break;
        const std::string segment = r.substr(0, cut);
        r.erase(0, cut + 1);
        if (segment == "..") {
            // b ends with a separator; find the one before its last directory.
            size_t prev = std::string::npos;
            if (b.size() >= 2) {
                for (size_t i = b.size() - 1; i-- > 0;) {
                    if (IsSep(b[i])) {
                        prev = i;
                        break;
                    }
                }
            }
            const size_t nameStart = (prev == std::string::npos) ? 0 : prev + 1;
            const std::string last = b.substr(nameStart, b.size() - 1 - nameStart);
            // If base already ends in "..", another ".." is added rather than removed.
            if (last == "..") {
                b += "..";
                b.push_back(sep);
            } else {
                b.erase(nameStart);
            }
            continue;
        }
        if (segment == ".")
            continue;
        // An empty segment means relative began with a separator, so the result is rooted at it.
        if (segment.empty()) {
            b = std::string(1, sep);
            break;
        }
        b += segment;
        b.push_back(sep);
        break;
    }

    std::string result = drive + b + r;
    for (char& c : result)
        if (IsSep(c))
            c = sep;
    return result;
}

std::string StringFormatV(const char* format, va_list args)
{
    va_list copy;
    // vsnprintf uses up a va_list, so the sizing pass runs on a copy and args is kept for the
    // second call.
    va_copy(copy, args);
    char small[160];
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed does not count the terminator, so output of up to 159 characters fits in small.
    // Longer output is formatted again into a buffer of exactly that size plus one.
    if (size_t(needed) < sizeof small)
        return std::string(small, size_t(needed));
    std::string big(size_t(needed) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(size_t(needed));
    return big;
}

std::string StringFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = StringFormatV(format, args);
    va_end(args);
    return s;
}

bool StrEquals(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

std::string StrToLower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::u16string WStrToUpper(const std::u16string& w)
{
    std::u16string out = w;
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return out;
}

char* TrimSpaces(char* buffer)
{
    if (!buffer)
        return nullptr;
    size_t len = std::strlen(buffer);
    // Works in place: trailing spaces become zeros in the caller's buffer, and the returned
    // pointer points into that same buffer.
    while (len > 0 && buffer[len - 1] == ' ')
        buffer[--len] = '\0';
    while (*buffer == ' ')
        ++buffer;
    return buffer;
}

int SplitString(const std::string& text, char c, std::vector<std::string>& out)
{
    out.clear();
    size_t start = 0;
    // Using <= lets the text after the last separator be handled as its own piece. For example,
    // "a, ,b" split at ',' gives "a" and "b" and returns 2.
    while (start <= text.size()) {
        size_t end = text.find(c, start);
        if (end == std::string::npos)
            end = text.size();
        size_t a = start, b = end;
        while (a < b && text[a] == ' ')
            ++a;
        while (b > a && text[b - 1] == ' ')
            --b;
        if (b > a)
            out.push_back(text.substr(a, b - a));
        start = end + 1;
    }
    return int(out.size());
}

template <typename Str>
static bool ParseInt(const Str& text, int& out)
{
    out = 0;
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    unsigned value = 0;  // wraps like a 32-bit int
    bool hex = false;
    for (; i < text.size(); ++i) {
        const auto c = text[i];
        // A hex prefix is accepted only as "0x" at the start, so "0x1F" gives 31. After a minus
        // sign, text[0] is '-', so the prefix is not recognized.
        if (!hex && i == 1 && (c == 'x' || c == 'X') && text[0] == '0' && value == 0) {
            hex = true;
            continue;
        }
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else {
            out = 0;
            return false;
        }
        value = value * (hex ? 16u : 10u) + digit;
    }
    // The sign is applied with unsigned negation, and larger values wrap. "-5" gives -5, and
    // "4294967297" gives 1.
    out = int(negative ? 0u - value : value);
    return true;
}

template <typename Str>
static bool ParseFloat(const Str& text, float& out)
{
    out = 0.0f;
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    float value = 0.0f;
    bool fraction = false;
    float f = 0.1f;
    for (; i < text.size(); ++i) {
        const auto c = text[i];
        // Only the first '.' is accepted; a second one fails as a stray character. Fraction digits
        // are weighted 0.1, 0.01 and so on.
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (c < '0' || c > '9') {
            out = 0.0f;
            return false;
        }
        const int digit = int(c - '0');
        if (!fraction) {
            value = value * 10.0f + float(digit);
        } else {
            value += float(digit) * f;
            f = float(double(f) / 10.0);
        }
    }
    out = negative ? -value : value;
    return true;
}

bool StrToInt(const std::string& text, int& out)
{
    return ParseInt(text, out);
}

bool WStrToInt(const std::u16string& text, int& out)
{
    return ParseInt(text, out);
}

bool StrToFloat(const std::string& text, float& out)
{
    return ParseFloat(text, out);
}

bool WStrToFloat(const std::u16string& text, float& out)
{
    return ParseFloat(text, out);
}

std::string FormatThousands(int value)
{
    const bool negative = value < 0;
    // Widening to long long lets the most negative int be negated without overflow.
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before every digit whose count of remaining digits is a multiple of three.
        // For example, -1234 gives "1,234", and the sign is then added to make "-1,234".
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}
