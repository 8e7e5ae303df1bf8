/*
 * A dialog for choosing a difficulty: three presets plus custom, where custom shows the hint and
 * shuffle recharge times and three rule switches. The constructor copies the profile's difficulty
 * and rules and finds the controls, then Fill sets switches and sliders and ShowChoice shows the
 * group for the chosen mode. Clicks change only the window. On confirm, Apply writes the profile
 * and saves it; cancel just closes. Each TRecharge couples a switch, a seconds label and a slider
 * whose 0..1 position maps onto the table's min..max.
 */
#include "game/screens/SelectDifficultyModeWindow.h"
#include "game/screens/FindControl.h"

#include <cstdio>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "game/board/DifficultyTable.h"

namespace {

// Indexed by mDifficulty 0..2. ShowChoice returns before reading it in custom mode, so the custom
// index never reaches this table.
const char* const kPresetKeys[3] = {"dif_casual", "dif_normal", "dif_expert"};

} // namespace

// With min 10 and max 60, a slider at 0.5 reads 10 + 0.5 * 50 = 35 seconds. With equal bounds the
// raw 0..1 position is returned.
float TSelectDifficultyModeWindow::TRecharge::Value() const
{
    // A recharge without a slider reads as 0 seconds, which ShowSeconds shows as off.
    if (!slider)
        return 0.0f;
    // The slider holds its position; the seconds lie between the bounds.
    return min == max ? slider->GetValue() : min + slider->GetValue() * (max - min);
}

void TSelectDifficultyModeWindow::TRecharge::SetValue(float seconds)
{
    // With equal bounds the slider is left where it is, which avoids dividing by zero. With bounds
    // 10..60, 35 seconds sets 0.5.
    if (slider && max != min)
        slider->SetValue01((seconds - min) / (max - min));
}

TBaseMahjongSettings TSelectDifficultyModeWindow::PresetOrDefault(int index)
{
    // A copy is returned, so the caller can store it in the profile.
    if (const TBaseMahjongSettings* preset = TDifficultyTable::Instance()->Preset(index))
        return *preset;
    TLogger::Log("difficulty: no preset %d in settings.xml, defaults used", index);
    return TBaseMahjongSettings();
}

TSelectDifficultyModeWindow::TSelectDifficultyModeWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, "ui/selectdifficultymode.xml", true)
{
    mId = kWindowId;
    TUserInfo* profile = TUserInfo::Instance();
    mDifficulty = profile->Difficulty();
    // A copy: edits in the window do not reach the profile's rules until Apply.
    mSettings = *profile->MahjongSettings();

    const char* const modeNames[4] = {"casualcb", "normalcb", "expertcb", "customcb"};
    for (size_t i = 0; i < mModeBoxes.size(); ++i)
        mModeBoxes[i] = FindControl<TMyButton>(this, modeNames[i]);
    // The labels usual1, usual2, and so on are collected until the first missing number.
    for (int k = 1;; ++k) {
        TSimpleTextImage* label = FindControl<TSimpleTextImage>(this, "usual" + std::to_string(k));
        if (!label)
            break;
        mUsualLabels.push_back(label);
    }
    mUsualCaption = FindControl<TSimpleTextImage>(this, "usualcaption");
    // The entries hold references, so the loop below fills mHint, mShuffle and mGlitter
    // themselves.
    struct {
        TRecharge& recharge;
        const char* name;
    } const recharges[] = {{mHint, "hint"}, {mShuffle, "shuffle"}, {mGlitter, "glitter"}};
    for (const auto& r : recharges) {
        const std::string name = r.name;
        r.recharge.button = FindControl<TMyButton>(this, name + "btn");
        r.recharge.label = FindControl<TSimpleTextImage>(this, name + "lbl");
        r.recharge.slider = FindControl<TBaseSlider>(this, name + "sld");
    }
    mFreeTilesButton = FindControl<TMyButton>(this, "freetilesbtn");
    mUseTimerButton = FindControl<TMyButton>(this, "usetimerbtn");
    mShowBonusTimeButton = FindControl<TMyButton>(this, "showbonustimebtn");

    const TDifficultyTable* table = TDifficultyTable::Instance();
    // The bounds are read before Fill, because SetValue needs them to turn seconds into slider
    // positions.
    mGlitter.min = float(table->glitterMin);
    mGlitter.max = float(table->glitterMax);
    mHint.min = float(table->hintMin);
    mHint.max = float(table->hintMax);
    mShuffle.min = float(table->shuffleMin);
    mShuffle.max = float(table->shuffleMax);

    // Only the custom-mode controls the file actually has join the group that ShowChoice shows and
    // hides together.
    for (TMyWindow* control : {static_cast<TMyWindow*>(mHint.button), static_cast<TMyWindow*>(mShuffle.button),
                               static_cast<TMyWindow*>(mHint.label), static_cast<TMyWindow*>(mShuffle.label),
                               static_cast<TMyWindow*>(mHint.slider), static_cast<TMyWindow*>(mShuffle.slider),
                               static_cast<TMyWindow*>(mFreeTilesButton), static_cast<TMyWindow*>(mUseTimerButton),
                               static_cast<TMyWindow*>(mShowBonusTimeButton)})
        if (control)
            mCustomControls.push_back(control);

    if (mDifficulty < 0 || mDifficulty > kCustom) {
        // No choice yet: casual is offered, custom starts from its own preset.
        mDifficulty = 0;
        Fill(PresetOrDefault(kCustom));
    } else {
        Fill(mSettings);
    }
    ShowChoice();
}

TSelectDifficultyModeWindow::~TSelectDifficultyModeWindow() = default;

void TSelectDifficultyModeWindow::ShowControl(TMyWindow* window, bool shown)
{
    if (window)
        window->SetShown(shown);
}

void TSelectDifficultyModeWindow::ShowSeconds(TSimpleTextImage* label, float seconds)
{
    if (!label)
        return;
    // Zero shows the off_txt term. Any other value is printed as whole seconds, truncated, so 35.9
    // shows 35.
    if (seconds != 0.0f) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", int(seconds));
        label->ClearTextKey();
        label->SetText(text);
    } else {
        label->SetTextKey("off_txt");
    }
}

void TSelectDifficultyModeWindow::FillRecharge(TRecharge& recharge, int32_t seconds)
{
    if (recharge.button)
        recharge.button->mTicked = seconds > 0;
    ShowControl(recharge.slider, mDifficulty == kCustom && seconds != 0);
    recharge.SetValue(float(seconds));
    ShowSeconds(recharge.label, float(seconds));
}

void TSelectDifficultyModeWindow::Fill(const TBaseMahjongSettings& rules)
{
    FillRecharge(mHint, rules.hintRecharge);
    FillRecharge(mShuffle, rules.shuffleRecharge);
    if (mFreeTilesButton)
        mFreeTilesButton->mTicked = rules.showFreeTiles;
    if (mUseTimerButton)
        mUseTimerButton->mTicked = rules.useTimer;
    if (mShowBonusTimeButton)
        mShowBonusTimeButton->mTicked = rules.showBonusTime;
}

void TSelectDifficultyModeWindow::ShowChoice()
{
    // Box i is ticked exactly when i equals mDifficulty, so the four boxes behave as one radio
    // group.
    for (size_t i = 0; i < mModeBoxes.size(); ++i)
        if (mModeBoxes[i])
            mModeBoxes[i]->mTicked = int(i) == mDifficulty;
    const bool custom = mDifficulty == kCustom;
    for (TMyWindow* control : mCustomControls)
        ShowControl(control, custom);
    // A switched-off recharge keeps its slider hidden inside the group.
    if (custom) {
        // Run after the whole group is shown, so a recharge whose switch is off ends with its
        // slider hidden.
        ShowControl(mHint.slider, mHint.button && mHint.button->mTicked);
        ShowControl(mShuffle.slider, mShuffle.button && mShuffle.button->mTicked);
    }
    for (TSimpleTextImage* label : mUsualLabels)
        ShowControl(label, !custom);
    ShowControl(mUsualCaption, !custom);
    if (custom)
        return;
    // For example, normal with three labels sets the keys dif_normal1, dif_normal2 and
    // dif_normal3.
    for (size_t k = 0; k < mUsualLabels.size(); ++k) {
        char key[64];
        std::snprintf(key, sizeof key, "%s%d", kPresetKeys[mDifficulty], int(k + 1));
        mUsualLabels[k]->SetTextKey(key);
    }
}

void TSelectDifficultyModeWindow::SwitchRecharge(TRecharge& recharge)
{
    // The slider and label follow the switch's current tick. When the switch is on, the label
    // shows the slider's last position in seconds.
    const bool on = recharge.button && recharge.button->mTicked;
    ShowControl(recharge.slider, on);
    ShowSeconds(recharge.label, on ? recharge.Value() : 0.0f);
}

void TSelectDifficultyModeWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId,
                                                TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
    mCloseResult = buttonId;
    switch (buttonId) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Buttons 1..4 map to modes 0..3, in the same order as the four mode boxes.
        mDifficulty = buttonId - 1;
        ShowChoice();
        break;
    case kHintSwitchId:
        SwitchRecharge(mHint);
        break;
    case kShuffleSwitchId:
        SwitchRecharge(mShuffle);
        break;
    case kCancelId:
        Close(kCancelId);
        break;
    case kConfirmId:
        Close(kConfirmId);
        // The profile changes only on confirm; cancel closes without touching it.
        Apply();
        break;
    default:
        break;
    }
}

void TSelectDifficultyModeWindow::Apply()
{
    TUserInfo* profile = TUserInfo::Instance();
    if (mDifficulty == kCustom) {
        TBaseMahjongSettings* rules = profile->MahjongSettings();
        // A ticked switch stores the slider's seconds truncated to a whole number. An unticked or
        // missing switch stores 0, the value for off.
        rules->hintRecharge = mHint.button && mHint.button->mTicked ? int32_t(mHint.Value()) : 0;
        rules->shuffleRecharge = mShuffle.button && mShuffle.button->mTicked ? int32_t(mShuffle.Value()) : 0;
        if (mFreeTilesButton)
            rules->showFreeTiles = mFreeTilesButton->mTicked;
        if (mUseTimerButton)
            rules->useTimer = mUseTimerButton->mTicked;
        if (mShowBonusTimeButton)
            rules->showBonusTime = mShowBonusTimeButton->mTicked;
        // the board takes the new recharge times into its buttons: with the board
    } else {
        // A preset replaces the whole rule set, dropping any custom edits. A missing preset gives
        // default rules.
        profile->SetMahjongSettings(PresetOrDefault(mDifficulty));
    }
    // The profile is saved on every confirm, so the choice is kept without waiting for a later
    // save.
    profile->SetDifficulty(mDifficulty);
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
}

void TSelectDifficultyModeWindow::OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider)
{
    (void)sliderId, (void)value;
    // Each label follows its slider as it moves, including glitter's. Nothing is written to the
    // profile here.
    for (TRecharge* recharge : {&mGlitter, &mHint, &mShuffle})
        if (slider && slider == recharge->slider)
            ShowSeconds(recharge->label, recharge->Value());
}
