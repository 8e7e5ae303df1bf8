#pragma once
// The real program started headless for board tests: the board's sounds are
// recorded, the window manager is stepped with fixed frames, a level can be
// brought to play, and frames can be saved as PNG into OM_SHOT_DIR.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/TipWindow.h"
#include "tests/FirstScreen.h"
#include "tests/game/board/ScriptedPlay.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace boardtest {

inline std::vector<std::string> gSounds;

inline void RecordSound(const std::string& id)
{
    gSounds.push_back(id);
}

inline int Count(const std::string& id)
{
    return int(std::count(gSounds.begin(), gSounds.end(), id));
}

class BoardPlayTest : public screentest::ProgramFixture {
protected:
    void SetUp() override
    {
        screentest::ProgramFixture::SetUp();
        gSounds.clear();
        TBoardMahjong::SetSoundObserver(RecordSound);
    }
    void TearDown() override
    {
        TBoardMahjong::SetSoundObserver(nullptr);
        screentest::ProgramFixture::TearDown();
    }
    template <typename Done>
    static bool StepUntil(Done done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step(1);
        }
        return done();
    }
    // The player has seen every rules page and the board's two tips, so
    // that none of them stops the play or takes a click.
    static void ReadAllRules()
    {
        for (int page = 1; page <= 14; ++page)
            MarkHelpPageSeen(page);
        MarkTipSeen(kTipGameType);
        MarkTipSeen(kTipHint);
    }
    // Replaces the campaign by the stages of xml (a "stages" document).
    static void UseStages(const char* xml)
    {
        TiXmlDocument doc;
        doc.Parse(xml);
        TStageList::Destroy();
        TStageList::Instance()->Load(doc.RootElement());
    }
    // One classic stage of the test layouts, whatever the campaign holds:
    // four in a row, a two-layer pyramid and the full deck (the game's last level).
    static void UseTestStage()
    {
        UseStages(R"(<stages folder="layouts/">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="test/row4.xml" laytype="0" name="Four in a row" tileset="ivory"/>
    <level type="mahjong" filename="test/pyramid2.xml" laytype="0" name="Two-layer pyramid"/>
    <level type="mahjong" filename="test/full144.xml" laytype="0" name="The full deck"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <tilesets gametype="0" canchange="1" tilesets="ivory, jade"/>
</stages>)");
    }
    // A room window for the record's stage and level, stepped until the level
    // is dealt and playable; null when it did not get there. With rulesRead
    // the player has seen every rules page, so that none stops the play.
    static TBoardMahjong* PlayLevel(int stage, int level, bool rulesRead = true)
    {
        if (rulesRead)
            ReadAllRules();
        TUserProgress* record = CurrentUserRecord();
        record->stage = stage;
        record->level = level;
        // The program seeds from the clock at start: a test names its deal.
        EngineSrand(1);
        if (!TMyWindowManager::Instance()->PushScreen(new TRoomWindow(), true, 1))
            return nullptr;
        StepUntil([] { return TBoardMahjong::Existing() != nullptr; });
        TBoardMahjong* board = TBoardMahjong::Existing();
        if (!board || !StepUntil([&] { return board->mState == BoardStatePlaying; }))
            return nullptr;
        return board;
    }
    static TMyWindow* TopScreen()
    {
        const auto& screens = TMyWindowManager::Instance()->GetScreens();
        return screens.empty() ? nullptr : screens.back();
    }
    // The level-complete window once it is shown; null when it did not come.
    static TLevelCompleteWindow* WaitForResultWindow(TBoardMahjong* board)
    {
        StepUntil([&] { return board->mLevelCompleteWindow != nullptr; }, 4000);
        auto* window = dynamic_cast<TLevelCompleteWindow*>(board->mLevelCompleteWindow);
        if (window)
            StepUntil([&] { return window->GetState() == TFlyWindow::kStateShown; });
        return window;
    }
    // Clicks the centre of one of the window's buttons as a player would.
    static void ClickButton(TMyWindow* window, const char* name)
    {
        TMyWindow* button = window->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        int x = 0, y = 0;
        button->GetAbsolutePos(x, y);
        scriptedplay::MoveAndRelease(float(x + button->GetW() / 2), float(y + button->GetH() / 2));
    }
    static void Shot(const char* name)
    {
        const char* dir = std::getenv("OM_SHOT_DIR");
        TRendererInfo* info = TRendererInfo::Get();
        if (!dir || !*dir || !info)
            return;
        SDL_Renderer* renderer = info->mRenderer;
        SDL_RenderClear(renderer);
        TGameApp::Instance()->Draw();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        IMG_SavePNG(s, (std::string(dir) + "/" + name).c_str());
        SDL_FreeSurface(s);
        SDL_RenderPresent(renderer);
    }
};

// One player, "Pat", the first of a fresh list (id 1), on the test stage;
// mRules are the player's rules.
class OnePlayerTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        firstscreen::ForgetPlayers();
        BoardPlayTest::SetUp();
        UseTestStage();
        ASSERT_TRUE(TSettings::Instance()->AddUser("Pat"));
        mRules = TUserInfo::Instance()->MahjongSettings();
    }

    TBaseMahjongSettings* mRules = nullptr;
};

} // namespace boardtest
