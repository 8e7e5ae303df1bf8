#pragma once
// The difficulty dialog: casual, normal and expert from the difficulty table,
// or custom with hint and shuffle recharge sliders and three rule switches.
// OK (-1) stores the choice in the current profile and saves it; Cancel (-2)
// changes nothing. Window id 11. Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/MahjongSettings.h"
#include "engine/ui/FlyWindow.h"

class TBaseSlider;
class TSimpleTextImage;

class TSelectDifficultyModeWindow : public TFlyWindow, public TFlyWindowListener {
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr int32_t kConfirmId = -1;
    static constexpr int32_t kCancelId = -2;
    static constexpr int32_t kHintSwitchId = 101;
    static constexpr int32_t kShuffleSwitchId = 102;
    static constexpr int kCustom = 3;
    // Without "ok" no choice is ever made.
    static constexpr std::initializer_list<const char*> kControls = {"ok"};

    explicit TSelectDifficultyModeWindow(TFlyWindowListener* listener);
    ~TSelectDifficultyModeWindow() override;

    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) override;

    int GetDifficulty() const { return mDifficulty; }

    // The preset of that index, or the rules' defaults (logged) when the
    // table has none.
    static TBaseMahjongSettings PresetOrDefault(int index);

private:
    // One recharge: its switch, its value label and its slider with the
    // table's bounds.
    struct TRecharge {
        TMyButton* button = nullptr;
        TSimpleTextImage* label = nullptr;
        TBaseSlider* slider = nullptr;
        float min = 0.0f;
        float max = 0.0f;
        // The slider's value in seconds.
        float Value() const;
        void SetValue(float seconds);
    };

    void Fill(const TBaseMahjongSettings& rules);
    void FillRecharge(TRecharge& recharge, int32_t seconds);
    void ShowChoice();
    void SwitchRecharge(TRecharge& recharge);
    void Apply();
    static void ShowSeconds(TSimpleTextImage* label, float seconds);
    static void ShowControl(TMyWindow* window, bool shown);

    int mDifficulty = 0;
    TBaseMahjongSettings mSettings;
    std::array<TMyButton*, 4> mModeBoxes{};
    std::vector<TSimpleTextImage*> mUsualLabels;
    TSimpleTextImage* mUsualCaption = nullptr;
    TRecharge mHint;
    TRecharge mShuffle;
    TRecharge mGlitter;
    TMyButton* mFreeTilesButton = nullptr;
    TMyButton* mUseTimerButton = nullptr;
    TMyButton* mShowBonusTimeButton = nullptr;
    std::vector<TMyWindow*> mCustomControls;
};
