// "stages.xml" and a tile-set file as the game reads them, with the queries
// and lookups made on the result.
#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "fuzz/FuzzCommon.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    // The same file is read twice, once as the stage list and once as a tile set.
    const std::string path = FuzzInputAsUserFile("fuzz.xml", data, size);
    TiXmlDocument* doc = nullptr;
    TStageList* stages = TStageList::Instance();
    // Load works on the element while the document is still alive; the document is freed straight
    // after.
    stages->Load(XmlOpenDocument(path, doc));
    delete doc;
    const int levels = stages->CountLevels();
    // The range runs from one below the first index to one past the last. For example, three
    // levels give -1, 0, 1, 2, 3.
    for (int i = -1; i <= levels; ++i)
        stages->GetLevel(i);
    for (int s = -1; s <= stages->StageCount(); ++s) {
        stages->GlobalLevelIndex(s, 0);
        stages->Back(s);
    }
    stages->FindGameTypeTilesets(0);
    TStageList::Destroy();

    TTileSet set(path);
    for (int type = 0; type < 20; ++type)
        set.FindTileSetEntryByType(type);
    // The cap of 64 holds each index to -1 through 63, at most 65 values. A huge Count therefore
    // gives at most 65 × 65 = 4225 CanMatch calls.
    for (int a = -1; a <= set.Count() + 1 && a < 64; ++a)
        for (int b = -1; b <= set.Count() + 1 && b < 64; ++b)
            set.CanMatch(a, b);
    return 0;
}
