#pragma once
// A column (or row) of controls laid out inside a rectangle taken from a ui
// description box: the main menu and the game menu place their buttons with
// it. A plain value used while a screen is built; the controls are not owned.
#include <cstdint>
#include <vector>

class TMyWindow;
class TUIBaseBox;

class TControlBox {
public:
    TControlBox() = default;
    // The rectangle of the box (all zero for none).
    explicit TControlBox(const TUIBaseBox* box);

    // Spreads the controls over the height with equal gaps (and a gap above
    // the first unless noTopMargin); side by side when their widths fit the
    // width, otherwise all at the x that centres the first control (or at the
    // box's left with noLeftMargin). Integer arithmetic throughout.
    void Arrange(bool noTopMargin, bool noLeftMargin);

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    std::vector<TMyWindow*> controls; // in order; null entries are skipped
};
