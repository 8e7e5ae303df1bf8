// The difficulty dialog over the program's own data: what a new player is
// offered, custom values in and out of the sliders, what OK stores and
// Cancel keeps, the preset descriptions, and a table with too few presets.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WindowManager.h"
#include "game/GameEntry.h"
#include "game/board/DifficultyTable.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "tests/FirstScreen.h"

namespace {

// Tests drive the difficulty dialog through a fixture that starts the game with no stored players,
// clears the first screen away, adds the player Pat and keeps Pat's profile. Open deletes any
// earlier dialog and builds a new one, so a test can reopen it after a confirm and see what the
// stored profile now feeds in. Press sends button ids straight to OnButtonClick, flipping check
// boxes first as a click would. Results are read back from the profile, the saved profile file,
// the preset table and the log.
class DifficultyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Players are forgotten before startup so that Pat is added to an empty list of players.
        firstscreen::ForgetPlayers();
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
        ASSERT_TRUE(TSettings::Instance()->AddUser("Pat"));
        profile = TUserInfo::Instance();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that never opened the dialog still tears
        // down.
        delete window;
        GameShutdown();
    }
    void Open()
    {
        // The old dialog goes first, so each opening reads the profile as it stands now.
        delete window;
        window = new TSelectDifficultyModeWindow(nullptr);
    }
    TMyButton* Box(const char* name) const { return dynamic_cast<TMyButton*>(window->FindChild(name)); }
    TBaseSlider* Slider(const char* name) const { return dynamic_cast<TBaseSlider*>(window->FindChild(name)); }
    std::string Text(const char* name) const
    {
        auto* label = dynamic_cast<TSimpleTextImage*>(window->FindChild(name));
        // A missing label yields a text no expected value equals, so the comparison fails instead
        // of dereferencing null.
        return label ? ToUtf8(label->GetText()) : "no label";
    }
    // A child that does not exist counts as hidden.
    bool Shown(const char* name) const { return window->FindChild(name) && window->FindChild(name)->mVisible; }
    void Press(int32_t id)
    {
        // A check box toggles before its listener hears of it, as a click does.
        for (TMyWindow* child : window->GetChildren())
            if (auto* button = dynamic_cast<TMyButton*>(child); button && button->mId == id && button->mCheckbox)
                button->mTicked = !button->mTicked;
        // The dialog's own id stands as the sender.
        window->OnButtonClick(window->mId, window, id, nullptr);
    }
    static std::string ProfileFile()
    {
        // Raw bytes are read so that Cancel can be checked against the file byte for byte.
        std::ifstream in(firstscreen::UserFolder() / "user1", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    TUserInfo* profile = nullptr;
    TSelectDifficultyModeWindow* window = nullptr;
};

} // namespace

TEST_F(DifficultyWindowTest, NewPlayerIsOfferedCasualAndOkStoresItsPreset)
{
    ASSERT_EQ(profile->Difficulty(), TUserInfo::kNoDifficulty);
    Open();
    EXPECT_EQ(window->GetDifficulty(), 0);
    EXPECT_TRUE(Box("casualcb")->mTicked);
    EXPECT_FALSE(Box("customcb")->mTicked);
    EXPECT_TRUE(Shown("usual1"));
    EXPECT_FALSE(Shown("hintsld"));
    EXPECT_EQ(Text("usual1"), "A hint every 10 seconds");
    // Custom starts from the fourth preset (hint 30 in 10 … 120).
    const TBaseMahjongSettings* custom = TDifficultyTable::Instance()->Preset(3);
    ASSERT_NE(custom, nullptr);
    // The slider runs from 0 to 1 over hints of 10 to 120 seconds, so a hint of 30 sits at (30 -
    // 10) / 110 ≈ 0.18.
    EXPECT_NEAR(Slider("hintsld")->GetValue(), float(custom->hintRecharge - 10) / 110.0f, 1e-5f);
    EXPECT_EQ(Text("hintlbl"), std::to_string(custom->hintRecharge));

    Press(TSelectDifficultyModeWindow::kConfirmId);
    // Confirm closes with -1, Cancel with -2.
    EXPECT_EQ(window->GetCloseResult(), -1);
    EXPECT_EQ(profile->Difficulty(), 0);
    const TBaseMahjongSettings* casual = TDifficultyTable::Instance()->Preset(0);
    EXPECT_EQ(profile->MahjongSettings()->hintRecharge, casual->hintRecharge);
    EXPECT_EQ(profile->MahjongSettings()->shuffleRecharge, casual->shuffleRecharge);
    // Saved: a fresh profile read from the file holds the choice.
    TUserInfo reread;
    // A separate profile loaded from the saved file proves the choice reached the file and not
    // only memory.
    ASSERT_TRUE(reread.Load("user:user1"));
    EXPECT_EQ(reread.Difficulty(), 0);
}

TEST_F(DifficultyWindowTest, CustomValuesGoThroughTheSlidersAndTheRestStays)
{
    TBaseMahjongSettings rules = *profile->MahjongSettings();
    rules.hintRecharge = 30;
    rules.shuffleRecharge = 200;
    rules.glitterRecharge = 7;
    rules.layoutTime[3] = 12.5f;
    profile->SetMahjongSettings(rules);
    profile->SetDifficulty(3);
    Open();
    EXPECT_TRUE(Box("customcb")->mTicked);
    EXPECT_TRUE(Shown("hintsld"));
    EXPECT_FALSE(Shown("usual1"));
    EXPECT_FALSE(Shown("usualcaption"));
    EXPECT_NEAR(Slider("hintsld")->GetValue(), 20.0f / 110.0f, 1e-5f);

    // Hint off: its slider hides, its label says so; confirmed, 0 is stored.
    Press(TSelectDifficultyModeWindow::kHintSwitchId);
    EXPECT_FALSE(Shown("hintsld"));
    EXPECT_EQ(Text("hintlbl"), "off");
    // Dragging the shuffle slider shows the seconds.
    TBaseSlider* shuffle = Slider("shufflesld");
    // Moving the slider does not update the label by itself here, so the listener is called by
    // hand.
    shuffle->SetValue01(0.5f);
    window->OnSliderChanging(shuffle->mId, 0.5f, shuffle);
    EXPECT_EQ(Text("shufflelbl"), "205");
    Press(TSelectDifficultyModeWindow::kConfirmId);
    EXPECT_EQ(profile->Difficulty(), 3);
    // The hint is stored as 0 when switched off, while the glitter and layout time set before
    // opening pass through unchanged.
    EXPECT_EQ(profile->MahjongSettings()->hintRecharge, 0);
    EXPECT_EQ(profile->MahjongSettings()->shuffleRecharge, 205);
    EXPECT_EQ(profile->MahjongSettings()->glitterRecharge, 7);
    EXPECT_FLOAT_EQ(profile->MahjongSettings()->layoutTime[3], 12.5f);

    // Untouched, confirming stores the same values again.
    Open();
    // The stored hint is 0, so the dialog reopens with the hint off, and this press turns it back
    // on at whatever the slider holds; only the lower bound of 10 is checked.
    Press(TSelectDifficultyModeWindow::kHintSwitchId); // back on: the slider's 10 … 120 position
    Press(TSelectDifficultyModeWindow::kConfirmId);
    EXPECT_EQ(profile->MahjongSettings()->shuffleRecharge, 205);
    EXPECT_GE(profile->MahjongSettings()->hintRecharge, 10);
}

TEST_F(DifficultyWindowTest, CancelKeepsTheProfileAndThePresetsDescribeThemselves)
{
    profile->SetDifficulty(2);
    TSettings::Instance()->SaveCurrentProfile();
    const std::string before = ProfileFile();
    Open();
    // Difficulty buttons carry an id one above their difficulty: id 2 selects 1, id 3 selects 2.
    Press(2); // normal
    EXPECT_EQ(window->GetDifficulty(), 1);
    EXPECT_TRUE(Box("normalcb")->mTicked);
    EXPECT_FALSE(Box("expertcb")->mTicked);
    EXPECT_EQ(Text("usual1"), "A hint every 30 seconds");
    EXPECT_EQ(Text("usual4"), "No clock: the standard game");
    Press(4); // custom shows its group
    EXPECT_TRUE(Shown("freetilesbtn"));
    EXPECT_FALSE(Shown("usual2"));
    Press(TSelectDifficultyModeWindow::kCancelId);
    EXPECT_EQ(window->GetCloseResult(), -2);
    EXPECT_EQ(profile->Difficulty(), 2);
    // Cancel leaves the saved profile untouched, byte for byte.
    EXPECT_EQ(ProfileFile(), before);
}

TEST_F(DifficultyWindowTest, TooFewPresetsFallBackToTheDefaults)
{
    TiXmlDocument doc;
    doc.Parse("<difficulty><settings hintrecharge=\"15\"/></difficulty>");
    // The table is destroyed first so that Instance builds a fresh one holding only this single
    // preset.
    TDifficultyTable::Destroy();
    TDifficultyTable::Instance()->Load(doc.RootElement());
    ASSERT_EQ(TDifficultyTable::Instance()->PresetCount(), 1);
    Open(); // a new player: custom would start from preset 3
    // Default-constructed settings are the values the dialog must fall back to.
    const TBaseMahjongSettings defaults;
    EXPECT_EQ(Text("hintlbl"), std::to_string(defaults.hintRecharge));
    Press(3); // expert, not in the table
    Press(TSelectDifficultyModeWindow::kConfirmId);
    // Expert is stored as difficulty 2 even though the table lacks it, with default values in
    // place of the preset.
    EXPECT_EQ(profile->Difficulty(), 2);
    EXPECT_EQ(profile->MahjongSettings()->hintRecharge, defaults.hintRecharge);
    std::ifstream in(firstscreen::UserFolder() / "log.txt");
    std::stringstream log;
    log << in.rdbuf();
    // Both lookups that miss are logged: preset 3 for the custom start and preset 2 for expert.
    EXPECT_NE(log.str().find("difficulty: no preset 3 in settings.xml, defaults used"), std::string::npos);
    EXPECT_NE(log.str().find("difficulty: no preset 2 in settings.xml, defaults used"), std::string::npos);
}
