#pragma once
// TCloudsObject ("cloud"): a still background image and up to two repeating
// cloud layers scrolling endlessly, sideways or upward, inside a rectangle
// of the room. The object is these three images only: no own picture, no
// children, no base update.
#include <cstdint>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Object.h"

class TCloudsObject : public TObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    std::string mBackName;
    std::string mLayerNames[2];
    float mLoadedSpeeds[2] = {0.0f, 0.0f};
    bool mLoadedUp = false;
    int32_t mLoadedRect[4] = {0, 0, 0, 0};
    TSprite mBack;
    TSprite mLayers[2];
    int32_t mRect[4] = {0, 0, 0, 0};
    float mSpeeds[2] = {0.0f, 0.0f}; // design units per second
    float mOffsets[2] = {0.0f, 0.0f};
    bool mUp = false;
    bool mCentred = false;
    bool mRectValid = false; // "rect" read as four integers
};
