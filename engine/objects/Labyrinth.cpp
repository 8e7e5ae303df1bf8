/*
 * Plays a grid maze. LoadFromXml builds one screen box per cell and reads the wall map.
 * LoadResources finds the ball among the children. A left click on a cell in the ball's row or
 * column starts a timed move, and Update slides the ball there and reports event 0 at the end
 * cell. Both mCells and mWalls are row-major, so cell (i, j) is at index i * cols + j.
 */
#include "engine/objects/Labyrinth.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/ObjectSupport.h"

namespace {

// More cells than any maze needs; a larger grid stays idle.
constexpr int64_t kMaxCells = 4096;
// Seconds the ball takes per cell.
constexpr float kSecondsPerCell = 0.1f;

} // namespace

void TLabyrinthObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mRows = XmlGetInt(element, "rows", 0);
    mCols = XmlGetInt(element, "cols", 0);
    mBallName = XmlGetString(element, "ballobj", "");
    mCells.clear();
    mWalls.clear();
    mRow = mCol = mEndRow = mEndCol = 0;
    // The product is taken in 64 bits, so huge rows and cols cannot overflow before the limit
    // test; 64 x 64 = 4096 passes, 65 x 64 does not. The zeroed sizes make IsPlayable false.
    if (mRows <= 0 || mCols <= 0 || int64_t(mRows) * mCols > kMaxCells) {
        TLogger::Log("Labyrinth %s: a grid of %d x %d cells is not played", mName.c_str(), mRows, mCols);
        mRows = mCols = 0;
        return;
    }
    TiXmlElement* rect = element ? element->FirstChildElement("rect") : nullptr;
    TiXmlElement* desc = rect ? rect->NextSiblingElement("map_desc") : nullptr;
    const int w = XmlGetInt(rect, "width", 0);
    const int h = XmlGetInt(rect, "height", 0);
    mRow = XmlGetInt(desc, "start_i", 0);
    mCol = XmlGetInt(desc, "start_j", 0);
    mEndRow = XmlGetInt(desc, "end_i", 0);
    mEndCol = XmlGetInt(desc, "end_j", 0);

    const size_t count = size_t(mRows) * size_t(mCols);
    mCells.resize(count);
    // Every cell starts as a wall, so short or missing map rows leave their remaining cells
    // blocked.
    mWalls.assign(count, 1); // missing cells are walls
    const int left = TruncToInt(GetX());
    const int top = TruncToInt(GetY());
    for (int i = 0; i < mRows; ++i)
        for (int j = 0; j < mCols; ++j)
            mCells[size_t(i * mCols + j)] = TCellBox{left + j * w, top + i * h, w, h};

    int i = 0;
    for (TiXmlElement* row = desc ? desc->FirstChildElement("map") : nullptr; row && i < mRows;
         row = row->NextSiblingElement("map"), ++i) {
        std::istringstream values(XmlGetString(row, "row", ""));
        std::string value;
        int j = 0;
        while (j < mCols && values >> value)
            mWalls[size_t(i * mCols + j++)] = std::atoi(value.c_str()) == 1 ? 1 : 0;
    }
}

bool TLabyrinthObject::IsPlayable() const
{
    auto inside = [this](int r, int c) { return r >= 0 && r < mRows && c >= 0 && c < mCols; };
    return mBall && mRows > 0 && inside(mRow, mCol) && inside(mEndRow, mEndCol);
}

bool TLabyrinthObject::IsWall(int row, int col) const
{
    if (row < 0 || row >= mRows || col < 0 || col >= mCols)
        return true;
    return mWalls[size_t(row * mCols + col)] != 0;
}

bool TLabyrinthObject::CanMove(int row, int col) const
{
    // The walk starts at the clicked cell and stops before the ball's cell, so the target itself
    // must be free. With the ball at column 5, a click on column 2 checks columns 2, 3 and 4.
    if (row == mRow && col != mCol) {
        const int step = col < mCol ? 1 : -1;
        for (int c = col; c != mCol; c += step)
            if (IsWall(row, c))
                return false;
        return true;
    }
    if (col == mCol && row != mRow) {
        const int step = row < mRow ? 1 : -1;
        for (int r = row; r != mRow; r += step)
            if (IsWall(r, col))
                return false;
        return true;
    }
    // A click on the ball's own cell or on any cell off its row and column is refused.
    return false;
}

void TLabyrinthObject::CenterOf(int row, int col, int& x, int& y) const
{
    const TCellBox& b = mCells[size_t(row * mCols + col)];
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
}

void TLabyrinthObject::MoveTo(int row, int col)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CenterOf(mRow, mCol, x0, y0);
    CenterOf(row, col, x1, y1);
    // The duration follows the longer leg, which for a straight move is its length: three cells
    // take 0.3 seconds.
    const int cells = std::max(std::abs(row - mRow), std::abs(col - mCol));
    mMover.Start(x0, y0, x1, y1, float(cells) * kSecondsPerCell);
    // The cell changes at once, before the ball arrives, so a click during a move is measured from
    // the new cell.
    mRow = row;
    mCol = col;
    if (mBall)
        mBall->ActivateDefault();
}

bool TLabyrinthObject::OnMouseDown(TMouseEvent& event)
{
    if (mLocked)
        return false;
    if ((event.buttons & 1) && IsPlayable()) {
        for (int i = 0; i < mRows; ++i) {
            for (int j = 0; j < mCols; ++j) {
                const TCellBox& b = mCells[size_t(i * mCols + j)];
                // Box edges are half-open, so a point on a shared edge belongs to the right or
                // lower cell.
                if (event.x < b.x || event.x >= b.x + b.w || event.y < b.y || event.y >= b.y + b.h)
                    continue;
                if (CanMove(i, j)) {
                    MoveTo(i, j);
                    PlayRootSound(*this, "move");
                    mRefused = false;
                    return TObject::OnMouseDown(event);
                }
                PlayManagerSound("need_tool");
                mRefused = true;
            }
        }
    }
    return TObject::OnMouseDown(event);
}

void TLabyrinthObject::PlaceBallAtCenter(int cx, int cy)
{
    mBall->SetPosition(float(cx - mBall->GetWidth() / 2), float(cy - mBall->GetHeight() / 2), true);
}

bool TLabyrinthObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mMover.mActive || !IsPlayable())
        return false;
    const bool arrived = mMover.Update(dt);
    PlaceBallAtCenter(TruncToInt(mMover.mX), TruncToInt(mMover.mY));
    // The end test runs only on arrival, so reaching the end cell sets off event 0 once per move.
    if (arrived) {
        mBall->DeactivateDefault();
        if (mRow == mEndRow && mCol == mEndCol)
            RunEventReactions(0);
    }
    return false;
}

void TLabyrinthObject::OnShow()
{
    TObject::OnShow();
    if (!IsPlayable())
        return;
    int x = 0, y = 0;
    CenterOf(mRow, mCol, x, y);
    PlaceBallAtCenter(x, y);
}

void TLabyrinthObject::LoadResources()
{
    // The ball is a descendant, so the base loads its pictures too.
    TObject::LoadResources();
    mBall = mBallName.empty() ? nullptr : FindChild(mBallName);
    if (!mBall)
        TLogger::Log("Labyrinth %s: no ball \"%s\"; the maze stays idle", mName.c_str(), mBallName.c_str());
}

void TLabyrinthObject::FreeResources()
{
    TObject::FreeResources();
}

std::string TLabyrinthObject::GetRefusalText() const
{
    return mRefused && !mHints.empty() ? mHints.front() : std::string();
}
