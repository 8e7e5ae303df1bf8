/*
 * Plays the great-wall domino mode, where ordinary tiles carry key 1 or 2 and the deal makes
 * dominoes of one tile of each key. Matching and the deck come from the logic-pair helpers, a
 * key-0 tile cannot be pointed, and target tiles are never blocked. Deal plays the board backwards
 * by keys, each round coupling free key-1 tiles with free key-2 tiles and removing them, until
 * nothing of either key is free. Each domino then gets two consecutive faces, and the deal is
 * retried when a move is required and none results.
 */
#include "game/layouts/LayoutGreatWallDomino.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/graphics/Sprite.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/TileSet.h"

namespace {

// Swaps each element with a random one at or before it, using DealRand so the deal's random stream
// drives the order.
template <typename T>
void Shuffle(std::vector<T>& v)
{
    for (size_t k = 1; k < v.size(); ++k)
        std::swap(v[k], v[size_t(DealRand()) % (k + 1)]);
}

// Two tiles and the base face they share; one of them shows face and the other face + 1.
struct TDomino {
    int one;
    int two;
    int face;
};

} // namespace

void LayoutGreatWallDomino_t::AfterLoad()
{
    ConvertChangeAndRemoverTiles(*this);
    // After ConvertChangeAndRemoverTiles, counts present ordinary tiles of key 1 and of key 2 and
    // logs when the counts differ.
    int ones = 0;
    int twos = 0;
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        if (c.present && c.type == kTileOrdinary) {
            ones += c.key == 1 ? 1 : 0;
            twos += c.key == 2 ? 1 : 0;
        }
    }
    if (ones != twos)
        TLogger::Log("Layout %s: %d key-1 and %d key-2 tiles; dominoes need as many of each",
                     LastLayoutFile().c_str(), ones, twos);
}

void LayoutGreatWallDomino_t::BuildDeck(std::vector<int>& deck)
{
    BuildLogicPairDeck(GetTileSet(), deck);
}

bool LayoutGreatWallDomino_t::CanMatch(int a, int b, bool byFace)
{
    return LogicPairMatch(*this, a, b, byFace);
}

bool LayoutGreatWallDomino_t::IsTileBlocked(const LayoutCell& record, int tile)
{
    // Target and target-run tiles are never blocked; any other tile is blocked unless it is free.
    if (record.type == kTileTarget || record.type == kTileTargetRun)
        return false;
    return !IsTileFree(tile);
}

bool LayoutGreatWallDomino_t::OnMouseMove(TMouseEvent& event, bool& handled)
{
    (void)handled;
    return PointTileAt(event, static_cast<bool (Layout_t::*)(int)>(&LayoutGreatWallDomino_t::IsDominoTilePickable));
}

// A tile outside the dominoes is never picked, free or not.
bool LayoutGreatWallDomino_t::IsDominoTilePickable(int tile)
{
    return IsTileFree(tile) && mCells[tile][0].key != 0;
}

// Present ordinary tiles of one key with nothing on top and a free side. The deal first sets every
// cell to ordinary, so during the deal every present tile of that key qualifies.
bool LayoutGreatWallDomino_t::CollectFreeKeyTiles(std::vector<int>& out, int key)
{
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        if (c.present && c.type == kTileOrdinary && c.key == key && IsTileUncoveredByIndex(s) && IsTileSideFree(s))
            out.push_back(s);
    }
    return !out.empty();
}

void LayoutGreatWallDomino_t::Deal(bool mustHaveMove)
{
    // Unlike the base deal, the selection is always kept here, and the last-pair time is set to 0.
    mComboCount = 0;
    mTimeBonusActive = 0;
    ReleaseTileAttachments();
    mLastPairTime = 0.0f;

    std::vector<int> deck;
    BuildDeck(deck);
    TDealBoard saved;
    SaveDealBoard(saved);
    auto restore = [&]() { RestoreDealBoard(saved); };
    const int count = mTileCount;
    // The deck is shuffled once for all attempts and k is never reset, so each attempt draws the
    // next faces round the deck; an empty deck gives face 1 throughout.
    Shuffle(deck);
    size_t k = 0;
    auto nextFace = [&]() { return deck.empty() ? 1 : deck[k++ % deck.size()]; };

    std::vector<TDomino> dominoes;
    std::vector<int> asideOne, asideTwo, k1, k2, f1, f2, stay;
    std::vector<uint8_t> dealt(static_cast<size_t>(count));
    for (int attempt = 0;; ++attempt) {
        restore();
        // Every slot is made ordinary so the simulation frees and removes all tiles alike; the
        // original types in saved decide which tiles get faces.
        for (int s = 0; s < count; ++s)
            for (LayoutCell& cell : mCells[s])
                cell.type = kTileOrdinary;
        dominoes.clear();
        asideOne.clear();
        asideTwo.clear();
        for (;;) {
            k1.clear();
            k2.clear();
            const bool any1 = CollectFreeKeyTiles(k1, 1);
            const bool any2 = CollectFreeKeyTiles(k2, 2);
            // When neither key has a free tile, the round adds nothing and ends the simulation.
            const bool last = !any1 && !any2;
            Shuffle(k1);
            Shuffle(k2);
            f1.clear();
            f2.clear();
            for (int t : k1)
                if (saved.type[size_t(t)] == kTileOrdinary)
                    f1.push_back(t);
            for (int t : k2)
                if (saved.type[size_t(t)] == kTileOrdinary)
                    f2.push_back(t);
            // takes is true when the round removes something besides the surplus: either a free
            // tile whose saved type is not ordinary (removed, but given no face here), or at least
            // one cross-key couple.
            const bool takes = k1.size() + k2.size() > f1.size() + f2.size() || (!f1.empty() && !f2.empty());
            // Couples come from the back of each shuffled list. For example, 3 free key-1 tiles
            // and 1 free key-2 tile make one domino and leave 2 key-1 tiles as surplus.
            while (!f1.empty() && !f2.empty()) {
                dominoes.push_back(TDomino{f1.back(), f2.back(), 0});
                f1.pop_back();
                f2.pop_back();
            }
            stay.clear();
            if (mDealOddTileStays) {
                // A shuffle deals a board played part-way: a surplus half
                // waits on the board for a partner, as it would in play.
                std::vector<int>& surplus = f1.empty() ? f2 : f1;
                if (!takes && !surplus.empty()) {
                    // Every free tile has the same key: two of them make a
                    // couple, which a player can take now; a half set aside
                    // would be given a partner it may stand in the way of.
                    if (surplus.size() >= 2) {
                        dominoes.push_back(TDomino{surplus[surplus.size() - 1], surplus[surplus.size() - 2], 0});
                        surplus.resize(surplus.size() - 2);
                    } else {
                        (f1.empty() ? asideTwo : asideOne).push_back(surplus.back());
                        surplus.pop_back();
                    }
                }
                // Whatever surplus is left stays on the board for a later round instead of being
                // set aside.
                stay.assign(surplus.begin(), surplus.end());
                surplus.clear();
            }
            // Without mDealOddTileStays, leftovers of either key are set aside and coupled across
            // keys once the simulation ends.
            asideOne.insert(asideOne.end(), f1.begin(), f1.end());
            asideTwo.insert(asideTwo.end(), f2.begin(), f2.end());
            for (int t : k1)
                if (std::find(stay.begin(), stay.end(), t) == stay.end())
                    RemoveTile(t, 0, false, false);
            for (int t : k2)
                if (std::find(stay.begin(), stay.end(), t) == stay.end())
                    RemoveTile(t, 0, false, false);
            for (int t : asideOne)
                RemoveTile(t, 0, false, false);
            for (int t : asideTwo)
                RemoveTile(t, 0, false, false);
            if (last)
                break;
        }
        // Set-aside halves are coupled by position, key 1 with key 2. Extra halves of one key stay
        // undealt and fall to the left-over pass below.
        for (size_t i = 0; i < asideOne.size() && i < asideTwo.size(); ++i)
            dominoes.push_back(TDomino{asideOne[i], asideTwo[i], 0});
        for (TDomino& d : dominoes)
            d.face = nextFace();
        restore();
        std::fill(dealt.begin(), dealt.end(), 0);
        // Alternate dominoes swap which tile gets the higher face: domino 0 gives one the face f
        // and two f+1, while domino 1 gives one g+1 and two g.
        for (size_t r = 0; r < dominoes.size(); ++r) {
            const TDomino& d = dominoes[r];
            SetTileFace(d.one, r % 2 == 0 ? d.face : d.face + 1);
            SetTileFace(d.two, r % 2 == 0 ? d.face + 1 : d.face);
            dealt[size_t(d.one)] = dealt[size_t(d.two)] = 1;
        }
        // Ordinary tiles the key deal left out (another key, never freed, a
        // surplus half) still get faces of the set, in couples where they can.
        std::vector<int> leftOver;
        for (int s = 0; s < count; ++s)
            if (saved.present[size_t(s)] && saved.type[size_t(s)] == kTileOrdinary && !dealt[size_t(s)])
                leftOver.push_back(s);
        // Left-overs go in consecutive couples with faces f and f + 1; an odd last tile gets f
        // alone.
        for (size_t i = 0; i < leftOver.size(); i += 2) {
            const int f = nextFace();
            SetTileFace(leftOver[i], f);
            if (i + 1 < leftOver.size())
                SetTileFace(leftOver[i + 1], f + 1);
        }
        RebuildPairList();
        mPlayCount = CountPlayTiles();
        // attempt counts from 0, so at most 11 deals are tried, and the last one is kept even
        // without a move.
        if (!mustHaveMove || !mPairs.empty() || attempt >= 10)
            break;
    }
    ApplyTypedTileFaces();
}
