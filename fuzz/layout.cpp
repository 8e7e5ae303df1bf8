// Layout files in both forms, then a few moves on what was read: pairs,
// removal with framed runs, undo, the hit test, the vanish order and a state
// round trip. The first byte picks the form; the rest is the file.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "fuzz/FuzzCommon.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

namespace {

// The tests' picture-less tile set, so that pairs form.
void LoadFixtureTileSet()
{
    const auto path = std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" /
                      "layouts" / "tiles.xml";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string tiles = text.str();
    FuzzInputAsUserFile("fuzz-tiles.xml", reinterpret_cast<const uint8_t*>(tiles.data()), tiles.size());
    const std::string sets = "<sets><tileset path=\"user:fuzz-tiles.xml\"/></sets>";
    FuzzInputAsUserFile("fuzz-sets.xml", reinterpret_cast<const uint8_t*>(sets.data()), sets.size());
    TTileSetList::Instance()->Load("user:fuzz-sets.xml");
    TTileSetList::Instance()->Select(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    static bool tables = false;
    if (!tables) {
        Layout_t::InitLayoutTables();
        LoadFixtureTileSet();
        tables = true;
    }
    if (size == 0)
        return 0;
    static auto layout = std::make_unique<Layout_t>();
    const bool xml = (data[0] & 1) != 0;
    const std::string path = FuzzInputAsUserFile(xml ? "fuzz-layout.xml" : "fuzz-layout.ini", data + 1, size - 1);
    if (xml)
        layout->LoadXmlLayout(path);
    else
        layout->LoadIniLayout(path);

    EngineSrand(uint32_t(size));
    for (int s = 0; s < layout->mTileCount; ++s)
        layout->SetTileFace(s, 1 + s % 42);
    for (int move = 0; move < 4; ++move) {
        layout->RebuildPairList();
        if (!layout->NextHint())
            break;
        const TIntPoint pair = layout->GetCurrentHint().at(0);
        layout->mSelected = pair.x;
        layout->mPointed = pair.y;
        layout->RemoveSelectedPair();
    }
    layout->FindTopTileAt(300.0f, 200.0f);
    layout->CollectVanishOrder();
    TBaseBuffer state;
    layout->SaveState(state);
    layout->Undo();
    layout->LoadState(state);
    layout->Undo();
    layout->IsLevelComplete();
    layout->Draw();
    return 0;
}
