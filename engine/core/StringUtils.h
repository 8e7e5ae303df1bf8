#pragma once
// Free string helpers: byte/wide/UTF-8 conversions, paths, formatting,
// trimming, splitting and strict number parsing. "Wide" text is UTF-16.
#include <cstdarg>
#include <string>
#include <vector>

// Byte -> wide, one for one (Latin-1).
std::u16string StrToWStr(const std::string& s);
// Wide -> byte as Latin-1; any character above 255 makes the whole result empty.
std::string WStrToStr(const std::u16string& w);
// UTF-16 -> UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& w);
// UTF-8 -> UTF-16, ending at the first zero character; malformed bytes become U+FFFD.
std::u16string Utf8ToWide(const std::string& s);
// UTF-8 -> code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
// One code point -> UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, char32_t cp);

std::string DirName(const std::string& path, bool keepSeparator);
std::string BaseNameNoExt(const std::string& path);
std::string CombinePath(const std::string& relative, const std::string& base);

std::string StringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StringFormatV(const char* format, va_list args);

bool StrEquals(const char* a, const char* b);
std::string StrToLower(const std::string& s);
std::u16string WStrToUpper(const std::u16string& w);

// Overwrites trailing spaces (0x20 only) with zeros and returns a pointer past
// the leading ones; null stays null.
char* TrimSpaces(char* buffer);
// Cuts at every c, trims spaces, drops empty pieces; returns the piece count.
int SplitString(const std::string& text, char c, std::vector<std::string>& out);

// Strict parsers: any stray character fails and leaves out at 0.
bool StrToInt(const std::string& text, int& out);
bool WStrToInt(const std::u16string& text, int& out);
bool StrToFloat(const std::string& text, float& out);
bool WStrToFloat(const std::u16string& text, float& out);

// 1234567 -> "1,234,567"
std::string FormatThousands(int value);
