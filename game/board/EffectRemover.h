#pragma once
// The remover bonus: an arced bolt from the source to every target, each
// leaving a trail of coloured sparks and reporting its hit on arrival. Only
// the sparks are drawn. The bonus-time display fires a single bolt with it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/MoveObj.h"
#include "engine/graphics/TrajectoryPath.h"
#include "game/board/SparkList.h"

class EffectRemover;
class Layout_t;

class EffectRemoverListener {
public:
    virtual ~EffectRemoverListener() = default;
    // The last spark has faded.
    virtual void OnRemoverFinished(EffectRemover* effect, Layout_t* context) { (void)effect, (void)context; }
    // Bolt number target has arrived.
    virtual void OnRemoverHit(EffectRemover* effect, int32_t target, Layout_t* context)
    {
        (void)effect, (void)target, (void)context;
    }
};

class EffectRemover : public DrawObject {
public:
    EffectRemover(int sourceX, int sourceY, const std::vector<TIntPoint>& targets, EffectRemoverListener* listener,
                  Layout_t* context);

    bool Update(float dt) override;
    void Draw() override;

    // ARGB spark colour of a bolt; the palette repeats every five bolts.
    static uint32_t BoltColour(size_t bolt);

    std::vector<std::unique_ptr<TrajectoryPath>> mPaths; // the bolts' arcs, one per bolt
    std::vector<std::unique_ptr<MoveObj_t>> mBolts;
    SparkList mSparks;
    std::vector<bool> mHit;
    std::vector<TIntPoint> mTargets;
    bool mAllArrived = false;
    int32_t mUpdateCount = 0;
    EffectRemoverListener* mListener = nullptr;
    Layout_t* mContext = nullptr; // not owned, not used; handed back
    int32_t mTag = 0; // 1: fired by the bonus-time display, whose bolt the board's handlers ignore

private:
    void EmitSpark(size_t bolt);
};
