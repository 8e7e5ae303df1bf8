#pragma once
// The image window: one picture of a screen or dialog (backgrounds, panels,
// icons), drawn at its natural size from the window's corner or fitted into
// the window keeping its aspect ratio. Made from "image" boxes of the ui
// files. Main thread only.
#include <cstdint>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/Window.h"

class TMyImage : public TMyWindow {
public:
    // Draw modes.
    static constexpr int32_t kDrawNatural = 0;
    static constexpr int32_t kDrawFit = 1;

    // With a parent, the image is appended to the parent's children.
    explicit TMyImage(TMyWindowContainer* parent = nullptr);
    ~TMyImage() override;

    int32_t GetType() const override { return kWindowTypeImage; }
    void DrawSelf() override;
    // With the hand-cursor flag, the over cursor while hovered.
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    // Id, name, alignment, picture, rectangle (0 width or height: the
    // picture's), hand cursor, over cursor, draw mode and alpha. Null changes
    // nothing.
    void ApplyDescription(const TUIMyImage* description);
    static TMyImage* CreateFromDescription(const TUIMyImage* description, TMyWindowContainer* parent);

    TSprite mSprite;
    int32_t mDrawMode = kDrawNatural; // kDrawFit fits; any other value draws at natural size
    // Where the fitted picture starts inside the window; set by each draw.
    int32_t mFitOffsetX = 0;
    int32_t mFitOffsetY = 0;
    std::string mOverCursor; // selected while hovered when mHandCursor is set
};
