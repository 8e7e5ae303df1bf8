// The pause card on the real program: focus loss adds it over a paused
// screen, focus back removes it, and only a space or escape closes it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "SdlEvents.h"
#include "game/screens/PauseWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

using namespace sdltest;

namespace {

class PauseWindowTest : public screentest::ProgramFixture {
protected:
    static TMyWindow* Card() { return TMyWindowManager::Instance()->FindWindowById(TPauseWindow::kWindowId); }
    static void Focus(bool gained)
    {
        Push(WindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST,
                         SDL_GetWindowID(TGameApp::Window())));
        ASSERT_TRUE(GameRunTicks(1));
    }
};

} // namespace

TEST_F(PauseWindowTest, FocusLossAddsTheCardAndFocusBackRemovesIt)
{
    Focus(false);
    TMyWindow* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(dynamic_cast<TPauseWindow*>(card), card);
    EXPECT_EQ(TMyWindowManager::Instance()->GetPopups().size(), 1u);
    // The card itself keeps running while everything under it is paused.
    EXPECT_FALSE(card->IsPaused());
    EXPECT_TRUE(card->mVisible);
    ASSERT_FALSE(card->GetChildren().empty());
    for (TMyWindow* child : card->GetChildren())
        EXPECT_TRUE(child->mDisabled) << child->mName;

    // A second loss adds no second card.
    Focus(false);
    EXPECT_EQ(TMyWindowManager::Instance()->GetPopups().size(), 1u);

    Focus(true);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(TMyWindowManager::Instance()->GetPopups().empty());

    // Back again after a second loss, even when the player typed nothing.
    Focus(false);
    EXPECT_NE(Card(), nullptr);
    Focus(true);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(PauseWindowTest, OnlyASpaceOrAnEscapeClosesTheCard)
{
    struct Case {
        int code;
        bool closes;
    };
    for (const Case c : {Case{'a', false}, Case{13, false}, Case{32, true}, Case{27, true}}) {
        auto* card = new TPauseWindow();
        TMyWindowManager::Instance()->AddWindow(card);
        card->OnTextInput(c.code);
        Step(1);
        const bool gone = Card() == nullptr;
        EXPECT_EQ(gone, c.closes) << c.code;
        if (!gone) {
            delete TMyWindowManager::Instance()->RemoveWindowById(TPauseWindow::kWindowId);
        }
    }
}
