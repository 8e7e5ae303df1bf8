#pragma once
// Clock puzzles: hands that turn about their pivot. A clock arrow
// ("clockarrow") is picked up by one press, turned by the pointer and put
// down by the next press; within 15 degrees of its right angle it snaps,
// completes and reports event 0. A limited arrow ("limitedarrow") turns only
// while the button is held and only inside its bounds. A clock ("clock")
// routes presses, moves and tools to its hands and reports event 0 when all
// are right. A moving clock arrow ("moving_clock_arrow") ticks on its own.
#include <string>

#include "engine/core/Timer.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindClockArrow = 20;
constexpr int kObjectKindClock = 21;
constexpr int kObjectKindLimitedArrow = 29;
constexpr int kObjectKindMovingClockArrow = 30;

class TClockArrowObject : public TObject {
public:
    int GetKind() const override { return kObjectKindClockArrow; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    bool IsPositionSaved() const override { return true; }
    // The hand's own operations.
    virtual void SnapToRight();
    virtual void StartTurn(int x, int y);
    virtual void TurnTo(int x, int y);

    bool IsDragging() const { return mDragging; }
    // The angle, in whole degrees 0 ... 360, that keeps the hand where the
    // pointer held it since the press.
    int AngleToPoint(int x, int y) const;

    float mRightAngle = 0.0f; // radians
    bool mDragging = false;
    float mPressAngle = 0.0f; // radians
    int mPressX = 0;
    int mPressY = 0;
    std::string mSlideSound;
};

// The base of the limited arrow, with nothing of its own.
class TDragClockArrowObject : public TClockArrowObject {};

class TLimitedArrowObject : public TDragClockArrowObject {
public:
    int GetKind() const override { return kObjectKindLimitedArrow; }
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void TurnTo(int x, int y) override;

    int mLowerBound = 0; // degrees
    int mUpperBound = 359;
};

class TClockObject : public TObject {
public:
    int GetKind() const override { return kObjectKindClock; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    bool AcceptsTools() const override;
    bool CanUseTool(TTool* tool) override;

    bool mPassClicks = true; // "onclick"
    bool mKeepOrder = false;

private:
    bool AllHandsComplete() const;
    // The end of the puzzle by clicks: reactions, the tool record, the lock.
    void FinishByClick(TMouseEvent& event);
};

class TMovingClockArrowObject : public TObject {
public:
    bool Update(float dt) override;
    void Reset() override;
    int GetKind() const override { return kObjectKindMovingClockArrow; }
    void LoadResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsPositionSaved() const override { return true; }

    enum Phase { kIdle = 0, kTicking = 1, kWaiting = 2 };

    int mCurrent = 0;
    int mStartCount = 0;
    int mDivisions = 60;
    float mDivisionAngle = 6 * 0.017453292f;
    float mTackTime = 0.0f;
    float mTickTime = 0.0f;
    float mTimePerDivision = 1.0f;
    TTimer mTimer;
    TTween mTick;
    int mPhase = kIdle;
    std::string mTickSound;

private:
    void Tick();
    void SetHandAngle(float radians);
};
