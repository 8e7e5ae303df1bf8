#pragma once
// Base of everything that is updated once per frame and drawn: scene objects,
// game spaces, running effects, particles, path movers, sprite animations.
// Owners delete it through the virtual destructor.
#include <string>

class DrawObject {
public:
    DrawObject() = default;
    virtual ~DrawObject() = default;

    virtual void Draw() {}
    // Advances by dt seconds; true once the object has finished.
    virtual bool Update(float dt)
    {
        (void)dt;
        return false;
    }
    virtual bool IsFinished() const { return mFinished; }
    // moveChildren is for derived objects that carry children along.
    virtual void SetPosition(float x, float y, bool moveChildren = false);
    virtual void Reset() {}
    virtual void SetVisible(bool visible) { mVisible = visible; }
    virtual bool IsVisible() const { return mVisible; }
    virtual float GetX() const { return mDrawX; }
    virtual float GetY() const { return mDrawY; }
    virtual void SetScale(float s) { mScaleX = mScaleY = s; }
    virtual void SetScaleXY(float sx, float sy)
    {
        mScaleX = sx;
        mScaleY = sy;
    }

    float mX = 0.0f;
    float mY = 0.0f;
    float mWidth = 0.0f; // filled by derived objects, never by the base
    float mHeight = 0.0f;
    bool mFinished = false; // set by derived objects when they end
    std::string mName;
    bool mVisible = true;
    float mDrawX = 0.0f;
    float mDrawY = 0.0f;
    float mAlpha = 1.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mAngle = 0.0f; // radians
};
