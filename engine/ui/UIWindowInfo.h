#pragma once
// The "window" box of a ui file: the description of the classic window
// itself (background, size, centre, fade), and its fly-in form.
#include <cstdint>
#include <string>

#include "engine/ui/UIBox.h"

// x, y are the window's centre in the design area; w, h of 0 take the
// background's size, or the design size without a background.
class TUIClassicWindow : public TUIBaseBox {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    bool mFade = false; // a fly window fades while flying out
    std::string mImage;
    float mAlphaTime = 0.0f; // seconds of fade in and out; 0 at once
};

// Here x, y are the shown point (-1: the middle of the design area on that
// axis); the window flies in from (x1, y1) and out to (x2, y2).
class TUIFlyWindow : public TUIClassicWindow {
public:
    void ReadAttributes(const TiXmlElement* element) override;

    int32_t mX1 = 0;
    int32_t mY1 = 0;
    int32_t mX2 = 0;
    int32_t mY2 = 0;
    float mTime = 0.0f; // seconds; each leg of a flight takes half
    float mStay = 0.0f; // seconds; -1 stays until closed
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";
};
