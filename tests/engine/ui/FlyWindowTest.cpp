// The fly window from fixture ui files: the two legs of the flight in, the
// stay, the flight out with its fade, the listener's order, clicks while
// flying, sounds, files without a flight, and boxes whose owner window goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Fader.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace {

using Journal = std::vector<std::string>;

// Records every listener call as "<event> <id>" in the order it arrives, so a test can compare the
// whole sequence with one Journal literal.
class FlyJournal : public TFlyWindowListener {
public:
    void OnFlyInStart(TFlyWindow* w, int32_t id) override { Note("in", w, id); }
    void OnFlyWindowShown(TFlyWindow* w, int32_t id) override { Note("shown", w, id); }
    // Note writes "closed <id>" first, and the result is then appended to that same entry, giving
    // for example "closed 44 7".
    void OnFlyWindowClosed(TFlyWindow* w, int32_t id, int32_t result) override
    {
        Note("closed", w, id);
        calls.back() += " " + std::to_string(result);
    }
    // Button entries carry the parent id and the button id, and leave last untouched because no
    // fly window is passed in.
    void OnFlyWindowButton(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        calls.push_back("button " + std::to_string(parentId) + " " + std::to_string(buttonId));
    }
    void OnFlyOutStart(TFlyWindow* w, int32_t id) override { Note("out", w, id); }
    void OnFlyWindowShow(TFlyWindow* w, int32_t id) override { Note("show", w, id); }
    void OnFlyWindowHide(TFlyWindow* w, int32_t id) override { Note("hide", w, id); }

    void Note(const char* what, TFlyWindow* w, int32_t id)
    {
        calls.push_back(std::string(what) + " " + std::to_string(id));
        last = w;
    }
    Journal calls;
    TFlyWindow* last = nullptr;
};

// Points at the running fixture's sounds journal between SetUp and TearDown. The sound player
// lambda captures nothing, so it reaches the journal through this global.
Journal* gSounds = nullptr;

// Records the hooks beside the listener's calls.
class HookedFlyWindow : public TFlyWindow {
public:
    // Passes false as the third constructor argument and keeps the listener's journal, so hook
    // entries and listener entries interleave in one list and their relative order can be checked.
    HookedFlyWindow(FlyJournal* listener, const std::string& file) : TFlyWindow(listener, file, false), mJournal(listener)
    {
    }
    void OnFlyInDone(TFlyWindow*, int32_t) override { mJournal->calls.push_back("hook in done"); }
    void OnFlyOutDone(TFlyWindow*, int32_t, int32_t result) override
    {
        mJournal->calls.push_back("hook out done " + std::to_string(result));
    }
    void OnFlyButton(int32_t, TMyWindow*, int32_t id, TMyButton*) override
    {
        mJournal->calls.push_back("hook button " + std::to_string(id));
    }
    void OnFlyInBegin(TFlyWindow*, int32_t) override { mJournal->calls.push_back("hook in begin"); }
    void OnFlyOutBegin(TFlyWindow*, int32_t) override { mJournal->calls.push_back("hook out begin"); }
    FlyJournal* mJournal;
};

// A screen that opens boxes and hears them, as the main menu does.
class ListeningScreen : public TMyWindow, public FlyJournal {
};

// A box that boxes of its own report to, as the player list under its name dialog.
class ListeningBox : public TFlyWindow, public FlyJournal {
public:
    // Hands its own owner to the base as the listener, while the FlyJournal base lets boxes opened
    // later take this box as their listener.
    ListeningBox(TFlyWindowListener* listener, const std::string& file) : TFlyWindow(listener, file, true) {}
};

class FlyWindowTest : public dialogtest::WidgetFixture {
protected:
    // gSounds is set before the player is installed, so no sound can reach a null journal.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        gSounds = &sounds;
        TMyWindow::SetSoundPlayer([](const std::string& name) { gSounds->push_back(name); });
    }
    void TearDown() override
    {
        // This runs in the reverse order of SetUp: the player is removed before the journal
        // pointer is cleared.
        TMyWindow::SetSoundPlayer(nullptr);
        gSounds = nullptr;
        WidgetFixture::TearDown();
    }
    // assets/ui/<name> with a fly-window box of these attributes (200 x 100).
    void WriteFly(const std::string& name, const std::string& attributes, const std::string& more = "")
    {
        // The attributes string is pasted into the box element unchanged, and more lands after it
        // inside the root; that is how a test adds child widgets.
        WriteText("ui/" + name,
                  "<ui><object name=\"window\" type=\"flywindow\" w=\"200\" h=\"100\" " + attributes + "/>" + more +
                      "</ui>");
    }
    // Uses integer halves: mX 580 with mW 200 gives 680.
    static std::pair<int, int> Centre(const TFlyWindow& w) { return {w.mX + w.mW / 2, w.mY + w.mH / 2}; }

    // Shared by every test; tests that loop over several windows clear its calls themselves.
    FlyJournal listener;
    Journal sounds;
};

using Point = std::pair<int, int>;

} // namespace

TEST_F(FlyWindowTest, FallsFromAboveAlongOneLegInHalfTheTime)
{
    // Only a start point is given, so the window flies to (680, 384), and the flight in takes half
    // of time, 0.5 s here.
    WriteFly("fall.xml", R"(x1="680" y1="-400" time="1" stay="-1")");
    TFlyWindow window(&listener, "ui/fall.xml", true);
    // The constructor already reports the start of the flight in while the state is still waiting.
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateWaiting);
    EXPECT_EQ(listener.calls, (Journal{"in 0"}));
    EXPECT_EQ(window.GetType(), kWindowTypeFly);
    EXPECT_EQ(static_cast<TMyButtonListener&>(window).GetType(), kWindowTypeFly);
    EXPECT_TRUE(window.mAutoDelete);
    EXPECT_EQ(window.mId, 0);
    EXPECT_EQ(window.GetCloseResult(), 0);

    EXPECT_FALSE(window.Update(0.1f)); // waiting: starts with the next update
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateFlyingIn);
    EXPECT_EQ(Centre(window), (Point{680, -400}));
    window.Update(0.25f);
    // Motion is linear: after 0.25 of the 0.5 s, y has covered half of the 784 from -400, so -400
    // + 392 = -8.
    EXPECT_EQ(Centre(window), (Point{680, -8}));
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateFlyingIn);
    window.Update(0.25f);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
    EXPECT_EQ(Centre(window), (Point{680, 384}));
    // The corner is the centre less half the size: 680 - 100 = 580 and 384 - 50 = 334.
    EXPECT_EQ(window.mX, 580);
    EXPECT_EQ(window.mY, 334);
    EXPECT_EQ(listener.calls, (Journal{"in 0", "shown 0"}));

    // Stay -1: waits until closed.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(window.Update(1.0f));
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
}

TEST_F(FlyWindowTest, MovesAcrossFirstThenDown)
{
    WriteFly("corner.xml", R"(x1="0" y1="0" x="680" y="384" x2="1500" y2="384" time="1" stay="2")");
    TFlyWindow window(&listener, "ui/corner.xml", true);
    window.Update(0.0f);
    // Each row is one update: its step, then the expected centre and state. x covers 680 in 0.5 s,
    // half of time, so it is at 340 after the first 0.25 s, and y reaches 384 by the third row.
    // After 2 s of stay the state turns to flying out, and that flight covers 820 across in 0.5 s,
    // so it is at 1090 half way.
    const struct {
        float dt;
        Point centre;
        int state;
    } steps[] = {
        {0.25f, {340, 0}, TFlyWindow::kStateFlyingIn},
        // x arrives; y moves by the same step in the same update
        {0.25f, {680, 192}, TFlyWindow::kStateFlyingIn},
        {0.25f, {680, 384}, TFlyWindow::kStateShown},
        {1.0f, {680, 384}, TFlyWindow::kStateShown},
        {1.0f, {680, 384}, TFlyWindow::kStateFlyingOut},
        {0.25f, {1090, 384}, TFlyWindow::kStateFlyingOut},
    };
    for (const auto& s : steps) {
        window.Update(s.dt);
        EXPECT_EQ(Centre(window), s.centre);
        EXPECT_EQ(window.GetState(), s.state);
    }
    // The end point on y equals the shown one: that leg is finished at once.
    EXPECT_TRUE(window.Update(0.25f));
    EXPECT_EQ(Centre(window), (Point{1500, 384}));
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateClosed);
    // Closing because the stay ran out gives result 0, since no button and no Close set one.
    EXPECT_TRUE(window.mDone);
    EXPECT_EQ(listener.calls, (Journal{"in 0", "shown 0", "out 0", "closed 0 0"}));
    // Closed: nothing more happens.
    EXPECT_TRUE(window.Update(1.0f));
    // Once closed, further updates return true and add no listener calls.
    EXPECT_EQ(listener.calls.size(), 4u);
}

TEST_F(FlyWindowTest, ButtonClickClosesWithItsIdThroughTheWindowManager)
{
    WriteFly("dialog.xml", R"(x1="680" y1="-100" x2="680" y2="900" time="0.4" stay="-1")");
    // Allocated with new and auto-deleting, so the window manager deletes it once it has closed.
    auto* window = new TFlyWindow(&listener, "ui/dialog.xml", true);
    // The id is set after construction, so the "in" reported from the constructor still carries 0,
    // while later calls carry 44.
    window->mId = 44;
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // Adding the window to the manager reports "show" to the listener.
    wm->AddWindow(window);
    EXPECT_EQ(listener.calls, (Journal{"in 0", "show 44"}));
    for (int i = 0; i < 5; ++i)
        wm->Update(0.1f);
    EXPECT_EQ(window->GetState(), TFlyWindow::kStateShown);

    // The window handles the click itself as button listener. The result becomes 7 and the flight
    // out begins, but mDone stays false until that flight ends.
    window->OnButtonClick(44, window, 7, nullptr);
    EXPECT_EQ(window->GetState(), TFlyWindow::kStateFlyingOut);
    EXPECT_FALSE(window->mDone);
    // The wait is bounded; the loop ends as soon as the manager has dropped the popup.
    for (int i = 0; i < 5 && !wm->GetPopups().empty(); ++i)
        wm->Update(0.1f);
    EXPECT_TRUE(wm->GetPopups().empty()); // removed and deleted
    // "hide" comes last, after "closed", when the manager takes the window away.
    EXPECT_EQ(listener.calls,
              (Journal{"in 0", "show 44", "shown 44", "button 44 7", "out 44", "closed 44 7", "hide 44"}));
}

TEST_F(FlyWindowTest, ClickWhileFlyingRestartsTheFlightOutFromWhereItIs)
{
    // time 2 gives each leg 1 s: 680 across in, then 680 out to 1360.
    WriteFly("dialog.xml", R"(x1="0" y1="384" x="680" y="384" x2="1360" y2="384" time="2" stay="-1")");
    TFlyWindow window(&listener, "ui/dialog.xml", true);
    window.Update(0.0f);
    window.Update(0.5f); // half-way in
    // After 0.5 s of the 1 s leg the centre is at 0 + 680 / 2 = 340.
    EXPECT_EQ(Centre(window).first, 340);
    // A click before the window is shown turns the flight in into a flight out from the current
    // centre.
    window.OnButtonClick(0, &window, 3, nullptr);
    EXPECT_FLOAT_EQ(window.GetLegX().mFrom, 340.0f);
    EXPECT_FLOAT_EQ(window.GetLegX().mTo, 1360.0f);
    window.Update(0.5f); // half-way out
    // This is half of the new 1020 leg: 340 + 510 = 850.
    EXPECT_EQ(Centre(window).first, 850);
    // A second click replaces the result and starts again from here.
    window.OnButtonClick(0, &window, 4, nullptr);
    EXPECT_FLOAT_EQ(window.GetLegX().mFrom, 850.0f);
    EXPECT_EQ(window.GetCloseResult(), 4);
    // From 850 to 1360 takes 1 s, so two half-second updates end it.
    window.Update(0.5f);
    window.Update(0.5f);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateClosed);
    // No "shown" ever appears, since the window never reached its stop. Each click adds a "button"
    // and a new "out", and the close carries the last result.
    EXPECT_EQ(listener.calls,
              (Journal{"in 0", "button 0 3", "out 0", "button 0 4", "out 0", "closed 0 4"}));
}

TEST_F(FlyWindowTest, FadingWindowEndsOnlyWhenTransparent)
{
    // The start equals the shown point, so the flight in has no distance; alphatime 0.5 sets how
    // long the fade out lasts.
    WriteFly("fade.xml", R"(x1="680" y1="384" x2="680" y2="900" time="0.2" stay="-1" fade="1" alphatime="0.5")");
    TFlyWindow window(&listener, "ui/fade.xml", true);
    // The first update leaves waiting, and the second finishes the zero-length flight in.
    window.Update(0.0f);
    window.Update(0.0f);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
    // Starts the flight out with result 9.
    window.Close(9);
    EXPECT_FALSE(window.Update(0.2f)); // legs finished, alpha 0.6
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateFlyingOut);
    // The alpha is 1 - 0.2 / 0.5 = 0.6.
    EXPECT_NEAR(window.mAlpha, 0.6f, 1e-5);
    // The alpha is 0.2 after 0.4 s. The third update takes it to 0, and only then does the window
    // close.
    EXPECT_FALSE(window.Update(0.2f));
    EXPECT_TRUE(window.Update(0.2f));
    EXPECT_EQ(window.mAlpha, 0.0f);
    EXPECT_EQ(listener.calls, (Journal{"in 0", "shown 0", "out 0", "closed 0 9"}));
}

TEST_F(FlyWindowTest, NoFlightTimeShowsAtOnceAtTheStartPoint)
{
    // With time 0 and stay -1, the constructor skips both waiting and flying in.
    WriteFly("still.xml", R"(x1="300" y1="200" time="0" stay="-1")");
    TFlyWindow window(&listener, "ui/still.xml", true);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
    window.Update(0.1f);
    EXPECT_EQ(Centre(window), (Point{300, 200}));
    window.Update(5.0f);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);

    // Stay 0 flies out at the first update.
    WriteFly("blink.xml", R"(x1="300" y1="200" x2="300" y2="200" time="0")");
    TFlyWindow gone(&listener, "ui/blink.xml", true);
    gone.Update(0.1f);
    // With time 0, the flight out ends on the following update.
    EXPECT_EQ(gone.GetState(), TFlyWindow::kStateFlyingOut);
    EXPECT_TRUE(gone.Update(0.1f));
}

TEST_F(FlyWindowTest, WithoutAFlightTheWindowClosesAtOnceWhenAsked)
{
    // A box named window that is not of type flywindow.
    WriteText("ui/plain.xml", R"(<ui><object name="window" type="window" x="100" y="100" w="40" h="40"/></ui>)");
    // A fly box under another name, so the file has no box named window.
    WriteText("ui/nowindow.xml", R"(<ui><object name="other" type="flywindow" w="40" h="40" time="1"/></ui>)");
    // A missing file, a plain window box and a file without a window box all end the same way.
    for (const char* file : {"ui/missing.xml", "ui/plain.xml", "ui/nowindow.xml"}) {
        SCOPED_TRACE(file);
        listener.calls.clear();
        sounds.clear();
        TFlyWindow window(&listener, file, true);
        // None of the three files leaves a flight description.
        EXPECT_EQ(window.GetFlight(), nullptr);
        EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
        // The sound named "flywindow" is played even without a flight.
        EXPECT_EQ(sounds, (Journal{"flywindow"}));
        EXPECT_EQ(listener.calls, (Journal{"in 0"}));
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(window.Update(1.0f));
        // With no box read, the window has no size or place, so its centre stays at the origin.
        EXPECT_EQ(Centre(window), (Point{0, 0}));
        window.Close(5);
        // There is no flight out to run, so a single zero update closes the window.
        EXPECT_TRUE(window.Update(0.0f));
        // Only "in" is reported before the close; "shown" never is.
        EXPECT_EQ(listener.calls, (Journal{"in 0", "out 0", "closed 0 5"}));
    }
    // Only the plain window file logs this line.
    EXPECT_NE(Log().find("TFlyWindow: box window of ui/plain.xml is not a fly window description"),
              std::string::npos);
}

TEST_F(FlyWindowTest, SoundsAndHooks)
{
    // flyoutsound is given but empty, and stay is 0.1.
    WriteFly("sounds.xml", R"(x1="0" y1="0" x="0" y="10" time="0.2" stay="0.1" flyinsound="whoosh" flyoutsound="")");
    HookedFlyWindow window(&listener, "ui/sounds.xml");
    // Loaded after construction: the hooks run, but the window is already shown.
    window.LoadFromXml("ui/sounds.xml", true);
    EXPECT_EQ(window.GetState(), TFlyWindow::kStateShown);
    // The fly-in sound has played exactly once.
    EXPECT_EQ(sounds, (Journal{"whoosh"}));
    window.OnButtonClick(0, &window, 2, nullptr);
    EXPECT_TRUE(window.Update(0.2f));
    EXPECT_EQ(sounds, (Journal{"whoosh"})); // the empty fly-out sound plays nothing
    // Each hook entry comes just before the matching listener entry, and the journal holds no
    // "shown" and no "hook in done".
    EXPECT_EQ(listener.calls, (Journal{"hook in begin", "in 0", "hook button 2", "button 0 2", "hook out begin",
                                       "out 0", "hook out done 2", "closed 0 2"}));
}

TEST_F(FlyWindowTest, TakesClicksOnlyWhileShown)
{
    // The window is 200 x 100, and its shown centre (100, 50) puts it at 0 to 200 across and 0 to
    // 100 down.
    WriteFly("child.xml", R"(x1="0" y1="0" x="100" y="50" time="0.2" stay="-1")");
    TMyWindow parent;
    parent.SetRect(0, 0, 1360, 768);
    auto* window = new TFlyWindow(&listener, "ui/child.xml", true);
    window->AttachTo(&parent);
    // The first update leaves waiting; after the 0.05 s update that follows, the window is still
    // flying in.
    window->Update(0.0f);
    window->Update(0.05f);
    int lx = 0;
    int ly = 0;
    EXPECT_FALSE(window->AcceptsMouse());
    // While the window flies, the parent and not the window is found under the point.
    EXPECT_EQ(parent.FindWindowAt(50, 25, lx, ly), &parent);
    window->Update(0.05f);
    window->Update(0.05f);
    // The window is shown after two more updates, and from then on it takes the mouse.
    EXPECT_TRUE(window->AcceptsMouse());
    EXPECT_EQ(parent.FindWindowAt(100, 50, lx, ly), window);
    // Being disabled or hidden also stops it taking the mouse.
    window->mDisabled = true;
    EXPECT_FALSE(window->AcceptsMouse());
    window->mDisabled = false;
    window->Hide();
    EXPECT_FALSE(window->AcceptsMouse());
    window->Show();
    // Hide and Show are reported to the listener as hide and show.
    EXPECT_EQ(listener.calls, (Journal{"in 0", "shown 0", "hide 0", "show 0"}));
    window->Close(1);
    // Once the window is closing, it refuses the mouse again.
    EXPECT_FALSE(window->AcceptsMouse());
}

TEST_F(FlyWindowTest, PopupButtonClickedWhileFlyingInClosesWithItsId)
{
    // A 100 x 40 button picture with four frames stacked downwards.
    WritePng("t/button.png", 100, 160, [](int, int) { return 0xFF00FF00u; });
    WriteFly("clicked.xml", R"(x1="0" y1="300" x="680" y="300" x2="0" y2="300" time="2" stay="-1")",
             R"(<object name="go" type="button" id="7" x="50" y="30" w="100" h="40" image="t/button"
                        normalrect="0.0.100.40" overrect="0.40.100.40" downrect="0.80.100.40"
                        disabledrect="0.120.100.40"/>)");
    TMyWindowManager* wm = TMyWindowManager::Instance();
    auto* window = new TFlyWindow(&listener, "ui/clicked.xml", true);
    ASSERT_EQ(window->GetChildren().size(), 1u);
    wm->AddWindow(window);
    wm->Update(0.0f);
    wm->Update(0.5f); // centre x 340: the window spans 240 … 440, the button 290 … 390
    ASSERT_EQ(window->GetState(), TFlyWindow::kStateFlyingIn);
    // Move, press and release at (340, 300). The window's y centre is 300, so it spans 250 to 350
    // and the button 280 to 320, which holds y 300.
    wm->OnMouseMove(340, 300, 0);
    wm->OnMouseDown(340, 300, kMouseLeft);
    wm->OnMouseUp(340, 300, kMouseLeft);
    EXPECT_EQ(window->GetState(), TFlyWindow::kStateFlyingOut);
    // The flight out starts from where the click caught the window.
    EXPECT_FLOAT_EQ(window->GetLegX().mFrom, 340.0f);
    for (int i = 0; i < 10 && !wm->GetPopups().empty(); ++i)
        wm->Update(0.5f);
    EXPECT_TRUE(wm->GetPopups().empty());
    // The parent id reported with the button is 0, the window's own id.
    EXPECT_EQ(listener.calls, (Journal{"in 0", "show 0", "button 0 7", "out 0", "closed 0 7", "hide 0"}));
}

// A screen change takes the old screen's boxes with it, wherever they are in
// their flight, and the boxes of those boxes; a box held elsewhere stops
// reporting. Only the box that reports to no window stays.
TEST_F(FlyWindowTest, BoxesGoWithTheWindowTheyReportTo)
{
    WriteFly("dialog.xml", R"(x1="680" y1="-100" x2="680" y2="900" time="0.4" stay="-1")");
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // A fader for the faded screen change pushed below.
    wm->AddFader(new TFaderShadow());
    auto* menu = new ListeningScreen;
    // Auto-deleting, so the manager deletes the menu when the screen change removes it.
    menu->mAutoDelete = true;
    menu->SetRect(0, 0, 1360, 768);
    wm->PushScreen(menu, false, 0);

    // This box reports to the menu.
    auto* list = new ListeningBox(menu, "ui/dialog.xml");
    wm->AddWindow(list);
    for (int i = 0; i < 5; ++i)
        wm->Update(0.1f);
    ASSERT_EQ(list->GetState(), TFlyWindow::kStateShown);
    // flying, later and held report to the menu, nested reports to the list, and other reports to
    // the fixture's listener.
    auto* flying = new TFlyWindow(menu, "ui/dialog.xml", true);
    auto* nested = new TFlyWindow(list, "ui/dialog.xml", true);
    auto* later = new TFlyWindow(menu, "ui/dialog.xml", true);
    // The delay keeps this box pending instead of making it a popup.
    later->mDelay = 5.0f;
    auto* other = new TFlyWindow(&listener, "ui/dialog.xml", true);
    // This box is never given to the manager.
    TFlyWindow held(menu, "ui/dialog.xml", true);
    for (TFlyWindow* box : {flying, nested, later, other})
        wm->AddWindow(box);
    // Each watch turns null once its window is deleted.
    TWindowWatch menuWatch(menu), listWatch(list), flyingWatch(flying), nestedWatch(nested), laterWatch(later);
    ASSERT_EQ(wm->GetPending(), std::vector<TMyWindow*>{later});

    auto* next = new TMyWindow;
    next->mAutoDelete = true;
    ASSERT_TRUE(wm->PushScreen(next, true, 1));
    // 0.25 s into the change, the menu still exists and flying is still on its way in.
    wm->Update(0.25f);
    ASSERT_NE(menuWatch.Get(), nullptr);
    EXPECT_EQ(flying->GetState(), TFlyWindow::kStateFlyingIn);
    wm->Update(0.3f); // the middle of the fade: the menu goes
    EXPECT_EQ(menuWatch.Get(), nullptr);
    EXPECT_EQ(listWatch.Get(), nullptr);
    EXPECT_EQ(flyingWatch.Get(), nullptr);
    EXPECT_EQ(nestedWatch.Get(), nullptr);
    EXPECT_EQ(laterWatch.Get(), nullptr);
    EXPECT_EQ(wm->GetScreens(), std::vector<TMyWindow*>{next});
    // Only the box whose listener lies outside the menu survives.
    EXPECT_EQ(wm->GetPopups(), std::vector<TMyWindow*>{other});
    EXPECT_TRUE(wm->GetPending().empty());

    // Held outside the manager, the box calls its gone owner no more.
    ASSERT_EQ(held.GetFlyListener(), nullptr);
    // The box runs its flight out with no listener to call.
    held.Close(2);
    for (int i = 0; i < 10; ++i)
        held.Update(0.1f);
    EXPECT_EQ(held.GetState(), TFlyWindow::kStateClosed);
    for (int i = 0; i < 10; ++i)
        wm->Update(0.1f);
    EXPECT_EQ(other->GetState(), TFlyWindow::kStateShown);
    // The fixture's listener heard only from the surviving box, which was never closed.
    EXPECT_EQ(listener.calls, (Journal{"in 0", "show 0", "shown 0"}));
}
