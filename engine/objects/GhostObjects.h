#pragma once
// Objects seen only through the ghost catcher in hand. TGhostObject ("ghost")
// is a movie shown where the catcher's shape lets it through; TInfraredObject
// ("infrared") a picture shown where it lies under the shape. The room gives
// them the shape as a mask while the catcher covers them. Both are caught by
// applying the catcher and flee from it to random points near home.
#include "engine/core/CountedPtr.h"
#include "engine/graphics/Mover.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/VideoObject.h"
#include "engine/spaces/CatcherMasked.h"

// A ghost's flight speed (the duration is distance x 0.002 / speed seconds):
// 500 design pixels a second.
constexpr float kGhostFlightSpeed = 1.0f;
// How far from home a flight may go on either axis.
constexpr int kFlightRange = 200;

class TGhostObject : public TVideoObject, public TCatcherMasked {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindGhost; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void LoadResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;

    // The catcher's shape over the ghost: where the ghost's frame lies in it.
    // Also marks the ghost seen (unseen for ClearToolMask).
    void SetToolMask(int offsetX, int offsetY, const CountedPtr<TTexture>& texture) override;
    void ClearToolMask() override;

    bool mSeen = false;
    bool mCaught = false;
    TMover mFlight;
    int mHomeX = 0;
    int mHomeY = 0;
};

class TInfraredObject : public TObject, public TCatcherMasked {
public:
    // The composite reads the image's colour copy.
    TInfraredObject() { mCacheRgb = true; }

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindInfrared; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnSpaceReset(int value) override;

    // The catcher's shape over the object: the object's top-left corner inside
    // the shape and the part of the screen both cover. Marks the object
    // masked (unmasked for ClearToolMask).
    void SetToolMask(int offsetX, int offsetY, const CountedPtr<TTexture>& texture) override;
    void SetCoverRect(float x, float y, float w, float h) override;
    void ClearToolMask() override;
    // Copies the part of the image under the shape's opaque pixels into the
    // composite.
    void RebuildComposite();

    bool mMasked = false;
    bool mCaught = false;
    bool mCanBeCaught = true;
    float mSpeed = 0.0f; // 0: never flees
    float mCover[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool mVisiblePixels = false;
    TMover mFlight;
    int mHomeX = 0;
    int mHomeY = 0;
    int mMaskOffsetX = 0;
    int mMaskOffsetY = 0;
    CountedPtr<TTexture> mMask;
    CountedPtr<TTexture> mComposite;

private:
    void ClearComposite();
};

// A flight target near home for an object of that size: within kFlightRange
// of home on both axes and inside the design area (the lower bound leaves
// twice the height free). An axis whose range is empty keeps home's value.
void DrawFlightTarget(int homeX, int homeY, int width, int height, int& x, int& y);
