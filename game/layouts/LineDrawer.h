#pragma once
// A line painted from one texture cut into three columns, left cap, middle
// piece and right cap: the caps sit centred on the two end points and middle
// pieces, the last one cut short, cover the segment between them, all turned
// to the segment's direction. The owner writes the end points before drawing.
#include <string>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"

struct TFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// from + u x distance, u the unit vector from from toward to (zero when the
// points coincide).
TFloatPoint PointToward(TFloatPoint from, TFloatPoint to, float distance);

class TLineDrawer : public DrawObject {
public:
    struct TRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    ~TLineDrawer() override = default;
    void Draw() override;

    void SetImage(const std::string& name);
    // Cuts the texture into left cap, middle of width m and right cap. A
    // middle width of 0 or less is refused (logged): the drawer stays unset
    // and draws nothing.
    void SetMiddleWidth(int middle);
    // Set up with a picture and a middle width: it can draw.
    bool IsReady() const { return mMiddleRect.w > 0; }

    TRect mLeftCapRect;
    TRect mRightCapRect;
    TRect mMiddleRect;
    TSprite mSprite;
    int mX1 = -1;
    int mY1 = -1;
    int mX2 = -1;
    int mY2 = -1;

protected:
    // One piece centred at (x, y), turned by angle radians, cut by rect.
    virtual void DrawPiece(float x, float y, float angle, const TRect& rect);
};
