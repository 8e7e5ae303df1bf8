#pragma once
// Scene objects for the tests: an object loaded from an XML text as a space's
// object loader would load it, and the bytes of a saved state record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/Object.h"

namespace scenetest {

// Parses xml (one "object" element, maybe with nested ones) into a new
// TObject whose nested "object" elements become children, each loaded with
// the same folder prefix.
inline void LoadTree(TObject& object, TiXmlElement* element, const std::string& prefix)
{
    object.LoadFromXml(element, prefix);
    for (TiXmlElement* c = element->FirstChildElement("object"); c; c = c->NextSiblingElement("object")) {
        auto* child = new TObject();
        child->mParent = &object;
        object.mChildren.push_back(child);
        LoadTree(*child, c, prefix);
    }
}

inline std::unique_ptr<TObject> LoadObject(const std::string& xml, const std::string& prefix = "")
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " in " << xml;
    auto object = std::make_unique<TObject>();
    if (doc.RootElement())
        LoadTree(*object, doc.RootElement(), prefix);
    return object;
}

// An effector of kind T loaded from an "effector" element's text.
template <typename T>
std::unique_ptr<T> LoadEffectorAs(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc() << " in " << xml;
    auto e = std::make_unique<T>();
    e->Load(doc.RootElement());
    return e;
}

inline std::vector<uint8_t> SavedBytes(TObject& object)
{
    TBaseBuffer buffer;
    object.SaveState(buffer);
    return buffer.Bytes();
}

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

inline TBaseBuffer BufferOf(const std::vector<uint8_t>& bytes)
{
    TBaseBuffer buffer;
    for (uint8_t b : bytes)
        buffer.PutByte(b);
    return buffer;
}

// A left press at (x, y), with the tool in hand when one is given.
inline TMouseEvent Press(int x, int y, TTool* tool = nullptr)
{
    TMouseEvent e;
    e.x = x;
    e.y = y;
    e.buttons = 1;
    e.tool = tool;
    return e;
}

} // namespace scenetest
