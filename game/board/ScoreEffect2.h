#pragma once
// The points of a removal, written in the "numbers" font, rising and fading.
// Rises and fades per update, whatever the update's length.
#include <cstdint>

#include "engine/graphics/DrawObject.h"
#include "engine/ui/SimpleTextImage.h"

// What the board hands the score text; the first value is not read.
struct TScoreEffectRecord {
    int32_t kind = 0;
    int32_t points = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class TScoreEffect2 : public DrawObject {
public:
    explicit TScoreEffect2(const TScoreEffectRecord& record);

    bool Update(float dt) override;
    void Draw() override;

    float mTextX = 0.0f; // top-left point of the text
    float mTextY = 0.0f;
    int32_t mPoints = 0;
    float mTextAlpha = 1.0f;
    float mFadeStep = 0.0f; // opacity lost per update once fading
    float mElapsed = 0.0f;
    TSimpleTextImage mLabel;
};
