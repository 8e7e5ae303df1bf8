#pragma once
// The splash sequence of start-up: "branding/splash1", "branding/splash2",
// ... (".jpg" before ".png"; the first missing number ends the list), each
// fading in over 1 s, shown 2 s while it zooms slowly to 1.1, fading out
// over 1 s, then a pause of 0.5 s (none after the last). A click while an
// image fades in or shows starts a 0.5 s fade-out. After the last image the
// window gives way to the main menu. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Tween.h"
#include "engine/ui/ClassicWindow.h"

class TLogosWindow : public TClassicWindow {
public:
    enum : int32_t {
        kFadingIn = 0,
        kShown = 1,
        kFadingOut = 2,
        kPause = 3,
        kNotStarted = 4,
    };
    static constexpr int32_t kEnded = -2;

    struct Logo {
        std::string image;
        float duration = 2.0f;
    };

    TLogosWindow();
    ~TLogosWindow() override;

    // Always false: the main menu replaces the window.
    bool Update(float dt) override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;

    void NextLogo();

    const std::vector<Logo>& Logos() const { return mLogos; }
    int32_t Index() const { return mIndex; }
    int32_t State() const { return mState; }
    const TFadeSprite& Sprite() const { return mSprite; }
    const TTween& Zoom() const { return mZoom; }

private:
    void CollectLogos();

    std::vector<Logo> mLogos;
    int32_t mIndex = -1;
    int32_t mState = kNotStarted;
    float mTime = 0.0f;
    TFadeSprite mSprite;
    TTween mZoom;
    bool mZoomStarted = false; // once per image
    bool mDrawn = false;
};
