/*
 * Loads tile sets. A TTileSet reads its entries from one XML file as owned TTileInfo records, and
 * the process-wide TTileSetList builds one set per element of a list file and tracks which set is
 * current. Reading decodes no pictures: LoadPictures fills them once, reached through Current or
 * Usable, and Preview loads the menu picture separately. Faces are 1-based entry indexes, so
 * CanMatch looks them up through EntryOfFace.
 */
#include "game/layouts/TileSet.h"

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/DrawnSize.h"

namespace {

// The size a tile is drawn at; the previews' size in the game menu.
constexpr int kTilePictureWidth = 58;
constexpr int kTilePictureHeight = 68;
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 73;

}  // namespace

TTileSet::TTileSet(const std::string& path) : path(path)
{
    // XmlOpenDocument hands the document back through doc, and it is deleted whether or not a root
    // was found.
    TiXmlDocument* doc = nullptr;
    TiXmlElement* root = XmlOpenDocument(path, doc);
    if (root) {
        std::vector<TiXmlElement*> tiles;
        XmlGetChildren(root, "tile", tiles);
        entries.reserve(tiles.size());
        for (TiXmlElement* element : tiles) {
            TTileInfo* info = new TTileInfo();
            // Missing attributes read as 0 or as an empty sprite name, and an entry with an empty
            // name gets no picture loaded.
            info->group = XmlGetInt(element, "group", 0);
            info->type = XmlGetInt(element, "type", 0);
            info->mast = XmlGetInt(element, "mast", 0);
            info->spriteName = XmlGetString(element, "sprite", "");
            entries.push_back(info);
        }
    }
    delete doc;
}

TTileSet::~TTileSet()
{
    for (TTileInfo* info : entries)
        delete info;
}

TTileInfo* TTileSet::Entry(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries[size_t(index)];
}

int TTileSet::FindTileSetEntryByType(int type) const
{
    // Searching from the end returns the last entry of that type. A miss also returns 0, the same
    // value as when only entry 0 has the type.
    for (int i = Count() - 1; i >= 0; --i)
        if (entries[size_t(i)]->type == type)
            return i;
    return 0;
}

bool TTileSet::CanMatch(int faceA, int faceB) const
{
    const TTileInfo* a = EntryOfFace(faceA);
    const TTileInfo* b = EntryOfFace(faceB);
    if (!a || !b)
        return false;
    // Equal faces match once both are known to exist, whatever their group.
    if (faceA == faceB)
        return true;
    // Example: faces 3 and 7, both of group 1, match. Face 45 is entry 44, past kGroupRuleEntries,
    // so its group counts as 0 and it matches only itself.
    const int groupA = faceA - 1 < kGroupRuleEntries ? a->group : 0;
    const int groupB = faceB - 1 < kGroupRuleEntries ? b->group : 0;
    return groupA == groupB && (groupA == 1 || groupA == 2);
}

void TTileSet::LoadPictures()
{
    // loaded stays set afterwards, so a picture that failed to load is not tried again.
    if (loaded)
        return;
    for (TTileInfo* info : entries) {
        // Any earlier picture is released before the new one is set.
        if (info->picture.GetTexture() && !info->picture.mImageName.empty())
            info->picture.ReleaseImage();
        if (!info->spriteName.empty())
            SetImageDrawnAt(info->picture, info->spriteName, kTilePictureWidth, kTilePictureHeight);
    }
    loaded = true;
}

bool TTileSet::Usable(bool withPictures)
{
    // The entry count is checked before any picture loads, so a short set decodes nothing.
    if (Count() < kStandardDeckFaces) {
        TLogger::Log("tile set %s cannot be used: %d entries, fewer than the %d faces of the deck", name.c_str(),
                     Count(), kStandardDeckFaces);
        return false;
    }
    if (!withPictures)
        return true;
    LoadPictures();
    for (const TTileInfo* info : entries) {
        // Only entries that name a sprite need a texture.
        if (!info->spriteName.empty() && info->picture.GetTexture().IsNull()) {
            TLogger::Log("tile set %s cannot be used: no picture %s", name.c_str(), info->spriteName.c_str());
            return false;
        }
    }
    return true;
}

TSprite& TTileSet::Preview()
{
    // Comparing names loads the preview once and loads it again only when previewName changes.
    if (!previewName.empty() && preview.mImageName != previewName)
        SetImageDrawnAt(preview, previewName, kPreviewWidth, kPreviewHeight);
    return preview;
}

// Created by the first Instance call. Destroy deletes it and resets it to null, so a later
// Instance makes a new, empty list.
static TTileSetList* gTileSets = nullptr;

TTileSetList* TTileSetList::Instance()
{
    if (!gTileSets)
        gTileSets = new TTileSetList();
    return gTileSets;
}

void TTileSetList::Destroy()
{
    delete gTileSets;
    gTileSets = nullptr;
}

TTileSetList::~TTileSetList()
{
    for (TTileSet* set : mSets)
        delete set;
}

bool TTileSetList::Load(const std::string& path)
{
    // XmlOpenShared is paired with XmlCloseShared, which runs whether or not a root came back.
    TiXmlElement* root = XmlOpenShared(path);
    if (root) {
        std::vector<TiXmlElement*> elements;
        XmlGetChildren(root, "tileset", elements);
        for (TiXmlElement* element : elements) {
            // Each set reads its own file here. A set with too few entries is logged but still
            // appended, so indexes follow the list file's order.
            TTileSet* set = new TTileSet(XmlGetString(element, "path", ""));
            set->name = XmlGetString(element, "name", "");
            set->previewName = XmlGetString(element, "preview", "");
            if (set->Count() < kStandardDeckFaces)
                TLogger::Log("tile set %s holds %d entries, fewer than the %d faces of the deck", set->name.c_str(),
                             set->Count(), kStandardDeckFaces);
            mSets.push_back(set);
        }
    }
    XmlCloseShared();
    if (mSets.empty())
        TLogger::Log("no tile sets in %s", path.c_str());
    // Sets from earlier Load calls stay, so the result speaks only of this file.
    return root != nullptr;
}

TTileSet* TTileSetList::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return mSets[size_t(index)];
}

void TTileSetList::Select(int index)
{
    TTileSet* set = At(index);
    if (!set) {
        TLogger::Log("no tile set %d to select (%d sets)", index, Count());
        return;
    }
    // mCurrent changes only to an index that At accepts.
    mCurrent = index;
}

TTileSet* TTileSetList::Current()
{
    // Pictures load on first use, so a start that never reaches a board
    // decodes none of them.
    TTileSet* set = At(mCurrent);
    // At gives null for an empty list, so nothing is loaded then.
    if (set)
        set->LoadPictures();
    return set;
}

void TTileSetList::SelectByName(const std::string& name)
{
    for (int i = 0; i < Count(); ++i) {
        // The first match wins, so later sets with the same name are never selected by name.
        if (mSets[size_t(i)]->name == name) {
            Select(i);
            return;
        }
    }
}

TTileSet* TTileSetList::Find(const std::string& name) const
{
    for (TTileSet* set : mSets)
        if (set->name == name)
            return set;
    return nullptr;
}
