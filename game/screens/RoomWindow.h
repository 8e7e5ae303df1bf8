#pragma once
// The play screen: hosts the game object of the current level (the mahjong
// board) and hands it the frame, both drawing passes, the mouse and released
// keys. The board's buttons and labels are this window's children, drawn
// between the board's two passes. It is the game's listener: asked for the
// next level, it advances the player's progress record and starts it.
// Main thread only.
#include <cstdint>

#include "engine/ui/ClassicWindow.h"
#include "game/board/BoardScreens.h"
#include "game/board/GameBase.h"

class TRoomWindow : public TClassicWindow, public TGameBaseListener {
public:
    static constexpr int32_t kWindowId = TWindowIds::kRoom;

    // From the "board" description of the shared interface descriptions;
    // id 4, auto-delete, nothing hosted yet.
    TRoomWindow();
    ~TRoomWindow() override;

    // Never done. With a game: the game first, then the children (left alone
    // while the game is paused) and the fade.
    bool Update(float dt) override;
    // Background, then the game.
    void DrawSelf() override;
    // The game's overlay (its darkening shadow) over the children.
    void DrawOverChildren() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    // Shows the window, then starts the level the progress record names.
    void Show() override;
    // Leaves the hosted game, then hides.
    void Hide() override;
    // Released keys go to the game's key handler; always handled.
    bool OnKeyUp(const TKeyEvent& event) override;

    // Stage −1 becomes 0, the level index moves on by one (never past the
    // stage's last level), the profile is saved and the level started.
    void OnNextLevel(TGameBase* game) override;

    // Hosts the game object of the progress record's level and enters it.
    void StartLevel();

    TGameBase* GetGame() const { return mGame; }

protected:
    // The game object that plays level of stage: the board for a mahjong
    // level, null for any other kind or an index outside the campaign.
    virtual TGameBase* GameForLevel(int stage, int level);
    // Levels in stage (0 for a stage outside the campaign).
    virtual int LevelCountOfStage(int stage) const;

    TGameBase* mGame = nullptr; // not owned
};
