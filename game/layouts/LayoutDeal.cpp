// The deck and the deal: faces for the ordinary tiles, given by playing the
// board backwards so that every pair of a face is free at once when played
// forwards.
#include <algorithm>

#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

void Layout_t::BuildDeck(std::vector<int>& deck)
{
    deck = DeckTable();
}

bool Layout_t::CollectFreeTiles(std::vector<int>& out)
{
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        if (c.present && c.type == kTileOrdinary && IsTileFree(s))
            out.push_back(s);
    }
    return !out.empty();
}

void Layout_t::Deal(bool mustHaveMove)
{
    std::vector<int> deck;
    BuildDeck(deck);
    DealFaces(deck, mustHaveMove, false);
}

void Layout_t::SaveDealBoard(TDealBoard& board) const
{
    board.grid.assign(&mGrid[0][0][0], &mGrid[0][0][0] + sizeof mGrid / sizeof(int));
    board.present.resize(size_t(mTileCount));
    board.type.resize(size_t(mTileCount));
    for (int s = 0; s < mTileCount; ++s) {
        board.present[size_t(s)] = mCells[s][0].present;
        board.type[size_t(s)] = mCells[s][0].type;
    }
}

void Layout_t::RestoreDealBoard(const TDealBoard& board)
{
    std::copy(board.grid.begin(), board.grid.end(), &mGrid[0][0][0]);
    for (int s = 0; s < mTileCount && size_t(s) < board.present.size(); ++s)
        for (LayoutCell& cell : mCells[s]) {
            cell.present = board.present[size_t(s)];
            cell.type = board.type[size_t(s)];
        }
}

namespace {

// The deck's faces in turn; the second tile of a pair shows the face offset
// further (1 in the paired modes).
class TDeckFaces : public Layout_t::TDealFaces {
public:
    TDeckFaces(std::vector<int> deck, const TTileSet* set, int offset)
        : mDeck(std::move(deck)), mEntries(set ? set->Count() : 0), mOffset(offset)
    {
        Layout_t::ShuffleList(mDeck);
    }
    std::pair<int, int> PairFaces(int k, int n) override
    {
        (void)k, (void)n;
        const int face = Next();
        ++mCounter;
        return {face, face + mOffset};
    }
    std::pair<int, int> AsideFaces(bool second) override
    {
        const int face = Next();
        if (second)
            ++mCounter;
        return {face, face + mOffset};
    }

private:
    // A face the current set does not hold (a short set, an empty deck) is
    // folded into the set, so every dealt tile shows an entry.
    int Next() const
    {
        const int face = mDeck.empty() ? 1 : mDeck[mCounter % mDeck.size()];
        if (mEntries > 0 && (face < 1 || face > mEntries))
            return 1 + ((face - 1) % mEntries + mEntries) % mEntries;
        return face;
    }

    std::vector<int> mDeck;
    int mEntries;
    int mOffset;
    size_t mCounter = 0;
};

} // namespace

void Layout_t::DealFaces(std::vector<int> deck, bool mustHaveMove, bool pairedFaces)
{
    TDeckFaces faces(std::move(deck), GetTileSet(), pairedFaces ? 1 : 0);
    DealWith(faces, mustHaveMove, pairedFaces);
}

void Layout_t::DealWith(TDealFaces& faces, bool mustHaveMove, bool keepSelection)
{
    mComboCount = 0;
    mTimeBonusActive = 0;
    ReleaseTileAttachments();
    if (keepSelection) {
        // A selection survives a shuffle in these modes.
        mLastPairTime = 0.0f;
    } else {
        mLastPairTime = mClock;
        mPointed = -1;
        mSelected = -1;
    }
    int attempts = 0;

    // The simulation changes only presence, types and the grid; those are kept
    // and put back for every attempt.
    TDealBoard saved;
    SaveDealBoard(saved);
    auto restore = [&]() { RestoreDealBoard(saved); };
    const int count = mTileCount;

    std::vector<std::pair<int, int>> assignments;
    std::vector<int> aside;
    std::vector<int> free;
    std::vector<int> kept;
    std::vector<uint8_t> dealt(static_cast<size_t>(count));
    for (;;) {
        restore();
        faces.StartAttempt();
        assignments.clear();
        aside.clear();
        mDealPasses.clear();
        std::fill(dealt.begin(), dealt.end(), 0);
        for (int s = 0; s < count; ++s)
            if (mCells[s][0].present)
                for (LayoutCell& cell : mCells[s])
                    cell.type = kTileOrdinary;
        for (;;) {
            free.clear();
            if (!CollectFreeTiles(free))
                break;
            ShuffleList(free);
            kept.clear();
            for (int t : free)
                if (saved.type[size_t(t)] == kTileOrdinary)
                    kept.push_back(t);
            TDealPass& pass = mDealPasses.emplace_back();
            int stays = -1;
            if (kept.size() % 2 != 0) {
                // It may stay only while the pass still takes another tile.
                if (mDealOddTileStays && free.size() > 1) {
                    stays = kept.back();
                } else {
                    aside.push_back(kept.back());
                    pass.setAside = kept.back();
                }
                kept.pop_back();
            }
            for (size_t k = 0; k + 1 < kept.size(); k += 2) {
                pass.pairs.push_back(TIntPoint{kept[k], kept[k + 1]});
                const auto [first, second] = faces.PairFaces(int(k), int(kept.size()));
                assignments.emplace_back(kept[k], first);
                assignments.emplace_back(kept[k + 1], second);
                dealt[size_t(kept[k])] = dealt[size_t(kept[k + 1])] = 1;
            }
            for (int t : free)
                if (t != stays)
                    RemoveTile(t, 0, false, false);
            for (int t : aside)
                RemoveTile(t, 0, false, false);
        }
        // Ordinary tiles the simulation never freed (stacked on one another,
        // say) are paired like the set-aside ones, so none is left without a face.
        for (int t : aside)
            dealt[size_t(t)] = 1;
        for (int s = 0; s < count; ++s)
            if (saved.present[size_t(s)] && saved.type[size_t(s)] == kTileOrdinary && !dealt[size_t(s)])
                aside.push_back(s);
        restore();
        for (const auto& [tile, face] : assignments)
            SetTileFace(tile, face);
        for (size_t k = 0; k < aside.size(); k += 2) {
            const bool second = k + 1 < aside.size();
            const auto [first, other] = faces.AsideFaces(second);
            SetTileFace(aside[k], first);
            if (second)
                SetTileFace(aside[k + 1], other);
        }
        RebuildPairList();
        mPlayCount = CountPlayTiles();
        ++attempts;
        if (!mustHaveMove || !mPairs.empty() || attempts > 10)
            break;
    }
    ApplyTypedTileFaces();
}
