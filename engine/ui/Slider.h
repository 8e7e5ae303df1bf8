#pragma once
// Two value widgets: the horizontal slider (a track and a thumb, value 0 … 1,
// set by pressing and dragging) and the display-only progress bar (one image
// cut into a left cap, a middle shortened to the fraction, and a right cap,
// over a background image). Neither has children. Main thread only.
#include <cstdint>

#include "engine/graphics/Sprite.h"
#include "engine/ui/WidgetListeners.h"
#include "engine/ui/Window.h"

class TUIBaseSlider;

class TBaseSlider : public TMyWindow {
public:
    // With a parent, the slider is appended to the parent's children.
    explicit TBaseSlider(TMyWindowContainer* parent = nullptr);
    ~TBaseSlider() override;

    void DrawSelf() override;
    // A press on the thumb grabs it; elsewhere the value jumps to the pointer.
    // No window listener call and no sound.
    void OnMouseDown(const TMouseEvent& event) override;
    // Over the thumb the "drag" cursor, elsewhere the default one.
    void OnMouseMove(const TMouseEvent& event) override;
    // Tells the listener the value (changing, then changed), always.
    void OnMouseUp(const TMouseEvent& event) override;
    // Follows the pointer; the listener hears each change of the value.
    void OnMouseDrag(const TMouseEvent& event) override;
    void OnMouseLeave() override;

    // Stores v clamped to [0, 1]; the listener is not told.
    virtual void SetValue01(float v);

    float GetValue() const { return mValue; }
    // Position as given (no alignment), pictures, offsets and the value
    // (unclamped); the size becomes the track's.
    void ApplyDescription(const TUIBaseSlider& description);
    // A new slider attached to parent with the description applied; null for
    // a null description.
    static TBaseSlider* CreateFromDescription(const TUIBaseSlider* description, TMyWindowContainer* parent);

    void SetSliderListener(TBaseSliderListener* listener) { mSliderListener = listener; }
    TBaseSliderListener* GetSliderListener() const { return mSliderListener; }

    // w - 2 x margin: how far the thumb's centre travels.
    int GetTravel() const { return mW - 2 * mMargin; }
    // The thumb centre's distance from margin: truncate(travel x value).
    int GetThumbOffset() const;
    // Drawn width of the thumb: its source width when set, else the texture's.
    int GetThumbDrawW() const;
    int GetThumbDrawH() const;
    // (lx, ly) in the slider's own coordinates lies on the drawn thumb.
    bool IsOnThumb(int lx, int ly) const;

    TBaseSliderListener* mSliderListener = nullptr; // not owned
    float mValue = 0.0f;
    int32_t mTrackOffsetY = 0;
    int32_t mMargin = 0; // the thumb's centre travels from margin to w - margin
    int32_t mThumbOffsetY = 0;
    TSprite mTrack;
    TSprite mThumb;
    bool mDragging = false; // the press started on the thumb
    int32_t mThumbW = 0;    // > 0: the thumb is drawn from (0, 0, w, h) of its image
    int32_t mThumbH = 0;

private:
    // The value under local x; false (nothing changed) when the track gives
    // the thumb no room to travel.
    bool ValueAt(int lx, float& value) const;
};

struct TBarRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

class TProgressBar : public TMyWindow {
public:
    explicit TProgressBar(TMyWindowContainer* parent = nullptr);
    // Lets go of the bar's picture.
    ~TProgressBar() override;

    // Back image, left cap, the filled part of the middle, right cap; only
    // the sprites' own alpha applies.
    void DrawSelf() override;

    // Cuts the bar image into caps of (width - middleWidth) / 2 around a
    // middle of middleWidth; places the back image relative to the bar.
    void SetParts(int middleWidth, int backOffsetX, int backOffsetY);
    // Columns of the middle drawn for the current value: 0 … middle width,
    // 0 when the maximum is not above 0.
    int GetFill() const;

    TBarRect mLeftCap;
    TBarRect mRightCap;
    TBarRect mMiddle;
    float mValue = 0.0f;
    float mMaximum = 1.0f; // the amount of a full bar
    TSprite mBar;
    TSprite mBack;
    int32_t mBackOffsetX = 0;
    int32_t mBackOffsetY = 0;
};
