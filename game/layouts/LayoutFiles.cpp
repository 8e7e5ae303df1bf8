// The two layout-file forms (key/value and XML) and the saved layout state.
#include <cstdio>

#include "engine/core/Buffer.h"
#include "engine/core/IniFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Sprite.h"
#include "game/layouts/Layout.h"

namespace {

// Highest type a file may give (as type + 1): the saved state keeps a type in
// one byte.
constexpr int kMaxFileType = 255;

// Gives writable access to the path LastLayoutFile returns. Both loaders set it first, so every
// log line of the read names the file.
std::string& LastFile()
{
    return const_cast<std::string&>(Layout_t::LastLayoutFile());
}

} // namespace

// Leaves a layout with no tiles, no name, zero layers, rows and columns, and no pairs, undo or
// draw lists. Nothing is pointed, selected or hinted. The loaders fall back on it when a file
// cannot be read.
void Layout_t::MakeEmpty()
{
    RemoveAllTiles();
    mLayoutName.clear();
    mLayerCount = mRowCount = mColCount = 0;
    mPairs.clear();
    mUndoHistory.clear();
    mCurrentMove.clear();
    mDrawLists.clear();
    mHintIndex = mPointed = mSelected = -1;
    RebuildGrid();
    Recount();
}

void Layout_t::BeginLayoutRead(const std::string& name, int items, int layers, int rows, int cols)
{
    const char* path = LastLayoutFile().c_str();
    // An item count outside 0 to kMaxTiles is logged and clamped: -3 reads as 0, and kMaxTiles + 5
    // reads as kMaxTiles. Layers, rows and columns go through limit the same way.
    if (items < 0 || items > kMaxTiles) {
        TLogger::Log("Layout %s: %d items, read as %d", path, items, items < 0 ? 0 : int(kMaxTiles));
        items = items < 0 ? 0 : int(kMaxTiles);
    }
    auto limit = [path](const char* what, int value, int max) {
        if (value >= 0 && value <= max)
            return value;
        const int kept = value < 0 ? 0 : max;
        TLogger::Log("Layout %s: %s %d, read as %d", path, what, value, kept);
        return kept;
    };
    mLayoutName = name;
    mTileCount = items;
    mLayerCount = limit("layers", layers, kMaxLayers);
    mRowCount = limit("rows", rows, kMaxRows);
    mColCount = limit("cols", cols, kMaxCols);
    Reset();
    // Every slot up to kMaxTiles is taken off, not just the new count, so no tile of the previous
    // layout survives past the items read; mItemsRead then counts the items placed.
    for (int s = 0; s < kMaxTiles; ++s)
        TakeOff(s);
    mItemsRead = 0;
}

bool Layout_t::ReadItem(const std::string& text, int index)
{
    int layer = 0;
    int row = 0;
    int col = 0;
    int typePlusOne = 0;
    int key = 0;
    const char* path = LastLayoutFile().c_str();
    // An item is layer;row;col;type+1;key. For example, "0;4;6;1;0" is a tile of type 0 at layer
    // 0, row 4, column 6, with key 0.
    if (std::sscanf(text.c_str(), "%d;%d;%d;%d;%d", &layer, &row, &col, &typePlusOne, &key) != 5) {
        TLogger::Log("Layout %s: item %d \"%s\" is not five numbers, skipped", path, index, text.c_str());
        return false;
    }
    // A tile covers its row and column and the next of each, so row and column stop two short of
    // the grid's size. Type + 1 must lie in 1 to 256 so the type fits the state's one byte.
    if (layer < 0 || layer >= kMaxLayers || row < 0 || row > kMaxRows - 2 || col < 0 || col > kMaxCols - 2 ||
        typePlusOne < 1 || typePlusOne > kMaxFileType + 1) {
        TLogger::Log("Layout %s: item %d (%d;%d;%d;%d) lies outside the grid, skipped", path, index, layer, row,
                     col, typePlusOne);
        return false;
    }
    // Items are packed into slots in read order, so a skipped item leaves no gap and later items
    // sit one slot below their file index.
    PlaceItem(mItemsRead++, layer, row, col, typePlusOne, key);
    return true;
}

void Layout_t::PlaceItem(int slot, int layer, int row, int col, int typePlusOne, int key)
{
    const int type = typePlusOne - 1;
    LayoutCell* cells = mCells[slot];
    // The four cells are the quarters at (row, col), (row, col+1), (row+1, col) and (row+1,
    // col+1), for k = 0 to 3; all four share key, type and layer.
    for (int k = 0; k < 4; ++k) {
        LayoutCell& cell = cells[k];
        cell.key = key;
        cell.type = type;
        cell.layer = layer;
        cell.row = row + (k >= 2 ? 1 : 0);
        cell.col = col + (k % 2);
    }
    MarkCells(slot, 1);
    // The sprite is made, and the cells marked present, only for a slot not already present, so a
    // reused slot keeps its sprite.
    if (!cells[0].present) {
        EnsureSprite(slot);
        for (int k = 0; k < 4; ++k)
            cells[k].present = 1;
    }
    const TIntPoint p = Position(layer, row, col);
    TSprite* sprite = cells[0].sprite;
    sprite->mX = float(p.x + 29);
    sprite->mY = float(p.y + 34);
    sprite->mCentered = true;
    sprite->mParams.mFlags &= ~uint32_t(kDrawSourceRect);
    cells[0].x = sprite->mX;
    cells[0].y = sprite->mY;
    // A tile of any type but ordinary gets the face of the set's first entry of that type, as
    // entry + 1; an ordinary tile gets its face later from the deal.
    if (type != kTileOrdinary) {
        cells[0].tileInfo = nullptr;
        const int face = FindTileSetEntryByType(type) + 1;
        for (int k = 0; k < 4; ++k)
            cells[k].face = face;
    }
}

void Layout_t::FinishLayoutRead()
{
    if (mItemsRead < mTileCount)
        TLogger::Log("Layout %s: %d items named, %d read", LastLayoutFile().c_str(), mTileCount, mItemsRead);
    // The count shrinks to the items actually placed, so skipped or missing items are not counted
    // as tiles. AfterLoad runs before the grid, counts and draw lists are rebuilt.
    mTileCount = mItemsRead;
    AfterLoad();
    mUndoHistory.clear();
    mCurrentMove.clear();
    // Pairs of the previous level name slots of that level.
    mPairs.clear();
    mHintIndex = mPointed = mSelected = -1;
    RebuildGrid();
    Recount();
    BuildDrawLists();
    UpdateTileVisibility();
}

bool Layout_t::LoadIniLayout(const std::string& path)
{
    ResetSelection();
    LastFile() = path;
    IniFile_t ini;
    ini.Load(path, true);
    // A file with no sections counts as unread and leaves the layout empty, rather than keeping
    // the previous level's tiles.
    if (ini.SectionCount() == 0) {
        TLogger::Log("Layout file %s not read, the layout is empty", path.c_str());
        MakeEmpty();
        return false;
    }
    IniSection& info = ini.GetSection("info");
    BeginLayoutRead(info.GetString("LAYOUTNAME", ""), info.GetInt("ITEMSCOUNT", 0), info.GetInt("LAYERCOUNT", 0),
                    info.GetInt("ROWCOUNT", 0), info.GetInt("COLCOUNT", 0));
    char key[16];
    // Items are the keys "0", "1" and so on in the info section. Reading stops at the first
    // missing key, and FinishLayoutRead then cuts the count to what was placed.
    for (int i = 0; i < mTileCount; ++i) {
        std::snprintf(key, sizeof key, "%d", i);
        if (!info.HasKey(key))
            break;
        ReadItem(info.GetString(key, ""), i);
    }
    FinishLayoutRead();
    return true;
}

bool Layout_t::LoadXmlLayout(const std::string& path)
{
    ResetSelection();
    LastFile() = path;
    TiXmlDocument* document = nullptr;
    TiXmlElement* root = XmlOpenDocument(path, document);
    if (!root) {
        delete document;
        TLogger::Log("Layout file %s not read, the layout is empty", path.c_str());
        MakeEmpty();
        return false;
    }
    TiXmlElement* info = root->FirstChildElement("info");
    BeginLayoutRead(XmlGetString(info, "name", ""), XmlGetInt(info, "items", 0), XmlGetInt(info, "layers", 0),
                    XmlGetInt(info, "rows", 0), XmlGetInt(info, "cols", 0));
    int index = 0;
    // Each coll element is one item, and index counts elements, so an element without an i
    // attribute is logged under its place and skipped.
    for (TiXmlElement* item = root->FirstChildElement("coll"); item && index < mTileCount;
         item = item->NextSiblingElement("coll"), ++index) {
        const char* text = item->Attribute("i");
        if (!text) {
            TLogger::Log("Layout %s: item %d has no \"i\", skipped", path.c_str(), index);
            continue;
        }
        ReadItem(text, index);
    }
    delete document;
    FinishLayoutRead();
    return true;
}

// Reads the base object, loads the key/value layout named by the layout attribute, and deals
// asking for a move; an unreadable file leaves an empty layout that is still dealt.
void Layout_t::LoadFromXml(TiXmlElement* element, const std::string& folder)
{
    TObject::LoadFromXml(element, folder);
    LoadIniLayout(XmlGetString(element, "layout", ""));
    Deal(true);
}

// The state widens what could pass 255 (slots, faces, record counts) to 32
// bits; it is only read back by this program.
void Layout_t::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // Per tile: a presence byte, a 32-bit face and a type byte. Then comes the number of undo
    // moves and, for each move, its record count and its records, each holding a tile, a face and
    // a kind.
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        stream.PutByte(c.present ? 1 : 0);
        stream.WriteInt32(c.face);
        stream.PutByte(uint8_t(c.type));
    }
    stream.WriteInt32(int32_t(mUndoHistory.size()));
    for (const auto& move : mUndoHistory) {
        stream.WriteInt32(int32_t(move.size()));
        for (const TUndoRecord& r : move) {
            stream.WriteInt32(r.tile);
            stream.WriteInt32(r.face);
            stream.PutByte(uint8_t(r.kind));
        }
    }
}

void Layout_t::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    ResetSelection();
    // Tiles are read for the current mTileCount, so the same layout must be loaded before its
    // state. Every cell of a tile takes the saved presence, face and type, and its attachment is
    // dropped.
    for (int s = 0; s < mTileCount; ++s) {
        const uint8_t present = stream.GetByte() ? 1 : 0;
        const int face = stream.ReadInt32();
        const int type = stream.GetByte();
        EnsureSprite(s);
        DeleteAttachment(s);
        for (LayoutCell& cell : mCells[s]) {
            cell.present = present;
            cell.face = face;
            cell.type = type;
        }
        SetTileFace(s, face);
    }
    mUndoHistory.clear();
    mCurrentMove.clear();
    // A record is two 32-bit numbers and one kind byte: 4 + 4 + 1 = 9 bytes.
    constexpr size_t kRecordBytes = 9;
    const uint32_t moves = uint32_t(stream.ReadInt32());
    // Counts are bounded by the bytes that remain.
    for (uint32_t m = 0; m < moves && stream.Remaining() >= 4; ++m) {
        const uint32_t records = uint32_t(stream.ReadInt32());
        std::vector<TUndoRecord> move;
        // A move whose records run out part-way is still pushed, holding only the records that
        // were read.
        for (uint32_t k = 0; k < records && stream.Remaining() >= kRecordBytes; ++k) {
            TUndoRecord r;
            r.tile = stream.ReadInt32();
            r.face = stream.ReadInt32();
            r.kind = stream.GetByte();
            move.push_back(r);
        }
        mUndoHistory.push_back(std::move(move));
    }
    // The grid and counts are brought in line with the restored presence before the visibility and
    // pair list are rebuilt from them.
    RebuildGrid();
    Recount();
    // Restored tiles must show and the pairs must be the restored board's.
    UpdateTileVisibility();
    RebuildPairList();
}
