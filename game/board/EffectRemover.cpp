/*
 * Sends one bolt per target along an arc from the source, bending each arc the other way from the
 * last. Until all bolts have arrived, each update drops a spark at every bolt's position. Each
 * bolt's arrival is reported once with its index. When all have arrived and every spark has faded,
 * the effect finishes and tells the listener. Only sparks are drawn; the paths are kept here
 * because each bolt follows its own.
 */
#include "game/board/EffectRemover.h"

#include <cmath>

#include "engine/core/Random.h"

namespace {
constexpr const char* kSparkPicture = "textures/effect/particle_lightning";
constexpr int32_t kSparkFrames = 19;
constexpr int32_t kSparkFrameSize = 20;
// Every bolt takes 1.25 s whatever its length.
constexpr float kSpeedPerLength = 0.8f;
constexpr uint32_t kBoltColours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu, 0xFF00FFFFu};
} // namespace

uint32_t EffectRemover::BoltColour(size_t bolt)
{
    // The index wraps round the palette: bolt 7 takes entry 7 % 5 = 2.
    return kBoltColours[bolt % (sizeof(kBoltColours) / sizeof(kBoltColours[0]))];
}

EffectRemover::EffectRemover(int sourceX, int sourceY, const std::vector<TIntPoint>& targets,
                             EffectRemoverListener* listener, Layout_t* context)
    : mHit(targets.size(), false), mTargets(targets), mListener(listener), mContext(context)
{
    for (size_t i = 0; i < targets.size(); ++i) {
        const TIntPoint& t = targets[i];
        const float dx = float(t.x) - float(sourceX), dy = float(t.y) - float(sourceY);
        // Even bolts bend one way and odd ones the other. The bend is a sixth of the straight
        // distance, e.g. 100 px for a target 600 px away.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        mPaths.push_back(TrajectoryPath::CreateArc(sourceX, sourceY, t.x, t.y,
                                                   side * std::sqrt(dx * dx + dy * dy) / 6.0f));
        TrajectoryPath* path = mPaths.back().get();
        mBolts.push_back(std::make_unique<MoveObj_t>(kSpeedPerLength * path->mTotalLength, path, TColorF{}));
        // A bolt with nowhere to go would never arrive and hold the effect
        // for ever: it is there at once.
        if (!(path->mTotalLength > 0.0f))
            mBolts.back()->mArrived = true;
    }
}

void EffectRemover::EmitSpark(size_t bolt)
{
    const MoveObj_t& run = *mBolts[bolt];
    Particle::FrameRect frame;
    frame.width = frame.height = kSparkFrameSize;
    auto spark = std::make_unique<Particle>(float(int(run.mPosX)), float(int(run.mPosY)),
                                            float(EngineRand() % 101) / 5000.0f, kSparkPicture, frame);
    spark->mFrameCount = kSparkFrames;
    spark->mFramePeriod = 2;
    spark->mCentred = true;
    spark->mLifeStep = 0.03f;
    spark->mAdditive = true;
    // Either 0xFFFFFFFF or the bolt's palette colour, chosen by whether a random draw is even or
    // odd.
    spark->mColor = EngineRand() % 2 == 0 ? 0xFFFFFFFFu : BoltColour(bolt);
    mSparks.push_back(std::move(spark));
}

bool EffectRemover::Update(float dt)
{
    if (mFinished)
        return true;
    for (const auto& bolt : mBolts)
        bolt->Advance(dt);
    if (!mAllArrived) {
        ++mUpdateCount;
        // While any bolt is still travelling, sparks come from every bolt, arrived or not.
        for (size_t i = 0; i < mBolts.size(); ++i)
            EmitSpark(i);
        bool all = true;
        for (size_t i = 0; i < mBolts.size(); ++i) {
            if (!mBolts[i]->IsArrived()) {
                all = false;
                continue;
            }
            if (mHit[i])
                continue;
            mHit[i] = true;
            if (mListener)
                mListener->OnRemoverHit(this, int32_t(i), mContext);
        }
        mAllArrived = all;
    }
    UpdateSparks(mSparks, dt);
    if (mAllArrived && mSparks.empty()) {
        mFinished = true;
        if (mListener)
            mListener->OnRemoverFinished(this, mContext);
    }
    return mFinished;
}

void EffectRemover::Draw()
{
    DrawSparks(mSparks);
}
