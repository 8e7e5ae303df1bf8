#pragma once
// The in-level menu (window id 10) from "ui/gamemenu.xml": continue (4),
// replay (5) and quit (3, after the quit box 44) close it with that result
// for the board; options (1), help (2) and the difficulty choice (8) open
// their dialogs over it; the arrows (6, 7) step through the tile sets the
// level's game mode allows, and the chosen set is applied when the menu
// closes. While one of its dialogs shows, the menu hides; it comes back when
// the dialog has gone, however it went. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/FlyWindow.h"
#include "engine/ui/Window.h"
#include "game/board/BoardScreens.h"

struct TGameTypeTilesets;

class TGameMenuWindow : public TFlyWindow, public TFlyWindowListener {
public:
    static constexpr int32_t kWindowId = TWindowIds::kGameMenu;
    static constexpr int32_t kQuitBoxId = 44;
    static constexpr const char* kQuitBoxFile = "ui/quitgame.xml";
    static constexpr std::initializer_list<const char*> kQuitBoxControls = {"yes", "no"};
    // The quit box closes with the id of its button: "yes" 1, "no" 2.
    static constexpr int32_t kQuitBoxYes = 1;
    enum : int32_t {
        kOptions = TGameMenuResult::kOptions,
        kHelp = TGameMenuResult::kHelp,
        kQuit = TGameMenuResult::kQuit,
        kContinue = TGameMenuResult::kContinue,
        kReplay = TGameMenuResult::kReplay,
        kPrev = 6,
        kNext = 7,
        kChangeDifficulty = 8,
    };

    // The board passes "ui/gamemenu.xml" and itself, then adds the menu.
    TGameMenuWindow(const std::string& fileName, TFlyWindowListener* listener);
    ~TGameMenuWindow() override;

    bool Update(float dt) override;
    // The preview, over the chooser's tray (a child).
    void DrawOverChildren() override;
    // Applies a changed tile set, then flies out with the result.
    void Close(int32_t result) override;
    // Stores the id as the close result, then acts; no click closes the menu
    // by itself and the board hears of none.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    // A dialog of the menu has gone: a confirmed quit box closes the menu,
    // anything else brings it back.
    void OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result) override;

    // Moves the chosen tile set by delta within the mode's list; the arrows
    // are disabled at the ends.
    void StepTileSet(int32_t delta);
    // The game mode's tile-set entry (null: none): the arrows show when it
    // lists more than one set and allows changing; the chosen set starts at
    // the current one's place in the list (0 when not in it).
    void UseTileSets(const TGameTypeTilesets* entry);

    int32_t TileSetIndex() const { return mIndex; }
    TMyWindow* Dialog() const { return mDialog.Get(); }

private:
    // Hides the menu (no fade, no notifications) under a dialog it has added;
    // a dialog without these controls is refused and deleted.
    void OpenDialog(TClassicWindow* dialog, bool hideMenu, std::initializer_list<const char*> controls);
    void UpdateArrows();
    // The panel that ends under what the menu shows: the full one with the
    // chooser, the description's "panel_without_chooser" without it.
    void FitPanel(bool chooser);

    bool CanChangeTileSet() const;

    const TGameTypeTilesets* mTileSets = nullptr; // the stage list's
    int32_t mIndex = 0;
    int32_t mInitialIndex = 0;
    int32_t mPreviewX = 0;
    int32_t mPreviewY = 0;
    TMyWindow* mNextButton = nullptr; // children, owned by the menu
    TMyWindow* mPrevButton = nullptr;
    TWindowWatch mDialog; // the dialog the menu hides under
};
