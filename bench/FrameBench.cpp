// One frame of the board screen as the program draws it, on the software
// renderer in a window of a screen's size, presented: the room window hosting the board with the
// full 144-tile level of the fourth stage dealt and playing, the backdrop and
// the particle background running, and the board's controls over it; the
// update of all of them is timed apart from the drawing. Beside it, the
// start of that level: the layout read, dealt and its appearance set up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/BenchRenderer.h"
#include "engine/core/AmbientPace.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Termins.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/text/FontManager.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/ScreensForBoard.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// A classic level with the full deck: the Jade Citadel, last of the fourth stage.
constexpr int kFullStage = 3;
constexpr int kFullLevel = 11;

// The data the board stands on, read the way the start routine reads it.
class TBoardData {
public:
    TBoardData()
    {
        TTermins::Instance()->LoadXml("termins.xml");
        InterfaceInfo.Clear();
        if (TiXmlElement* root = XmlOpenShared("ui/interface.xml"))
            InterfaceInfo.Load(root);
        XmlCloseShared();
        TiXmlDocument* fonts = nullptr;
        if (TiXmlElement* root = XmlOpenDocument("fonts.xml", fonts))
            TFontManager::Instance()->LoadFromXml(root);
        delete fonts;
        LoadStages();
        TTileSetList::Instance()->Load("tilesets/tilesets.xml");
        TTileSetList::Instance()->Select(0);
        Layout_t::InitLayoutTables();
        TScreensForBoard::Install();
    }
    ~TBoardData()
    {
        TMyWindowManager::Destroy();
        TBoardMahjong::Destroy();
        TTileSetList::Destroy();
        TStageList::Destroy();
        TFontManager::Delete();
        InterfaceInfo.Clear();
        TTermins::DestroyInstance();
        TUserInfo::Destroy();
    }
    bool Ok() const
    {
        const TStageInfo* stage = TStageList::Instance()->Stage(kFullStage);
        return stage && int(stage->levels.size()) > kFullLevel && TTileSetList::Instance()->Current();
    }
};

// The room window for the full level, stepped until its tiles are in play;
// null when it did not get there.
TBoardMahjong* PlayFullLevel()
{
    TUserProgress* record = CurrentUserRecord();
    record->stage = kFullStage;
    record->level = kFullLevel;
    auto* room = new TRoomWindow();
    TMyWindowManager* manager = TMyWindowManager::Instance();
    if (!manager->PushScreen(room, false, 0))
        return nullptr;
    // A player who has read the rules: no page covers the board.
    for (int page = 1; page <= 14; ++page)
        MarkHelpPageSeen(page);
    TBoardMahjong* board = TBoardMahjong::Existing();
    for (int i = 0; board && i < 60 * 30 && board->mState != BoardStatePlaying; ++i)
        manager->Update(kFrame);
    return board && board->mState == BoardStatePlaying ? board : nullptr;
}

// One whole frame of the board on a screen of the given size, presented, as
// a player pays for it when everything on the screen moves.
void BM_FrameBoard(benchmark::State& state)
{
    TBenchScreen screen(int(state.range(0)), int(state.range(1)));
    if (!screen.Ok()) {
        state.SkipWithError(screen.Error().c_str());
        return;
    }
    double update = 0.0, draw = 0.0;
    {
        TBoardData data;
        TBoardMahjong* board = data.Ok() ? PlayFullLevel() : nullptr;
        if (!board || board->GetActiveLayout()->mPresentCount != 144 || !board->mBackground) {
            state.SkipWithError("the full level, its tiles or the board's background did not load");
            return;
        }
        TMyWindowManager* manager = TMyWindowManager::Instance();
        // The background as it looks after half a minute of play.
        for (int frame = 0; frame < 30 * 60; ++frame)
            board->mBackground->Update(kFrame);
        for (auto _ : state) {
            const auto t0 = Clock::now();
            manager->Update(kFrame);
            const auto t1 = Clock::now();
            screen.Frame(true);
            const auto t2 = Clock::now();
            update += std::chrono::duration<double>(t1 - t0).count();
            draw += std::chrono::duration<double>(t2 - t1).count();
        }
        // The pictures kept enlarged for the screen, in megabytes.
        state.counters["scaled_mb"] = double(TRendererInfo::Get()->ScaledPixels()) * 4.0 / (1 << 20);
    }
    const auto perFrame = [](double seconds) {
        return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    };
    state.counters["update_us"] = perFrame(update);
    state.counters["draw_us"] = perFrame(draw);
    state.SetItemsProcessed(state.iterations());
}

// The board left alone on a 1366 x 768 screen: one second of the game as the
// loop runs it, each frame updated, drawn where it changed and presented;
// cpu_pct is the processor time of that second in per cent of a core. Just
// after input (argument 0) at the idle loop's half rate, 30 frames; left
// alone for longer (1) with the decoration paced, where the loop waits for
// the next step after a frame that changed nothing. With the pointer moving
// over the tiles at the display's rate and no click or key for a while (2):
// every frame, the hover follows it and the decoration stays paced.
void BM_IdleBoard(benchmark::State& state)
{
    TBenchScreen screen(1366, 768);
    if (!screen.Ok()) {
        state.SkipWithError(screen.Error().c_str());
        return;
    }
    const bool leftAlone = state.range(0) != 0;
    const bool pointer = state.range(0) == 2;
    constexpr uint32_t kIdleFrameMs = 33;
    constexpr uint32_t kFrameMs = 17;
    double cpu = 0.0;
    int presented = 0, frames = 0;
    {
        TBoardData data;
        TBoardMahjong* board = data.Ok() ? PlayFullLevel() : nullptr;
        if (!board) {
            state.SkipWithError("the full level did not load");
            return;
        }
        TMyWindowManager* manager = TMyWindowManager::Instance();
        Layout_t& layout = *board->GetActiveLayout();
        int move = 0;
        screen.Frame(true);
        // The program's tick: input long ago, or just now.
        uint32_t now = 100000;
        for (auto _ : state) {
            const std::clock_t c0 = std::clock();
            for (const uint32_t end = now + 1000; now < end;) {
                const uint32_t last = now;
                if (pointer) {
                    // Over the tiles in turn, one a frame.
                    const LayoutCell& cell = layout.Tile(move++ % layout.mTileCount);
                    manager->OnMouseMove(int(cell.x), int(cell.y), 0);
                }
                AmbientPace::BeginFrame(now, leftAlone ? 0 : now);
                now += pointer ? kFrameMs : kIdleFrameMs;
                manager->Update(float(now - last) / 1000.0f);
                const bool shown = screen.Frame(false);
                presented += shown ? 1 : 0;
                ++frames;
                // The pointer's next move wakes the loop before the step.
                if (!shown && AmbientPace::Paced() && !pointer)
                    now += AmbientPace::UntilNextStep(now);
            }
            cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
        }
        AmbientPace::BeginFrame(now, now);
    }
    state.counters["cpu_pct"] = benchmark::Counter(cpu * 100.0, benchmark::Counter::kAvgIterations);
    state.counters["presented_per_s"] = benchmark::Counter(presented, benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_LevelStart(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    TBoardData data;
    TBoardMahjong* board = data.Ok() ? PlayFullLevel() : nullptr;
    if (!board) {
        state.SkipWithError("the full level did not load");
        return;
    }
    TMyWindowManager* manager = TMyWindowManager::Instance();
    for (auto _ : state) {
        board->StartLevel(kFullStage, kFullLevel);
        board->LoadLevelLayout();
        state.PauseTiming();
        delete manager->RemoveWindowById(77);
        board->mPauseCount = 0;
        state.ResumeTiming();
    }
    if (board->GetActiveLayout()->mPresentCount != 144)
        state.SkipWithError("the level was not dealt");
}

} // namespace

BENCHMARK(BM_FrameBoard)->Args({1366, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleBoard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);
