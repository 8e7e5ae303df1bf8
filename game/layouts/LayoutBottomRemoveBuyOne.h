#pragma once
// All by picture: a cell below the board shows the picture of a free tile,
// and only pairs of that picture can be removed. Pairs of the picture taken
// one after another, each within seven seconds of the last, earn a bonus from
// the second on; when no free pair of the picture is left the cell takes the
// picture of another free pair. The deal pairs every face, as the board's
// deal does, so the board can be cleared picture by picture.
#include "game/layouts/Layout.h"

class LayoutBottomRemoveBuyOne_t : public Layout_t {
public:
    static constexpr float kSeriesSeconds = 7.0f;
    // The series of a picture just shown does not run out before its first pair.
    static constexpr float kShownHold = 1e9f;

    LayoutBottomRemoveBuyOne_t();
    ~LayoutBottomRemoveBuyOne_t() override = default;
    void AnimateExtraCells() override { DrawExtraCells(); }
    void UpdateExtraCells(float dt) override;
    void Deal(bool mustHaveMove) override;
    void InitExtraCells() override;
    bool CanMatch(int a, int b, bool byFace) override;
    // Single free tiles of the shown picture that have a free partner (a
    // move still takes two).
    void RebuildPairList() override;
    // The base rule, for two tiles of the shown picture.
    bool IsPairRemovable(int a, int b) override;
    void AfterPairRemoved(int second, int first) override;
    void ResetSelection() override;

    bool FitsShownPicture(int tile);
    // Empty cells take pictures of free tiles, those with a free partner
    // first; with record, each cell's old value goes into the move.
    void FillExtraCells(bool record = false);

protected:
    void RestoreExtraCell(int cell, int value) override;

private:
    // The cell's series is over: its counters start again.
    void EndSeries(int cell, bool tell);
    // The cell was emptied: no free pair of its picture is left.
    void ClearCell(int cell, bool record);
    void ShowPicture(int cell, int face);
    bool mFilling = false;
    bool mDealing = false;
};
