#pragma once
// The shipped tile sets and mode layouts of assets/, copied into the test's
// user folder: a set made current (its pictures are not needed) and a layout
// read into a layout object.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Platform.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

namespace shipped {

inline const std::filesystem::path& Root()
{
    static const std::filesystem::path root =
        std::filesystem::path(OM_SOURCE_DIR);
    return root;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes bytes to "user:" + name and returns that logical path.
inline std::string WriteUserFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(TPlatform::Instance()->UserFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return "user:" + name;
}

inline void UseSet(const std::string& name)
{
    WriteUserFile("shippedset.xml", ReadText(Root() / "assets" / "tilesets" / (name + ".xml")));
    WriteUserFile("shippedsets.xml", "<sets><tileset path=\"user:shippedset.xml\" name=\"" + name + "\"/></sets>");
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:shippedsets.xml");
    TTileSetList::Instance()->Select(0);
}

inline bool LoadLayout(Layout_t& target, const std::string& name)
{
    const std::string path =
        WriteUserFile(name + ".xml", ReadText(Root() / "assets" / "layouts" / "modes" / (name + ".xml")));
    return target.LoadXmlLayout(path) && target.mTileCount > 0;
}

} // namespace shipped
