// Scene-object elements through the attribute loader, the resources and a
// save/load round trip; the input's own bytes also serve as a saved record.
#include <cstdlib>
#include <memory>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/scene/Object.h"
#include "fuzz/FuzzCommon.h"

namespace {

// As a space loads its objects: nested "object" elements become children.
void LoadTree(TObject& object, TiXmlElement* element, int depth)
{
    object.LoadFromXml(element, "rooms/fuzz/");
    if (depth > 8)
        return;
    for (TiXmlElement* c = element->FirstChildElement("object"); c; c = c->NextSiblingElement("object")) {
        auto* child = new TObject();
        child->mParent = &object;
        object.mChildren.push_back(child);
        LoadTree(*child, c, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<TiXmlDocument> doc;
    const std::vector<TiXmlElement*> elements = FuzzObjectElements("object.xml", data, size, doc);
    {
        for (TiXmlElement* e : elements) {
            TObject object;
            LoadTree(object, e, 0);
            object.LoadResources();

            TBaseBuffer saved;
            object.SaveState(saved);
            TObject again;
            LoadTree(again, e, 0);
            again.LoadState(saved);
            TBaseBuffer resaved;
            again.SaveState(resaved);
            if (resaved.Bytes() != saved.Bytes())
                std::abort(); // a record must read back exactly

            TBaseBuffer raw;
            for (size_t i = 0; i < size; ++i)
                raw.PutByte(data[i]);
            again.LoadState(raw);
            object.FreeResources();
        }
    }
    return 0;
}
