// Every XML getter over whatever document the input parses to.
#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "fuzz/FuzzCommon.h"

static void Walk(TiXmlElement* e, int depth)
{
    // A null element ends the branch. The depth cap of 64 stops deeply nested input from growing
    // the recursion without limit.
    if (!e || depth > 64)
        return;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const std::string name = a->Name();
        XmlGetString(e, name, "d");
        XmlGetBool(e, name, false, "x");
        XmlGetInt(e, name, 1, "x");
        XmlGetFloat(e, name, 1.0f, "x");
        int four[4];
        // Both "." and "," are tried as separators, so the same text meets both forms of the
        // four-integer reader.
        XmlGetInt4(four, ".", e, name);
        XmlGetInt4(four, ",", e, name);
        XmlGetColor(e, name, TColorF());
        std::vector<std::string> list;
        XmlGetStringList(e, name, ';', list);
        std::vector<TIntPoint> points;
        XmlGetPointList(e, name, points);
        std::vector<TPoint> fpoints;
        XmlGetFloatPointList(e, name, fpoints);
    }
    XmlGetText(e);
    std::vector<TiXmlElement*> children;
    // Only children named "item" are collected here. The loop below still visits every child
    // element, whatever its name.
    XmlGetChildren(e, "item", children);
    for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        Walk(c, depth + 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    const std::string path = FuzzInputAsUserFile("fuzz.xml", data, size);
    TiXmlDocument* doc = nullptr;
    // Walk checks for null itself, so the result of XmlOpenDocument goes straight in even when
    // nothing opened.
    Walk(XmlOpenDocument(path, doc), 0);
    // The document is deleted only after Walk is done, because every element it visits belongs to
    // that document.
    delete doc;
    return 0;
}
