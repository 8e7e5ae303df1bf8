// Tips in the real program headless: the arrow's placement by quadrant, the
// once-per-player rule, closing by "ok" and from outside, refused numbers,
// and screen changes that close an open tip instead of replacing it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapWindow.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/TipWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

// Checks tip windows in the running program with no display. The fixture clears every seen flag
// before each test and closes any open tip afterwards, so tests do not affect each other.
// Placement tests build a detached tip of fixed size and call PlaceNear directly. The other tests
// go through ShowTipOnce and the window manager, then step the program forward. They check the
// open tip, which OpenTip finds by its window id, and the player's seen flags in Record().
TMyWindowManager* Wm()
{
    return TMyWindowManager::Instance();
}

TipWindow* OpenTip()
{
    return dynamic_cast<TipWindow*>(Wm()->FindWindowById(TipWindow::kWindowId));
}

class TipWindowTest : public screentest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Each test starts with no tip seen, so ShowTipOnce will offer any valid tip.
        std::fill(std::begin(Record().tips), std::end(Record().tips), false);
    }
    void TearDown() override
    {
        // Passing false closes at once, without the minimum show time, so a tip left open by a
        // test cannot outlive the fixture.
        CloseTipAndMarkSeen(false);
        ProgramFixture::TearDown();
    }
    static TUserProgress& Record() { return *CurrentUserRecord(); }

    // A bubble of 300 x 120 with an arrow of 40 x 80.
    static std::unique_ptr<TipWindow> Sized()
    {
        auto tip = std::make_unique<TipWindow>("TipHint");
        tip->mW = 300;
        tip->mH = 120;
        tip->mArrow.mParams.mSrcW = 40.0f;
        tip->mArrow.mParams.mSrcH = 80.0f;
        // With sound off, PlaceNear can be called many times on a detached tip.
        tip->mPlaySound = false;
        return tip;
    }
};

TEST_F(TipWindowTest, ArrowAndBubbleArePlacedByTheQuadrantOfThePoint)
{
    struct Case {
        int x, y;
        int left, top, arrowX, arrowY;
        bool flipX, flipY;
    };
    // Traced for right and below: bubble left 720 = 1000 - 280 and top 400 = 600 - 200. The arrow
    // translation is 720 + 240 = 960 across and 400 + 60 = 460 down. The last two rows show the
    // boundary: (680, 384) still counts as left and above, while one pixel right and down flips
    // both axes.
    const Case cases[] = {
        {1000, 600, 720, 400, 240, 60, true, false},  // right and below
        {1000, 100, 720, 140, 240, -10, true, true},  // right and above
        {100, 600, 80, 400, 20, 64, false, false},    // left and below
        {100, 100, 80, 100, 20, -10, false, true},    // left and above
        {680, 384, 660, 384, 20, -10, false, true},   // the middle counts as left and above
        {681, 385, 401, 185, 240, 60, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto tip = Sized();
        tip->PlaceNear(c.x, c.y);
        EXPECT_EQ(tip->mX, c.left);
        EXPECT_EQ(tip->mY, c.top);
        EXPECT_EQ(tip->mArrowX, c.arrowX);
        EXPECT_EQ(tip->mArrowY, c.arrowY);
        EXPECT_EQ(tip->mFlipX, c.flipX);
        EXPECT_EQ(tip->mFlipY, c.flipY);
        // The arrow's transform must carry the bubble position plus the arrow offset, so both must
        // be set together.
        EXPECT_FLOAT_EQ(tip->mArrowTransform.m[2][0], float(c.left + c.arrowX));
        EXPECT_FLOAT_EQ(tip->mArrowTransform.m[2][1], float(c.top + c.arrowY));
    }
}

TEST_F(TipWindowTest, PlacingAgainClearsTheMirroringAndWithoutArrowCentres)
{
    auto tip = Sized();
    tip->PlaceNear(1000, 600);
    EXPECT_TRUE(tip->mFlipX);
    // Each placement resets mFlipX and mFlipY, so a bubble moved from the right side must not stay
    // mirrored.
    tip->PlaceNear(100, 600);
    EXPECT_FALSE(tip->mFlipX);
    EXPECT_FALSE(tip->mFlipY);

    // Without the arrow, the bubble is centred on the point: 680 - 300/2 = 530 and 384 - 120/2 =
    // 324.
    tip->mArrowMode = false;
    tip->PlaceNear(680, 384);
    EXPECT_EQ(tip->mX, 530);
    EXPECT_EQ(tip->mY, 324);
    EXPECT_FLOAT_EQ(tip->mArrowTransform.m[2][0], 530.0f);
}

TEST_F(TipWindowTest, ATipIsOfferedOnceAndOnlyOneIsOpen)
{
    // The fourth argument is false, so the tip is shown only if unseen; it becomes the topmost
    // screen.
    ASSERT_TRUE(ShowTipOnce(kTipHint, 1000, 600, false, true));
    TipWindow* tip = OpenTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->mTipNumber, kTipHint);
    EXPECT_EQ(Wm()->GetScreens().back(), tip);
    // The text child holds the key "TipHint", and lookup must turn it into non-empty text.
    auto* text = dynamic_cast<TSimpleTextImage*>(tip->FindChild("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextKey(), "TipHint");
    EXPECT_FALSE(text->GetText().empty());

    // A second tip while one is open is dropped.
    EXPECT_FALSE(ShowTipOnce(kTipMapClickToPlay, 100, 100, false, true));
    EXPECT_EQ(OpenTip(), tip);

    // "ok" marks it seen and closes it; it fades in first.
    Step(30);
    // After 30 steps the fade-in has finished, so the button is clickable.
    EXPECT_FLOAT_EQ(tip->GetFade().mValue, 1.0f);
    ASSERT_NE(tip->mOkButton, nullptr);
    int x = 0, y = 0;
    tip->mOkButton->GetAbsolutePos(x, y);
    x += tip->mOkButton->GetW() / 2;
    y += tip->mOkButton->GetH() / 2;
    // The pointer moves onto the button's centre before the press and release, as a real click
    // would.
    Wm()->OnMouseMove(x, y, 0);
    Wm()->OnMouseDown(x, y, kMouseLeft);
    Wm()->OnMouseUp(x, y, kMouseLeft);
    Step(2);
    EXPECT_EQ(OpenTip(), nullptr);
    EXPECT_TRUE(Record().tips[kTipHint]);

    // Seen: not offered again, unless forced.
    EXPECT_FALSE(ShowTipOnce(kTipHint, 1000, 600, false, true));
    EXPECT_EQ(OpenTip(), nullptr);
    // With the fourth argument true, the seen hint is shown again.
    EXPECT_TRUE(ShowTipOnce(kTipHint, 680, 384, true, false));
    EXPECT_NE(OpenTip(), nullptr);
}

TEST_F(TipWindowTest, ClosingFromOutsideWaitsForALongEnoughShowWhenAsked)
{
    ASSERT_TRUE(ShowTipOnce(kTipGameType, 300, 300, false, true));
    // After 3 s the tip has not been shown long enough, so a waiting close leaves it open and
    // unseen.
    Step(60, 1.0f / 20.0f); // 3 s
    CloseTipAndMarkSeen(true);
    ASSERT_NE(OpenTip(), nullptr);
    EXPECT_FALSE(Record().tips[kTipGameType]);
    // At 5.5 s the same waiting close succeeds and marks the tip seen.
    Step(50, 1.0f / 20.0f); // 5.5 s in all
    CloseTipAndMarkSeen(true);
    EXPECT_EQ(OpenTip(), nullptr);
    EXPECT_TRUE(Record().tips[kTipGameType]);

    ASSERT_TRUE(ShowTipOnce(kTipMapNextStage, 300, 300, false, true));
    // A non-waiting close works even on a tip that was just opened.
    CloseTipAndMarkSeen(false);
    EXPECT_EQ(OpenTip(), nullptr);
    EXPECT_TRUE(Record().tips[kTipMapNextStage]);
}

TEST_F(TipWindowTest, NumbersWithoutASeenFlagAreRefused)
{
    const TUserProgress before = Record();
    // -1, 13 and 1000 have no seen flag. Every call must refuse them: not shown even when forced,
    // reported as seen, with an empty term key. Marking them seen must write nothing.
    for (int32_t tip : {-1, 13, 1000}) {
        SCOPED_TRACE(tip);
        EXPECT_FALSE(ShowTipOnce(tip, 100, 100, false, true));
        EXPECT_FALSE(ShowTipOnce(tip, 100, 100, true, true));
        EXPECT_EQ(OpenTip(), nullptr);
        EXPECT_TRUE(IsTipSeen(tip));
        MarkTipSeen(tip);
        EXPECT_EQ(TipTermKey(tip), "");
    }
    // A snapshot of the whole record proves that MarkTipSeen on bad numbers changed no flag, stage
    // or level.
    EXPECT_TRUE(std::equal(std::begin(before.tips), std::end(before.tips), std::begin(Record().tips)));
    EXPECT_EQ(before.stage, Record().stage);
    EXPECT_EQ(before.level, Record().level);
}

TEST_F(TipWindowTest, ClicksBesideTheBubbleReachTheScreenBelow)
{
    ASSERT_TRUE(ShowTipOnce(kTipHint, 100, 100, false, true));
    TipWindow* tip = OpenTip();
    ASSERT_NE(tip, nullptr);
    // Hit testing covers only the bubble: the left edge counts, but the right edge at mX + mW and
    // one pixel to the left do not.
    EXPECT_TRUE(tip->HitTestRect(tip->mX, tip->mY));
    EXPECT_FALSE(tip->HitTestRect(tip->mX + tip->mW, tip->mY));
    EXPECT_FALSE(tip->HitTestRect(tip->mX - 1, tip->mY + 10));
    tip->mHitTestOn = false;
    // With mHitTestOn off, even points inside the bubble go to the screen below.
    EXPECT_FALSE(tip->HitTestRect(tip->mX + 10, tip->mY + 10));
}

// A screen that replaces the top one while a tip is open must not replace
// the tip: every such push closes the tip first.
TEST_F(TipWindowTest, ScreenChangesCloseAnOpenTipInsteadOfReplacingIt)
{
    struct Path {
        const char* name;
        std::function<void(TMapWindow*)> leave;
        std::function<bool(TMyWindow*)> arrived;
    };
    const Path paths[] = {
        {"main menu", [](TMapWindow*) { ShowMainMenu(true); },
         [](TMyWindow* w) { return dynamic_cast<TMainMenu*>(w) != nullptr; }},
        {"map menu button", [](TMapWindow* map) { map->OnButtonClick(0, map, TMapWindow::kMenuId, nullptr); },
         [](TMyWindow* w) { return dynamic_cast<TMainMenu*>(w) != nullptr; }},
        {"another map", [](TMapWindow*) { ShowMapWindow(); },
         [](TMyWindow* w) { return dynamic_cast<TMapWindow*>(w) != nullptr; }},
        {"marker click",
         [](TMapWindow* map) {
             ASSERT_FALSE(map->GetMarkers().empty());
             const TMapMarker& first = *map->GetMarkers().front();
             TMouseEvent up;
             up.x = first.x + 5;
             up.y = first.y + 5;
             up.buttons = kMouseLeft;
             map->OnMouseUp(up);
         },
         [](TMyWindow* w) { return dynamic_cast<TRoomWindow*>(w) != nullptr; }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // Each path starts from unseen flags so the map tip can open again.
        std::fill(std::begin(Record().tips), std::end(Record().tips), false);
        // The manager owns the map once it is pushed; the watch below confirms it gets deleted.
        auto* map = new TMapWindow();
        ASSERT_TRUE(Wm()->PushScreen(map, true, 0));
        ASSERT_TRUE(ShowTipOnce(kTipMapClickToPlay, 200, 200, false, true));
        ASSERT_EQ(Wm()->GetScreens().back(), OpenTip());
        TWindowWatch left(map);
        path.leave(map);
        // 120 steps let the closing tip and the screen transition finish before checking.
        Step(120);
        EXPECT_EQ(OpenTip(), nullptr);
        EXPECT_TRUE(Record().tips[kTipMapClickToPlay]);
        EXPECT_EQ(left.Get(), nullptr); // the map was replaced and deleted
        ASSERT_FALSE(Wm()->GetScreens().empty());
        // Once the tip is gone, the front screen must be the destination, not a leftover map.
        EXPECT_TRUE(path.arrived(Wm()->GetScreens().front()));
        // Every remaining screen is removed from the top down, hidden and deleted, so the next
        // path starts with an empty stack.
        while (!Wm()->GetScreens().empty()) {
            TMyWindow* screen = Wm()->RemoveWindow(Wm()->GetScreens().back());
            screen->Hide();
            delete screen;
        }
    }
}

} // namespace
