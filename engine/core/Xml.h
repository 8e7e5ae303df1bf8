#pragma once
// Thin layer over TinyXML: documents opened by logical path, and typed
// attribute getters with the program's textual conventions ("1"/"true"
// booleans, lenient numbers, "r.g.b.a" or hexadecimal colours, "x,y;x,y"
// point lists). Main thread only.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/File.h"
#include "engine/core/Matrix3.h"

// Deeper than any of our formats nests; a deeper document is refused unread.
constexpr size_t kMaxXmlDepth = 128;
// The deepest element nesting of an XML text, counted up to just past limit.
size_t XmlNestingDepth(const std::string& text, size_t limit);

// Loads the file at a logical path into a new document stored in slot and
// returns its first child element (null when it has none). A file that does
// not open or parse is logged; the slot is then left null and null returned.
TiXmlElement* XmlOpenDocument(const std::string& path, TiXmlDocument*& slot);
// The same with the one process-wide shared document, which is deleted first:
// elements of the previous shared document are invalid afterwards.
TiXmlElement* XmlOpenShared(const std::string& path);
void XmlCloseShared();

// The attribute's text (also when empty); the default when the element is
// null or has no such attribute.
std::string XmlGetString(const TiXmlElement* element, const std::string& name, const std::string& def);
// For these three an empty or missing attribute tries the fallback name,
// then gives the default. Booleans are exactly "1" or "true"; numbers read
// like atoi/atof ("12px" is 12, "abc" is 0).
bool XmlGetBool(const TiXmlElement* element, const std::string& name, bool def, const std::string& fallback = "");
int XmlGetInt(const TiXmlElement* element, const std::string& name, int def, const std::string& fallback = "");
float XmlGetFloat(const TiXmlElement* element, const std::string& name, float def, const std::string& fallback = "");
// Four integers joined by separator. True when all four were read; the ones
// read before a mismatch are written even when it is false.
bool XmlGetInt4(int out[4], const std::string& separator, const TiXmlElement* element, const std::string& name);
// "r.g.b.a" in 0..255, or hexadecimal RRGGBB / AARRGGBB (no alpha bits means
// opaque). A value that is neither gives the default.
TColorF XmlGetColor(const TiXmlElement* element, const std::string& name, const TColorF& def);
// Replaces out with the trimmed, non-empty pieces of the attribute.
void XmlGetStringList(const TiXmlElement* element, const std::string& name, char separator,
                      std::vector<std::string>& out);
// Append the points of "x,y;x,y"; a piece without two numbers is skipped.
void XmlGetPointList(const TiXmlElement* element, const std::string& name, std::vector<TIntPoint>& out);
void XmlGetFloatPointList(const TiXmlElement* element, const std::string& name, std::vector<TPoint>& out);
// Appends the direct children named childName, in document order.
void XmlGetChildren(TiXmlElement* element, const std::string& childName, std::vector<TiXmlElement*>& out);
// The element's first child when that is text; otherwise the empty text.
std::string XmlGetText(const TiXmlElement* element);

// Opens a file for the XML reader: for reading when mode begins with 'r',
// otherwise for writing.
TFile XmlFileOpen(const std::string& fileName, const char* mode);
