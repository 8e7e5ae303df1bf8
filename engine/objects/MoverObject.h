#pragma once
// Path movers: TMoverObject ("mover") walks a scene object through a list of
// points, one step per activation or click, each step taking the time of the
// point it leaves, and reports the end of every step (event 0) and the
// arrival at the last point (event 1). TFinderMoverObject ("finder_mover")
// carries a "%d/%d" counter text beside itself and steps only when
// activated; TTargetObject ("target") walks a cross around its start and is
// complete while it stands near that start.
#include <string>
#include <vector>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

class TTextObject;

constexpr int kObjectKindTarget = 85;

class TMoverObject : public TObject {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    bool Update(float dt) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void OnClickAction(int click, int x, int y) override;
    // Carries the path along.
    void MoveBy(int dx, int dy) override;
    bool IsPositionSaved() const override { return true; }

    // Starts the step from the current point (or jumps when its time is 0);
    // a running step goes on instead. Answers whether a step runs.
    bool StepToNext();
    void NextTarget();

    int mLoopMode = 1; // 1: the first point follows the last; 0: the path ends there
    std::vector<Point> mPoints;
    TMover mStepMover;
    bool mMoving = false;
    int mCurrentIndex = 0;
    int mTargetIndex = 0;
    int mPointCount = 0;
    bool mStepOnClick = true;
    bool mContinueSteps = false;
    std::vector<float> mTimes; // seconds per step, by the step's starting point

protected:
    // The mover's own part of the saved state, after the base's.
    void SaveMoverState(TBaseBuffer& stream);
    void LoadMoverState(TBaseBuffer& stream);
    bool HasPoint(int index) const { return index >= 0 && size_t(index) < mPoints.size(); }
};

class TFinderMoverObject : public TMoverObject {
public:
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnFirstShow() override;

    TTextObject* mCounterText = nullptr; // a child, not owned separately
    int mTextX = 0;
    int mTextY = 0;
    int mCount = 0;
    int mCurCount = 0;
    // Read and kept; nothing starts the away tween.
    bool mMoveWhenComplete = true;
    TTween mAwayTween;
    float mAwayTime = 1.0f;

private:
    // Finds the counter text, writes the count and places it.
    void ShowCounter();
    void PlaceCounter(TTextObject& text);
};

class TTargetObject : public TMoverObject {
public:
    int GetKind() const override { return kObjectKindTarget; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    // Within the target radius of the start; the answer is also kept as the
    // complete flag.
    bool IsComplete() const override;

    int mTargetRadius = 25;
    int mMaxRadius = 45;
};
