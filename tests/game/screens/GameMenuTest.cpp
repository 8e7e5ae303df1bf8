// The game menu from its shipped ui file: its column of buttons, the results
// the board receives, the quit box and the help over it, and that the menu
// always comes back when its dialog has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/UIBox.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HelpWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

using screentest::Journal;

// Each test starts with the menu built from its shipped file, added to the window manager and
// flown in. The recorder collects what the listener hears as strings such as "closed 10 4", which
// hold the window id and then the result.
class GameMenuTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The quit box and help files are loaded along with the menu's own images, since several
        // tests open those dialogs from the menu.
        LoadShipped({"ui/gamemenu.xml", "ui/gamemenu.png", "ui/gamemenu_short.png", "ui/gamemenu_tray.png", "ui/arrowprev.png",
                     "ui/arrownext.png", "ui/quitgame.xml", "ui/mbox.png", "ui/help.xml", "ui/help.png", "help.txt"});
        menu = new TGameMenuWindow("ui/gamemenu.xml", &recorder);
        TMyWindowManager::Instance()->AddWindow(menu);
        // Waiting until the menu is shown lets clicks in the tests reach a settled menu instead of
        // one still flying in.
        RunUntilShown(menu);
    }

    void TearDown() override
    {
        // The tile-set and stage singletons that LoadTileSets fills are destroyed here, so the
        // next test starts without them.
        TTileSetList::Destroy();
        TStageList::Destroy();
        ScreenFixture::TearDown();
    }

    // The shipped tile sets (the first, "ivory", current) and stage list.
    void LoadTileSets()
    {
        CopyShipped("stages.xml");
        // The whole tilesets folder is copied recursively from the folder the run started in,
        // because Load reads the set files it lists.
        std::filesystem::copy(mOldCwd / "assets" / "tilesets", "assets/tilesets",
                              std::filesystem::copy_options::recursive);
        // An ASSERT inside this void helper leaves only the helper, so a test calling it carries
        // on after a failed load.
        ASSERT_TRUE(TTileSetList::Instance()->Load("tilesets/tilesets.xml"));
        ASSERT_TRUE(LoadStages());
    }

    static std::string CurrentSet() { return TTileSetList::Instance()->Current()->name; }
    TMyWindow* Arrow(const char* name) const { return menu->FindChild(name); }

    TMyWindow* Popup(int32_t id) const { return TMyWindowManager::Instance()->FindWindowById(id); }
    // This is true only when no popup at all remains, so it also waits out any dialog the menu
    // opened.
    bool MenuGone() const { return TMyWindowManager::Instance()->GetPopups().empty(); }

    // The fixture never deletes this pointer; tests set it to nullptr once the menu has closed and
    // build a new one when they need it again.
    TGameMenuWindow* menu = nullptr;
};

} // namespace

TEST_F(GameMenuTest, TheSixButtonsStandInAColumnInTheirBox)
{
    // Id 10 is the first number in every "closed 10 N" record the tests expect.
    EXPECT_EQ(menu->mId, 10);
    const TUIBaseBox* box = menu->GetHolder()->FindBox("gamemenu_box");
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* name;
        int id;
    };
    const Case order[] = {{"gamemenu_options", 1}, {"gamemenu_help", 2},    {"gamemenu_quit", 3},
                          {"gamemenu_continue", 4}, {"gamemenu_replay", 5}, {"gamemenu_changedifficulty", 8}};
    // Equal gaps above, between and below; each centred across the box.
    int sumH = 0;
    for (const Case& c : order) {
        TMyWindow* b = menu->FindChild(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        sumH += b->GetH();
    }
    // Six buttons leave seven gaps: one above, five between and one below. For example, a 460-high
    // box with six 60-high buttons gives (460 - 360) / 7 = 14 after integer division, so 2 pixels
    // are left over under the last gap.
    const int gap = (box->mH - sumH) / 7;
    int y = box->mY + gap;
    for (const Case& c : order) {
        TMyWindow* b = menu->FindChild(c.name);
        EXPECT_EQ(b->mId, c.id) << c.name;
        EXPECT_EQ(b->GetY(), y) << c.name;
        // Centring is computed the same way as in the menu: the box's left edge plus half of the
        // width the button leaves free.
        EXPECT_EQ(b->GetX(), box->mX + (box->mW - b->GetW()) / 2) << c.name;
        EXPECT_TRUE(b->mVisible);
        y += b->GetH() + gap;
    }
    // No tile-set entry for the level yet: no arrows.
    for (const char* name : {"prev", "next"}) {
        ASSERT_NE(menu->FindChild(name), nullptr);
        EXPECT_FALSE(menu->FindChild(name)->mVisible) << name;
        EXPECT_FALSE(menu->FindChild(name)->mHovered) << name;
    }
    // With no tile-set list supplied, stepping either way leaves the index at 0.
    menu->StepTileSet(1);
    menu->StepTileSet(-3);
    EXPECT_EQ(menu->TileSetIndex(), 0);
}

TEST_F(GameMenuTest, ContinueAndReplayCloseTheMenuWithTheirIds)
{
    for (const char* name : {"gamemenu_continue", "gamemenu_replay"}) {
        recorder.calls.clear();
        // The menu from SetUp serves the first pass; the second pass builds a new one, because the
        // first has closed and been cleared.
        if (!menu) {
            menu = new TGameMenuWindow("ui/gamemenu.xml", &recorder);
            TMyWindowManager::Instance()->AddWindow(menu);
            RunUntilShown(menu);
        }
        Click(menu->FindChild(name));
        // A click starts the fly-out at once; the result reaches the listener only after the menu
        // has left the popups.
        EXPECT_EQ(menu->GetState(), TFlyWindow::kStateFlyingOut) << name;
        RunUntil([this] { return MenuGone(); });
        EXPECT_TRUE(MenuGone());
        // Index 9 is the first letter after "gamemenu_", so 'c' for continue expects result 4 and
        // 'r' for replay expects 5.
        const std::string expected = std::string("closed 10 ") + (name[9] == 'c' ? "4" : "5");
        EXPECT_EQ(recorder.calls, (Journal{expected})) << name;
        menu = nullptr;
    }
}

TEST_F(GameMenuTest, TheQuitBoxCancelledBringsTheMenuBackAndConfirmedClosesItWithThree)
{
    Click(menu->FindChild("gamemenu_quit"));
    EXPECT_FALSE(menu->mVisible);
    // Id 44 is the quit box. Its fly listener is the menu, so its close goes to the menu and not
    // to the recorder.
    auto* box = dynamic_cast<TFlyWindow*>(Popup(44));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFlyListener(), menu);
    RunUntilShown(box);
    Click(box->FindChild("no"));
    RunUntil([this] { return Popup(44) == nullptr; });
    EXPECT_TRUE(menu->mVisible);
    EXPECT_EQ(menu->GetState(), TFlyWindow::kStateShown);
    // Cancelling the quit box reports nothing to the board; the menu only shows itself again.
    EXPECT_TRUE(recorder.calls.empty());

    Click(menu->FindChild("gamemenu_quit"));
    box = dynamic_cast<TFlyWindow*>(Popup(44));
    ASSERT_NE(box, nullptr);
    RunUntilShown(box);
    Click(box->FindChild("yes"));
    RunUntil([this] { return MenuGone(); });
    EXPECT_TRUE(MenuGone());
    // Only the menu's own close is recorded; the box's "yes" reaches the board as result 3.
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 3"}));
}

TEST_F(GameMenuTest, HelpOpensOverTheHiddenMenuAndClosingItShowsTheMenu)
{
    Click(menu->FindChild("gamemenu_help"));
    EXPECT_FALSE(menu->mVisible);
    // Id 333 is the help window opened over the hidden menu.
    auto* help = dynamic_cast<THelpWindow*>(Popup(333));
    ASSERT_NE(help, nullptr);
    RunUntilShown(help);
    Click(help->NextButton());
    EXPECT_EQ(help->Book().mPageIndex, 1);
    Click(help->CloseButton());
    RunUntil([this] { return Popup(333) == nullptr; });
    EXPECT_TRUE(menu->mVisible);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(GameMenuTest, ADialogTakenAwayWithoutClosingStillBringsTheMenuBack)
{
    Click(menu->FindChild("gamemenu_help"));
    ASSERT_FALSE(menu->mVisible);
    // The board's level end removes and deletes the help window directly.
    delete TMyWindowManager::Instance()->RemoveWindowById(333);
    EXPECT_EQ(menu->Dialog(), nullptr);
    // A single 0.05 s update is enough for the menu to show itself again.
    TMyWindowManager::Instance()->Update(0.05f);
    EXPECT_TRUE(menu->mVisible);
    // The menu still works afterwards.
    Click(menu->FindChild("gamemenu_continue"));
    RunUntil([this] { return MenuGone(); });
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 4"}));
}

TEST_F(GameMenuTest, TheArrowsChooseAmongTheModesTileSetsAndCloseAppliesTheChoice)
{
    LoadTileSets();
    ASSERT_EQ(CurrentSet(), "ivory");
    // A mode with one set, or without changing, shows no arrows.
    for (int type : {4, 28}) {
        menu->UseTileSets(TStageList::Instance()->FindGameTypeTilesets(type));
        EXPECT_FALSE(Arrow("prev")->mVisible) << type;
        EXPECT_FALSE(Arrow("next")->mVisible) << type;
        // Nor an empty tray under a caption.
        EXPECT_FALSE(Arrow("tray")->mVisible) << type;
        EXPECT_FALSE(Arrow("gamemenu_tiles")->mVisible) << type;
    }
    // The classic game may use "ivory" and "jade".
    const TGameTypeTilesets* classic = TStageList::Instance()->FindGameTypeTilesets(0);
    ASSERT_NE(classic, nullptr);
    ASSERT_EQ(classic->tilesets, (std::vector<std::string>{"ivory", "jade"}));
    menu->UseTileSets(classic);
    EXPECT_TRUE(Arrow("prev")->mVisible);
    EXPECT_TRUE(Arrow("next")->mVisible);
    EXPECT_TRUE(Arrow("tray")->mVisible);
    EXPECT_TRUE(Arrow("gamemenu_tiles")->mVisible);
    EXPECT_EQ(menu->TileSetIndex(), 0);
    // At index 0 "prev" stays visible but disabled, while "next" is enabled.
    EXPECT_TRUE(Arrow("prev")->mDisabled);
    EXPECT_FALSE(Arrow("next")->mDisabled);

    Click(Arrow("next"));
    EXPECT_EQ(menu->TileSetIndex(), 1);
    EXPECT_TRUE(Arrow("next")->mDisabled);
    EXPECT_FALSE(Arrow("prev")->mDisabled);
    menu->StepTileSet(1); // at the end: stays
    EXPECT_EQ(menu->TileSetIndex(), 1);
    EXPECT_TRUE(Arrow("next")->mDisabled);
    EXPECT_EQ(CurrentSet(), "ivory"); // nothing changes before the menu closes
    EXPECT_EQ(menu->GetState(), TFlyWindow::kStateShown);
    // Drawing with the chooser shown must not fail; nothing is checked.
    menu->Draw();

    Click(menu->FindChild("gamemenu_continue"));
    // The chosen set is applied as soon as "continue" is clicked, before the fly-out ends.
    EXPECT_EQ(CurrentSet(), "jade");
    RunUntil([this] { return MenuGone(); });
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 4"}));

    // The menu opens on the current set; stepping away and back applies nothing.
    menu = new TGameMenuWindow("ui/gamemenu.xml", &recorder);
    TMyWindowManager::Instance()->AddWindow(menu);
    menu->UseTileSets(classic);
    // The new menu opens at index 1 because "jade" is now current.
    EXPECT_EQ(menu->TileSetIndex(), 1);
    // "ivory" is selected behind the menu's back. After stepping away and back the menu sits on
    // its opening index again, so closing leaves "ivory" current instead of applying "jade".
    TTileSetList::Instance()->SelectByName("ivory");
    menu->StepTileSet(-1);
    menu->StepTileSet(1);
    menu->Close(5);
    EXPECT_EQ(CurrentSet(), "ivory");
}

TEST_F(GameMenuTest, ThePanelEndsOneMarginUnderTheLastControlWithAndWithoutTheChooser)
{
    LoadTileSets();
    const struct {
        int type;
        bool chooser;
    } cases[] = {{4, false}, {0, true}, {28, false}};
    int margins[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        menu->UseTileSets(TStageList::Instance()->FindGameTypeTilesets(cases[i].type));
        // A zero-time update runs before the children and background are measured.
        menu->Update(0.0f);
        ASSERT_EQ(Arrow("tray")->mVisible, cases[i].chooser) << cases[i].type;
        int lowest = 0;
        for (const TMyWindow* child : menu->GetChildren())
            if (child->mVisible)
                lowest = std::max(lowest, child->GetY() + child->GetH());
        // The margin is the window height minus the lowest bottom edge among the visible children.
        margins[i] = menu->GetH() - lowest;
        // The picture is the window: no paper is cut off or left over.
        ASSERT_TRUE(menu->GetBackground().mTexture);
        EXPECT_EQ(menu->GetBackground().mTexture->GetHeight(), menu->GetH()) << cases[i].type;
        EXPECT_EQ(menu->GetBackground().mTexture->GetWidth(), menu->GetW()) << cases[i].type;
        // Still in the middle of the screen.
        EXPECT_EQ(menu->GetY() + menu->GetH() / 2, 384) << cases[i].type;
    }
    EXPECT_GE(margins[1], 24);
    EXPECT_LE(margins[1], 48);
    // Modes without the chooser must end with the same margin as the classic mode that has it.
    EXPECT_EQ(margins[0], margins[1]);
    EXPECT_EQ(margins[2], margins[1]);
}

TEST_F(GameMenuTest, AConfirmedQuitAppliesTheChosenTileSetFirst)
{
    LoadTileSets();
    // The test relies on mode 21 listing "jade" right after the current "ivory", so one "next"
    // click selects it.
    menu->UseTileSets(TStageList::Instance()->FindGameTypeTilesets(21));
    Click(Arrow("next"));
    Click(menu->FindChild("gamemenu_quit"));
    auto* box = dynamic_cast<TFlyWindow*>(Popup(44));
    ASSERT_NE(box, nullptr);
    RunUntilShown(box);
    // Opening the quit box does not apply the choice; only a confirmed "yes" does.
    EXPECT_EQ(CurrentSet(), "ivory");
    Click(box->FindChild("yes"));
    RunUntil([this] { return MenuGone(); });
    EXPECT_EQ(CurrentSet(), "jade");
    EXPECT_EQ(recorder.calls, (Journal{"closed 10 3"}));
}
