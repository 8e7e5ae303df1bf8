/*
 * Plays logical pairs one layer at a time, from the highest layer down. AfterLoad makes every tile
 * ordinary and refuses layouts in which some layer holds fewer than two tiles. Deal gives each
 * layer exactly one pairing couple and sets mCurrentLayer to the highest occupied layer. Pointing,
 * pairing and hints accept only tiles on mCurrentLayer. Removing the pair clears the rest of that
 * layer and steps mCurrentLayer down one, and Undo steps it back up before the base undo runs.
 */
#include "game/layouts/LayoutOneCollLogic.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/graphics/Sprite.h"
#include "game/layouts/LayoutLogicPair.h"

namespace {

template <typename T>
void Shuffle(std::vector<T>& v)
{
    // Each swap position is drawn with DealRand, so the order follows the deal's random draws.
    for (size_t k = 1; k < v.size(); ++k)
        std::swap(v[k], v[size_t(DealRand()) % (k + 1)]);
}

} // namespace

void LayoutOneCollLogic_t::AfterLoad()
{
    // Every tile of a layer gets a dealt face, so a typed tile would show a
    // plain face and act as a bonus: all tiles are played as ordinary ones.
    for (int s = 0; s < mTileCount; ++s)
        for (LayoutCell& cell : mCells[s])
            cell.type = kTileOrdinary;
    // A layer needs its pair: one of fewer than two tiles, or a gap below an
    // occupied layer, would end the game in a false dead end.
    std::vector<int> perLayer(kMaxLayers, 0);
    // Layers between 0 and the top one that hold no tile count 0 and make the layout refused too.
    int top = -1;
    for (int s = 0; s < mTileCount; ++s)
        if (mCells[s][0].present) {
            ++perLayer[size_t(mCells[s][0].layer)];
            top = std::max(top, mCells[s][0].layer);
        }
    for (int l = 0; l <= top; ++l) {
        if (perLayer[size_t(l)] < 2) {
            TLogger::Log("Layout %s: layer %d holds %d tiles, one pair per layer needs two; layout refused",
                         LastLayoutFile().c_str(), l, perLayer[size_t(l)]);
            // An emptied layout with mCurrentLayer at -1 makes ShapeCannotClear answer false.
            MakeEmpty();
            mCurrentLayer = -1;
            return;
        }
    }
}

// True when a layer from 0 to the current one has fewer than two present tiles. Example: current
// layer 2 with counts 4, 1, 3 gives true.
bool LayoutOneCollLogic_t::ShapeCannotClear()
{
    if (mCurrentLayer < 0)
        return false;
    std::vector<int> perLayer(size_t(mCurrentLayer) + 1, 0);
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        if (c.present && c.layer >= 0 && c.layer <= mCurrentLayer)
            ++perLayer[size_t(c.layer)];
    }
    return std::any_of(perLayer.begin(), perLayer.end(), [](int n) { return n < 2; });
}

void LayoutOneCollLogic_t::BuildDeck(std::vector<int>& deck)
{
    BuildLogicPairDeck(GetTileSet(), deck);
}

bool LayoutOneCollLogic_t::CanMatch(int a, int b, bool byFace)
{
    return LogicPairMatch(*this, a, b, byFace);
}

void LayoutOneCollLogic_t::Deal(bool mustHaveMove)
{
    (void)mustHaveMove;
    std::vector<int> deck;
    BuildDeck(deck);
    mCurrentLayer = 0;
    bool any = false;
    std::vector<std::vector<int>> layers(size_t(std::max(mLayerCount, 0)));
    for (int s = 0; s < kMaxTiles; ++s) {
        const LayoutCell& c = mCells[s][0];
        if (!c.present)
            continue;
        // mCurrentLayer ends on the highest layer of any present tile.
        mCurrentLayer = any ? std::max(mCurrentLayer, c.layer) : c.layer;
        any = true;
        if (c.layer >= 0 && c.layer < mLayerCount)
            layers[size_t(c.layer)].push_back(s);
    }
    for (std::vector<int>& tiles : layers) {
        if (tiles.empty())
            continue;
        // Deck and tiles are reshuffled for each layer, so each layer's couple and its placement
        // are drawn again.
        Shuffle(deck);
        Shuffle(tiles);
        const int f = deck.empty() ? 1 : deck[0];
        SetTileFace(tiles[0], f);
        if (tiles.size() > 1)
            SetTileFace(tiles[1], f + 1);
        const size_t rest = deck.size() > 0 ? deck.size() - 1 : 0;
        if (tiles.size() > 2 && rest == 0)
            TLogger::Log("Layout %s: the tile set has too few logical pairs for a layer of %d tiles",
                         LastLayoutFile().c_str(), int(tiles.size()));
        for (size_t i = 2; i < tiles.size(); ++i) {
            // A set of one couple leaves nothing else to show: the odd face
            // repeats (it never pairs with itself).
            if (rest == 0) {
                SetTileFace(tiles[i], f);
                continue;
            }
            const size_t r = (i - 2) % rest;
            // Extra tiles alternate between the odd face of one deck couple and the even face of
            // another. Example: deck 5, 1, 3 and five tiles give 5, 6, 1, 4, 1. An odd and an even
            // extra face never come from the same couple, so only f and f + 1 pair on a layer.
            SetTileFace(tiles[i], deck[1 + r] + int(r % 2));
        }
    }
    RebuildPairList();
}

// Only ordinary tile pairs on the current layer are listed, shuffled so that hints come in varying
// order, with one pair per mPairs entry.
void LayoutOneCollLogic_t::RebuildPairList()
{
    mHintIndex = -1;
    std::vector<TIntPoint> found;
    for (int i = 0; i < mTileCount; ++i) {
        const LayoutCell& a = mCells[i][0];
        if (!a.present || a.type != kTileOrdinary || a.layer != mCurrentLayer)
            continue;
        for (int j = i + 1; j < mTileCount; ++j) {
            const LayoutCell& b = mCells[j][0];
            if (b.present && b.type == kTileOrdinary && b.layer == mCurrentLayer && CanMatch(i, j, false))
                found.push_back(TIntPoint{i, j});
        }
    }
    Shuffle(found);
    mPairs.resize(found.size());
    for (size_t k = 0; k < found.size(); ++k)
        mPairs[k].assign(1, found[k]);
}

bool LayoutOneCollLogic_t::IsPairRemovable(int a, int b)
{
    // Only cover is checked, not side freedom; every tile of the current layer counts as playable.
    return CanMatch(a, b, false) && IsTileUncoveredByIndex(a) && IsTileUncoveredByIndex(b);
}

bool LayoutOneCollLogic_t::IsTileBlocked(const LayoutCell& record, int tile)
{
    (void)tile;
    // Any tile off the current layer is blocked, whatever lies around it.
    return record.layer != mCurrentLayer;
}

// Unlike the base handler there is no pickable or bonus check. An off-layer tile clears mPointed
// without a report.
bool LayoutOneCollLogic_t::OnMouseMove(TMouseEvent& event, bool& handled)
{
    (void)handled;
    const int old = mPointed;
    const int t = FindTopTileAt(float(event.x), float(event.y));
    mPointed = mHover = t;
    if (t < 0 || t == old) {
        if (mListener)
            mListener->OnTilePointed(nullptr);
    } else if (mCells[t][0].layer == mCurrentLayer) {
        LayoutCell& c = mCells[t][0];
        if (c.sprite)
            PlaceHoverOverlay(c.sprite->mX, c.sprite->mY);
        if (mListener)
            mListener->OnTilePointed(&c);
    } else {
        mPointed = -1;
    }
    return mHover >= 0;
}

void LayoutOneCollLogic_t::RemoveSelectedPair()
{
    mCurrentMove.clear();
    RemoveTile(mPointed, kUndoPair, true, true);
    RemoveTile(mSelected, kUndoPair, true, true);
    if (mListener && Record(mSelected))
        mListener->OnPairRemoved(Record(mSelected), this);
    LayoutCellList vanished;
    // The other tiles of the layer go into the same move as the pair, so one undo brings the whole
    // layer back. This version keeps no quick-pair combo.
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        if (c.present && c.sprite && c.layer == mCurrentLayer && s != mPointed && s != mSelected) {
            RemoveTile(s, kUndoPair, true, true);
            vanished.push_back(&c);
        }
    }
    CloseMove();
    --mCurrentLayer;
    mPointed = mSelected = mHover = -1;
    RebuildPairList();
    mHintIndex = -1;
    if (mListener) {
        mListener->OnPairDone();
        mListener->OnTilesVanish(vanished, LayoutCellList());
    }
}

void LayoutOneCollLogic_t::Undo()
{
    // Nothing to take back leaves the current layer where it is.
    if (mUndoHistory.empty())
        return;
    // Returns to the layer the undone move cleared before the base undo puts its tiles back.
    ++mCurrentLayer;
    Layout_t::Undo();
}
