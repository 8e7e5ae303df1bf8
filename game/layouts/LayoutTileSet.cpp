// The layout's side of the tile sets: the current set, typed faces, the pair
// rule and re-skinning.
#include "engine/graphics/Sprite.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

TTileSet* Layout_t::GetTileSet()
{
    // The current set of the global list is used. It may be null, and every caller checks for
    // that.
    return TTileSetList::Instance()->Current();
}

int Layout_t::FindTileSetEntryByType(int type)
{
    const TTileSet* set = GetTileSet();
    // Gives 0 when no set is loaded.
    return set ? set->FindTileSetEntryByType(type) : 0;
}

bool Layout_t::FacesOf(int& a, int& b, bool byFace) const
{
    // With byFace, a and b are already faces and pass through unchanged.
    if (byFace)
        return true;
    if (a < 0 || a >= kMaxTiles || b < 0 || b >= kMaxTiles)
        return false;
    // a and b are replaced by the faces of the tiles' top cells. The callers then look up those
    // faces.
    a = mCells[a][0].face;
    b = mCells[b][0].face;
    return true;
}

bool Layout_t::EntriesOf(int& a, int& b, bool byFace, const TTileInfo*& ea, const TTileInfo*& eb)
{
    // Both entries are cleared first, so on failure neither is left pointing at an entry.
    ea = eb = nullptr;
    if (!FacesOf(a, b, byFace))
        return false;
    const TTileSet* set = GetTileSet();
    ea = set ? set->EntryOfFace(a) : nullptr;
    eb = set ? set->EntryOfFace(b) : nullptr;
    return ea && eb;
}

bool Layout_t::CanMatch(int a, int b, bool byFace)
{
    if (!FacesOf(a, b, byFace))
        return false;
    const TTileSet* set = GetTileSet();
    // The base rule is the tile set's own rule on the two faces. It fails when no set is loaded.
    return set && set->CanMatch(a, b);
}

void Layout_t::SetTileFace(int tile, int face)
{
    // A face of 0 or a tile out of range leaves the tile unchanged.
    if (face == 0 || tile < 0 || tile >= kMaxTiles)
        return;
    LayoutCell* cells = mCells[tile];
    const TTileSet* set = GetTileSet();
    const TTileInfo* entry = set ? set->EntryOfFace(face) : nullptr;
    cells[0].tileInfo = entry;
    if (TSprite* sprite = cells[0].sprite) {
        // A face the set does not hold shows nothing rather than a stale picture.
        if (entry)
            sprite->ShareTexture(entry->picture);
        else
            sprite->mTexture.Reset();
    }
    // All four cells of the tile carry the face, not just the top one.
    for (int k = 0; k < 4; ++k)
        cells[k].face = face;
}

void Layout_t::ApplyTileSet(TTileSet* set)
{
    if (!set)
        return;
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        if (!c.sprite)
            continue;
        // Typed tiles take the entry for their type, and ordinary ones the entry at face minus
        // one.
        const int index = c.type != kTileOrdinary ? FindTileSetEntryByType(c.type) : c.face - 1;
        const TTileInfo* entry = set->Entry(index);
        c.tileInfo = entry;
        if (entry)
            c.sprite->ShareTexture(entry->picture);
        // The source-rect flag is cleared on every tile with a sprite, even when no entry was
        // found.
        c.sprite->mParams.mFlags &= ~uint32_t(kDrawSourceRect);
    }
    TTileSet* current = GetTileSet();
    for (LayoutCell& cell : mExtraCells) {
        // Extra cells that are absent, empty (-1) or of face 0 keep their picture.
        if (!cell.present || cell.face == -1 || cell.face == 0 || !current)
            continue;
        const TTileInfo* entry = current->EntryOfFace(cell.face);
        cell.tileInfo = entry;
        if (cell.sprite && entry)
            cell.sprite->ShareTexture(entry->picture);
    }
}

void Layout_t::ApplyTypedTileFaces()
{
    const TTileSet* set = GetTileSet();
    if (!set)
        return;
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        // Only typed tiles are touched. Ordinary faces stay as they were dealt.
        if (c.type == kTileOrdinary)
            continue;
        const TTileInfo* entry = set->Entry(FindTileSetEntryByType(c.type));
        // A type the set has no entry for keeps its old entry and picture.
        if (!entry)
            continue;
        c.tileInfo = entry;
        if (c.sprite) {
            c.sprite->ShareTexture(entry->picture);
            c.sprite->mParams.mFlags &= ~uint32_t(kDrawSourceRect);
        }
    }
}
