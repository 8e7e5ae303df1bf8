#pragma once
// The swap bonus's flight: a tile picture flying along an arc to the other
// tile in half a second, trailing sparkles.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/MoveObj.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TrajectoryPath.h"
#include "game/board/SparkList.h"

class Layout_t;

class SwapListener {
public:
    virtual ~SwapListener() = default;
    virtual void OnSwapFinished(Layout_t* context) { (void)context; }
};

class EffectSinus : public DrawObject {
public:
    // Between equal points the effect is finished at once and tells nobody.
    // The creator gives mSprite the picture to carry and restarts mRun.
    EffectSinus(Layout_t* context, SwapListener* listener, int x0, int y0, int x1, int y1);

    bool Update(float dt) override;
    void Draw() override;

    TSprite mSprite;
    std::unique_ptr<TrajectoryPath> mPath;
    std::unique_ptr<MoveObj_t> mRun; // null between equal points
    SparkList mSparkles;
    Layout_t* mContext = nullptr; // not owned, not used; handed back
    SwapListener* mListener = nullptr;
    bool mArrived = false;
    int32_t mUpdateCount = 0;

private:
    void EmitSparkles();
};
