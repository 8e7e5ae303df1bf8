// The extra cells some game modes show below the board: their places, their
// pictures fading in and out, their undo records and their drawing.
#include "engine/graphics/Sprite.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

// Centres of the cells in the five-cell and four-cell rows; MakeExtraCells reads count points from
// the array it is given, so count must not pass that row's length.
const TIntPoint Layout_t::kFiveCellRow[5] = {{632, 725}, {694, 725}, {757, 725}, {819, 725}, {882, 725}};
const TIntPoint Layout_t::kFourCellRow[4] = {{654, 725}, {729, 725}, {804, 725}, {879, 725}};

// Drops the old cells' sprites, then makes count fresh cells. Each is present with face -1, which
// marks it empty, so DrawExtraCells and UpdateExtraCellFades skip it. Each also gets its own
// centred sprite at its centre, and the cell keeps the same x and y as that sprite.
void Layout_t::MakeExtraCells(const TIntPoint* centres, int count, int slots)
{
    for (LayoutCell& cell : mExtraCells)
        delete cell.sprite;
    mExtraCells.assign(size_t(count), LayoutCell());
    mExtraCellSlots = slots;
    for (int i = 0; i < count; ++i) {
        LayoutCell& cell = mExtraCells[size_t(i)];
        cell.present = 1;
        cell.face = -1;
        cell.index = i;
        cell.sprite = new TSprite();
        cell.sprite->mCentered = true;
        cell.x = cell.sprite->mX = float(centres[i].x);
        cell.y = cell.sprite->mY = float(centres[i].y);
    }
}

// Points the cell at the set's entry and shares that entry's picture with the sprite; with no set
// or no such entry, the texture is cleared instead. The source-rectangle flag is cleared in every
// case where a sprite exists.
void Layout_t::ShowCellEntry(int cell, int entry)
{
    if (!IsExtraCell(cell))
        return;
    LayoutCell& c = mExtraCells[size_t(cell)];
    const TTileSet* set = GetTileSet();
    const TTileInfo* info = set ? set->Entry(entry) : nullptr;
    c.tileInfo = info;
    if (!c.sprite)
        return;
    if (info)
        c.sprite->ShareTexture(info->picture);
    else
        c.sprite->mTexture.Reset();
    c.sprite->mParams.mFlags &= ~uint32_t(kDrawSourceRect);
}

void Layout_t::FadeExtraCell(int cell, bool in)
{
    if (!IsExtraCell(cell))
        return;
    TTween& fade = mExtraCells[size_t(cell)].fade;
    // A fade in runs from 0 to 1 and a fade out from 1 to 0 over kCellFadeSeconds; DrawExtraCells
    // multiplies the value into the sprite's alpha.
    fade.Start(in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, kCellFadeSeconds, true);
}

void Layout_t::RecordExtraCell(int cell)
{
    if (!IsExtraCell(cell))
        return;
    // Only the first record of a cell within one move is kept, so undo puts back the face the cell
    // had before the move, not one it took part-way through.
    for (const TUndoRecord& r : mCurrentMove)
        if (r.kind == kUndoExtraCell && r.tile == cell)
            return;
    mCurrentMove.push_back(TUndoRecord{cell, mExtraCells[size_t(cell)].face, kUndoExtraCell});
}

void Layout_t::RestoreExtraCell(int cell, int value)
{
    if (!IsExtraCell(cell))
        return;
    mExtraCells[size_t(cell)].face = value;
    // Faces here are entry + 1, so a face of 3 shows entry 2; a value of 0 or below leaves the
    // picture as it was.
    if (value > 0)
        ShowCellEntry(cell, value - 1);
    FadeExtraCell(cell, true);
}

void Layout_t::DrawExtraCells()
{
    for (LayoutCell& cell : mExtraCells) {
        TSprite* sprite = cell.sprite;
        // Empty cells, and cells whose picture is missing or has zero width, are not drawn.
        if (cell.face == -1 || !sprite || !sprite->mVisible || !sprite->mTexture ||
            sprite->mTexture->GetWidth() == 0)
            continue;
        // The layout's own alpha scales each cell's fade.
        sprite->mAlpha = cell.fade.mValue * mAlpha;
        sprite->Draw();
    }
}

void Layout_t::UpdateExtraCellFades(float dt)
{
    for (LayoutCell& cell : mExtraCells)
        if (cell.face != -1)
            cell.fade.Update(dt);
}

// The first cell whose face is -1, or -1 when every cell holds a face.
int Layout_t::FindEmptyExtraCell() const
{
    for (int i = 0; i < int(mExtraCells.size()); ++i)
        if (mExtraCells[size_t(i)].face == -1)
            return i;
    return -1;
}

bool Layout_t::IsFreeCandidate(int tile)
{
    if (!IsPresent(tile))
        return false;
    const LayoutCell& c = mCells[tile][0];
    // A present ordinary or target tile with nothing on top and a free side; CountFreeMatches
    // counts these.
    return (c.type == kTileOrdinary || c.type == kTileTarget) && IsTileUncoveredByIndex(tile) && IsTileSideFree(tile);
}

// While dealing, only the base list is built and false is returned. Otherwise the hint is reset,
// collect fills mPairs from scratch, the list is shuffled, and true is returned.
bool Layout_t::RebuildCellPairList(bool dealing, const std::function<void()>& collect)
{
    if (dealing) {
        Layout_t::RebuildPairList();
        return false;
    }
    mHintIndex = -1;
    mPairs.clear();
    collect();
    ShuffleList(mPairs);
    return true;
}

// Counts free candidates whose face matches the given face under CanMatch by face.
int Layout_t::CountFreeMatches(int face)
{
    int n = 0;
    for (int s = 0; s < mTileCount; ++s)
        if (IsFreeCandidate(s) && CanMatch(mCells[s][0].face, face, true))
            ++n;
    return n;
}
