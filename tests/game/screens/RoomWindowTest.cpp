// The room window hosting a recording game: activation once per show, the
// frame and input forwarded, the children left alone while the game is
// paused, and the step to the next level within the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UserInfo.h"
#include "game/screens/RoomWindow.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

// Each hook call is appended to notes in call order, so a test checks a whole sequence at once.
// Activate also runs the base, which the tests rely on for mListener, mEntered and mActivateCount.
struct RecordingGame : TGameBase {
    std::vector<std::string> notes;
    void Activate() override
    {
        TGameBase::Activate();
        notes.push_back("activate");
    }
    void Enter() override { notes.push_back("enter"); }
    void Leave() override { notes.push_back("leave"); }
    void Update(float) override { notes.push_back("update"); }
    void Draw() override { notes.push_back("draw"); }
    void DrawOverlay() override { notes.push_back("overlay"); }
    void OnMouseDown(const TMouseEvent& e) override { Note("down", e); }
    void OnMouseMove(const TMouseEvent& e) override { Note("move", e); }
    void OnMouseUp(const TMouseEvent& e) override { Note("up", e); }
    void OnKeyDown(int32_t key) override { notes.push_back("key " + std::to_string(key)); }
    // Mouse notes read "what x,y bbuttons". A left press at 500,300 with kMouseLeft becomes "down
    // 500,300 b1".
    void Note(const char* what, const TMouseEvent& e)
    {
        notes.push_back(std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + " b" +
                        std::to_string(e.buttons));
    }
};

// Hosts the recording game for the three levels of stages 0 and 1.
class TestRoom : public TRoomWindow {
public:
    explicit TestRoom(RecordingGame* game) : mTestGame(game) {}
    // Every (stage, level) pair passed to GameForLevel, in call order, so a test can see which
    // position the room asked for.
    std::vector<std::pair<int, int>> asked;

protected:
    // Stages 0 and 1 get the one recording game and any other stage gets null. Stage 7 in
    // WithoutAGameNothingIsForwarded takes the null path.
    TGameBase* GameForLevel(int stage, int level) override
    {
        asked.emplace_back(stage, level);
        return stage == 0 || stage == 1 ? mTestGame : nullptr;
    }
    // Stages 0 and 1 have levels 0 to 2, and every other stage has none. This is the cap that
    // NextLevelNeverStepsPastTheStage runs into.
    int LevelCountOfStage(int stage) const override { return stage == 0 || stage == 1 ? 3 : 0; }

private:
    RecordingGame* mTestGame;
};

class RoomWindowTest : public screentest::ProgramFixture {
protected:
    // The current user's progress is set to stage 0, level 1 before each test. That is why the
    // first push asks for {0, 1}, and tests steer the room by writing through record.
    void SetUp() override
    {
        screentest::ProgramFixture::SetUp();
        record = CurrentUserRecord();
        record->stage = 0;
        record->level = 1;
    }
    RecordingGame game;
    TUserProgress* record = nullptr;
};

} // namespace

TEST_F(RoomWindowTest, ShowActivatesAndEntersOnceHideLeaves)
{
    auto* room = new TestRoom(&game);
    EXPECT_EQ(room->mId, 4);
    EXPECT_TRUE(room->mAutoDelete);
    EXPECT_EQ(room->mW, 1360);
    EXPECT_EQ(room->mH, 768);
    EXPECT_TRUE(room->GetBackground().mTexture);
    // Pushing the room shows it. One GameForLevel query is expected, then Activate and then Enter
    // on the game it answered.
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(room, false, 0));
    EXPECT_EQ(room->GetGame(), &game);
    EXPECT_EQ(game.mListener, room);
    EXPECT_TRUE(game.mEntered);
    EXPECT_EQ(game.notes, (std::vector<std::string>{"activate", "enter"}));
    EXPECT_EQ(room->asked, (std::vector<std::pair<int, int>>{{0, 1}}));

    // The next level in the same window: only Enter, the music plays on.
    game.notes.clear();
    // With three levels, level 1 steps to 2 in the same window. Only Enter is noted, with no Leave
    // or Activate in between.
    room->OnNextLevel(&game);
    EXPECT_EQ(record->level, 2);
    EXPECT_EQ(game.notes, (std::vector<std::string>{"enter"}));

    game.notes.clear();
    // Hiding leaves the game and clears mEntered without a new Activate.
    room->Hide();
    EXPECT_FALSE(game.mEntered);
    EXPECT_EQ(game.notes, (std::vector<std::string>{"leave"}));

    // A new show activates again.
    game.notes.clear();
    // A second show repeats Activate and Enter, so mActivateCount reaches 2 across the two shows.
    room->Show();
    EXPECT_EQ(game.notes, (std::vector<std::string>{"activate", "enter"}));
    EXPECT_EQ(game.mActivateCount, 2);
}

TEST_F(RoomWindowTest, NextLevelNeverStepsPastTheStage)
{
    auto* room = new TestRoom(&game);
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(room, false, 0));
    struct Case {
        int stage, level, wantStage, wantLevel;
    };
    // (-1, -1) lands on stage 0, level 0. (1, 0) steps to (1, 1) and (1, 1) to (1, 2). (1, 2) and
    // (0, 2) stay put because level 2 is the last of three. Each call asks GameForLevel once, for
    // the position it ends on.
    for (const Case c : {Case{-1, -1, 0, 0}, Case{1, 0, 1, 1}, Case{1, 1, 1, 2}, Case{1, 2, 1, 2}, Case{0, 2, 0, 2}}) {
        record->stage = c.stage;
        record->level = c.level;
        // Cleared so that asked holds only this case's single query.
        room->asked.clear();
        room->OnNextLevel(&game);
        EXPECT_EQ(record->stage, c.wantStage) << c.stage << "," << c.level;
        EXPECT_EQ(record->level, c.wantLevel) << c.stage << "," << c.level;
        EXPECT_EQ(room->asked, (std::vector<std::pair<int, int>>{{c.wantStage, c.wantLevel}}));
    }
}

TEST_F(RoomWindowTest, FrameAndInputReachTheGameChildrenWaitWhilePaused)
{
    auto* room = new TestRoom(&game);
    uitest::Journal journal;
    // The child sits inside the room and counts its own updates and draws, which shows what the
    // room passes down besides the game.
    auto* child = new uitest::TestWindow(&journal, "C", room, 10, 10, 20, 20);
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(room, false, 0));
    game.notes.clear();

    Step(1);
    EXPECT_EQ(game.notes, (std::vector<std::string>{"update"}));
    EXPECT_EQ(child->mUpdates, 1);
    // A nonzero mPauseCount keeps the child at one update over two steps. Setting it back to 0
    // lets the next step reach the child again, while the game's Update is unaffected.
    game.mPauseCount = 1;
    Step(2);
    EXPECT_EQ(child->mUpdates, 1);
    game.mPauseCount = 0;
    Step(1);
    EXPECT_EQ(child->mUpdates, 2);

    game.notes.clear();
    // A manager draw gives the game Draw, then DrawOverlay, and still draws the child.
    TMyWindowManager::Instance()->Draw();
    EXPECT_EQ(game.notes, (std::vector<std::string>{"draw", "overlay"}));
    EXPECT_GT(child->mDraws, 0);

    game.notes.clear();
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // Input sent to the manager reaches the game with unchanged design coordinates. The key-up for
    // 104 arrives at the game's OnKeyDown hook.
    wm->OnMouseMove(500, 300, 0);
    wm->OnMouseDown(500, 300, kMouseLeft);
    wm->OnMouseUp(500, 300, kMouseLeft);
    wm->OnKeyUp(TKeyEvent{104, 0});
    EXPECT_EQ(game.notes, (std::vector<std::string>{"move 500,300 b0", "down 500,300 b1", "up 500,300 b1", "key 104"}));
}

TEST_F(RoomWindowTest, WithoutAGameNothingIsForwarded)
{
    // Set before the room is built, so the show finds no game for this stage.
    record->stage = 7; // no game for this stage
    auto* room = new TestRoom(&game);
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(room, false, 0));
    EXPECT_EQ(room->GetGame(), nullptr);
    // With no game, Update answers false and OnKeyUp still answers true. Mouse input and drawing
    // leave no note.
    EXPECT_FALSE(room->Update(0.1f));
    EXPECT_TRUE(room->OnKeyUp(TKeyEvent{32, 0}));
    room->OnMouseUp(TMouseEvent{1, 1, kMouseLeft});
    TMyWindowManager::Instance()->Draw();
    EXPECT_TRUE(game.notes.empty());
}
