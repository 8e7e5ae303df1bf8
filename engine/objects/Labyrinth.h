#pragma once
// TLabyrinthObject ("labyrinth_object"): a maze of rows x cols cells laid over
// the object. A click on another cell of the ball's row or column moves the
// ball there in a straight line when no wall lies on the way; arriving in
// the end cell reports event 0. A refused move plays "need_tool".
#include <cstdint>
#include <vector>

#include "engine/graphics/Mover.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindLabyrinth = 26;

class TLabyrinthObject : public TObject {
public:
    struct TCellBox {
        int x = 0, y = 0, w = 0, h = 0;
    };

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindLabyrinth; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    // The first "hint" entry after a refused click, else empty.
    virtual std::string GetRefusalText() const;

    bool CanMove(int row, int col) const;
    void MoveTo(int row, int col);
    // A grid with a ball whose start and end cells lie inside it.
    bool IsPlayable() const;
    bool IsWall(int row, int col) const;

    std::vector<TCellBox> mCells; // row-major
    std::vector<uint8_t> mWalls; // 1 wall, 0 free
    int mRows = 0;
    int mCols = 0;
    int mRow = 0; // the ball's cell
    int mCol = 0;
    int mEndRow = 0;
    int mEndCol = 0;
    std::string mBallName;
    TObject* mBall = nullptr; // a descendant, not owned
    TMover mMover; // the ball's centre
    bool mRefused = false;

private:
    void CenterOf(int row, int col, int& x, int& y) const;
    void PlaceBallAtCenter(int cx, int cy);
};
