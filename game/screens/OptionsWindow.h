#pragma once
// The options dialog: music and sound volumes (and, when the file has them,
// voice and a fourth), the full-screen switch and the game-cursor switch.
// Every change acts at once; nothing is saved here. Window id 24; its fly
// listener hears the closing button's id. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/FlyWindow.h"

class TBaseSlider;

class TOptionsWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = 24;
    static constexpr int32_t kFullscreenId = 2;
    static constexpr int32_t kMusicSliderId = 5;
    static constexpr int32_t kSoundSliderId = 6;
    static constexpr int32_t kVoiceSliderId = 9;
    static constexpr int32_t kFourthSliderId = 10;
    // Leaving full screen is refused on desktops this high or lower.
    static constexpr int kMinWindowedDesktopHeight = 601;
    // Without "ok" nothing closes the panel.
    static constexpr std::initializer_list<const char*> kControls = {"ok"};

    TOptionsWindow(const std::string& fileName, TFlyWindowListener* listener);
    // Stops the music it started itself.
    ~TOptionsWindow() override;

    // The flight, then the full-screen box follows the real state.
    bool Update(float dt) override;
    void CanClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button, bool* allow) override;
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) override;

    bool StartedMusic() const { return mStartedMusic; }

private:
    TMyButton* mFullscreenBox = nullptr;
    TMyButton* mWidescreenBox = nullptr;
    TMyButton* mCursorBox = nullptr;
    TMyButton* mMenuButton = nullptr;
    TMyButton* mOkButton = nullptr;
    TMyButton* mDifficultyButton = nullptr;
    TBaseSlider* mMusicSlider = nullptr;
    TBaseSlider* mSoundSlider = nullptr;
    TBaseSlider* mVoiceSlider = nullptr;
    TBaseSlider* mFourthSlider = nullptr;
    bool mStartedMusic = false;
    TWindowWatch mTooSmallBox; // shown in the panel's place, null when none
    bool mHiddenForBox = false;
};
