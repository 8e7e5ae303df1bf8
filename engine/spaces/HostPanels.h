#pragma once
// What the adventure layer asks of a hosting game's tip window and inventory
// panel. Neither is installed in this program: the pointers stay null and
// every caller skips the step that needs one.
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"

class TObject;
class TTool;

class TTipManager {
public:
    virtual ~TTipManager() = default;
    // Shows the localised text of key in the tip window, fading it in with a
    // tween that time sets, and plays "tip"; an empty key hides the tip. Only
    // when the player's profile allows tips.
    virtual void ShowTip(const std::string& key, float time) = 0;
};

// One slot of the panel: a rectangle and the vertical offset of its row.
struct TInventorySlot {
    int mX = 0, mY = 0, mW = 0, mH = 0;
    int mOffsetY = 0;
    TTool* mTool = nullptr; // not owned
};

class TInventoryPanel {
public:
    virtual ~TInventoryPanel() = default;
    // Spreads the panel's tools over its two rows (tools flagged for the
    // second row there), optionally moving the scroll index, and lays the
    // slots out again.
    virtual void LayoutInventorySlots(bool scroll) = 0;
    // The slot of either row that holds the tool, or null.
    virtual TInventorySlot* FindInventorySlot(TTool* tool) = 0;
    // The slot holding the ghost catcher (tool type 3), or null.
    virtual TInventorySlot* FindCatcherSlot() = 0;
    // The tool's slot index after a re-layout; -1 without one.
    virtual int SelectInventorySlot(TTool* tool) = 0;
    // The first complete tool of the panel that some candidate accepts: its
    // slot and the candidate's index; false when none fits.
    virtual bool FindHintToolTarget(const std::vector<TObject*>& candidates, TInventorySlot*& slot,
                                    int& candidate) = 0;
    // Where the back arrow of a room without its own back-hint point stands.
    virtual void GetBackHintPoint(int& x, int& y) = 0;
};

extern TProcessValue<TTipManager*> TipManager; // not owned; never set here
extern TProcessValue<TInventoryPanel*> InventoryPanel; // not owned; never set here
