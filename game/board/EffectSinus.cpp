/*
 * Flies a sprite along an arc between two points and tells the swap listener once when it arrives.
 * While it flies, it scatters sparkles around the head on every second update. The sprite
 * disappears on arrival, but the effect finishes only when the last sparkle has gone too.
 */
#include "game/board/EffectSinus.h"

#include <cmath>

#include "engine/core/Random.h"

namespace {
constexpr const char* kSparklePicture = "textures/effect/sparkle";
constexpr int32_t kSparkleFrames = 14;
constexpr int32_t kSparkleSize = 10;
constexpr int kSparklesPerBurst = 6;
// The flight takes half a second whatever its length.
constexpr float kSpeedPerLength = 2.0f;
} // namespace

EffectSinus::EffectSinus(Layout_t* context, SwapListener* listener, int x0, int y0, int x1, int y1)
    : mContext(context), mListener(listener)
{
    mSprite.mCentered = true;
    if (x0 == x1 && y0 == y1) {
        mFinished = true;
        return;
    }
    const float dx = float(x1) - float(x0), dy = float(y1) - float(y0);
    // The arc bends by a third of the straight distance: from (0, 0) to (300, 400) that is 500 /
    // 3, about 167.
    mPath = TrajectoryPath::CreateArc(x0, y0, x1, y1, std::sqrt(dx * dx + dy * dy) / 3.0f);
    mRun = std::make_unique<MoveObj_t>(kSpeedPerLength * mPath->mTotalLength, mPath.get(), TColorF{});
}

void EffectSinus::EmitSparkles()
{
    Particle::FrameRect frame;
    frame.width = frame.height = kSparkleSize;
    const int headX = int(mRun->mPosX), headY = int(mRun->mPosY);
    for (int i = 0; i < kSparklesPerBurst; ++i) {
        // Each offset is drawn from -40 to 40, so sparkles land in an 81-pixel square round the
        // head.
        const int ox = EngineRand() % 81 - 40;
        const int oy = EngineRand() % 81 - 40;
        auto sparkle = std::make_unique<Particle>(float(headX + ox), float(headY + oy),
                                                  float(EngineRand() % 101) / 2000.0f, kSparklePicture, frame);
        sparkle->mFrameCount = kSparkleFrames;
        sparkle->mFramePeriod = 1;
        sparkle->mLifeStep = 0.03f;
        sparkle->mAdditive = true;
        mSparkles.push_back(std::move(sparkle));
    }
}

bool EffectSinus::Update(float dt)
{
    // Between equal points there is no run, and mFinished is already true.
    if (mFinished || !mRun)
        return mFinished;
    mRun->Advance(dt);
    if (!mArrived && mRun->IsArrived()) {
        mArrived = true;
        if (mListener)
            mListener->OnSwapFinished(mContext);
    }
    ++mUpdateCount;
    UpdateSparks(mSparkles, dt);
    // Sparkles are emitted on the 2nd, 4th and later even updates, and stop once the sprite has
    // arrived.
    if (!mArrived && mUpdateCount % 2 == 0)
        EmitSparkles();
    mFinished = mArrived && mSparkles.empty();
    return mFinished;
}

void EffectSinus::Draw()
{
    if (mRun && !mArrived) {
        mSprite.mX = mRun->mPosX;
        mSprite.mY = mRun->mPosY;
        mSprite.Draw();
    }
    DrawSparks(mSparkles);
}
