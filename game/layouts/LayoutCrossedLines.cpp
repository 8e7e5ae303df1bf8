/*
 * Implements a pairs mode where two removable pairs whose connecting lines cross on screen are
 * taken together, while a pair that crosses no other removable pair goes alone. RebuildPairList
 * turns the base list of pairs into move entries: an entry of two pairs is a crossing move, an
 * entry of one pair is a lone move. A click on a pair that crosses another holds it, and the next
 * pair must cross it; AfterPairRemoved then takes the held pair off too. Deal simulates clearing
 * the board pass by pass, giving crossing quads and leftover tiles faces so crossing moves exist.
 * Draw shows the held and candidate lines in their normal or red images.
 */
#include "game/layouts/LayoutCrossedLines.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIInfoHolder.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/TileSet.h"

namespace {

// The lines are drawn on the tiles' faces, up and right of the pictures'
// centres.
constexpr int kLineShiftX = 5;
// Screen pixels added to both ends of every drawn line.
constexpr int kLineShiftY = -5;

// The three ways of splitting four tiles into two pairs.
constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 3, 1, 2}, {0, 2, 1, 3}};

// Same search as FindCrossingSplit, but on positions into a points array already read, with no
// range or distinctness checks; callers pass four distinct positions. Returns the first split (0
// to 2) whose two segments cross, or -1.
int SplitOf(const TIntPoint* p, const int* idx)
{
    const int a = idx[0], b = idx[1], c = idx[2], d = idx[3];
    for (int s = 0; s < 3; ++s) {
        const int* k = kSplits[s];
        const int i[4] = {a, b, c, d};
        if (SegmentsCross(p[i[k[0]]], p[i[k[1]]], p[i[k[2]]], p[i[k[3]]]))
            return s;
    }
    return -1;
}

} // namespace

// Parametric test: t runs along a to b and u along c to d, and the segments cross when both lie in
// [0, 1], so touching at an end counts. Parallel or collinear segments (den 0) never cross.
// Example: a(0,0), b(2,2), c(0,2), d(2,0) give den 8, tn 4, un 4, so t = u = 0.5 and they cross.
bool SegmentsCross(TIntPoint a, TIntPoint b, TIntPoint c, TIntPoint d)
{
    // Products are taken in long long so large screen coordinates cannot overflow int.
    const long long den = (long long)(a.x - b.x) * (d.y - c.y) - (long long)(a.y - b.y) * (d.x - c.x);
    if (den == 0)
        return false;
    const long long tn = (long long)(a.x - c.x) * (d.y - c.y) - (long long)(a.y - c.y) * (d.x - c.x);
    const long long un = (long long)(a.y - c.y) * (a.x - b.x) - (long long)(a.x - c.x) * (a.y - b.y);
    const float t = float(tn) / float(den);
    const float u = float(un) / float(den);
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

LayoutCrossedLines_t::LayoutCrossedLines_t()
{
    // Drawer i takes the image and middle width of box names[i]; the order pairs each name with
    // its drawer.
    const char* names[] = {"layline1", "layline2", "layline1red", "layline2red"};
    TLineDrawer* drawers[] = {&mHeldLine, &mCandidateLine, &mHeldLineRed, &mCandidateLineRed};
    for (int i = 0; i < 4; ++i) {
        const TUIBaseBox* box = InterfaceInfo.FindBox(names[i]);
        if (!box) {
            TLogger::Log("LayoutCrossedLines: no description \"%s\"; it and the lines after it are not drawn", names[i]);
            // Stops at the first missing box, so that drawer and every later one keep no image.
            break;
        }
        drawers[i]->SetImage(box->mParam);
        drawers[i]->SetMiddleWidth(box->mW);
    }
}

TIntPoint LayoutCrossedLines_t::Point(int tile) const
{
    // The master cell's centre, truncated to whole pixels.
    const LayoutCell& c = mCells[tile][0];
    return TIntPoint{int(c.x), int(c.y)};
}

bool LayoutCrossedLines_t::LinesCross(int a, int b, int c, int d) const
{
    // Segments sharing a tile, or one made of a single tile, never count as crossing.
    if (a == c || b == d || a == b || c == d || a == d || c == b)
        return false;
    for (int t : {a, b, c, d})
        if (t < 0 || t >= kMaxTiles)
            return false;
    return SegmentsCross(Point(a), Point(b), Point(c), Point(d));
}

// Tries the three ways of splitting the quad into two pairs and returns the first that crosses, or
// -1; quad order decides which split wins when more than one does.
int LayoutCrossedLines_t::FindCrossingSplit(const TQuad& quad) const
{
    for (int s = 0; s < 3; ++s) {
        const int* k = kSplits[s];
        if (LinesCross(quad[size_t(k[0])], quad[size_t(k[1])], quad[size_t(k[2])], quad[size_t(k[3])]))
            return s;
    }
    return -1;
}

// Greedy O(n^4) grouping: each quad found is reordered so entries 0-1 and 2-3 are its crossing
// pairs, and its four list slots are set to -1 so later loops skip them. Tiles left unused keep
// their order in leftovers.
void LayoutCrossedLines_t::GroupCrossingQuadsPlain(const std::vector<int>& tiles, std::vector<TQuad>& quads,
                                                   std::vector<int>& leftovers) const
{
    const int n = int(tiles.size());
    if (n < 4) {
        leftovers.insert(leftovers.end(), tiles.begin(), tiles.end());
        return;
    }
    std::vector<int> list = tiles;
    for (int a = 0; a <= n - 4; ++a)
        for (int b = a + 1; b <= n - 3; ++b)
            for (int c = b + 1; c <= n - 2; ++c)
                for (int d = c + 1; d <= n - 1; ++d) {
                    if (list[size_t(a)] < 0 || list[size_t(b)] < 0 || list[size_t(c)] < 0 || list[size_t(d)] < 0)
                        continue;
                    const TQuad quad{list[size_t(a)], list[size_t(b)], list[size_t(c)], list[size_t(d)]};
                    const int split = FindCrossingSplit(quad);
                    if (split < 0)
                        continue;
                    const int* k = kSplits[split];
                    quads.push_back(TQuad{quad[size_t(k[0])], quad[size_t(k[1])], quad[size_t(k[2])], quad[size_t(k[3])]});
                    list[size_t(a)] = list[size_t(b)] = list[size_t(c)] = list[size_t(d)] = -1;
                }
    for (int t : list)
        if (t >= 0)
            leftovers.push_back(t);
}

// Gives the same quads and leftovers as GroupCrossingQuadsPlain.
void LayoutCrossedLines_t::GroupCrossingQuads(const std::vector<int>& tiles, std::vector<TQuad>& quads,
                                              std::vector<int>& leftovers) const
{
    // The plain loop's result: each unused entry, in order, takes the first
    // (b, c, d) in lexicographic order that crosses. Here the tiles' points
    // sit in one array and the search for an entry stops at its first quad.
    const int n = int(tiles.size());
    // Fewer than four tiles cannot form a quad: all are leftovers.
    if (n < 4) {
        leftovers.insert(leftovers.end(), tiles.begin(), tiles.end());
        return;
    }
    std::vector<TIntPoint> points(static_cast<size_t>(n));
    std::vector<int> live; // positions not used yet, in order
    std::vector<uint8_t> used(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        points[size_t(i)] = tiles[size_t(i)] >= 0 && tiles[size_t(i)] < kMaxTiles ? Point(tiles[size_t(i)]) : TIntPoint{};
    }
    // Equal tiles never form a quad; a list holds each tile once in practice,
    // but the plain loop's rule is kept for repeated entries.
    auto distinct = [&](int i, int j) { return tiles[size_t(i)] != tiles[size_t(j)]; };
    const TIntPoint* p = points.data();
    for (int a = 0; a <= n - 4; ++a) {
        if (used[size_t(a)])
            continue;
        live.clear();
        for (int i = a + 1; i < n; ++i)
            if (!used[size_t(i)])
                live.push_back(i);
        const int m = int(live.size());
        bool found = false;
        // ib + 2 < m leaves room for c and d after b; found ends the b and c loops once entry a
        // has its quad.
        for (int ib = 0; ib + 2 < m && !found; ++ib) {
            const int b = live[size_t(ib)];
            if (!distinct(a, b))
                continue;
            for (int ic = ib + 1; ic + 1 < m && !found; ++ic) {
                const int c = live[size_t(ic)];
                if (!distinct(a, c) || !distinct(b, c))
                    continue;
                for (int id = ic + 1; id < m; ++id) {
                    const int d = live[size_t(id)];
                    if (!distinct(a, d) || !distinct(b, d) || !distinct(c, d))
                        continue;
                    const int idx[4] = {a, b, c, d};
                    const int split = SplitOf(p, idx);
                    if (split < 0)
                        continue;
                    const int* k = kSplits[split];
                    // Reordered by the split so the first two and last two tiles are the two
                    // crossing pairs.
                    quads.push_back(TQuad{tiles[size_t(idx[k[0]])], tiles[size_t(idx[k[1]])], tiles[size_t(idx[k[2]])],
                                          tiles[size_t(idx[k[3]])]});
                    used[size_t(a)] = used[size_t(b)] = used[size_t(c)] = used[size_t(d)] = 1;
                    found = true;
                    break;
                }
            }
        }
    }
    for (int i = 0; i < n; ++i)
        if (!used[size_t(i)])
            leftovers.push_back(tiles[size_t(i)]);
}

void LayoutCrossedLines_t::Deal(bool mustHaveMove)
{
    // Drops selection, holds, combos, hints and attachments of the old board before faces change.
    mSelected = mPointed = mHeldFirst = mHeldSecond = -1;
    mComboCount = 0;
    mTimeBonusActive = 0;
    mLastPairTime = 0.0f;
    ReleaseTileAttachments();
    mPairs.clear();
    mHintIndex = -1;

    std::vector<int> deck;
    BuildDeck(deck);
    ShuffleList(deck);
    const TTileSet* set = GetTileSet();
    const int entries = set ? set->Count() : 0;
    // Deck positions wrap, and a face outside 1..entries is folded into it. Example with 36
    // entries: face 40 gives 1 + 39 % 36 = 4, face 0 gives 36. An empty deck gives face 1.
    auto faceAt = [&](size_t p) {
        const int face = deck.empty() ? 1 : deck[p % deck.size()];
        if (entries > 0 && (face < 1 || face > entries))
            return 1 + ((face - 1) % entries + entries) % entries;
        return face;
    };
    // The simulation removes tiles, so the board is saved and restored around each attempt.
    TDealBoard saved;
    SaveDealBoard(saved);
    const int count = mTileCount;

    size_t p = 0;
    std::vector<std::pair<int, int>> assignments;
    std::vector<int> aside, free, rest;
    std::vector<TQuad> quads;
    std::vector<uint8_t> dealt(size_t(count), 0);
    // Both tiles of a pair take the face at the next deck position.
    auto assignPair = [&](int a, int b) {
        const int face = faceAt(p++);
        assignments.emplace_back(a, face);
        assignments.emplace_back(b, face);
    };
    for (int attempt = 1;; ++attempt) {
        RestoreDealBoard(saved);
        assignments.clear();
        aside.clear();
        // Every pass pairs the tiles free at once, crossing quads first and
        // the rest two by two, as the board's deal does: played pass by pass
        // each pair is free when its turn comes, so the board clears with
        // crossing pairs taken together and the others one at a time.
        for (;;) {
            free.clear();
            // The pass loop ends when CollectFreeTiles returns false.
            if (!CollectFreeTiles(free))
                break;
            ShuffleList(free);
            quads.clear();
            rest.clear();
            GroupCrossingQuads(free, quads, rest);
            for (const TQuad& q : quads) {
                assignPair(q[0], q[1]);
                assignPair(q[2], q[3]);
            }
            int stays = -1;
            if (rest.size() % 2 != 0) {
                // In a shuffle the odd tile waits on the board while the pass
                // still takes another, as the board's deal does.
                if (mDealOddTileStays && free.size() > 1)
                    stays = rest.back();
                else
                    aside.push_back(rest.back());
                // With an odd count the last leftover is either kept on the board for the next
                // pass or set aside for pairing after the simulation.
                rest.pop_back();
            }
            for (size_t k = 0; k + 1 < rest.size(); k += 2)
                assignPair(rest[k], rest[k + 1]);
            // Every free tile but the kept one leaves the board, so the next pass sees the tiles
            // under and beside them freed.
            for (int t : free)
                if (t != stays)
                    RemoveTile(t, 0, false, false);
            for (int t : aside)
                RemoveTile(t, 0, false, false);
        }
        // Faces are set on the restored full board; the simulation only decided who pairs with
        // whom.
        RestoreDealBoard(saved);
        // Ordinary tiles the simulation never freed (under or beside typed
        // tiles) are paired with the set-aside ones, so every tile shows a face.
        std::fill(dealt.begin(), dealt.end(), 0);
        for (const auto& a : assignments)
            dealt[size_t(a.first)] = 1;
        for (int t : aside)
            dealt[size_t(t)] = 1;
        for (int s = 0; s < count; ++s)
            if (saved.present[size_t(s)] && saved.type[size_t(s)] == kTileOrdinary && !dealt[size_t(s)])
                aside.push_back(s);
        // Set-aside tiles pair in list order; a last odd one takes the current deck face without
        // advancing.
        for (size_t k = 0; k < aside.size(); k += 2) {
            if (k + 1 < aside.size())
                assignPair(aside[k], aside[k + 1]);
            else
                assignments.emplace_back(aside[k], faceAt(p));
        }
        // p goes back to 0 so each attempt reads the deck from its start.
        p = 0;
        for (const auto& [tile, face] : assignments)
            SetTileFace(tile, face);
        ApplyTypedTileFaces();
        RebuildPairList();
        mPlayCount = CountPlayTiles();
        // Retries only when a move is required and none exists, up to 11 attempts; the last
        // attempt's faces stay either way.
        if (!mustHaveMove || !mPairs.empty() || attempt >= 11)
            break;
    }
    ApplyTypedTileFaces();
    // A new deal may tell the no-crossings notice again.
    mCrossingsTold = false;
}

void LayoutCrossedLines_t::RebuildPairList()
{
    // The base list is taken over: each of its entries' first point is a removable pair (tile,
    // tile).
    Layout_t::RebuildPairList();
    mHintIndex = -1;
    const std::vector<std::vector<TIntPoint>> pairs = std::move(mPairs);
    mPairs.clear();
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].empty())
            continue;
        const TIntPoint ab = pairs[i][0];
        // j starts after i so each crossing couple of pairs becomes one two-pair entry.
        for (size_t j = i + 1; j < pairs.size(); ++j) {
            if (pairs[j].empty())
                continue;
            const TIntPoint cd = pairs[j][0];
            if (LinesCross(ab.x, ab.y, cd.x, cd.y))
                mPairs.push_back({ab, cd});
        }
    }
    // A pair that crosses no other removable pair is taken on its own; one
    // that crosses another is held until a crossing pair goes with it.
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].empty())
            continue;
        const TIntPoint ab = pairs[i][0];
        bool crosses = false;
        for (size_t j = 0; j < pairs.size() && !crosses; ++j)
            crosses = j != i && !pairs[j].empty() && LinesCross(ab.x, ab.y, pairs[j][0].x, pairs[j][0].y);
        if (!crosses)
            mPairs.push_back({ab});
    }
    // Entry order is random, which varies which move a hint shows.
    ShuffleList(mPairs);
}

const char* LayoutCrossedLines_t::TakeRuleNotice()
{
    // Returns the notice path once per deal, only when moves exist but none of them crosses.
    if (mCrossingsTold || mPairs.empty() || HasCrossingMove())
        return nullptr;
    mCrossingsTold = true;
    return "ui/nocrossings.xml";
}

bool LayoutCrossedLines_t::HasCrossingMove() const
{
    // Only crossing entries hold two pairs.
    for (const auto& entry : mPairs)
        if (entry.size() == 2)
            return true;
    return false;
}

bool LayoutCrossedLines_t::CrossesAnyPair(int a, int b) const
{
    // Pairs are compared unordered: (3, 7) matches (7, 3).
    const TIntPoint key{std::min(a, b), std::max(a, b)};
    for (const auto& entry : mPairs) {
        if (entry.size() != 2)
            continue;
        for (const TIntPoint& pair : entry)
            if (std::min(pair.x, pair.y) == key.x && std::max(pair.x, pair.y) == key.y)
                return true;
    }
    return false;
}

bool LayoutCrossedLines_t::OnMouseUp(TMouseEvent& event)
{
    // A click on a held tile releases the hold instead of selecting it.
    if (mBonusMode == kBonusNone && mHeldFirst >= 0 && mHover >= 0 && (mHover == mHeldFirst || mHover == mHeldSecond)) {
        // A click on a held tile lets the held pair go.
        mHeldFirst = mHeldSecond = -1;
        return true;
    }
    if (mBonusMode == kBonusNone && mSelected >= 0 && mPointed >= 0 && mSelected != mPointed &&
        IsPairRemovable(mPointed, mSelected)) {
        // With nothing held, a pair that crosses another removable pair is held rather than
        // removed.
        if (mHeldFirst < 0 && CrossesAnyPair(mSelected, mPointed)) {
            mHeldFirst = mSelected;
            mHeldSecond = mPointed;
            mSelected = mPointed = -1;
            NotifySelection(mSelected);
            return true;
        }
        // A second pair that misses the held line is refused; the pointed tile becomes the new
        // selection so the player can try from it.
        if (mHeldFirst >= 0 && !LinesCross(mSelected, mPointed, mHeldFirst, mHeldSecond)) {
            if (mListener)
                mListener->OnPairRejected();
            mSelected = mPointed;
            mPointed = -1;
            NotifySelection(mSelected);
            return true;
        }
    }
    // Otherwise the base click runs: a lone pair, or a pair crossing the held one, is removed
    // there.
    return Layout_t::OnMouseUp(event);
}

void LayoutCrossedLines_t::AfterPairRemoved(int second, int first)
{
    (void)second, (void)first;
    // Without a full held pair the removed pair went alone.
    if (mHeldFirst < 0 || mHeldSecond < 0) {
        mHeldFirst = mHeldSecond = -1;
        return;
    }
    // The held pair follows the removed one off the board as part of the same move.
    RemoveTile(mHeldFirst, kUndoPair, true, true);
    RemoveTile(mHeldSecond, kUndoPair, true, true);
    mHeldFirst = mHeldSecond = -1;
}

void LayoutCrossedLines_t::ResetSelection()
{
    Layout_t::ResetSelection();
    mHeldFirst = mHeldSecond = -1;
}

void LayoutCrossedLines_t::Undo()
{
    // The hold is dropped before the base undo, so it cannot refer to tiles the undo changes.
    mHeldFirst = mHeldSecond = -1;
    Layout_t::Undo();
}

void LayoutCrossedLines_t::AfterLoad()
{
    ConvertChangeAndRemoverTiles(*this);
}

// First crossing entry containing tile, or nullptr.
const std::vector<TIntPoint>* LayoutCrossedLines_t::EntryWith(int tile) const
{
    for (const auto& entry : mPairs) {
        if (entry.size() != 2)
            continue;
        for (const TIntPoint& pair : entry)
            if (pair.x == tile || pair.y == tile)
                return &entry;
    }
    return nullptr;
}

// Collects the tiles to highlight as partners of the held pair: the other pair of a crossing entry
// containing the held tile, or, once a tile is selected, the selection and the fourth tile of an
// entry holding the held pair and the selection.
void LayoutCrossedLines_t::CollectSelectedMatches(LayoutCellList& out)
{
    if (mHeldFirst < 0)
        return;
    auto others = [&](const std::vector<TIntPoint>& entry, std::initializer_list<int> known) {
        for (const TIntPoint& pair : entry)
            for (int t : {pair.x, pair.y})
                if (std::find(known.begin(), known.end(), t) == known.end() && t >= 0 && t < mTileCount)
                    out.push_back(&mCells[t][0]);
    };
    if (mHeldSecond < 0) {
        if (const auto* entry = EntryWith(mHeldFirst))
            others(*entry, {mHeldFirst});
        return;
    }
    if (mSelected < 0) {
        if (const auto* entry = EntryWith(mHeldFirst))
            others(*entry, {mHeldFirst, mHeldSecond});
        return;
    }
    for (const auto& entry : mPairs) {
        int hits = 0;
        for (const TIntPoint& pair : entry)
            for (int t : {pair.x, pair.y})
                hits += t == mHeldFirst || t == mHeldSecond || t == mSelected ? 1 : 0;
        // Three hits means the entry holds both held tiles and the selection; only two-pair
        // entries can reach three.
        if (hits == 3) {
            out.push_back(&mCells[mSelected][0]);
            others(entry, {mHeldFirst, mHeldSecond, mSelected});
            return;
        }
    }
}

void LayoutCrossedLines_t::DrawLine(TLineDrawer& drawer, int a, int b)
{
    const TIntPoint pa = Point(a);
    const TIntPoint pb = Point(b);
    drawer.mX1 = pa.x + kLineShiftX;
    drawer.mY1 = pa.y + kLineShiftY;
    drawer.mX2 = pb.x + kLineShiftX;
    drawer.mY2 = pb.y + kLineShiftY;
    // Lines fade with the layout's alpha.
    drawer.mSprite.mAlpha = mAlpha;
    drawer.Draw();
}

void LayoutCrossedLines_t::Draw()
{
    Layout_t::Draw();
    if (!mVisible)
        return;
    // Held and candidate lines are drawn only while their tiles are still present.
    const bool held = mHeldFirst >= 0 && mHeldSecond >= 0 && IsPresent(mHeldFirst) && IsPresent(mHeldSecond);
    const bool candidate = mSelected >= 0 && mHover >= 0 && IsPresent(mSelected) && IsPresent(mHover);
    // The candidate pair would go with the held pair.
    const bool fits = held && candidate && LinesCross(mHover, mSelected, mHeldFirst, mHeldSecond) &&
                      IsPairRemovable(mHover, mSelected) && IsPairRemovable(mHeldFirst, mHeldSecond);
    // The held line turns red while a candidate is shown that would not go with it.
    if (held)
        DrawLine(candidate && !fits ? mHeldLineRed : mHeldLine, mHeldFirst, mHeldSecond);
    if (candidate)
        DrawLine(fits ? mCandidateLine : mCandidateLineRed, mSelected, mHover);
}
