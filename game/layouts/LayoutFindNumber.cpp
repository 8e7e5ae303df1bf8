/*
 * Plays the find-the-number mode: one extra cell holds a target number, and two free plain tiles
 * pair when their entries' masts add up to it. The deal goes through DealWith with TSumFaces,
 * which gives each pair a face and a partner whose mast completes 10, and keeps the selection.
 * After the deal, and after each removed pair, SetNextTarget takes a sum from ChooseTarget and
 * shows its picture. AfterPairRemoved records the old target first, so undo can restore it through
 * RestoreExtraCell. Both the pair list and removability test pairs with PairSumsToTarget.
 */
#include "game/layouts/LayoutFindNumber.h"

#include <algorithm>

#include "game/layouts/TileSet.h"

namespace {

// The sum the deal gives each pair: a tile of mast 3 gets a partner of mast 7.
constexpr int kPairSum = 10;

// The partner of a face: an ordinary entry whose number completes the pair's
// sum, chosen at random among those that do; a face without one is its own
// partner, so no tile is left without a face.
class TSumFaces : public Layout_t::TDealFaces {
public:
    explicit TSumFaces(const TTileSet* set) : mSet(set)
    {
        // The deck is every ordinary entry, as entry + 1, shuffled. Faces are dealt round it in
        // turn and wrap when more pairs are dealt than there are entries.
        for (int i = 0; set && i < set->Count(); ++i)
            if (set->Entry(i)->type == kTileOrdinary)
                mDeck.push_back(i + 1);
        Layout_t::ShuffleList(mDeck);
    }
    std::pair<int, int> PairFaces(int k, int n) override
    {
        (void)k, (void)n;
        const int face = Next();
        ++mPosition;
        return {face, Partner(face)};
    }
    // A lone set-aside tile takes a face without advancing the deck, so the next call starts from
    // that same face.
    std::pair<int, int> AsideFaces(bool second) override
    {
        const int face = Next();
        if (second)
            ++mPosition;
        return {face, Partner(face)};
    }

private:
    int Next() const { return mDeck.empty() ? 1 : mDeck[mPosition % mDeck.size()]; }
    // Gathers every deck face whose mast is 10 minus this face's (mast 4 gathers the mast-6 faces)
    // and picks one with DealRand. With no entry, or no fitting face, the face partners itself.
    int Partner(int face) const
    {
        const TTileInfo* entry = mSet ? mSet->EntryOfFace(face) : nullptr;
        if (!entry)
            return face;
        std::vector<int> fits;
        for (int f : mDeck)
            if (mSet->EntryOfFace(f)->mast == kPairSum - entry->mast)
                fits.push_back(f);
        return fits.empty() ? face : fits[size_t(DealRand()) % fits.size()];
    }

    const TTileSet* mSet;
    std::vector<int> mDeck;
    size_t mPosition = 0;
};

} // namespace

LayoutFindNumber_t::LayoutFindNumber_t()
{
    // A single cell, at the first centre of the five-cell row, holds the target.
    MakeExtraCells(kFiveCellRow, 1, 1);
    // Tiles pair by their sum, not by equal numbers.
    mPairsMatch = false;
    InitExtraCells();
}

void LayoutFindNumber_t::InitExtraCells()
{
    for (LayoutCell& cell : mExtraCells)
        cell.face = -1;
}

void LayoutFindNumber_t::BuildDeck(std::vector<int>& deck)
{
    deck.clear();
    const TTileSet* set = GetTileSet();
    for (int i = 0; set && i < set->Count(); ++i)
        if (set->Entry(i)->type == kTileOrdinary)
            deck.push_back(i + 1);
}

bool LayoutFindNumber_t::CanMatch(int a, int b, bool byFace)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    return EntriesOf(a, b, byFace, ea, eb) && ea->mast == eb->mast;
}

// Both tiles must be present with ordinary-type entries; for example, masts 3 and 9 pair for 12.
bool LayoutFindNumber_t::PairSumsTo(int a, int b, int number)
{
    const TTileSet* set = GetTileSet();
    const TTileInfo* ea = set && IsPresent(a) ? set->EntryOfFace(Tile(a).face) : nullptr;
    const TTileInfo* eb = set && IsPresent(b) ? set->EntryOfFace(Tile(b).face) : nullptr;
    return ea && eb && ea->type == kTileOrdinary && eb->type == kTileOrdinary && ea->mast + eb->mast == number;
}

bool LayoutFindNumber_t::PairSumsToTarget(int a, int b)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    if (!EntriesOf(a, b, false, ea, eb))
        return false;
    // Two target-type tiles pair with each other whatever the cell shows, and a target tile never
    // pairs with an ordinary one.
    if (ea->type != kTileOrdinary)
        return ea->type == kTileTarget && eb->type == kTileTarget;
    if (eb->type != kTileOrdinary)
        return false;
    bool anyValue = false;
    for (const LayoutCell& cell : mExtraCells) {
        if (cell.face == -1)
            continue;
        anyValue = true;
        if (cell.face == ea->mast + eb->mast)
            return true;
    }
    return !anyValue;
}

void LayoutFindNumber_t::RebuildPairList()
{
    RebuildPairListWith(static_cast<bool (Layout_t::*)(int, int)>(&LayoutFindNumber_t::PairSumsToTarget));
}

bool LayoutFindNumber_t::IsPairRemovable(int a, int b)
{
    return IsFreePairBy(static_cast<bool (Layout_t::*)(int, int)>(&LayoutFindNumber_t::PairSumsToTarget), a, b);
}

// Tries 1 to 10 in shuffled order, then 10 to 19, returning the first number that some two free
// tiles make. A low-range target is therefore chosen whenever one exists. The result is -1 when no
// tile is free or no pair makes any of the numbers.
int LayoutFindNumber_t::ChooseTarget()
{
    std::vector<int> free;
    if (!CollectFreeTiles(free))
        return -1;
    for (int first : {1, 10}) {
        std::vector<int> numbers;
        for (int n = first; n < first + 10; ++n)
            numbers.push_back(n);
        ShuffleList(numbers);
        for (int n : numbers) {
            mPairs.clear();
            mHintIndex = -1;
            for (size_t i = 0; i < free.size(); ++i)
                for (size_t j = i + 1; j < free.size(); ++j)
                    if (PairSumsTo(free[i], free[j], n))
                        return n;
        }
    }
    return -1;
}

// Target pictures are the set's entries whose type equals the number; a number with no such entry
// leaves the cell's picture unchanged.
void LayoutFindNumber_t::ShowCellNumber(int cell, int number)
{
    const TTileSet* set = GetTileSet();
    const int entry = FindTileSetEntryByType(number);
    if (set && entry >= 0 && entry < set->Count())
        ShowCellEntry(cell, entry);
}

bool LayoutFindNumber_t::SetNextTarget()
{
    if (mExtraCells.empty())
        return false;
    // The cell is emptied before choosing. A board with no possible target leaves it at -1, and
    // PairSumsToTarget then lets any two ordinary tiles pair.
    mExtraCells[0].face = -1;
    const int n = ChooseTarget();
    if (n == -1)
        return false;
    mExtraCells[0].face = n;
    ShowCellNumber(0, n);
    FadeExtraCell(0, true);
    return true;
}

void LayoutFindNumber_t::AfterPairRemoved(int second, int first)
{
    (void)second, (void)first;
    RecordExtraCell(0);
    SetNextTarget();
}

void LayoutFindNumber_t::RestoreExtraCell(int cell, int value)
{
    if (!IsExtraCell(cell))
        return;
    mExtraCells[size_t(cell)].face = value;
    if (value != -1)
        ShowCellNumber(cell, value);
    FadeExtraCell(cell, true);
}

void LayoutFindNumber_t::Deal(bool mustHaveMove)
{
    TSumFaces faces(GetTileSet());
    // DealWith built its pair list under whatever target the cell held then. The cell is therefore
    // emptied, a new target is picked, and the list is rebuilt under it.
    DealWith(faces, mustHaveMove, true);
    InitExtraCells();
    SetNextTarget();
    RebuildPairList();
}
