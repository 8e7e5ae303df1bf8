/*
 * Foundations are extra cells holding a face, or -1 when empty. Deal puts each suit's last card on
 * any empty foundation, then hands TRunFaces to DealWith, which draws every pair's faces from
 * NextLowerCard. PairFitsFoundation is the removal rule handed to the base pair-list code.
 * AfterPairRemoved then lays the removed card on the foundations of its suit.
 */
#include "game/layouts/LayoutSolitare3.h"

#include <vector>

#include "engine/core/Logger.h"
#include "game/layouts/TileSet.h"

namespace {

// Descending runs per suit: the pairs of one pass are spread over the four
// suits in consecutive blocks, each going down from where its suit stands.
class TRunFaces : public Layout_t::TDealFaces {
public:
    TRunFaces(LayoutSolitare3_t& layout, const int* start) : mLayout(layout)
    {
        for (int i = 0; i < LayoutSolitare3_t::kFoundations; ++i)
            mStart[i] = start[i];
    }
    // Every attempt goes down from the foundations the deal started from.
    void StartAttempt() override
    {
        for (int i = 0; i < LayoutSolitare3_t::kFoundations; ++i)
            mCard[i] = mStart[i];
    }
    std::pair<int, int> PairFaces(int k, int n) override
    {
        constexpr int s = LayoutSolitare3_t::kFoundations;
        // Splits the n pairs into four equal blocks by position. For n = 8: k = 0 and 1 give suit
        // 0, k = 2 and 3 give suit 1, and k = 6 and 7 give suit 3.
        const int i = int(float(k) / (float(n) / float(s))) % s;
        return Lower(i);
    }
    std::pair<int, int> AsideFaces(bool second) override
    {
        (void)second;
        // Cards set aside always come from suit 0's run, whichever of the two is asked for.
        return Lower(0);
    }

private:
    std::pair<int, int> Lower(int i)
    {
        // Each call goes one rank further down the suit's run, because the card just given becomes
        // the start of the next call.
        const int card = mLayout.NextLowerCard(mCard[i] - 1, 1 << i);
        mCard[i] = card;
        // Both tiles get the same card, since CanMatch requires an equal group and mast.
        return {card, card};
    }

    LayoutSolitare3_t& mLayout;
    int mStart[LayoutSolitare3_t::kFoundations] = {};
    int mCard[LayoutSolitare3_t::kFoundations] = {};
};

} // namespace

LayoutSolitare3_t::LayoutSolitare3_t()
{
    // The foundations are the extra cells, and all of them start empty.
    MakeExtraCells(kFourCellRow, kFoundations, 4);
    InitExtraCells();
}

void LayoutSolitare3_t::InitExtraCells()
{
    for (LayoutCell& cell : mExtraCells)
        cell.face = -1;
}

void LayoutSolitare3_t::SetFoundation(int foundation, int face)
{
    // A foundation index with no extra cell is ignored.
    if (!IsExtraCell(foundation))
        return;
    mExtraCells[size_t(foundation)].face = face;
    // The entry index is the face minus one.
    ShowCellEntry(foundation, face - 1);
    FadeExtraCell(foundation, true);
}

bool LayoutSolitare3_t::CanMatch(int a, int b, bool byFace)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    return EntriesOf(a, b, byFace, ea, eb) && ea->group == eb->group && ea->mast == eb->mast;
}

bool LayoutSolitare3_t::PairFitsFoundation(int a, int b)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    if (!EntriesOf(a, b, false, ea, eb))
        return false;
    // Target tiles pair only with each other, whatever the foundations hold.
    if (ea->type != kTileOrdinary)
        return ea->type == kTileTarget && eb->type == kTileTarget;
    if (eb->type != kTileOrdinary || ea->group != eb->group || ea->mast != eb->mast)
        return false;
    const TTileSet* set = GetTileSet();
    bool anyCard = false;
    for (const LayoutCell& cell : mExtraCells) {
        const TTileInfo* c = cell.face == -1 ? nullptr : set->EntryOfFace(cell.face);
        // A face with no set entry still counts as a card, but no pair can go on it.
        if (cell.face != -1)
            anyCard = true;
        if (!c)
            continue;
        // The pair's group is one below the foundation's. When the foundation holds the lowest
        // rank, the pair's group is 12 above it, so a king goes on an ace.
        const int step = c->group - ea->group;
        if ((step == 1 || step == -(kCardsPerSuit - 1)) && (ea->mast & c->mast) != 0)
            return true;
    }
    // With every foundation empty, any identical pair fits.
    return !anyCard;
}

void LayoutSolitare3_t::RebuildPairList()
{
    // The cast lets the base pair-list code call this derived rule through a Layout_t member
    // pointer.
    RebuildPairListWith(static_cast<bool (Layout_t::*)(int, int)>(&LayoutSolitare3_t::PairFitsFoundation));
}

bool LayoutSolitare3_t::IsPairRemovable(int a, int b)
{
    return IsFreePairBy(static_cast<bool (Layout_t::*)(int, int)>(&LayoutSolitare3_t::PairFitsFoundation), a, b);
}

int LayoutSolitare3_t::NextLowerCard(int start, int suitBits)
{
    const TTileSet* set = GetTileSet();
    // The cards are faces 1..52 whatever follows them in the set: a face
    // below 1 or above 52 wraps round inside the cards.
    auto wrap = [](int face) { return ((face - 1) % kCards + kCards) % kCards + 1; };
    auto fits = [&](int face) {
        const TTileInfo* e = set ? set->EntryOfFace(face) : nullptr;
        return e && e->type == kTileOrdinary && (e->mast & suitBits) != 0;
    };
    std::vector<int> found;
    // The four candidates are the same position in each block of 13. For start 25 they are 25, 38,
    // 51 and 12. For start 0 (below an ace) the first wraps to 52.
    for (int k = 0, face = wrap(start); k < kFoundations; ++k, face = wrap(face + kCardsPerSuit))
        if (fits(face))
            found.push_back(face);
    if (found.empty()) {
        // A set that is not laid out as the cards: any card of the suit, else
        // the first card, so that every tile still gets a face.
        for (int face = 1; set && face <= set->Count(); ++face)
            if (fits(face))
                return face;
        TLogger::Log("Solitaire: the tile set has no card of suit bits %d", suitBits);
        return wrap(start);
    }
    // When more than one candidate shares a mast bit, the deal's random source picks one.
    return found[size_t(DealRand()) % found.size()];
}

void LayoutSolitare3_t::AfterPairRemoved(int second, int first)
{
    (void)first;
    const TTileSet* set = GetTileSet();
    // Only the second tile's face is read, and only when a foundation exists and the index is in
    // range.
    const int face = IsExtraCell(0) && second >= 0 && second < kMaxTiles ? mCells[second][0].face : 0;
    const TTileInfo* card = set ? set->EntryOfFace(face) : nullptr;
    if (!card)
        return;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        const TTileInfo* on = mExtraCells[size_t(i)].face == -1 ? nullptr : set->EntryOfFace(mExtraCells[size_t(i)].face);
        // Empty foundations are skipped. A card whose mast shares bits with several foundations
        // lands on each of them.
        if (!on || (on->mast & card->mast) == 0)
            continue;
        // Each foundation is recorded before SetFoundation replaces its card.
        RecordExtraCell(i);
        SetFoundation(i, face);
    }
}

void LayoutSolitare3_t::Deal(bool mustHaveMove)
{
    int start[kFoundations] = {};
    // The loop stops at the first missing extra cell, leaving the remaining starts at 0.
    for (int i = 0; i < kFoundations && IsExtraCell(i); ++i) {
        if (mExtraCells[size_t(i)].face == -1)
            SetFoundation(i, kCardsPerSuit * (i + 1));
        start[i] = mExtraCells[size_t(i)].face;
    }
    TRunFaces faces(*this, start);
    DealWith(faces, mustHaveMove, true);
    // The pair list depends on the foundations, so it is rebuilt after the deal.
    RebuildPairList();
}
