/*
 * Plays two spark bursts per changed tile, each from a particle file picked at random among four.
 * It calls the listener's OnChangeFinished with the handed-back context in the first update after
 * which every burst has ended; mFinished keeps that to once.
 */
#include "game/board/EffectBonusChange.h"

#include "engine/core/Random.h"

namespace {
const char* const kFlashFiles[] = {"particles/flashfxred.ini", "particles/flashfxblue.ini",
                                   "particles/flashfxgreen.ini", "particles/flashfxyellow.ini"};
constexpr int kBurstsPerTile = 2;
} // namespace

EffectParticle::EffectParticle(const std::string& particleFile, float x, float y)
{
    mSystem.LoadFromFile(particleFile);
    // The start point is cut to whole pixels.
    mSystem.RestartAt(float(int(x)), float(int(y)));
}

bool EffectParticle::Update(float dt)
{
    if (mFinished)
        return true;
    mFinished = mSystem.Update(dt);
    return mFinished;
}

void EffectParticle::Draw()
{
    if (!mFinished)
        mSystem.Draw();
}

EffectBonusChange::EffectBonusChange(const std::vector<Point>& tiles, Layout_t* context,
                                     BonusChangeListener* listener)
    : mListener(listener), mContext(context)
{
    for (const Point& tile : tiles)
        for (int i = 0; i < kBurstsPerTile; ++i)
            mParticles.push_back(std::make_unique<EffectParticle>(kFlashFiles[EngineRand() % 4], tile.x, tile.y));
}

bool EffectBonusChange::Update(float dt)
{
    if (mFinished)
        return true;
    bool done = true;
    // Every burst is updated each frame; the loop does not stop at the first one still running.
    for (const auto& particle : mParticles)
        if (!particle->Update(dt))
            done = false;
    // With no tiles there are no bursts, so the first update already finishes and tells the
    // listener.
    if (done) {
        mFinished = true;
        if (mListener)
            mListener->OnChangeFinished(mContext);
    }
    return mFinished;
}

void EffectBonusChange::Draw()
{
    for (const auto& particle : mParticles)
        particle->Draw();
}
