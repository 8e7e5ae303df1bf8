#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/graphics/Cursors.h"
#include "engine/graphics/Fader.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/UiTestSupport.h"

using uitest::Journal;
using uitest::TestListener;
using uitest::TestWindow;

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TMyWindowManager::Destroy(); }
    void TearDown() override
    {
        TMyWindowManager::Destroy();
        TGameCursors::Destroy();
    }

    TMyWindowManager* Wm() { return TMyWindowManager::Instance(); }

    // A full-size screen with no listener, so the screen itself is hit
    // where no child is.
    TestWindow* Screen(const std::string& tag)
    {
        return new TestWindow(&mJournal, tag, nullptr, 0, 0, 1360, 768);
    }

    Journal mJournal;
};

} // namespace

// Press a control, move off it and back, release: the pressed window keeps
// the release and is the only one that can be hovered while held.
TEST_F(WindowManagerTest, PressLeaveReenterRelease)
{
    TestWindow* screen = Screen("S");
    TestWindow* b = new TestWindow(&mJournal, "B", screen, 100, 100, 50, 50);
    new TestWindow(&mJournal, "O", screen, 300, 100, 50, 50);
    Wm()->PushScreen(screen, false, 0);

    Wm()->OnMouseMove(110, 110, 0);
    Wm()->OnMouseDown(110, 110, kMouseLeft);
    EXPECT_EQ(mJournal, (Journal{"B enter", "B move 10,10 b0", "B down 10,10 b1"}));
    EXPECT_EQ(Wm()->GetPressed(), b);

    mJournal.clear();
    Wm()->OnMouseMove(310, 110, 1);
    EXPECT_EQ(mJournal, (Journal{"B leave", "O enter", "O move 10,10 b1", "O leave", "B drag 210,10 b1"}));
    EXPECT_EQ(Wm()->GetHovered(), nullptr);

    mJournal.clear();
    Wm()->OnMouseMove(120, 120, 1);
    EXPECT_EQ(mJournal, (Journal{"B enter", "B move 20,20 b1", "B drag 20,20 b1"}));

    mJournal.clear();
    Wm()->OnMouseUp(120, 120, kMouseLeft);
    EXPECT_EQ(mJournal, (Journal{"B up 20,20 b1"}));
    EXPECT_EQ(Wm()->GetPressed(), nullptr);
    EXPECT_EQ(Wm()->GetPressedButtons(), 0);
    EXPECT_EQ(Wm()->GetHovered(), b);
    EXPECT_TRUE(b->mHovered);

    // A plain move on the same window: one move, none for the same point.
    mJournal.clear();
    Wm()->OnMouseMove(121, 120, 0);
    Wm()->OnMouseMove(121, 120, 0);
    EXPECT_EQ(mJournal, (Journal{"B move 21,20 b0"}));
}

TEST_F(WindowManagerTest, BothButtons)
{
    TestWindow* screen = Screen("S");
    TestWindow* b = new TestWindow(&mJournal, "B", screen, 100, 100, 50, 50);
    Wm()->PushScreen(screen, false, 0);

    // Through the engine record: left down, right down, right up, left up.
    Wm()->HandleInput(TEngineEvent{kEventLeftDown, 1, 110, 110, 0});
    Wm()->HandleInput(TEngineEvent{kEventRightButton, 1, 111, 110, 0});
    EXPECT_EQ(Wm()->GetPressedButtons(), kMouseLeft | kMouseRight);
    mJournal.clear();
    Wm()->HandleInput(TEngineEvent{kEventRightButton, 0, 112, 110, 0});
    EXPECT_EQ(mJournal.front(), "B up 12,10 b2");
    EXPECT_EQ(Wm()->GetPressed(), b); // the left button is still held
    mJournal.clear();
    Wm()->HandleInput(TEngineEvent{kEventLeftUp, 1, 113, 110, 0});
    EXPECT_EQ(mJournal.front(), "B up 13,10 b1");
    EXPECT_EQ(Wm()->GetPressed(), nullptr);

    // A right-button record with another value, and the types the manager
    // does not route, call nobody.
    mJournal.clear();
    for (int32_t type : {int32_t(kEventQuit), int32_t(kEventMouseLeave), int32_t(kEventFocus), 6, int32_t(kEventNone)})
        Wm()->HandleInput(TEngineEvent{type, 1, 113, 110, 0});
    Wm()->HandleInput(TEngineEvent{kEventRightButton, 5, 113, 110, 0});
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(Wm()->GetPressedButtons(), 0);
}

TEST_F(WindowManagerTest, PopupCapturesAllMouseInput)
{
    TestWindow* screen = Screen("S");
    new TestWindow(&mJournal, "B", screen, 100, 100, 50, 50);
    Wm()->PushScreen(screen, false, 0);
    TestWindow* lower = new TestWindow(&mJournal, "L", nullptr, 600, 300, 100, 100);
    TestWindow* upper = new TestWindow(&mJournal, "U", nullptr, 500, 300, 100, 100);
    Wm()->AddWindow(lower);
    Wm()->AddWindow(upper);

    // Outside the popup: nobody, but the press is still recorded.
    Wm()->OnMouseDown(110, 110, kMouseLeft);
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(Wm()->GetPressedButtons(), kMouseLeft);
    Wm()->OnMouseUp(110, 110, kMouseLeft);
    EXPECT_EQ(Wm()->GetPressedButtons(), 0);
    // Inside the top popup, also where the lower one lies beneath it.
    int lx = 0;
    int ly = 0;
    EXPECT_EQ(Wm()->HitTest(550, 310, lx, ly), upper);
    EXPECT_EQ(Wm()->HitTest(650, 310, lx, ly), nullptr);

    // A hidden, disabled or transparent popup does not capture: the next one does.
    struct Case {
        const char* what;
        std::function<void(TMyWindow*)> spoil;
        std::function<void(TMyWindow*)> mend;
    };
    const Case cases[] = {
        {"hidden", [](TMyWindow* w) { w->Hide(); }, [](TMyWindow* w) { w->Show(); }},
        {"disabled", [](TMyWindow* w) { w->mDisabled = true; }, [](TMyWindow* w) { w->mDisabled = false; }},
        {"transparent", [](TMyWindow* w) { w->SetAlpha(0.0f); }, [](TMyWindow* w) { w->SetAlpha(1.0f); }},
    };
    for (const Case& c : cases) {
        c.spoil(upper);
        EXPECT_EQ(Wm()->FindTopPopup(), lower) << c.what;
        EXPECT_EQ(Wm()->HitTest(650, 310, lx, ly), lower) << c.what;
        EXPECT_EQ(Wm()->HitTest(110, 110, lx, ly), nullptr) << c.what;
        c.spoil(lower);
        EXPECT_EQ(Wm()->HitTest(110, 110, lx, ly), screen->GetChildren().front()) << c.what;
        c.mend(lower);
        c.mend(upper);
    }
}

TEST_F(WindowManagerTest, KeysAndTextGoToTheTopPopupElseTheTopScreen)
{
    // Nothing to take them: dropped.
    Wm()->OnKeyDown(TKeyEvent{65, 0});
    TestWindow* bottom = Screen("bottom");
    TestWindow* top = Screen("top");
    Wm()->PushScreen(bottom, false, 0);
    Wm()->PushScreen(top, false, 0);
    Wm()->HandleInput(TEngineEvent{kEventKeyDown, 65, 0, 0, 64});
    Wm()->HandleInput(TEngineEvent{kEventKeyUp, 65, 0, 0, 0});
    Wm()->HandleInput(TEngineEvent{kEventText, 0x44F, 0, 0, 0});
    EXPECT_EQ(mJournal, (Journal{"top key 65", "top keyup 65", "top text 1103"}));

    TestWindow* popup = new TestWindow(&mJournal, "popup", nullptr, 0, 0, 10, 10);
    Wm()->AddWindow(popup);
    mJournal.clear();
    Wm()->OnKeyDown(TKeyEvent{13, 0});
    Wm()->OnTextInput(0x1F600);
    EXPECT_EQ(mJournal, (Journal{"popup key 13", "popup text 128512"}));
    popup->mDisabled = true;
    mJournal.clear();
    Wm()->OnKeyDown(TKeyEvent{13, 0});
    EXPECT_EQ(mJournal, (Journal{"top key 13"}));
}

TEST_F(WindowManagerTest, PendingWindowAppearsAfterItsDelay)
{
    TestWindow* screen = Screen("S");
    Wm()->PushScreen(screen, false, 0);
    TestListener listener;
    TestWindow* popup = new TestWindow(&mJournal, "P", nullptr, 0, 0, 100, 100);
    popup->mDelay = 1.5f;
    popup->SetListener(&listener);
    Wm()->AddWindow(popup);
    Wm()->AddWindow(popup); // already pending: nothing
    EXPECT_EQ(Wm()->GetPending().size(), 1u);

    for (int i = 0; i < 3; ++i) {
        Wm()->Update(0.5f);
        Wm()->Draw();
        int lx = 0;
        int ly = 0;
        if (i < 2) {
            EXPECT_TRUE(Wm()->GetPopups().empty());
            EXPECT_EQ(popup->mDraws, 0);
            EXPECT_EQ(Wm()->HitTest(10, 10, lx, ly), screen);
            EXPECT_TRUE(listener.mAdded.empty());
        } else {
            EXPECT_EQ(Wm()->GetPopups(), std::vector<TMyWindow*>{popup});
            EXPECT_TRUE(Wm()->GetPending().empty());
            EXPECT_EQ(popup->mDraws, 1);
            EXPECT_EQ(Wm()->HitTest(10, 10, lx, ly), popup);
            EXPECT_EQ(listener.mAdded, std::vector<TMyWindow*>{popup});
            EXPECT_EQ(popup->mUpdates, 1); // shown and updated in the same tick
        }
    }
}

TEST_F(WindowManagerTest, FadedScreenSwapAtTheMiddle)
{
    Wm()->AddFader(new TFaderShadow());
    TestWindow* a = Screen("A");
    a->mAutoDelete = true;
    bool aGone = false;
    a->mDeleted = &aGone;
    TestListener aListener;
    a->SetListener(&aListener);
    Wm()->PushScreen(a, false, 0);
    TestWindow* b = Screen("B");

    EXPECT_TRUE(Wm()->PushScreen(b, true, 1));
    EXPECT_NE(Wm()->GetRunningFader(), nullptr);
    // Before the middle (0.5 s of a 1 s fade) the old screen is the one drawn.
    Wm()->Update(0.25f);
    Wm()->Draw();
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{a});
    EXPECT_EQ(a->mDraws, 1);
    EXPECT_EQ(b->mDraws, 0);

    Wm()->Update(0.3f);
    EXPECT_TRUE(aGone);
    EXPECT_EQ(aListener.mRemoved.size(), 1u);
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{b});
    EXPECT_TRUE(b->mVisible);
    EXPECT_EQ(Wm()->GetWaitingScreen(), nullptr);
    Wm()->Draw();
    EXPECT_EQ(b->mDraws, 1);

    // The fade falls, holds and ends.
    for (int i = 0; i < 10 && Wm()->GetRunningFader(); ++i)
        Wm()->Update(0.25f);
    EXPECT_EQ(Wm()->GetRunningFader(), nullptr);
}

TEST_F(WindowManagerTest, ScreenChangeRequestsThatCannotLeakOrCrash)
{
    Wm()->AddFader(new TFaderShadow());
    TestWindow* a = Screen("A");
    Wm()->PushScreen(a, false, 0);

    // Out-of-range fader numbers are refused; the window stays the caller's.
    TestWindow* x = Screen("X");
    EXPECT_FALSE(Wm()->PushScreen(x, true, 2));
    EXPECT_FALSE(Wm()->PushScreen(x, true, -1));
    EXPECT_FALSE(Wm()->IsAttached(x));
    EXPECT_EQ(Wm()->GetRunningFader(), nullptr);
    delete x;
    // Already a screen: nothing.
    EXPECT_FALSE(Wm()->PushScreen(a, false, 0));

    // A second faded change while the first waits: the newer one wins and
    // the superseded auto-delete screen is deleted, not leaked.
    TestWindow* b = Screen("B");
    b->mAutoDelete = true;
    bool bGone = false;
    b->mDeleted = &bGone;
    TestWindow* c = Screen("C");
    EXPECT_TRUE(Wm()->PushScreen(b, true, 1));
    Wm()->Update(0.25f);
    EXPECT_TRUE(Wm()->PushScreen(c, true, 1));
    EXPECT_TRUE(bGone);
    Wm()->Update(0.3f); // the running fade reaches its middle
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{c});
    EXPECT_FALSE(a->mVisible); // replaced, not auto-delete: left to its owner
    delete a;

    // Without a fader, replacing the top removes it (listener told) but keeps it.
    TestListener listener;
    c->SetListener(&listener);
    TestWindow* d = Screen("D");
    EXPECT_TRUE(Wm()->PushScreen(d, true, 0));
    EXPECT_EQ(listener.mRemoved, std::vector<TMyWindow*>{c});
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{d});
    delete c;
}

TEST_F(WindowManagerTest, DoneWindowsAreRemovedInTheSameUpdate)
{
    TestWindow* below = Screen("below");
    TestWindow* top = Screen("top");
    Wm()->PushScreen(below, false, 0);
    Wm()->PushScreen(top, false, 0);
    bool topGone = false;
    top->mDeleted = &topGone;
    top->mAutoDelete = true;
    top->mDone = true;

    TestWindow* p1 = new TestWindow(&mJournal, "p1", nullptr, 0, 0, 10, 10);
    TestWindow* p2 = new TestWindow(&mJournal, "p2", nullptr, 0, 0, 10, 10);
    TestWindow* p3 = new TestWindow(&mJournal, "p3", nullptr, 0, 0, 10, 10);
    bool p1Gone = false;
    p1->mDeleted = &p1Gone;
    p1->mAutoDelete = true;
    p1->mDone = true;
    p2->mDone = true; // not auto-delete: removed and hidden, left to its owner
    p3->SetPaused(true);
    p3->mDone = true; // paused: not updated, so not removed
    for (TMyWindow* p : {p1, p2, p3})
        Wm()->AddWindow(p);

    Wm()->Update(0.016f);
    EXPECT_TRUE(topGone);
    EXPECT_TRUE(p1Gone);
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{below});
    EXPECT_EQ(Wm()->GetPopups(), std::vector<TMyWindow*>{p3});
    EXPECT_FALSE(p2->mVisible);
    EXPECT_EQ(p3->mUpdates, 0);
    delete p2;

    Wm()->SetAllPaused(false);
    Wm()->Update(0.016f);
    EXPECT_TRUE(Wm()->GetPopups().empty());
    delete p3;
}

TEST_F(WindowManagerTest, FindingRemovingAndPausing)
{
    TestWindow* screen = Screen("S");
    screen->mId = 5;
    TestWindow* child = new TestWindow(&mJournal, "c", screen, 0, 0, 10, 10);
    Wm()->PushScreen(screen, false, 0);
    TestWindow* popup = new TestWindow(&mJournal, "P", nullptr, 0, 0, 10, 10);
    popup->mId = 304;
    Wm()->AddWindow(popup);
    TestWindow* pending = new TestWindow(&mJournal, "W", nullptr, 0, 0, 10, 10);
    pending->mId = 20;
    pending->mDelay = 1.0f;
    Wm()->AddWindow(pending);

    EXPECT_EQ(Wm()->FindWindowById(5), screen);
    EXPECT_EQ(Wm()->FindWindowById(304), popup);
    EXPECT_EQ(Wm()->FindWindowById(20), pending);
    EXPECT_TRUE(Wm()->IsAttached(child));
    EXPECT_FALSE(Wm()->IsAttached(pending));

    Wm()->SetAllPaused(true);
    EXPECT_TRUE(screen->IsPaused() && popup->IsPaused());
    EXPECT_FALSE(pending->IsPaused() || child->IsPaused());

    EXPECT_EQ(Wm()->RemoveWindowById(304), popup);
    EXPECT_EQ(Wm()->RemoveWindowById(304), nullptr);
    delete popup;
    EXPECT_EQ(Wm()->RemoveWindow(pending), pending);
    delete pending;
}

// Handlers that delete windows while the manager is routing input: nothing
// deleted is called afterwards, and the references are let go.
TEST_F(WindowManagerTest, WindowsDeletedDuringInput)
{
    TestWindow* screen = Screen("S");
    Wm()->PushScreen(screen, false, 0);

    // A dialog whose button closes it on press: removed and deleted inside
    // the press, then moved over and released on.
    TestWindow* dialog = new TestWindow(&mJournal, "D", nullptr, 100, 100, 200, 200);
    TestWindow* ok = new TestWindow(&mJournal, "OK", dialog, 10, 10, 50, 50);
    ok->mOnDown = [&] { delete Wm()->RemoveWindow(dialog); };
    Wm()->AddWindow(dialog);
    Wm()->OnMouseMove(115, 115, 0);
    Wm()->OnMouseDown(115, 115, kMouseLeft);
    EXPECT_EQ(Wm()->GetPressed(), nullptr);
    EXPECT_EQ(Wm()->GetHovered(), nullptr);
    mJournal.clear();
    Wm()->OnMouseMove(120, 120, 1);
    Wm()->OnMouseUp(120, 120, kMouseLeft);
    for (const std::string& line : mJournal)
        EXPECT_EQ(line.rfind("S ", 0), 0u) << line;
    EXPECT_EQ(Wm()->GetPressedButtons(), 0);

    // Leaving one window deletes the window being entered: it is not entered.
    TestWindow* a = new TestWindow(&mJournal, "A", screen, 400, 100, 50, 50);
    TestWindow* b = new TestWindow(&mJournal, "B", screen, 500, 100, 50, 50);
    Wm()->OnMouseMove(410, 110, 0);
    a->mOnLeave = [&] { delete b; };
    mJournal.clear();
    Wm()->OnMouseMove(510, 110, 0);
    EXPECT_EQ(mJournal, (Journal{"A leave"}));
    EXPECT_EQ(Wm()->GetHovered(), nullptr);

    // A popup whose update deletes a later popup without removing it: the
    // deleted one is neither updated nor drawn.
    TestWindow* first = new TestWindow(&mJournal, "first", nullptr, 0, 0, 10, 10);
    TestWindow* second = new TestWindow(&mJournal, "second", nullptr, 0, 0, 10, 10);
    Wm()->AddWindow(first);
    Wm()->AddWindow(second);
    first->mOnUpdate = [&] { delete second; };
    Wm()->Update(0.016f);
    Wm()->Draw();
    EXPECT_EQ(Wm()->GetPopups(), std::vector<TMyWindow*>{first});
    first->mOnUpdate = nullptr;

    // A screen deleted during its own update.
    TestWindow* doomed = Screen("doomed");
    Wm()->PushScreen(doomed, false, 0);
    doomed->mOnUpdate = [&] { delete doomed; };
    Wm()->Update(0.016f);
    EXPECT_EQ(Wm()->GetScreens(), std::vector<TMyWindow*>{screen});
}

TEST_F(WindowManagerTest, ReleaseOfARemovedWindowReachesNobody)
{
    TestWindow* screen = Screen("S");
    Wm()->PushScreen(screen, false, 0);
    TestWindow* popup = new TestWindow(&mJournal, "P", nullptr, 0, 0, 100, 100);
    Wm()->AddWindow(popup);
    Wm()->OnMouseDown(10, 10, kMouseLeft);
    Wm()->RemoveWindow(popup);
    mJournal.clear();
    Wm()->OnMouseUp(10, 10, kMouseLeft);
    for (const std::string& line : mJournal)
        EXPECT_EQ(line.rfind("P ", 0), std::string::npos) << line;
    EXPECT_EQ(Wm()->GetPressed(), nullptr);
    EXPECT_EQ(Wm()->GetPressedButtons(), 0);
    delete popup;
}

// Windows flagged for the hand cursor switch it on enter and off on leave;
// deleting a hovered window restores the default cursor.
TEST_F(WindowManagerTest, HandCursor)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path dir = std::filesystem::path(home ? home : "/tmp") / "wm-cursors" / "assets";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "cursors.xml");
        out << "<root><cursors>"
               "<cursor name=\"default\" filename=\"none/default\"/>"
               "<cursor name=\"hand\" filename=\"none/hand\"/>"
               "</cursors></root>";
    }
    TGameCursors* cursors = TGameCursors::Instance();
    ASSERT_TRUE(cursors->LoadFromFile((dir / "cursors.xml").string()));
    ASSERT_NE(cursors->GetCurrent(), nullptr);

    TestWindow* screen = Screen("S");
    TestWindow* button = new TestWindow(&mJournal, "B", screen, 100, 100, 50, 50);
    button->mHandCursor = true;
    Wm()->PushScreen(screen, false, 0);

    Wm()->OnMouseMove(110, 110, 0);
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand");
    Wm()->OnMouseMove(10, 10, 0);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    Wm()->OnMouseMove(110, 110, 0);
    EXPECT_EQ(cursors->GetCurrent()->mName, "hand");
    delete button;
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
    EXPECT_EQ(Wm()->GetHovered(), nullptr);
    std::filesystem::remove_all(dir.parent_path());
}

// Taken away as if it had finished: a shown screen or popup is hidden, so a
// listener counting what is shown hears it go, then deleted; a pending window
// was never shown and is only deleted; a window not held is left alone.
TEST_F(WindowManagerTest, DismissedWindowsAreHiddenThenDeleted)
{
    struct Counted : TestWindow {
        Counted(Journal* journal, const char* tag, int* hides, bool* deleted)
            : TestWindow(journal, tag, nullptr, 0, 0, 10, 10), mHides(hides)
        {
            mDeleted = deleted;
            mAutoDelete = true;
        }
        void OnHide() override
        {
            ++*mHides;
            TestWindow::OnHide();
        }
        int* mHides;
    };
    int hides[3] = {};
    bool deleted[3] = {};
    auto* screen = new Counted(&mJournal, "S", &hides[0], &deleted[0]);
    auto* popup = new Counted(&mJournal, "P", &hides[1], &deleted[1]);
    auto* pending = new Counted(&mJournal, "W", &hides[2], &deleted[2]);
    pending->mDelay = 1.0f;
    Wm()->PushScreen(screen, false, 0);
    Wm()->AddWindow(popup);
    Wm()->AddWindow(pending);

    for (TMyWindow* window : {static_cast<TMyWindow*>(screen), static_cast<TMyWindow*>(popup),
                              static_cast<TMyWindow*>(pending)})
        Wm()->DismissWindow(window);
    EXPECT_EQ(hides[0], 1);
    EXPECT_EQ(hides[1], 1);
    EXPECT_EQ(hides[2], 0);
    EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
    EXPECT_TRUE(Wm()->GetScreens().empty() && Wm()->GetPopups().empty() && Wm()->GetPending().empty());

    TestWindow loose(&mJournal, "L", nullptr, 0, 0, 10, 10);
    Wm()->DismissWindow(&loose);
    Wm()->DismissWindow(nullptr);
}
