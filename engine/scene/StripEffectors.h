#pragma once
// Two effector kinds with a setting of their own: the frame-strip effector
// ("cadr"), which sets up the strip of the frame-strip object it is bound to,
// and the pocket zoom ("showpocket"), which grows a pocket out of a point or
// shrinks it into one.
#include <cstdint>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Effector.h"

class TCadrImage;

// An object that plays a frame strip: what the frame-strip effector sets up.
class TFrameStripHolder {
public:
    virtual ~TFrameStripHolder() = default;
    virtual TCadrImage& FrameStrip() = 0;
};

class TCadrEffector : public TEffector {
public:
    ~TCadrEffector() override = default;
    void SetOwner(DrawObject* owner) override;
    // The base attributes, then "cadr_width", "cadr_height", "frames",
    // "speed", "tw", "th".
    void Load(const TiXmlElement* element) override;
    TEffector* Clone() const override;

    int32_t mFrameWidth = -1;
    int32_t mFrameHeight = -1;
    int32_t mFrameCount = -1;
    int32_t mStripWidth = 0;
    int32_t mStripHeight = 0;
    float mFrameTime = 0.0f; // seconds
};

class TShowPocketEffector;

class TShowPocketEffectorListener {
public:
    virtual ~TShowPocketEffectorListener() = default;
    virtual void OnShowPocketEffectorDone(TShowPocketEffector* effector) = 0;
};

// Set up by its pocket (mode, points, scales, duration, listener) before
// Start; the keyed channels, the playing flag and the repeater are not used.
class TShowPocketEffector : public TEffector {
public:
    ~TShowPocketEffector() override = default;
    // Moves the zoom centre and scales the owner so that the centre stays in
    // place; once the zoom is over the listener is told on every update.
    void Update(float dt) override;
    void Start() override;
    // Jumps to the end scale and point; the listener is not told.
    void Stop() override;
    void ClearKeys() override {}
    TEffector* Clone() const override;

    int32_t mMode = 0; // 0 opening, 1 closing
    TMover mPointMover;
    TTween mScaleXTween;
    TTween mScaleYTween;
    float mStartX = 0.0f, mStartY = 0.0f;
    float mEndX = 0.0f, mEndY = 0.0f;
    float mStartScaleX = 0.2f, mStartScaleY = 0.2f;
    float mEndScaleX = 1.0f, mEndScaleY = 1.0f;
    float mDuration = 0.3f;
    bool mZoomFinished = false;
    TShowPocketEffectorListener* mListener = nullptr; // not owned
};
