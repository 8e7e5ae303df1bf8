#pragma once
// Bottom pairs memory: five cells below the board each hold the face of a
// tile on the board, face down. A click on a cell shows its face for ten
// seconds, and a pair of equal faces can be removed only while a cell shows
// that face (or while every cell is empty); the pair goes a tenth of a second
// after the second click. When the free pairs of a cell's face are used up
// the cell is emptied and takes another face from the board; further pairs
// taken from the same cell within five seconds earn a bonus. An undo puts
// the cells back as they were before the pair, face down.
#include "game/layouts/Layout.h"

class LayoutBottomPairsMemory_t : public Layout_t {
public:
    static constexpr int kCells = 5;
    static constexpr float kRevealSeconds = 10.0f;
    static constexpr float kHoldSeconds = 5.0f;
    static constexpr float kPendingSeconds = 0.1f;

    LayoutBottomPairsMemory_t();
    ~LayoutBottomPairsMemory_t() override = default;
    bool Update(float dt) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void AnimateExtraCells() override;
    void UpdateExtraCells(float dt) override;
    void Deal(bool mustHaveMove) override;
    void InitExtraCells() override;
    bool CanMatch(int a, int b, bool byFace) override;
    void RebuildPairList() override;
    bool IsPairRemovable(int a, int b) override;
    void AfterPairRemoved(int second, int first) override;
    void ResetSelection() override;
    void RemoveSelectedPair() override;

    // A face-down cell with a face turns face up for ten seconds.
    void RevealCell(int cell);
    // Empty cells take faces of tiles on the board not shown yet: faces with
    // a free pair first, then free tiles' faces. When no shown face has a
    // free pair but another face has, the stuck cells are emptied and filled
    // again, so the cells never lock a board that still has free pairs.
    void FillExtraCells();

    int mPendingTile = -1;
    float mPendingTime = 0.0f;
    uint8_t mPendingRemove = 0;
    // 0-based entry whose picture is every cell's back (the set's last
    // entry of type 15, 0 when none); taken from the set of the level.
    int mBackFace = 0;
    int mMatchedCell = -2;

protected:
    // An undone pair puts the cells back as they were before it.
    void RestoreExtraCell(int cell, int value) override;

private:
    bool IsShownPair(int a, int b);
    bool IsRevealedPair(int a, int b);
    // Shared by both: revealedOnly counts only cells face up.
    bool MatchesCell(int a, int b, bool revealedOnly, int& cell);
    void EmptyCell(int cell);
    void CancelPending();
    // The cell's sprite shows its face when revealed, else the back.
    void ShowCellSide(int cell);
    // A free pair of equal ordinary faces is on the board, shown or not.
    bool HasFreeOrdinaryPair();
    bool mDealing = false;
    bool mGivingWay = false;
    // A pair is being taken: the cells' old faces go into its move.
    bool mRecording = false;
};
