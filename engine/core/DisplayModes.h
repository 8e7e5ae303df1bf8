#pragma once
// The display decision: which modes are usable, the real (fullscreen) and
// windowed sizes, and the scale and 4:3 offset that map the design area onto
// the window. The rules work on a TDisplayValues and a mode set so they can
// be driven with invented mode lists; the SDL-facing calls wrap them.
#include <cstdint>
#include <vector>

#include "engine/core/Display.h"

struct TDisplayMode {
    unsigned width = 0;
    unsigned height = 0;
    uint32_t format = 0;
    float aspect = 0.0f; // larger side / smaller side
};

// Modes ordered by area, largest first; two modes of equal area are one
// entry (the first one reported stays).
class TDisplayModeSet {
public:
    // False when the mode is dropped (equal area, or a zero side).
    bool Insert(unsigned width, unsigned height, uint32_t format);
    const std::vector<TDisplayMode>& Modes() const { return mModes; }
    bool Empty() const { return mModes.empty(); }

private:
    std::vector<TDisplayMode> mModes;
};

struct TDisplayTarget {
    int width = 0;
    int height = 0;
};

// 4:3 as the float the aspect comparisons use.
constexpr float kAspect4x3 = 4.0f / 3.0f;
// Room a window manager takes around a window: borders across, title bar
// and borders down.
constexpr int kWindowFrameWidth = 8;
constexpr int kWindowFrameHeight = 40;

// Drivers report 24- and 32-bit formats in several layouts; any of them will do.
bool IsUsableModeFormat(uint32_t format);

// The usable modes among those listed; when none is usable the desktop mode
// (when known) stands in, so the sizes follow the real screen.
void BuildModeSet(const std::vector<TDisplayMode>& listed, const TDisplayMode* desktop,
                  TDisplayModeSet& out);
// The usable modes of display 0.
void ListDisplayModes(TDisplayModeSet& out);

// Largest, real and windowed sizes and the portrait flag from a mode set.
void ChooseScreenResolution(TDisplayValues& d, const TDisplayModeSet& modes);
void ChooseWindowedSize(TDisplayValues& d, const TDisplayModeSet& modes);
// The real size for fullscreen or a window, from the desktop size.
void ChooseRealSize(TDisplayValues& d, bool fullscreen);
// The largest scale still drawn 1:1 (the area centred in the window).
constexpr float kNearOneScale = 1.03f;

// Offset and scale for the chosen state; returns the size the window takes.
// A scale between 1 and kNearOneScale on both axes becomes 1, and the offsets
// centre the shown area.
TDisplayTarget ComputeDisplayScale(TDisplayValues& d, bool fullscreen);

// The same on display 0 and the process-wide values.
void ChooseScreenResolution();
// The display decision behind TSettings::UpdateDisplayMode: sizes, and with
// apply the scale, offset and window state. Returns the target size (zero
// without apply).
TDisplayTarget UpdateDisplayMode(bool fullscreen, bool apply);
