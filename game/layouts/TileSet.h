#pragma once
// Tile sets: one look of the tiles as an ordered list of pictures, each with a
// pair group, a tile type and a "mast" number. A tile's face is a 1-based index
// into the current set, so one dealt board shows in any set. The process-wide
// list of sets comes from "tilesets/tilesets.xml". Main thread only.
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"

class TiXmlElement;

// One entry of a tile set, read from a "tile" element.
struct TTileInfo {
    int group = 0;
    int type = 0; // kTileOrdinary and the other tile types of LayoutCell.h
    int mast = 0;
    std::string spriteName;
    TSprite picture; // loaded when the set is first made current
};

class TTileSet {
public:
    // Reads the tile-set file; a missing or malformed file gives no entries.
    // No picture is loaded here.
    explicit TTileSet(const std::string& path);
    ~TTileSet();
    TTileSet(const TTileSet&) = delete;
    TTileSet& operator=(const TTileSet&) = delete;

    int Count() const { return int(entries.size()); }
    // Entry by 0-based index; null outside the set.
    TTileInfo* Entry(int index) const;
    // Entry of a 1-based face; null for face 0 or a face outside the set.
    TTileInfo* EntryOfFace(int face) const { return Entry(face - 1); }
    // The highest entry index whose type is type; 0 when none has it.
    int FindTileSetEntryByType(int type) const;
    // The base pair rule on two faces: equal faces, or two faces of group 1 or
    // two of group 2 among the first 44 entries. A face outside the set (0
    // included) matches nothing.
    bool CanMatch(int faceA, int faceB) const;
    // Loads every entry's picture, the first time only; a picture far larger
    // than a tile is refused (logged).
    void LoadPictures();
    // Enough entries for the standard deck, each with its picture when
    // withPictures (which loads them); false is logged with the reason.
    bool Usable(bool withPictures);

    // The preview picture, loaded on first use (only the game menu shows it).
    TSprite& Preview();

    std::vector<TTileInfo*> entries; // owned; entry i is face i + 1
    std::string previewName;
    TSprite preview;
    std::string name;
    std::string path; // the set's file, as the list names it
    bool loaded = false;
};

class TTileSetList {
public:
    static TTileSetList* Instance();
    // Deletes every set with its entries and pictures.
    static void Destroy();

    // Appends one set per "tileset" element of the list file. False when the
    // file gave no root. An empty list and sets shorter than the standard
    // deck are logged.
    bool Load(const std::string& path);
    // Makes the set current; an index outside the list is logged and changes
    // nothing.
    void Select(int index);
    // Select for the first set of exactly that name; nothing when none has it.
    void SelectByName(const std::string& name);
    // The first set of that name, or null.
    TTileSet* Find(const std::string& name) const;
    // The current set with its pictures loaded; null while the list is empty.
    TTileSet* Current();
    int CurrentIndex() const { return mCurrent; }
    TTileSet* At(int index) const;
    int Count() const { return int(mSets.size()); }

private:
    TTileSetList() = default;
    ~TTileSetList();

    std::vector<TTileSet*> mSets;
    int mCurrent = 0;
};

// Faces of the standard deck run from 1 to this; a set for the classic game
// needs at least as many entries.
constexpr int kStandardDeckFaces = 42;
// Only entries below this index take part in the group rule of CanMatch.
constexpr int kGroupRuleEntries = 44;
