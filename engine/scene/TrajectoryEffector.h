#pragma once
// The "trajectory" effector: moves its owner along a curved path, read from a
// path file or made as a closed loop, and with "hide" set shows the owner at
// every start and hides it when a run that does not loop ends.
#include <string>
#include <vector>

#include "engine/graphics/TrajectoryPath.h"
#include "engine/scene/Effector.h"

class MoveObj_t;

// The path set and the current run along one of its paths.
class TTrajectoryMover {
public:
    TTrajectoryMover() = default;
    TTrajectoryMover(const TTrajectoryMover&) = delete;
    TTrajectoryMover& operator=(const TTrajectoryMover&) = delete;
    virtual ~TTrajectoryMover();

    // "trajfile", "calc_angle", "trajindex", the loop or the file, "normalize"
    // with "x" and "y", then "time".
    virtual void Load(const TiXmlElement* element);
    virtual void Update(float dt);
    // A run from the first point of the chosen path, lasting that path's
    // time; nothing while a run is in progress, without paths, or when the
    // path index names no path.
    virtual void Start();
    virtual bool IsMoving() const { return mMoving; }
    virtual float GetX() const;
    virtual float GetY() const;
    virtual float GetAngle() const;
    virtual void DropRun();
    virtual void Clear();
    virtual void Restart() { Start(); }

    // Takes the settings of other and builds the same path set again.
    void CopySettingsFrom(const TTrajectoryMover& other);

    TrajectoryList mPaths;
    MoveObj_t* mRun = nullptr; // owned
    int32_t mPathIndex = 0;
    std::string mFileName;
    std::vector<float> mTimes; // seconds per path
    bool mMoving = false;
    bool mCalcAngle = true;

    // What the path set is built from.
    int32_t mLoopX = 0, mLoopY = 0, mLoopW = 0, mLoopH = 0, mLoopBulge = 0;
    bool mNormalize = false;
    int32_t mNormalizeX = 0, mNormalizeY = 0;

private:
    void BuildPaths();
};

class TTrajectoryEffector : public TEffector {
public:
    ~TTrajectoryEffector() override = default;
    void Update(float dt) override;
    // "hide", the mover's attributes, then the base attributes.
    void Load(const TiXmlElement* element) override;
    void Start() override;
    // Ends the current run where it is.
    void Stop() override;
    void ClearKeys() override {}
    TEffector* Clone() const override;

    TTrajectoryMover mMover;
    bool mHide = true;
};
