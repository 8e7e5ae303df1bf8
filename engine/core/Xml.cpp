/*
 * Loads XML files into TinyXML documents and reads typed values from their elements.
 * XmlOpenDocument reads the file whole, normalises line ends and refuses nesting deeper than
 * kMaxXmlDepth before TinyXML sees the text, then pads and parses it. On failure it logs, deletes
 * the document, nulls the caller's slot and returns null; on success it returns the root element
 * and the slot owns the document. XmlOpenShared keeps one such document in a file-level slot, so
 * its elements stay valid only until the next XmlOpenShared or XmlCloseShared. The getters treat a
 * missing or empty attribute as "use the default".
 */
#include "engine/core/Xml.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"

// Owner of the document XmlOpenShared opened last; null when there is none.
static TiXmlDocument* gSharedDocument = nullptr;
// Number of zero bytes appended to the text before parsing.
static constexpr size_t kUtf8Padding = 8;

// TinyXML's own file loader turns CR LF and lone CR into LF before parsing;
// text read through TFile gets the same treatment so element texts match.
static std::string NormalizeLineEnds(const std::string& in)
{
    // A CR LF pair and a lone CR each become one LF: "a\r\r\nb" gives "a\n\nb".
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(in[i]);
        }
    }
    return out;
}

size_t XmlNestingDepth(const std::string& text, size_t limit)
{
    // depth counts the start tags still open during the scan and deepest is its maximum. Tags are
    // only counted; the scan does not check that they match.
    size_t depth = 0;
    size_t deepest = 0;
    const size_t n = text.size();
    // Skips to just past the end marker, or to the end of the text.
    auto skipPast = [&text, n](size_t from, const char* marker) {
        const size_t at = text.find(marker, from);
        return at == std::string::npos ? n : at + std::char_traits<char>::length(marker);
    };
    size_t i = 0;
    while (i < n) {
        const size_t open = text.find('<', i);
        if (open == std::string::npos)
            break;
        // '\0' when '<' is the last character, which then falls into the start-tag branch.
        const char next = open + 1 < n ? text[open + 1] : '\0';
        // Comments and CDATA are tested before the general "<!" case so that tags inside them are
        // skipped rather than counted.
        if (text.compare(open, 4, "<!--") == 0) {
            i = skipPast(open + 4, "-->");
        } else if (text.compare(open, 9, "<![CDATA[") == 0) {
            i = skipPast(open + 9, "]]>");
        } else if (next == '?') {
            i = skipPast(open + 2, "?>");
        } else if (next == '!') {
            i = skipPast(open + 2, ">");
        } else if (next == '/') {
            // A stray end tag at depth 0 is ignored instead of wrapping the unsigned counter.
            if (depth > 0)
                --depth;
            i = skipPast(open + 2, ">");
        } else {
            // A start tag; '>' inside a quoted attribute value does not end it.
            size_t j = open + 1;
            char quote = 0;
            while (j < n && (quote || text[j] != '>')) {
                if (quote && text[j] == quote)
                    quote = 0;
                else if (!quote && (text[j] == '"' || text[j] == '\''))
                    quote = text[j];
                ++j;
            }
            // "<a/>" has '/' just before '>' and opens nothing, while "<a>" opens one level. A
            // start tag with no closing '>' still counts, and the scan ends there.
            const bool selfClosing = j < n && text[j - 1] == '/';
            if (!selfClosing && ++depth > deepest) {
                deepest = depth;
                // Returns as soon as the limit is passed, so a deep text is not scanned to its
                // end; the result is then limit + 1, not the true depth.
                if (deepest > limit)
                    return deepest;
            }
            i = j + 1;
        }
    }
    return deepest;
}

TiXmlElement* XmlOpenDocument(const std::string& path, TiXmlDocument*& slot)
{
    TiXmlDocument* doc = new TiXmlDocument(path.c_str());
    // The slot holds the document from the start and is cleared on every failure, so the caller
    // never keeps a deleted pointer.
    slot = doc;
    std::string bytes;
    bool ok;
    const bool read = ReadWholeFile(path, bytes);
    if (read) {
        std::string text = NormalizeLineEnds(bytes);
        // TinyXML parses nested elements by recursion: a deep enough document
        // overflows the stack, and the time grows with the square of the depth.
        if (XmlNestingDepth(text, kMaxXmlDepth) > kMaxXmlDepth) {
            TLogger::Log("XML %s nests deeper than %zu elements", path.c_str(), kMaxXmlDepth);
            // Marks the document as failed without parsing it, so the common error path below
            // handles it like a parse error.
            doc->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
            ok = false;
        } else {
            // TinyXML steps over a UTF-8 sequence by the length its lead byte
            // announces, so a sequence cut short by the end of the text would
            // make it read past the terminator; the padding keeps that read in
            // bounds.
            text.append(kUtf8Padding, '\0');
            doc->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
            ok = !doc->Error();
        }
    } else {
        doc->SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        ok = false;
    }
    if (!ok) {
        if (read) {
            // The file is there: the parser's own words say what is wrong with it.
            TLogger::Log("XML %s is malformed: %s (row %d, column %d)", path.c_str(), doc->ErrorDesc(),
                         doc->ErrorRow(), doc->ErrorCol());
        } else {
            TLogger::Log("File not found %s error=%s line = %d", path.c_str(), doc->ErrorDesc(), doc->ErrorRow());
            TLogger::Log("File not found %s ", path.c_str());
        }
        // Both kinds of failure free the document; on success it is left to whoever owns the slot.
        delete doc;
        slot = nullptr;
        return nullptr;
    }
    // The first child element, which is null for a document that has none.
    return doc->FirstChildElement();
}

TiXmlElement* XmlOpenShared(const std::string& path)
{
    // Frees the previous shared document first, which invalidates every element taken from it.
    XmlCloseShared();
    return XmlOpenDocument(path, gSharedDocument);
}

void XmlCloseShared()
{
    delete gSharedDocument;
    gSharedDocument = nullptr;
}

std::string XmlGetString(const TiXmlElement* element, const std::string& name, const std::string& def)
{
    if (!element)
        return def;
    const char* value = element->Attribute(name.c_str());
    return value ? std::string(value) : def;
}

// The shared lookup of the typed getters: empty means "use the default".
static std::string LookupWithFallback(const TiXmlElement* element, const std::string& name,
                                      const std::string& fallback)
{
    std::string v = XmlGetString(element, name, "");
    // The fallback name is tried only when the first name is missing or empty. With "w" absent and
    // fallback "width" set to 10, the result is 10.
    if (v.empty() && !fallback.empty())
        v = XmlGetString(element, fallback, "");
    return v;
}

bool XmlGetBool(const TiXmlElement* element, const std::string& name, bool def, const std::string& fallback)
{
    const std::string v = LookupWithFallback(element, name, fallback);
    if (v.empty())
        return def;
    // Only "1" and "true" give true. Any other non-empty text, such as "yes" or "True", gives
    // false rather than def.
    return v == "1" || v == "true";
}

int XmlGetInt(const TiXmlElement* element, const std::string& name, int def, const std::string& fallback)
{
    const std::string v = LookupWithFallback(element, name, fallback);
    // Uses atoi, so a non-numeric value such as "abc" gives 0, not def.
    return v.empty() ? def : std::atoi(v.c_str());
}

float XmlGetFloat(const TiXmlElement* element, const std::string& name, float def, const std::string& fallback)
{
    const std::string v = LookupWithFallback(element, name, fallback);
    return v.empty() ? def : float(std::atof(v.c_str()));
}

bool XmlGetInt4(int out[4], const std::string& separator, const TiXmlElement* element, const std::string& name)
{
    const std::string v = XmlGetString(element, name, "");
    if (v.empty())
        return false;
    const std::string format = "%d" + separator + "%d" + separator + "%d" + separator + "%d";
    return std::sscanf(v.c_str(), format.c_str(), &out[0], &out[1], &out[2], &out[3]) == 4;
}

TColorF XmlGetColor(const TiXmlElement* element, const std::string& name, const TColorF& def)
{
    const std::string v = XmlGetString(element, name, "");
    if (v.empty())
        return def;
    TColorF c;
    int parts[4] = {0, 0, 0, 0};
    if (XmlGetInt4(parts, ".", element, name)) {
        c.r = parts[0] / 255.0f;
        c.g = parts[1] / 255.0f;
        c.b = parts[2] / 255.0f;
        c.a = parts[3] / 255.0f;
        return c;
    }
    unsigned int u = 0;
    // Otherwise the text is read as hex AARRGGBB; text that is not hex gives def.
    if (std::sscanf(v.c_str(), "%x", &u) != 1)
        return def;
    c.r = ((u >> 16) & 0xFF) / 255.0f;
    c.g = ((u >> 8) & 0xFF) / 255.0f;
    c.b = (u & 0xFF) / 255.0f;
    const unsigned alpha = (u >> 24) & 0xFF;
    // A zero alpha byte reads as opaque. Six-digit "FF8000" gives r 1, g 128/255, b 0 at alpha 1,
    // while "80FF0000" gives red at alpha 128/255.
    c.a = alpha == 0 ? 1.0f : alpha / 255.0f;
    return c;
}

void XmlGetStringList(const TiXmlElement* element, const std::string& name, char separator,
                      std::vector<std::string>& out)
{
    SplitString(XmlGetString(element, name, ""), separator, out);
}

// Calls add(x text, y text) for every "x,y" piece of the attribute.
template <typename Add>
static void ForEachPointPiece(const TiXmlElement* element, const std::string& name, Add add)
{
    std::vector<std::string> pieces;
    SplitString(XmlGetString(element, name, ""), ';', pieces);
    std::vector<std::string> parts;
    for (const std::string& piece : pieces) {
        // Pieces that split into fewer than two parts are skipped; anything after the second part
        // is ignored.
        if (SplitString(piece, ',', parts) < 2)
            continue;
        add(parts[0], parts[1]);
    }
}

void XmlGetPointList(const TiXmlElement* element, const std::string& name, std::vector<TIntPoint>& out)
{
    // Appends to out without clearing it. Each coordinate goes through atoi, so text that is not a
    // number becomes 0.
    ForEachPointPiece(element, name, [&out](const std::string& x, const std::string& y) {
        out.push_back(TIntPoint{std::atoi(x.c_str()), std::atoi(y.c_str())});
    });
}

void XmlGetFloatPointList(const TiXmlElement* element, const std::string& name, std::vector<TPoint>& out)
{
    ForEachPointPiece(element, name, [&out](const std::string& x, const std::string& y) {
        TPoint p;
        p.Set(float(std::atof(x.c_str())), float(std::atof(y.c_str())));
        out.push_back(p);
    });
}

void XmlGetChildren(TiXmlElement* element, const std::string& childName, std::vector<TiXmlElement*>& out)
{
    if (!element)
        return;
    // Appends the matching direct children in document order; out is not cleared first.
    for (TiXmlElement* child = element->FirstChildElement(childName.c_str()); child;
         child = child->NextSiblingElement(childName.c_str()))
        out.push_back(child);
}

std::string XmlGetText(const TiXmlElement* element)
{
    if (!element)
        return std::string();
    const TiXmlNode* first = element->FirstChild();
    // Only a text node that is the first child counts. An element that starts with a child element
    // or a comment gives the empty string.
    const TiXmlText* text = first ? first->ToText() : nullptr;
    return text ? std::string(text->Value()) : std::string();
}

TFile XmlFileOpen(const std::string& fileName, const char* mode)
{
    TFile file;
    // A null mode, or any mode not starting with 'r', passes true to Open.
    const bool read = mode && mode[0] == 'r';
    file.Open(fileName, !read);
    return file;
}
