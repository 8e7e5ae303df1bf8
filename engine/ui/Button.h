#pragma once
// The push button of every screen and dialog: one frame of a vertical strip
// per state (normal, over, down, disabled), an optional caption, the window
// sounds, and reports to its button listener, which may veto a click. It can
// act as a check box and glide to a point and back. Main thread only.
#include <cstdint>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/WidgetListeners.h"
#include "engine/ui/Window.h"

class TSimpleTextImage;

class TMyButton : public TMyWindow {
public:
    // States answered by GetState, also the index of their frames.
    enum : int32_t {
        kStateNormal = 0,
        kStateOver = 1,
        kStateDown = 2,
        kStateDisabled = 3,
    };

    // Id 0 and the hand cursor; with a parent, appended to its children.
    explicit TMyButton(TMyWindowContainer* parent = nullptr);
    // Deletes the caption.
    ~TMyButton() override;

    int32_t GetType() const override { return kWindowTypeButton; }
    // Runs the move animation; never reports done, updates no children.
    bool Update(float dt) override;
    // Drops the picture; not passed to children.
    void ReleaseImages() override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    // A click needs the press and the release on the button without the
    // pointer leaving in between.
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseEnter() override;
    // Cancels the press.
    void OnMouseLeave() override;
    // Widened to the minimum hit size when one is set; otherwise the
    // rectangle and the alpha test.
    bool HitTestRect(int px, int py) const override;
    // With a minimum alpha, the drawn frame's pixel must be at least that
    // opaque.
    bool HitTestLocal(int lx, int ly) const override;

    // The frame of state; a non-zero width replaces the frame's width.
    virtual void DrawState(int32_t state, int width);
    virtual bool IsPressedAndHovered() const { return mPressed && mHovered && !mDisabled; }
    // Forces the down look.
    virtual void SetSelected(bool selected) { mSelected = selected; }
    virtual bool IsSelected() const { return mSelected; }
    // Glides to the anchor point (x, y) (under the alignment, as SetPos).
    virtual void MoveTo(int x, int y, float seconds);
    // Glides back to the description's point.
    virtual void MoveBack(float seconds);
    virtual void ApplyMovePosition();
    // Down when ticked, selected, or pressed and hovered while enabled; else
    // disabled, over (hovered or pressed) or normal.
    virtual int32_t GetState() const;

    // The description's picture, geometry, flags, hit sizes, sounds and
    // caption. The computed size is written back into the description. A
    // strip that cannot be cut into frames is refused: logged and not drawn.
    // Null changes nothing.
    void ApplyDescription(TUIMyButton* description);
    // Home point and rectangle, and frames of w x h down a vertical strip.
    void SetGeometry(int x, int y, int w, int h, int states);
    static TMyButton* CreateFromDescription(TUIMyButton* description, TMyWindowContainer* parent);

    void SetButtonListener(TMyButtonListener* listener) { mButtonListener = listener; }
    TMyButtonListener* GetButtonListener() const { return mButtonListener; }
    TSimpleTextImage* GetCaption() const { return mCaption; }
    // The source rectangle the current state draws from.
    TWindowRect GetDrawnFrame() const;

    TSprite mSprite;
    bool mPressed = false;  // a press began here and has not ended
    bool mSelected = false; // forced down look
    bool mCheckbox = false; // every click toggles mTicked
    bool mTicked = false;   // drawn as down
    int32_t mMinHitW = 0;   // minimum hit size, widened symmetrically
    int32_t mMinHitH = 0;
    TWindowRect mFrames[4]; // normal, over, down, disabled in the texture
    int32_t mDownTextOffset = 0; // caption shift while pressed
    int32_t mHomeX = 0;
    int32_t mHomeY = 0;
    bool mCaptionAsHint = false; // caption only while hovered, at the hint offset
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffsetX = 0; // used when the text rectangle has no width
    int32_t mCaptionOffsetY = 0;
    TWindowRect mTextRect;
    int32_t mCaptionFlags = 0; // the caption's align
    TMover mMover;
    float mMinAlpha = 0.0f; // 0: no alpha hit test

protected:
    int32_t ParentId() const;
    TMyWindow* ParentWindow() const;
    // The anchor point SetPos would be given for the current place.
    void CurrentAnchor(int& x, int& y) const;
    bool FrameDrawable(const TWindowRect& frame) const;
    // Refuses the picture: logged, nothing is drawn.
    void RefuseStrip(const char* why);

    TMyButtonListener* mButtonListener = nullptr;
    TSimpleTextImage* mCaption = nullptr; // owned; not a child window
};
