/*
 * Filters the modes SDL lists for display 0 into an area-ordered set, then derives from it, and
 * from the desktop and usable sizes already in the shared TDisplayValues, the real and windowed
 * sizes and the scale and offsets that fit the design area into the window. UpdateDisplayMode runs
 * the chain in order. ChooseScreenResolution fills the largest, real and windowed sizes and the
 * portrait flag. ChooseRealSize then overwrites the real size from the desktop. Only when applying
 * does ComputeDisplayScale set the scale and offsets before the platform changes the window.
 */
#include "engine/core/DisplayModes.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

namespace {

// Orientation-free: 1024x768 and 768x1024 both give 4/3, and a zero side gives 0, which matches no
// aspect. Exact float equality with kAspect4x3 holds because 800/600 and 1024/768 round to the
// same float.
float AspectOf(unsigned w, unsigned h)
{
    const unsigned larger = std::max(w, h);
    const unsigned smaller = std::min(w, h);
    return smaller ? float(larger) / float(smaller) : 0.0f;
}

TDisplayMode FromSdl(const SDL_DisplayMode& m)
{
    TDisplayMode mode;
    // A negative side from SDL becomes 0, so Insert drops that mode.
    mode.width = unsigned(std::max(m.w, 0));
    mode.height = unsigned(std::max(m.h, 0));
    mode.format = m.format;
    return mode;
}

// First mode, largest first, of the given aspect that fits strictly inside the
// desktop and within the design size.
const TDisplayMode* FindWindowedMode(const TDisplayValues& d, const TDisplayModeSet& modes, float aspect)
{
    for (const TDisplayMode& m : modes.Modes()) {
        // Strictly smaller than the desktop, so the window leaves room around it. With a 1280x800
        // desktop, a 1280x768 mode is skipped because its width is not below 1280.
        if (m.aspect == aspect && m.width < unsigned(d.desktopWidth) && m.height < unsigned(d.desktopHeight) &&
            m.width <= unsigned(d.designWidth) && m.height <= unsigned(d.designHeight))
            return &m;
    }
    return nullptr;
}

} // namespace

bool TDisplayModeSet::Insert(unsigned width, unsigned height, uint32_t format)
{
    if (width == 0 || height == 0)
        return false;
    // uint64_t keeps width x height from overflowing for any pair of unsigned sides.
    const uint64_t area = uint64_t(width) * height;
    auto at = mModes.begin();
    for (; at != mModes.end(); ++at) {
        const uint64_t other = uint64_t(at->width) * at->height;
        // An equal area drops the newcomer even when its shape differs. The walk stops at the
        // first smaller area, which keeps the list largest first.
        if (other == area)
            return false;
        if (other < area)
            break;
    }
    TDisplayMode mode;
    mode.width = width;
    mode.height = height;
    mode.format = format;
    mode.aspect = AspectOf(width, height);
    mModes.insert(at, mode);
    return true;
}

bool IsUsableModeFormat(uint32_t format)
{
    // FOURCC formats and anything under 24 bits or 3 bytes a pixel, such as 16-bit modes, are
    // refused.
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format))
        return false;
    return SDL_BITSPERPIXEL(format) >= 24 && SDL_BYTESPERPIXEL(format) >= 3;
}

void BuildModeSet(const std::vector<TDisplayMode>& listed, const TDisplayMode* desktop, TDisplayModeSet& out)
{
    for (const TDisplayMode& m : listed) {
        if (IsUsableModeFormat(m.format))
            out.Insert(m.width, m.height, m.format);
    }
    // Insert's result gates the log, so a desktop mode with a zero side is neither added nor
    // reported.
    if (out.Empty() && desktop && out.Insert(desktop->width, desktop->height, desktop->format))
        TLogger::Log("no usable display mode listed, using the desktop mode %u %u", desktop->width,
                     desktop->height);
}

void ListDisplayModes(TDisplayModeSet& out)
{
    std::vector<TDisplayMode> listed;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        // A mode SDL fails to report is skipped rather than ending the list.
        if (SDL_GetDisplayMode(0, i, &m) == 0)
            listed.push_back(FromSdl(m));
    }
    SDL_DisplayMode desk{};
    TDisplayMode desktop;
    const bool haveDesktop = SDL_GetDesktopDisplayMode(0, &desk) == 0;
    if (haveDesktop)
        desktop = FromSdl(desk);
    BuildModeSet(listed, haveDesktop ? &desktop : nullptr, out);
}

void ChooseScreenResolution(TDisplayValues& d, const TDisplayModeSet& modes)
{
    for (const TDisplayMode& m : modes.Modes()) {
        // The largest sizes are never reset, so they start from their current values (1280 x 768
        // by default) and only grow.
        d.largestWidth = std::max(d.largestWidth, m.width);
        d.largestHeight = std::max(d.largestHeight, m.height);
        TLogger::Log("screen resolution %d %d", int(m.width), int(m.height));
    }
    d.realWidth = int(std::min(d.largestWidth, unsigned(d.designWidth)));
    d.realHeight = int(std::min(d.largestHeight, unsigned(d.designHeight)));
    // Portrait is judged from the desktop, not the modes, and swaps the real sides.
    d.portrait = d.desktopWidth < d.desktopHeight;
    if (d.portrait) {
        TLogger::Log("portrait mode");
        std::swap(d.realWidth, d.realHeight);
    }
    TLogger::Log("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", d.realWidth, d.realHeight);
    ChooseWindowedSize(d, modes);
}

void ChooseWindowedSize(TDisplayValues& d, const TDisplayModeSet& modes)
{
    const float designAspect = float(d.designWidth) / float(d.designHeight);
    const TDisplayMode* m = FindWindowedMode(d, modes, designAspect);
    if (!m)
        m = FindWindowedMode(d, modes, kAspect4x3);
    // With no mode of the design aspect or of 4:3, the window falls back to 800 x 600.
    d.windowedWidth = m ? int(m->width) : 800;
    d.windowedHeight = m ? int(m->height) : 600;
    if (m || d.usableWidth <= 0 || d.usableHeight <= 0)
        return;
    // An 800 x 600 window with its title bar does not fit a desktop of that
    // size: the bottom of the picture (the board's buttons) would lie under
    // the screen's edge. Take the largest 4:3 size that fits with its frame.
    const int k = std::min((d.usableWidth - kWindowFrameWidth) / 4, (d.usableHeight - kWindowFrameHeight) / 3);
    // Example: a usable area of 800x560 gives k = min(198, 173) = 173, so the window becomes 692 x
    // 519.
    if (k > 0 && k * 4 < d.windowedWidth) {
        d.windowedWidth = k * 4;
        d.windowedHeight = k * 3;
    }
}

void ChooseRealSize(TDisplayValues& d, bool fullscreen)
{
    d.realWidth = d.desktopWidth;
    d.realHeight = d.desktopHeight;
    if (!d.portrait) {
        // Landscape: a window on a desktop up to 1024 wide or 800 high is 800 x 600; fullscreen
        // keeps the desktop size.
        if (!fullscreen && (d.desktopWidth <= 1024 || d.desktopHeight <= 800)) {
            d.realWidth = 800;
            d.realHeight = 600;
        }
        return;
    }
    if (fullscreen) {
        // Portrait fullscreen keeps the desktop width but takes a height of 1280.
        d.realHeight = 1280;
    } else if (d.desktopWidth <= 800 || d.desktopHeight <= 1024) {
        d.realWidth = 600;
        d.realHeight = 800;
    } else {
        d.realHeight = 1280;
    }
}

TDisplayTarget ComputeDisplayScale(TDisplayValues& d, bool fullscreen)
{
    d.offsetX = 0;
    TDisplayTarget target;
    if (fullscreen) {
        target = {d.realWidth, d.realHeight};
        d.scaleX = float(d.realWidth) / float(d.designWidth);
        // 4:3 fullscreen on a screen up to 1024 wide scales by 1024 columns. With offsetX -168,
        // window x 0 maps to design column 168.
        if (AspectOf(unsigned(d.realWidth), unsigned(d.realHeight)) == kAspect4x3 && d.desktopWidth <= 1024) {
            d.scaleX = float(d.realWidth) / 1024.0f;
            d.offsetX = -168;
        }
    } else {
        target = {d.windowedWidth, d.windowedHeight};
        d.scaleX = float(d.windowedWidth) / float(d.designWidth);
        // A 4:3 window gets the same 1024-column scale and offset whatever the desktop width.
        if (AspectOf(unsigned(d.windowedWidth), unsigned(d.windowedHeight)) == kAspect4x3) {
            d.scaleX = float(d.windowedWidth) / 1024.0f;
            d.offsetX = -168;
        }
    }
    // The vertical scale always covers the whole design height.
    d.scaleY = float(target.height) / float(d.designHeight);
    d.offsetY = 0;
    // A window a few pixels larger than the area it shows gets that area
    // unscaled and centred: stretching every picture by a fraction of a per
    // cent blurs it and, on the software renderer, costs the most of a frame.
    if (d.scaleX >= 1.0f && d.scaleX <= kNearOneScale && d.scaleY >= 1.0f && d.scaleY <= kNearOneScale) {
        // Example: a 1300x790 window for a 1280x768 design gives scales 1.016 and 1.029, so both
        // become 1, offsetX is 10 and offsetY is 11.
        const int shownWidth = d.offsetX != 0 ? 1024 : d.designWidth;
        d.offsetX += (target.width - shownWidth) / 2;
        d.offsetY = (target.height - d.designHeight) / 2;
        d.scaleX = 1.0f;
        d.scaleY = 1.0f;
    }
    // Example: an 800x600 window at scale 800/1024 gives shownWidth 1024.
    d.shownWidth = d.scaleX > 0.0f ? int(std::lround(float(target.width) / d.scaleX)) : 0;
    return target;
}

void ChooseScreenResolution()
{
    TDisplayModeSet modes;
    ListDisplayModes(modes);
    ChooseScreenResolution(Display(), modes);
}

TDisplayTarget UpdateDisplayMode(bool fullscreen, bool apply)
{
    TDisplayValues& d = Display();
    // The mode list is read again from SDL on every call.
    ChooseScreenResolution();
    TLogger::Log("mWidthBeforeStart %d  mHeightBeforeStart %d", d.desktopWidth, d.desktopHeight);
    ChooseRealSize(d, fullscreen);
    TDisplayTarget target;
    if (apply) {
        target = ComputeDisplayScale(d, fullscreen);
        // The window changes only when applying; otherwise target stays 0 x 0.
        TPlatform::Instance()->SetDisplayMode(target.width, target.height, fullscreen);
    }
    TLogger::Log("update display fullscreen = %d mRealResolutionWidth =  %d  mRealResolutionHeight = %d  "
                 "mWindowedResolutionWidth =  %d  mWindowedResolutionHeight = %d offsetx = %d  offsety = %d",
                 fullscreen ? 1 : 0, d.realWidth, d.realHeight, d.windowedWidth, d.windowedHeight, d.offsetX,
                 d.offsetY);
    TLogger::Log("scalex=%f scaley=%f", d.scaleX, d.scaleY);
    return target;
}
