// Ui files through the description holder: every style and box reader, the
// style rules and the lookup, with the shared holder as the fallback.
#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/ui/UIInfoHolder.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    const std::string path = FuzzInputAsUserFile("ui.xml", data, size);
    // The input serves once as the shared file, then as a screen's own file.
    if (TiXmlElement* root = XmlOpenShared(path))
        InterfaceInfo.Load(root);
    XmlCloseShared();
    TUIInfoHolderSelectUser holder;
    if (TiXmlElement* root = XmlOpenShared(path))
        holder.Load(root);
    XmlCloseShared();
    for (const auto& box : holder.Boxes())
        holder.FindBox(box->mName);
    holder.FindBox("window");
    InterfaceInfo.Clear();
    return 0;
}
