// The shipped main menu and dialogs, built in the real program: every control
// they need is there with the right class, every picture loaded, every text
// key has a term in a font that exists, and every control and text fits
// inside its window, so nothing is clipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WindowManager.h"
#include "game/GameEntry.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "game/screens/SelectUserWindow.h"
#include "game/screens/UserNameWindow.h"
#include "tests/FirstScreen.h"

namespace {

// Each test starts the whole program, removes its first screens, and shuts it down afterwards. The
// windows are therefore built from the shipped files with the real styles, terms and fonts.
class ScreenFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Startup answers 0 on success. The assert stops the test before it reaches a half-built
        // program.
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
    }
    void TearDown() override { GameShutdown(); }

    // Checks one label's text: a term, a font, and room for it.
    static void CheckLabel(const std::string& where, TSimpleTextImage* label, int w, int h)
    {
        // The font is checked even when the text is empty, so a label without one is always
        // reported.
        ASSERT_NE(label, nullptr) << where;
        EXPECT_NE(label->GetFont(), nullptr) << where;
        const std::string& key = label->GetTextKey();
        if (!key.empty()) {
            // The lookup counts as failed when it gives back the key's own text, since that is
            // what a key without a term would show.
            EXPECT_NE(TTermins::Instance()->GetWText(key), Utf8ToWide(key)) << where << ": no term " << key;
        }
        const std::u16string& text = label->GetText();
        // Nothing can be measured without text or a font, and the missing font was already
        // reported above.
        if (text.empty() || !label->GetFont())
            return;
        // Wrapped labels must fit their height when laid out at width w. Single-line labels must
        // draw no wider than w, using the width DrawLine answers.
        if (label->mWrapped)
            EXPECT_LE(label->MeasureWrapped(w, text), h) << where << ": " << ToUtf8(text);
        else
            EXPECT_LE(label->DrawLine(text, 0, 0, TColor32{}, w, label->mAlign, false, 0, -1), w)
                << where << ": " << ToUtf8(text);
    }

    // Every child inside the window; buttons with their pictures and captions.
    static void CheckWindow(const std::string& file, TMyWindow* window)
    {
        SCOPED_TRACE(file);
        // Only direct children are checked, in the window's own coordinates, from 0 to its width
        // and height.
        ASSERT_NE(window, nullptr);
        // Dialogs are shown centred, wherever their flight starts.
        EXPECT_LE(window->GetW(), 1360);
        EXPECT_LE(window->GetH(), 768);
        for (TMyWindow* child : window->GetChildren()) {
            const std::string where = child->mName;
            EXPECT_GE(child->GetX(), 0) << where;
            EXPECT_GE(child->GetY(), 0) << where;
            EXPECT_LE(child->GetX() + child->GetW(), window->GetW()) << where;
            EXPECT_LE(child->GetY() + child->GetH(), window->GetH()) << where;
            // Buttons are checked before plain labels, so a button's caption is measured against
            // its text area rather than as a separate child.
            if (auto* button = dynamic_cast<TMyButton*>(child)) {
                EXPECT_TRUE(button->mSprite.mTexture) << where;
                if (TSimpleTextImage* caption = button->GetCaption()) {
                    // A zero-width text rect means the caption uses the whole button. A 200 by 56
                    // button with no rect gets its caption checked in 200 by 56.
                    const TWindowRect r = button->mTextRect.w ? button->mTextRect
                                                              : TWindowRect{0, 0, button->GetW(), button->GetH()};
                    EXPECT_LE(button->GetX() + r.x + r.w, window->GetW()) << where;
                    // The caption is refreshed before measuring so its text and term are current.
                    caption->RefreshText();
                    CheckLabel(where + " caption", caption, r.w, r.h);
                }
            } else if (auto* label = dynamic_cast<TSimpleTextImage*>(child)) {
                CheckLabel(where, label, label->GetW(), label->GetH());
            } else if (auto* slider = dynamic_cast<TBaseSlider*>(child)) {
                // A slider with no travel would leave its thumb unable to move.
                EXPECT_GT(slider->GetTravel(), 0) << where;
            }
        }
    }
};

} // namespace

TEST_F(ScreenFilesTest, MenuAndDialogsHaveTheirControlsAndEverythingFits)
{
    // The second name becomes the one shown, as namelbl proves. Ten wide letters test the longest
    // name the dialogs must fit.
    ASSERT_TRUE(TSettings::Instance()->AddUser("ЖЖЖЖЖЖЖЖЖЖ")); // ten of the widest letter
    TSettings::Instance()->AddUser("WWWWWWWWWW");

    auto menu = std::make_unique<TMainMenu>();
    // One update before checking lets the menu fill in its labels.
    menu->Update(0.0f);
    CheckWindow("ui/mainmenu.xml", menu.get());
    for (const char* name : {"main_play", "main_help", "main_options", "main_profiles", "main_exit", "main_moregames"})
        EXPECT_NE(dynamic_cast<TMyButton*>(menu->FindChild(name)), nullptr) << name;
    EXPECT_EQ(ToUtf8(dynamic_cast<TSimpleTextImage*>(menu->FindChild("namelbl"))->GetText()), "WWWWWWWWWW");
    // The column inside its box, top down in order.
    EXPECT_EQ(menu->FindChild("main_help")->GetY(), 406);
    // The help button opens a column that starts at 406. With a 56-high exit button, the column
    // must end by 686 (406 plus 280).
    EXPECT_LT(menu->FindChild("main_options")->GetY(), menu->FindChild("main_profiles")->GetY());
    EXPECT_LE(menu->FindChild("main_exit")->GetY() + 56, 406 + 280);

    auto name = std::make_unique<TUserNameWindow>(nullptr);
    CheckWindow("ui/username.xml", name.get());
    ASSERT_NE(name->GetEdit(), nullptr);
    // The longest name fits the field.
    name->GetEdit()->SetTextSelected(u"ЖЖЖЖЖЖЖЖЖЖ", true);
    // The width of all ten characters plus an 8-unit margin must stay within the edit field.
    EXPECT_LE(name->GetEdit()->TextWidth(0, 10) + 8, name->GetEdit()->GetW());

    auto users = std::make_unique<TSelectUserWindow>(nullptr);
    CheckWindow("ui/selectuser.xml", users.get());
    // Every player slot has its own name label.
    for (int i = 0; i < TSelectUserWindow::kSlots; ++i)
        EXPECT_NE(users->GetNameLabel(i), nullptr) << i;

    auto options = std::make_unique<TOptionsWindow>("ui/options.xml", nullptr);
    CheckWindow("ui/options.xml", options.get());
    for (int32_t id : {TOptionsWindow::kMusicSliderId, TOptionsWindow::kSoundSliderId})
        EXPECT_NE(dynamic_cast<TBaseSlider*>(options->FindChildById(id)), nullptr) << id;
    // The checkbox named fullscreen carries the id the options code answers to.
    EXPECT_EQ(options->FindChild("fullscreen")->mId, TOptionsWindow::kFullscreenId);

    auto difficulty = std::make_unique<TSelectDifficultyModeWindow>(nullptr);
    for (const char* preset : {"normalcb", "expertcb", "customcb", "casualcb"}) {
        // Each preset's description (and the custom group) fits as shown.
        auto* box = difficulty->FindChild(preset);
        ASSERT_NE(box, nullptr) << preset;
        // Each preset is chosen through the dialog's own click handler, so the window is checked
        // in the layout that preset shows.
        difficulty->OnButtonClick(11, difficulty.get(), box->mId, nullptr);
        CheckWindow(std::string("ui/selectdifficultymode.xml ") + preset, difficulty.get());
    }
    // The custom group's controls must exist whichever preset is shown.
    for (const char* control : {"hintbtn", "hintlbl", "hintsld", "shufflebtn", "shufflelbl", "shufflesld",
                                "freetilesbtn", "usetimerbtn", "showbonustimebtn", "usual1", "usualcaption"})
        EXPECT_NE(difficulty->FindChild(control), nullptr) << control;
}
