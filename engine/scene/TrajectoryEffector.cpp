/*
 * Builds a trajectory effector's path set and runs its owner along one path. TTrajectoryMover
 * builds the path set from the settings: a closed loop for the file name "ellipse", otherwise a
 * path file, with each path optionally placed at one point. It keeps at most one MoveObj_t run,
 * paced as path length over time. TTrajectoryEffector copies the run's position and angle onto its
 * owner on each update. When a run ends, a loop count of -1 restarts it; otherwise the owner is
 * hidden if hide is set.
 */
#include "engine/scene/TrajectoryEffector.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/MoveObj.h"

TTrajectoryMover::~TTrajectoryMover()
{
    DropRun();
}

void TTrajectoryMover::Load(const TiXmlElement* element)
{
    mFileName = XmlGetString(element, "trajfile", "");
    mCalcAngle = XmlGetBool(element, "calc_angle", true);
    mPathIndex = XmlGetInt(element, "trajindex", 0);
    if (mFileName == "ellipse") {
        mLoopX = XmlGetInt(element, "elipsex1", 0);
        mLoopY = XmlGetInt(element, "elipsey1", 0);
        mLoopW = XmlGetInt(element, "elipsew", 0);
        mLoopH = XmlGetInt(element, "elipseh", 0);
        mLoopBulge = XmlGetInt(element, "amplituda", 0);
    }
    mNormalize = XmlGetBool(element, "normalize", false);
    if (mNormalize) {
        mNormalizeX = XmlGetInt(element, "x", 0);
        mNormalizeY = XmlGetInt(element, "y", 0);
    }
    // Paths are built before the times are read, so mTimes gets one slot per path; a bad index is
    // only logged, and Start then declines to run.
    BuildPaths();
    if (mPathIndex < 0 || uint32_t(mPathIndex) >= mPaths.Count())
        TLogger::Log("Trajectory %s has no path %d; it does not move", mFileName.c_str(), mPathIndex);

    mTimes.assign(mPaths.Count(), 0.0f);
    std::vector<std::string> pieces;
    SplitString(XmlGetString(element, "time", ""), ';', pieces);
    // Pieces past the path count are ignored, and a piece that fails to parse leaves 0.
    for (size_t i = 0; i < pieces.size() && i < mTimes.size(); ++i) {
        float t = 0.0f;
        if (std::sscanf(pieces[i].c_str(), "%f", &t) == 1)
            mTimes[i] = t;
    }
    // A 0 time borrows the first path's time, e.g. "4;0;2" over three paths gives 4, 4, 2; a 0
    // first time stays and makes that path run at once.
    for (size_t i = 1; i < mTimes.size(); ++i)
        if (mTimes[i] == 0.0f)
            mTimes[i] = mTimes[0];
}

void TTrajectoryMover::BuildPaths()
{
    mPaths.Clear();
    if (mFileName == "ellipse") {
        // The far corner is summed in 64 bits and clamped, so x 2147483000 with width 1000 gives
        // INT32_MAX instead of wrapping.
        const int64_t x1 = int64_t(mLoopX) + mLoopW;
        const int64_t y1 = int64_t(mLoopY) + mLoopH;
        mPaths.AddLoop(mLoopX, mLoopY, int32_t(std::clamp<int64_t>(x1, INT32_MIN, INT32_MAX)),
                       int32_t(std::clamp<int64_t>(y1, INT32_MIN, INT32_MAX)), float(mLoopBulge));
    } else if (!mFileName.empty()) {
        mPaths.LoadFromFile(mFileName);
    }
    if (mNormalize)
        for (uint32_t i = 0; i < mPaths.Count(); ++i)
            mPaths.Get(i)->PlaceAt(mNormalizeX, mNormalizeY);
}

void TTrajectoryMover::CopySettingsFrom(const TTrajectoryMover& other)
{
    mFileName = other.mFileName;
    mCalcAngle = other.mCalcAngle;
    mPathIndex = other.mPathIndex;
    mTimes = other.mTimes;
    mLoopX = other.mLoopX;
    mLoopY = other.mLoopY;
    mLoopW = other.mLoopW;
    mLoopH = other.mLoopH;
    mLoopBulge = other.mLoopBulge;
    mNormalize = other.mNormalize;
    mNormalizeX = other.mNormalizeX;
    mNormalizeY = other.mNormalizeY;
    // Paths are rebuilt from the copied settings, so each mover owns its own list.
    BuildPaths();
}

void TTrajectoryMover::Start()
{
    if (mMoving || mPathIndex < 0 || uint32_t(mPathIndex) >= mPaths.Count())
        return;
    TrajectoryPath* path = mPaths.Get(uint32_t(mPathIndex));
    const float time = size_t(mPathIndex) < mTimes.size() ? mTimes[size_t(mPathIndex)] : 0.0f;
    // A path of no time is run at once: the run arrives on its first update.
    const float speed = time > 0.0f ? path->mTotalLength / time : FLT_MAX;
    // mMoving is set before the old run is dropped; DropRun only deletes the run and leaves the
    // flag as it is.
    mMoving = true;
    DropRun();
    mRun = new MoveObj_t(speed, path, TColorF());
    mRun->mKeepAngle = !mCalcAngle;
}

void TTrajectoryMover::Update(float dt)
{
    if (!mMoving || !mRun)
        return;
    // The arrived run is kept, so GetX and GetY go on giving the path's end point.
    if (mRun->Update(dt))
        mMoving = false;
}

float TTrajectoryMover::GetX() const
{
    return mRun ? mRun->mPosX : 0.0f;
}

float TTrajectoryMover::GetY() const
{
    return mRun ? mRun->mPosY : 0.0f;
}

float TTrajectoryMover::GetAngle() const
{
    return mRun ? -mRun->mPathAngle : 0.0f;
}

void TTrajectoryMover::DropRun()
{
    delete mRun;
    mRun = nullptr;
}

void TTrajectoryMover::Clear()
{
    DropRun();
    mPaths.Clear();
}

void TTrajectoryEffector::Load(const TiXmlElement* element)
{
    mHide = XmlGetBool(element, "hide", true);
    mMover.Load(element);
    TEffector::Load(element);
}

void TTrajectoryEffector::Start()
{
    mMover.Start();
    // Visibility is restored at every start, undoing the hide that ends a run that does not loop.
    if (mHide && mOwner)
        mOwner->SetVisible(true);
}

void TTrajectoryEffector::Stop()
{
    mMover.DropRun();
    // Clearing the flag lets the next Start go ahead, since Start returns early while it is set.
    mMover.mMoving = false;
}

void TTrajectoryEffector::Update(float dt)
{
    TEffector::Update(dt);
    if (!mMover.IsMoving() || !mOwner)
        return;
    mMover.Update(dt);
    mOwner->SetPosition(mMover.GetX(), mMover.GetY(), true);
    mOwner->mAngle = mMover.GetAngle();
    if (mMover.IsMoving())
        return;
    // A new run begins from the path's first point in the same update.
    if (mLoopCount == -1)
        mMover.Start();
    else if (mHide)
        mOwner->SetVisible(false);
}

TEffector* TTrajectoryEffector::Clone() const
{
    auto* e = new TTrajectoryEffector();
    e->CopyBaseFrom(*this);
    e->mHide = mHide;
    e->mMover.CopySettingsFrom(mMover);
    // A clone of a moving effector starts its own run from the beginning, not from the position
    // reached.
    if (mMover.IsMoving())
        e->mMover.Start();
    return e;
}
