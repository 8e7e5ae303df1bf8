/*
 * Hosts one game object at a time and passes it frames, drawing and input. The game is chosen from
 * the player's progress record by stage and level. StartLevel is the single way in: Show calls it,
 * and OnNextLevel calls it after advancing the record. The game's mEntered flag pairs Activate
 * with the first entry and Leave with a switch or Hide.
 */
#include "game/screens/RoomWindow.h"

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"

TRoomWindow::TRoomWindow()
    : TClassicWindow(std::string("board"))
{
    mId = kWindowId;
    mAutoDelete = true;
    // The table is the bottom of the screen and opaque: copied without
    // blending, which on the software renderer costs a fraction as much.
    mBackground.mParams.mBlendMode = kBlendNone;
}

TRoomWindow::~TRoomWindow() = default;

TGameBase* TRoomWindow::GameForLevel(int stage, int level)
{
    const TStageInfo* info = TStageList::Instance()->Stage(stage);
    // A level out of range is logged and gives null. A stage the list does not know gives null
    // info and is logged the same way.
    if (!info || level < 0 || level >= int(info->levels.size())) {
        TLogger::Log("TRoomWindow: no level %d in stage %d", level, stage);
        return nullptr;
    }
    // Only mahjong levels have a game object here, and other kinds give null without a log line.
    if (info->levels[size_t(level)]->kind != kLevelMahjong)
        return nullptr;
    return TBoardMahjong::Instance();
}

int TRoomWindow::LevelCountOfStage(int stage) const
{
    const TStageInfo* info = TStageList::Instance()->Stage(stage);
    return info ? int(info->levels.size()) : 0;
}

void TRoomWindow::StartLevel()
{
    TUserProgress* record = CurrentUserRecord();
    // A null game returns early, leaving the game already hosted untouched.
    TGameBase* game = GameForLevel(record->stage, record->level);
    if (!game)
        return;
    // The old game is left only when a different one replaces it. Restarting the same board skips
    // Leave and Activate and only calls Enter again.
    if (mGame && mGame->mEntered && mGame != game) {
        mGame->mEntered = false;
        mGame->Leave();
    }
    mGame = game;
    game->mListener = this;
    if (!game->mEntered) {
        game->mEntered = true;
        game->Activate();
    }
    game->Enter();
}

void TRoomWindow::OnNextLevel(TGameBase* game)
{
    (void)game;
    TUserProgress* record = CurrentUserRecord();
    if (record->stage == -1)
        record->stage = 0;
    // For example, with count 5, level 3 becomes 4, while level 4 stays 4 and is played again.
    const int count = LevelCountOfStage(record->stage);
    // A level past the stage's last one does not exist: play the last again.
    if (record->level + 1 >= count)
        TLogger::Log("TRoomWindow: no level after %d in stage %d", record->level, record->stage);
    else
        ++record->level;
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
    StartLevel();
}

bool TRoomWindow::Update(float dt)
{
    if (!mGame)
        return false;
    mGame->Update(dt);
    // Children stay frozen while the game's pause count is positive, but the fade keeps running so
    // mAlpha still moves.
    if (mGame->mPauseCount <= 0)
        TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.mValue;
    return false;
}

void TRoomWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
    if (mGame)
        mGame->Draw();
}

void TRoomWindow::DrawOverChildren()
{
    if (mGame)
        mGame->DrawOverlay();
}

void TRoomWindow::OnMouseDown(const TMouseEvent& event)
{
    if (mGame)
        mGame->OnMouseDown(event);
}

void TRoomWindow::OnMouseMove(const TMouseEvent& event)
{
    if (mGame)
        mGame->OnMouseMove(event);
}

void TRoomWindow::OnMouseUp(const TMouseEvent& event)
{
    if (mGame)
        mGame->OnMouseUp(event);
}

void TRoomWindow::Show()
{
    TClassicWindow::Show();
    StartLevel();
}

void TRoomWindow::Hide()
{
    if (mGame) {
        // Clearing mEntered makes the next StartLevel call Activate again before Enter.
        mGame->mEntered = false;
        mGame->Leave();
    }
    TClassicWindow::Hide();
}

bool TRoomWindow::OnKeyUp(const TKeyEvent& event)
{
    // Only the key reaches the game's key-down handler. Returning true claims every released key.
    if (mGame)
        mGame->OnKeyDown(event.key);
    return true;
}
