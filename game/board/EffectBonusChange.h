#pragma once
// The change bonus: two bursts of coloured sparks on every tile whose face
// the bonus altered. It tells its listener once, from the update in which the
// last burst ends; deleted early (a restart clears the lists) it tells nothing.
#include <memory>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/ParticleSystem.h"

class Layout_t;

class BonusChangeListener {
public:
    virtual ~BonusChangeListener() = default;
    virtual void OnChangeFinished(Layout_t* context) { (void)context; }
};

// One burst: a particle system read from a file and started at a point.
class EffectParticle : public DrawObject {
public:
    EffectParticle(const std::string& particleFile, float x, float y);

    bool Update(float dt) override;
    void Draw() override;

    ParticleSystem mSystem;
};

class EffectBonusChange : public DrawObject {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // tiles: the points of the changed tiles (their records' x and y).
    EffectBonusChange(const std::vector<Point>& tiles, Layout_t* context, BonusChangeListener* listener);

    bool Update(float dt) override;
    void Draw() override;

    std::vector<std::unique_ptr<EffectParticle>> mParticles;
    BonusChangeListener* mListener = nullptr;
    Layout_t* mContext = nullptr; // not owned, not used; handed back
};
