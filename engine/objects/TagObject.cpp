/*
 * Runs the sliding-tiles puzzle, from dealing the tiles out of XML to sliding them and saving
 * them. LoadFromXml reads the cell centres and the "image" entries, then Deal shuffles them until
 * the inversion count is even, with tile 13 in the hidden cell and the gap last. A click moves a
 * tile's sprite into the next empty cell and starts that cell's mover. Update moves the sprite
 * along, and each arrival checks whether the board is solved. Texture loading is deferred through
 * mTexturesLoaded, so SetCellTile behaves differently before and after LoadResources.
 */
#include "engine/objects/TagObject.h"

#include <algorithm>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/ObjectSupport.h"

namespace {

// Seconds a tile takes to slide into the gap.
constexpr float kSlideTime = 0.08f;
// Shuffles tried for an even deal before one swap is made to even it.
constexpr int kMaxDeals = 64;

// Swaps the first entry of that value with the one at index; nothing when
// there is none.
void MoveValueTo(std::vector<TTagObject::TEntry>& entries, int value, size_t index)
{
    // Only the first match is moved, so a duplicate value keeps its shuffled place.
    auto it = std::find_if(entries.begin(), entries.end(), [value](const auto& e) { return e.second == value; });
    // The bound check keeps an index past the end from being used on a short list.
    if (it != entries.end() && index < entries.size())
        std::swap(*it, entries[index]);
}

// The shuffle of the classic library: each entry from the second on swaps
// with a random one at or before it.
void Shuffle(std::vector<TTagObject::TEntry>& entries)
{
    for (size_t i = 1; i < entries.size(); ++i) {
        // For i = 3 this gives j in 0..3, so entry 3 may also stay where it is.
        const size_t j = size_t(EngineRand()) % (i + 1);
        if (i != j)
            std::swap(entries[i], entries[j]);
    }
}

// Pins tile 13 and the gap after a shuffle and reports whether the deal is usable. With the gap in
// the bottom row, an even count is what makes a 4 x 4 board solvable.
bool Dealt(std::vector<TTagObject::TEntry>& entries)
{
    MoveValueTo(entries, 13, TTagObject::kHiddenCell);
    // Entries padded by the resize in LoadFromXml also carry 0, and only the first 0 is sent to
    // the last cell.
    MoveValueTo(entries, 0, entries.size() - 1);
    return TTagObject::CountInversions(entries) % 2 == 0;
}

// One swap of two different tiles away from the hidden cell and the gap
// that makes the count even; false when none does.
bool EvenBySwap(std::vector<TTagObject::TEntry>& entries)
{
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // A swap touching the hidden cell or the last cell would undo the pinning done in
            // Dealt.
            const bool fixedCell = i == size_t(TTagObject::kHiddenCell) || j == size_t(TTagObject::kHiddenCell) ||
                                   i == n - 1 || j == n - 1;
            // Swapping two equal values leaves the count unchanged, so such pairs are skipped.
            if (fixedCell || entries[i].second == entries[j].second)
                continue;
            std::swap(entries[i], entries[j]);
            if (TTagObject::CountInversions(entries) % 2 == 0)
                return true;
            // Undoes a swap that left the count odd before the next pair is tried.
            std::swap(entries[i], entries[j]);
        }
    }
    return false;
}

} // namespace

TTagObject::TTagObject()
{
    // Cell k is solved by tile k + 1 and the last cell by the gap, so in reading order the homes
    // run 1 to 15 and then 0.
    for (int k = 0; k < kCells; ++k)
        mCells[size_t(k)].home = k == kGapCell ? 0 : k + 1;
}

// Counts pairs where a later nonzero value is smaller. For values 2, 1, 0, 3 only the pair (2, 1)
// counts, giving 1, which is odd. A 0 is never counted as the smaller value.
int TTagObject::CountInversions(const std::vector<TEntry>& entries)
{
    int count = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].second < entries[i].second && entries[j].second != 0)
                ++count;
    return count;
}

void TTagObject::Deal(std::vector<TEntry>& entries)
{
    // Each failed attempt reshuffles the list as the last attempt left it.
    for (int attempt = 0; attempt < kMaxDeals; ++attempt) {
        Shuffle(entries);
        if (Dealt(entries))
            return;
    }
    // After kMaxDeals odd deals, one swap is tried to even the count; the last shuffle is kept
    // whether it works or not.
    if (!EvenBySwap(entries))
        TLogger::Log("Sliding tiles: no deal with an even count; the tiles cannot all come home");
}

void TTagObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mMoveSound = XmlGetString(element, "move_sound", mMoveSound);
    // Extra elements are ignored; missing ones leave gaps.
    int k = 0;
    // Pairs the k-th "pos" element with cell k in reading order; cells with no "pos" keep their
    // earlier centres.
    for (TiXmlElement* pos = element ? element->FirstChildElement("pos") : nullptr; pos && k < kCells;
         pos = pos->NextSiblingElement("pos"), ++k) {
        mCells[size_t(k)].y = XmlGetInt(pos, "y", 0);
        mCells[size_t(k)].x = XmlGetInt(pos, "x", 0);
    }
    std::vector<TEntry> entries;
    for (TiXmlElement* image = element ? element->FirstChildElement("image") : nullptr;
         image && entries.size() < size_t(kCells); image = image->NextSiblingElement("image")) {
        const int value = XmlGetInt(image, "val", 0);
        entries.emplace_back(XmlGetString(image, "filename", ""), value);
    }
    // Pads a short list with unnamed value-0 entries, which become empty cells below.
    entries.resize(size_t(kCells));
    Deal(entries);

    const std::string folder = prefix.empty() ? std::string("textures/") : prefix;
    for (int c = 0; c < kCells; ++c) {
        const TEntry& e = entries[size_t(c)];
        TCell& cell = mCells[size_t(c)];
        // An entry without a file name leaves the cell without a sprite, and FindGapNeighbour
        // treats such a cell as empty.
        if (e.first.empty()) {
            cell.sprite.reset();
            cell.value = 0;
            continue;
        }
        SetCellTile(cell, folder + e.first, e.second);
        cell.sprite->mX = float(cell.x);
        cell.sprite->mY = float(cell.y);
    }
    // Tile 13 stays hidden until Unlock, or OnShow once mPieceShown is set.
    ShowCellTile(kHiddenCell, false);
    mCells[size_t(kGapCell)].home = 0;
}

void TTagObject::SetCellTile(TCell& cell, const std::string& image, int value)
{
    // Reuses an existing sprite, so a reloaded cell keeps its sprite object.
    if (!cell.sprite)
        cell.sprite = std::make_unique<TSprite>();
    cell.sprite->mCentered = true;
    // Before LoadResources, only the name is stored, and LoadResources loads it later.
    if (mTexturesLoaded)
        cell.sprite->SetImage(image);
    else
        cell.sprite->mImageName = image;
    cell.value = value;
}

void TTagObject::ShowCellTile(int cell, bool visible)
{
    if (TSprite* s = mCells[size_t(cell)].sprite.get())
        s->mVisible = visible;
}

std::pair<int, int> TTagObject::FindGapNeighbour(int row, int col) const
{
    // Searched in the order up, down, left, right. For cell 7, which is row 1, column 3, the right
    // step is off the board.
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : kSteps) {
        const int r = row + s[0], c = col + s[1];
        if (r >= 0 && r < kSide && c >= 0 && c < kSide && !mCells[size_t(r * kSide + c)].sprite)
            return {r, c};
    }
    return {-1, -1};
}

bool TTagObject::IsSolved() const
{
    return std::all_of(mCells.begin(), mCells.end(), [](const TCell& c) { return c.value == c.home; });
}

bool TTagObject::OnMouseDown(TMouseEvent& event)
{
    if (mLocked)
        return false;
    // Only the left button, bit 1, moves tiles; the base handler gets every press.
    if (event.buttons & 1) {
        for (int k = 0; k < kCells; ++k) {
            TCell& from = mCells[size_t(k)];
            if (!from.sprite || !from.sprite->HitTest(event.x, event.y))
                continue;
            const auto [r, c] = FindGapNeighbour(k / kSide, k % kSide);
            // A tile with no empty neighbour plays "wrong", and the loop goes on in case an
            // overlapping tile was also hit.
            if (r < 0) {
                PlayRootSound(*this, "wrong");
                continue;
            }
            PlayRootSound(*this, mMoveSound);
            TCell& gap = mCells[size_t(r * kSide + c)];
            // A tap while either cell is still sliding plays the move sound but moves nothing.
            if (gap.value == 0 && !from.mover.mActive && !gap.mover.mActive) {
                // Value and sprite move together so that IsSolved and SaveState see the new cell
                // at once, before the slide ends.
                gap.sprite = std::move(from.sprite);
                gap.value = from.value;
                from.value = 0;
                gap.mover.Start(from.x, from.y, gap.x, gap.y, kSlideTime);
            }
            // Only the first tile that can reach a gap handles the click.
            break;
        }
    }
    return TObject::OnMouseDown(event);
}

bool TTagObject::Update(float dt)
{
    TObject::Update(dt);
    for (TCell& cell : mCells) {
        if (!cell.mover.mActive)
            continue;
        // The mover lives on the destination cell, since that cell now owns the sliding sprite.
        const bool arrived = cell.mover.Update(dt);
        if (cell.sprite) {
            cell.sprite->mX = cell.mover.mX;
            cell.sprite->mY = cell.mover.mY;
        }
        // The solved check waits for the slide to finish, so the win plays only after the last
        // tile has settled.
        if (arrived)
            OnTileMoved();
    }
    return false;
}

void TTagObject::OnTileMoved()
{
    if (!IsSolved())
        return;
    PlayRootSound(*this, "onwin");
    RunEventReactions(0);
}

// The arguments are ignored; every activation hides cell 12's tile and moves to the next locked
// hint.
void TTagObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    ShowCellTile(kActivateCell, false);
    ++mHintCounter;
}

void TTagObject::Unlock()
{
    // Advances the hint counter as Activate does, then reveals tile 13 and records that for OnShow
    // and SaveState.
    ++mHintCounter;
    mLocked = false;
    mPieceShown = true;
    ShowCellTile(kHiddenCell, true);
}

void TTagObject::OnShow()
{
    TObject::OnShow();
    if (mPieceShown)
        ShowCellTile(kHiddenCell, true);
}

void TTagObject::Draw()
{
    // A hidden puzzle shows none of its tiles either.
    if (!mVisible)
        return;
    TObject::Draw();
    for (TCell& cell : mCells) {
        TSprite* s = cell.sprite.get();
        if (!s || !s->mVisible)
            continue;
        const CountedPtr<TTexture> texture = s->GetTexture();
        // Tiles whose textures have not loaded yet, or are zero-width, are skipped.
        if (texture && texture->GetWidth() != 0) {
            s->UpdateTransform();
            s->Draw();
        }
    }
}

void TTagObject::LoadResources()
{
    TObject::LoadResources();
    for (TCell& cell : mCells)
        if (cell.sprite)
            cell.sprite->SetImage(cell.sprite->mImageName);
    mTexturesLoaded = true;
}

void TTagObject::FreeResources()
{
    TObject::FreeResources();
    for (TCell& cell : mCells)
        if (cell.sprite)
            cell.sprite->ReleaseImage();
    mTexturesLoaded = false;
}

std::string TTagObject::GetLockedHintText() const
{
    // Empty while unlocked, or when the counter lies outside the "hintlocked" list.
    if (!mLocked || mHintCounter < 0 || size_t(mHintCounter) >= mHintsLocked.size())
        return std::string();
    return mHintsLocked[size_t(mHintCounter)];
}

void TTagObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteInt32(mHintCounter);
    stream.WriteBool(mPieceShown);
    for (const TCell& cell : mCells) {
        // Each cell goes in its own blob, so LoadState can skip a cell whose blob cannot be read
        // and still read the next one.
        TBaseBuffer blob;
        const int value = cell.sprite ? cell.value : 0;
        blob.WriteInt32(value);
        if (value != 0) {
            blob.WriteString(cell.sprite->mImageName);
            // Positions are truncated to whole pixels, so a sprite at 10.7 is restored at 10.
            blob.WriteInt32(TruncToInt(cell.sprite->mX));
            blob.WriteInt32(TruncToInt(cell.sprite->mY));
        }
        stream.WriteBlob(blob);
    }
}

void TTagObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mHintCounter = stream.ReadInt32();
    mPieceShown = stream.ReadBool();
    for (TCell& cell : mCells) {
        TBaseBuffer blob;
        if (!stream.ReadBlob(blob))
            continue; // a damaged cell keeps what it has
        const int value = blob.ReadInt32();
        // A slide that was under way is not resumed, and the sprite is placed at the saved point.
        cell.mover.mActive = false;
        if (value == 0) {
            cell.sprite.reset();
            cell.value = 0;
            continue;
        }
        const std::string image = blob.ReadString();
        const int x = blob.ReadInt32();
        const int y = blob.ReadInt32();
        SetCellTile(cell, image, value);
        cell.sprite->mX = float(x);
        cell.sprite->mY = float(y);
    }
}
