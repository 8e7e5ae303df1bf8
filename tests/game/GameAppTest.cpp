// The real program driven in-process on the headless drivers: start, SDL
// events pushed, ticks run, shut down.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/Termins.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/layouts/Layout.h"
#include "SdlEvents.h"

namespace {

using namespace sdltest;

// Reads the whole log the program wrote under the user data folder, using the current directory
// when XDG_DATA_HOME is unset. A log that cannot be opened gives an empty string, so the searches
// below simply fail.
std::string ReadLog()
{
    const char* home = std::getenv("XDG_DATA_HOME");
    std::ifstream in(std::string(home ? home : ".") + "/Korrim Games/OstravineMahjong2/log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Position of each line in the log, in order; npos when one is missing or out of order.
bool LinesInOrder(const std::string& log, const std::vector<std::string>& lines)
{
    // Each search starts where the previous line matched, so the lines must appear in the given
    // order, and a line listed twice needs two separate occurrences. The "\n" suffix makes each
    // one end a log line. Example: in "a\nb\n", {"b", "a"} finds "b\n" at 2, then looks for "a\n"
    // from 3 and returns false.
    size_t at = 0;
    for (const std::string& line : lines) {
        at = log.find(line + "\n", at);
        if (at == std::string::npos)
            return false;
        // Leaves the position on the matched newline, so the next line can start no earlier than
        // the character after it.
        at += line.size();
    }
    return true;
}






class GameAppFixture : public ::testing::Test {
protected:
    // Startup must succeed before Instance is non-null. The observer is attached afterwards and
    // records every engine event the test's ticks dispatch, in order.
    void SetUp() override
    {
        ASSERT_EQ(GameStartup(), 0);
        app = TGameApp::Instance();
        ASSERT_NE(app, nullptr);
        app->SetInputObserver([this](const TEngineEvent& e) { seen.push_back(e); });
    }
    // A test that already shut the program down leaves Instance null, so shutdown is not run a
    // second time.
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
    }
    // Keeps dispatch order, so index 0 is the first event of that type.
    std::vector<TEngineEvent> SeenOfType(int32_t type) const
    {
        std::vector<TEngineEvent> out;
        for (const TEngineEvent& e : seen)
            if (e.type == type)
                out.push_back(e);
        return out;
    }

    TGameApp* app = nullptr;
    std::vector<TEngineEvent> seen;
};

} // namespace

TEST_F(GameAppFixture, StartsTicksAndEndsOnQuit)
{
    ASSERT_NE(TRendererInfo::Get(), nullptr);
    ASSERT_NE(TGameApp::Window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(TGameApp::Window()), "Ostravine Mahjong 2");
    EXPECT_EQ(Display().designWidth, 1360);
    EXPECT_NE(EffectorsFactory, nullptr);
    EXPECT_TRUE(GameRunTicks(1));
    TClock::Advance(2); // ticks within one millisecond draw without updating
    EXPECT_TRUE(GameRunTicks(1));
    EXPECT_NE(app->AppTask(), nullptr); // the first update made the application task

    // Once the quit is handled, GameRunTicks returns false and GameQuitRequested stays set until
    // shutdown.
    Push(Quit());
    EXPECT_FALSE(GameRunTicks(100));
    EXPECT_TRUE(GameQuitRequested());
    // Shutdown clears each global the start made: the app instance, its window, the renderer info
    // and the effectors factory.
    EXPECT_EQ(GameShutdown(), 0);
    EXPECT_EQ(TGameApp::Instance(), nullptr);
    EXPECT_EQ(TGameApp::Window(), nullptr);
    EXPECT_EQ(TRendererInfo::Get(), nullptr);
    EXPECT_EQ(EffectorsFactory, nullptr);

    // Read only after shutdown, so the file holds the whole run. The expected lines must appear in
    // this start-up order.
    const std::string log = ReadLog();
    EXPECT_TRUE(LinesInOrder(log, {"mWidthBeforeStart =  1024  mHeightBeforeStart = 768",
                                   "create window mRealResolutionWidth =  800  mRealResolutionHeight = 600",
                                   "int start", "load ui/interface.xml complete", "load fonts complete", "int complete", "run logos window"}))
        << log;
    // No asset lookup failed anywhere during start-up or play.
    EXPECT_EQ(log.find("File not found"), std::string::npos) << log;
    // The log file is complete once the program has gone: nothing recreated it.
    EXPECT_EQ(log.find("int start"), log.rfind("int start"));
}

// A save that cannot be written (a full or read-only user folder) is told to
// the player once, with the folder; play goes on, the next save tries again,
// and a later failure after a good save is told again.
TEST_F(GameAppFixture, AFailedSaveIsToldOnceWithTheFolder)
{
    namespace fs = std::filesystem;
    // The save location used here must match the one ReadLog uses, under XDG_DATA_HOME.
    const fs::path folder = fs::path(std::getenv("XDG_DATA_HOME")) / "Korrim Games" / "OstravineMahjong2";
    // The temporary file cannot be made, as on a full or read-only disk.
    const fs::path blocker = folder / "settings.dat.tmp";
    // Collects the OK message boxes currently among the popups, oldest first, so back() is the
    // newest one.
    const auto boxes = [] {
        std::vector<TMessageBoxOkWindow*> out;
        for (TMyWindow* w : TMyWindowManager::Instance()->GetPopups())
            if (auto* box = dynamic_cast<TMessageBoxOkWindow*>(w))
                out.push_back(box);
        return out;
    };
    // The box opens at the next update, above the dialog the save came from.
    const auto updates = [] {
        // Each pass moves the clock 20 ms and runs one tick, giving the queued box updates in
        // which to open.
        for (int i = 0; i < 3; ++i) {
            TClock::Advance(20);
            ASSERT_TRUE(GameRunTicks(1));
        }
    };
    updates();
    const size_t before = boxes().size();
    // A directory with the temporary file's name makes creating that file fail on every later save
    // until it is removed.
    fs::create_directory(blocker);
    TSettings* settings = TSettings::Instance();
    // Two failures before any update still open only one box, checked below against the count
    // taken before.
    EXPECT_FALSE(settings->Save());
    EXPECT_FALSE(settings->Save());
    updates();
    ASSERT_EQ(boxes().size(), before + 1);
    TMessageBoxOkWindow* box = boxes().back();
    ASSERT_NE(box->GetCaption(), nullptr);
    ASSERT_NE(box->GetMessage(), nullptr);
    EXPECT_EQ(box->GetCaption()->GetText(), GetTermins()->GetWText("CannotSave"));
    const std::string message = GetTermins()->Narrow(box->GetMessage()->GetText());
    EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
    // A leftover "%s" would mean the folder was never substituted into the message template.
    EXPECT_EQ(message.find("%s"), std::string::npos) << message;
    updates();
    // A further failure, while the earlier one is still the last result, opens no new box.
    EXPECT_FALSE(settings->Save());
    updates();
    EXPECT_EQ(boxes().size(), before + 1);

    // A good save in between resets the state, so the failure after it is reported again (before +
    // 2).
    fs::remove(blocker);
    EXPECT_TRUE(settings->Save());
    fs::create_directory(blocker);
    EXPECT_FALSE(settings->Save());
    updates();
    EXPECT_EQ(boxes().size(), before + 2);
    // Removed so later tests in the same process can save.
    fs::remove(blocker);
}

TEST_F(GameAppFixture, WindowCloseAndAltF4EndTheLoop)
{
    // Left Alt+F4, right Alt+F4 and the window's close event are each expected to end the loop.
    const SDL_Event enders[] = {Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), Key(SDL_KEYDOWN, SDLK_F4, KMOD_RALT), WindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(TGameApp::Window()))};
    for (size_t i = 0; i < std::size(enders); ++i) {
        SCOPED_TRACE(i);
        // Every case after the first restarts the program, because the previous case ended its
        // loop.
        if (i > 0) {
            ASSERT_EQ(GameShutdown(), 0);
            ASSERT_EQ(GameStartup(), 0);
        }
        ASSERT_TRUE(GameRunTicks(1));
        Push(enders[i]);
        EXPECT_FALSE(GameRunTicks(100));
        // The dispatcher asked SDL to quit as well.
        SDL_PumpEvents();
        // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts matching events without
        // removing them; exactly one SDL_QUIT must be waiting.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    }
}

TEST_F(GameAppFixture, F4AloneIsAKey)
{
    // Without a modifier, F4 does not end the loop: both ticks run and the observer sees one
    // ordinary key-down.
    Push(Key(SDL_KEYDOWN, SDLK_F4, KMOD_NONE));
    EXPECT_TRUE(GameRunTicks(2));
    ASSERT_EQ(SeenOfType(kEventKeyDown).size(), 1u);
    EXPECT_EQ(SeenOfType(kEventKeyDown)[0].value, SDLK_F4);
}

TEST_F(GameAppFixture, InputArrivesInDesignUnits)
{
    // Window to design: x = 400 / 0.5 - (-168) = 968 and y = 300 / 0.75 = 400, as the checks below
    // expect.
    TDisplayValues& d = Display();
    d.scaleX = 0.5f;
    d.scaleY = 0.75f;
    d.offsetX = -168;
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two characters in one text event are dispatched as two kEventText events, one per code
    // point, in order.
    SDL_strlcpy(text.text.text, "\xC3\xA9\xE2\x82\xAC", sizeof(text.text.text));
    Push(text);
    ASSERT_TRUE(GameRunTicks(1));

    const auto downs = SeenOfType(kEventLeftDown);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 968);
    EXPECT_EQ(downs[0].y, 400);
    const auto chars = SeenOfType(kEventText);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].value, 0xE9);
    EXPECT_EQ(chars[1].value, 0x20AC);
}

TEST_F(GameAppFixture, EventsAfterQuitInTheSameTickAreStillDispatched)
{
    // The click queued after the quit is still dispatched in the tick that ends the loop.
    Push(Quit());
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    EXPECT_FALSE(GameRunTicks(1));
    EXPECT_EQ(SeenOfType(kEventLeftDown).size(), 1u);
}

TEST_F(GameAppFixture, FocusLostTwiceNeedsOnePauseWindow)
{
    // Two focus losses in one tick leave one pause window, yet each is logged, so the log check
    // needs two separate "Lost Focus" lines.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(TGameApp::Window())));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_FALSE(app->Focus().HasFocus());
    EXPECT_TRUE(app->Focus().PauseWindowShown());

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(TGameApp::Window())));
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_TRUE(app->Focus().HasFocus());
    EXPECT_FALSE(app->Focus().PauseWindowShown());
    EXPECT_TRUE(LinesInOrder(ReadLog(), {"Lost Focus", "Lost Focus", "Got Focus"}));
}

TEST(GameStart, TwoStartsDealDifferentFirstBoards)
{
    std::vector<int> boards[2];
    for (std::vector<int>& faces : boards) {
        // Both runs start from the same seed. The test expects start-up to produce a different
        // deal anyway.
        EngineSrand(1); // where a new process's generators begin
        ASSERT_EQ(GameStartup(), 0);
        {
            // The block ends the layout's life before GameShutdown runs.
            Layout_t layout;
            ASSERT_TRUE(layout.LoadXmlLayout("layouts/campaign/turtle.xml"));
            layout.Deal(true);
            // Records the face of every slot in slot order, so the two vectors compare deal for
            // deal.
            for (int s = 0; s < layout.mTileCount; ++s)
                faces.push_back(layout.Tile(s).face);
        }
        EXPECT_EQ(GameShutdown(), 0);
    }
    ASSERT_FALSE(boards[0].empty());
    EXPECT_NE(boards[0], boards[1]);
}
