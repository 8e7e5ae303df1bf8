#pragma once
// Thumbs on a straight track whose value, 0 to 1, other puzzle pieces read:
// TSliderObject ("slider") is picked up by one left press and put down by the
// next; TDragSliderObject ("dragslider") follows the pointer only while the
// button is held; TSpringedObject ("springedobj") is a drag slider that
// springs back to its default value when released.
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindSlider = 35;
constexpr int kObjectKindDragSlider = 36;
constexpr int kObjectKindSpringed = 37;

class TSliderObject : public TObject {
public:
    TSliderObject();

    void Draw() override;
    void Reset() override;
    int GetKind() const override { return kObjectKindSlider; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    bool IsPositionSaved() const override { return true; }

    // Ignored outside [0, 1]; otherwise the value, with the thumb placed on it.
    void SetValue(float value);
    float GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }

    std::string mSlideSound;
    int mGrabOffset = 0; // pointer minus thumb along the track, taken at pick-up
    int mLength = 0;
    float mValue = 0.0f;
    float mDefaultValue = 0.0f;
    bool mDragging = false;
    bool mHorizontal = true;
    TSprite mTrack;
    TSprite mThumb;

protected:
    // The press handling all three share: a left press on the thumb of an
    // unlocked, idle slider picks it up; any other left press puts it down.
    bool PickUp(TMouseEvent& event);
    // One step of the thumb after the pointer while it is held.
    void Follow(const TMouseEvent& event);
};

class TDragSliderObject : public TSliderObject {
public:
    int GetKind() const override { return kObjectKindDragSlider; }
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
};

class TSpringedObject : public TDragSliderObject {
public:
    TSpringedObject();

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindSpringed; }
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;

    TTween mSpring;
    float mSpringTime = 0.1f;
};
