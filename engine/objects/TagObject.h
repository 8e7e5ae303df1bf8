#pragma once
// TTagObject ("tag_object"): the sliding-tiles puzzle on a 4 x 4 board with
// one gap. Fifteen numbered tiles and the gap are dealt at random with an
// even inversion count, tile 13 in the top-right cell (hidden there until the
// object is unlocked) and the gap last. A click on a tile beside the gap
// slides it in; tiles 1 to 15 in reading order play "onwin" and report
// event 0.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindTag = 38;

class TTagListener {
public:
    virtual ~TTagListener() = default;
    virtual void OnTileMoved() = 0;
};

class TTagObject : public TObject, public TTagListener {
public:
    static constexpr int kSide = 4;
    static constexpr int kCells = kSide * kSide;
    // The cell that holds tile 13, hidden until the object is unlocked.
    static constexpr int kHiddenCell = 3;
    static constexpr int kGapCell = kCells - 1;
    // The cell whose tile an activation hides.
    static constexpr int kActivateCell = 12;

    struct TCell {
        int home = 0; // the value that solves the cell
        int x = 0, y = 0; // centre
        std::unique_ptr<TSprite> sprite; // none: the cell is empty
        int value = 0; // 0 for the gap
        TMover mover;
    };
    // One "image" element: file name and tile number.
    using TEntry = std::pair<std::string, int>;

    TTagObject();

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindTag; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    void Activate(int index, int x, int y) override;
    void Unlock() override;
    // While locked, the "hintlocked" entry at the hint counter.
    virtual std::string GetLockedHintText() const;
    void OnTileMoved() override;

    // Shuffles entries into a deal; see the .cpp for the rules.
    static void Deal(std::vector<TEntry>& entries);
    static int CountInversions(const std::vector<TEntry>& entries);
    // The first empty cell above, below, left or right; (-1, -1) for none.
    std::pair<int, int> FindGapNeighbour(int row, int col) const;
    bool IsSolved() const;

    std::array<TCell, kCells> mCells;
    int mHintCounter = 0;
    std::string mMoveSound;
    bool mPieceShown = false;

private:
    void SetCellTile(TCell& cell, const std::string& image, int value);
    void ShowCellTile(int cell, bool visible);
    bool mTexturesLoaded = false;
};
