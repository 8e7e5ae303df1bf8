// The board through the real main loop on the software renderer, whose frames
// are retained: after every tick the window holds exactly what a whole
// redraw of the same moment gives, while the pointer moves over tiles, a
// tile is selected and the background runs; and a moment with nothing
// changed is not drawn again. Left alone, the board changes only on the
// decoration's steps, and at every frame again once the player is back; the
// pointer moving on its own shows its hover at once but leaves the decoration
// paced.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "SdlEvents.h"
#include "engine/core/AmbientPace.h"
#include "engine/core/Clock.h"
#include "game/GameApp.h"
#include "tests/game/board/BoardTestSupport.h"

namespace {

class RetainedFramesTest : public boardtest::BoardPlayTest {
protected:
    static std::vector<uint32_t> Pixels()
    {
        SDL_Renderer* renderer = TRendererInfo::Get()->mRenderer;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::vector<uint32_t> out(size_t(w) * size_t(h));
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4), 0);
        return out;
    }
    static TFrameResult Frame()
    {
        TRendererInfo* info = TRendererInfo::Get();
        info->BeginFrame(true);
        TGameApp::Instance()->Draw();
        info->EndFrame();
        return info->PresentFrame();
    }
    // The same moment drawn whole, as after the window was uncovered.
    static std::vector<uint32_t> WholeFrame()
    {
        TRendererInfo* info = TRendererInfo::Get();
        info->Invalidate();
        SDL_SetRenderDrawColor(info->mRenderer, 0, 0, 0, 255);
        info->BeginFrame(true);
        TGameApp::Instance()->Draw();
        info->EndFrame();
        EXPECT_EQ(info->PresentFrame(), TFrameResult::kFull);
        return Pixels();
    }
};

TEST_F(RetainedFramesTest, EveryTickShowsWhatAWholeFrameShows)
{
    UseTestStage();
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    TRendererInfo* info = TRendererInfo::Get();
    ASSERT_TRUE(info->mRetainFrames);
    Layout_t& layout = *board->GetActiveLayout();
    ASSERT_GT(layout.mPresentCount, 10);

    int partial = 0;
    for (int tick = 0; tick < 48; ++tick) {
        SCOPED_TRACE(tick);
        const LayoutCell& cell = layout.Tile(tick % 10);
        int wx = 0, wy = 0;
        scriptedplay::ToWindow(cell.x, cell.y, wx, wy);
        if (tick % 16 == 8) {
            sdltest::Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, wx, wy));
            sdltest::Push(sdltest::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, wx, wy));
        } else if (tick % 4 == 0) {
            sdltest::Push(sdltest::Motion(0, wx, wy));
        }
        ASSERT_TRUE(GameRunTicks(1));
        if (info->DirtyRects().empty())
            continue;
        ++partial;
        const std::vector<uint32_t> shown = Pixels();
        ASSERT_TRUE(shown == WholeFrame()) << "the window differs from a whole frame";
    }
    EXPECT_GT(partial, 0);
}

TEST_F(RetainedFramesTest, LeftAloneTheBoardChangesOnlyOnTheDecorationsSteps)
{
    UseTestStage();
    ASSERT_NE(PlayLevel(0, 1), nullptr);
    // Past the free-tiles caption, which is no decoration.
    Step(60 * 20);
    WholeFrame();

    // Frames 20 ms apart; the last input long ago, then just now.
    uint32_t now = 200000;
    int steps = 0, changed = 0;
    for (int frame = 0; frame < 25; ++frame, now += 20) {
        SCOPED_TRACE(frame);
        AmbientPace::BeginFrame(now, 0);
        ASSERT_TRUE(AmbientPace::Paced());
        Step(1, 0.02f);
        const TFrameResult result = Frame();
        if (AmbientPace::StepDue())
            ++steps, changed += result != TFrameResult::kUnchanged ? 1 : 0;
        else
            EXPECT_EQ(result, TFrameResult::kUnchanged);
    }
    EXPECT_EQ(steps, 5);
    EXPECT_GE(changed, 4); // the particles drift on
    for (int frame = 0; frame < 5; ++frame, now += 20) {
        SCOPED_TRACE(frame);
        AmbientPace::BeginFrame(now, now - 20);
        Step(1, 0.02f);
        EXPECT_NE(Frame(), TFrameResult::kUnchanged);
    }
}

// Through the main loop on the stepped clock: once the decoration is paced, a
// second of pointer moves between free tiles keeps it paced while each tile's
// hover highlight is shown on the tick the pointer reaches it; then a click, a
// key or a window event brings every frame back.
TEST_F(RetainedFramesTest, PointerMovesLeaveTheDecorationPacedAndShowTheHoverAtOnce)
{
    UseTestStage();
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    Layout_t& layout = *board->GetActiveLayout();
    std::vector<int> free;
    for (int t = 0; t < layout.mTileCount; ++t)
        if (layout.IsPresent(t) && layout.IsTileFree(t))
            free.push_back(t);
    // The pointer goes to and fro between two free tiles; the click is on a third.
    ASSERT_GE(free.size(), 3u);
    int w = 0;
    SDL_GetRendererOutputSize(TRendererInfo::Get()->mRenderer, &w, nullptr);
    // A patch of the tile above the pointer, which the cursor does not reach.
    const auto patch = [&](int tile) {
        const LayoutCell& cell = layout.Tile(tile);
        int px = 0, py = 0;
        scriptedplay::ToWindow(cell.x - 8.0f, cell.y - 14.0f, px, py);
        const std::vector<uint32_t> all = Pixels();
        std::vector<uint32_t> out;
        for (int y = py - 3; y <= py + 3; ++y)
            for (int x = px - 3; x <= px + 3; ++x)
                out.push_back(all[size_t(y) * size_t(w) + size_t(x)]);
        return out;
    };

    struct Waker {
        const char* name;
        std::vector<SDL_Event> events;
    };
    int cx = 0, cy = 0;
    scriptedplay::ToWindow(layout.Tile(free[0]).x, layout.Tile(free[0]).y, cx, cy);
    const Waker wakers[] = {
        {"click", {sdltest::Motion(0, cx, cy), sdltest::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, cx, cy),
                   sdltest::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, cx, cy)}},
        {"key", {sdltest::Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), sdltest::Key(SDL_KEYUP, SDLK_LSHIFT, 0)}},
        {"window event", {sdltest::WindowEvent(SDL_WINDOWEVENT_EXPOSED)}},
    };
    size_t move = 0;
    for (const Waker& waker : wakers) {
        SCOPED_TRACE(waker.name);
        for (int i = 0; i < 1000 && !AmbientPace::Paced(); ++i)
            ASSERT_TRUE(GameRunTicks(1));
        ASSERT_TRUE(AmbientPace::Paced());

        const uint32_t start = TClock::Now();
        int ticks = 0, steps = 0;
        for (; TClock::Now() - start < 1000; ++move, ++ticks) {
            SCOPED_TRACE(ticks);
            const int tile = free[1 + move % 2];
            const std::vector<uint32_t> before = patch(tile);
            int wx = 0, wy = 0;
            scriptedplay::ToWindow(layout.Tile(tile).x + float(move % 5), layout.Tile(tile).y, wx, wy);
            sdltest::Push(sdltest::Motion(0, wx, wy));
            ASSERT_TRUE(GameRunTicks(1));
            ASSERT_TRUE(AmbientPace::Paced());
            steps += AmbientPace::StepDue() ? 1 : 0;
            ASSERT_EQ(layout.mHover, tile);
            ASSERT_NE(patch(tile), before) << "the hover highlight did not show at once";
        }
        EXPECT_GT(ticks, 30);
        EXPECT_LE(steps, 11);

        for (const SDL_Event& event : waker.events)
            sdltest::Push(event);
        ASSERT_TRUE(GameRunTicks(1));
        EXPECT_FALSE(AmbientPace::Paced());
        EXPECT_TRUE(AmbientPace::StepDue());
    }
}

} // namespace
