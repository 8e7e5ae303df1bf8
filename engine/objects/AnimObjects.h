#pragma once
// TAnimObject ("anim"): a frame strip that waits a random pause before each of
// its "movedat" entries and may stop its frames during the pauses;
// TLineMovingAnimObject ("animlinemover") also carries the strip along a
// straight line during each entry's move, so the picture walks, pauses and
// walks on, its entries in a cycle. The object is its strip only: no own
// picture, no children drawn, no base update.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/CadrImage.h"
#include "engine/graphics/Mover.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

enum : int {
    kObjectKindAnim = 11,
    kObjectKindAnimLineMover = 12,
};

struct TAnimMove {
    float mPause = 0.0f; // mean pause before the move, seconds
    float mDiff = 0.0f;  // the pause varies by up to +- this
    int32_t mStartX = 0, mStartY = 0;
    int32_t mEndX = 0, mEndY = 0;
    float mTime = 0.0f;
    bool mDontMove = true; // frames stop during the pause, play during the move
};

class TAnimObject : public TObject {
public:
    TAnimObject();

    void Draw() override;
    bool Update(float dt) override;
    void SetVisible(bool visible) override;
    int GetKind() const override { return kObjectKindAnim; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;

    virtual void SetAnimation(const std::string& file, int32_t frames, float frameTime, int32_t w, int32_t h);
    virtual void PlayAnimation();
    virtual void StopAnimation();
    virtual void SetAnimationPosition(int x, int y);
    virtual void LoadMoves(TiXmlElement* element);
    virtual void StartMove(int startX, int startY, int endX, int endY, float time);
    virtual void StartMoves();
    virtual void NextMove();
    virtual void StopMoves();
    virtual void ResetMoves();
    // Answers whether the move still runs.
    virtual bool UpdateMove(float dt);

    // The entry at the index, null when the index names none.
    const TAnimMove* CurrentMove() const;

    TCadrImage mStrip;
    bool mPlay = false;
    std::vector<TAnimMove> mMoves;
    int32_t mIndex = 0;
    bool mMoving = false;
    bool mWaiting = false;
    TTween mPauseTween;
};

class TLineMovingAnimObject : public TAnimObject {
public:
    int GetKind() const override { return kObjectKindAnimLineMover; }
    void LoadState(TBaseBuffer& stream) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsPositionSaved() const override { return true; }
    void StartMove(int startX, int startY, int endX, int endY, float time) override;
    bool UpdateMove(float dt) override;

    TMover mMover;
};
