#pragma once
// One-time tips: a small bubble from "ui/tip.xml" with one localised text and
// an "ok" button, drawn over an arrow that points at what it explains. Each
// tip has a number whose seen flag lives in the current player's progress
// record; a player is offered each tip once. At most one tip is open: its
// window id is always 1024, and it sits on the screen stack above the screen
// it explains, so a screen that replaces the top one must close it first
// (ShowMainMenu and ShowMapWindow do). Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Matrix3.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/ClassicWindow.h"
#include "game/board/BoardScreens.h"

class TSimpleTextImage;

// Tip numbers the map offers; the board's are kTipGameType and kTipHint.
enum : int32_t {
    kTipMapClickToPlay = 10,
    kTipMapNextStage = 11,
    kTipMapLockedCities = 12,
};

class TipWindow : public TClassicWindow {
public:
    static constexpr int32_t kWindowId = 1024;
    static constexpr const char* kFileName = "ui/tip.xml";
    static constexpr const char* kArrowImage = "textures/gui/tip/arrow";
    // A tip closed from outside with the "long enough" flag stays this long.
    static constexpr float kShortShowSeconds = 5.0f;

    // The bubble showing the term of termKey; id 1024, arrow mode on.
    explicit TipWindow(const std::string& termKey);
    ~TipWindow() override;

    // Children and fade, then the time shown grows; answers done.
    bool Update(float dt) override;
    // The arrow (own alpha, not faded), then the bubble over it.
    void DrawSelf() override;
    // Only the bubble's own rectangle takes the mouse (while hit testing is
    // on); clicks beside it reach the screen below.
    bool HitTestRect(int px, int py) const override;
    // Any button: the tip is marked seen and the window closes with 0.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    // Places the bubble beside the design-area point (x, y) with the arrow
    // towards it, by the point's quadrant; without arrow mode, centred on it.
    void PlaceNear(int x, int y);

    int32_t mTipNumber = -1;
    bool mArrowMode = true;
    int32_t mArrowMargin = 20;
    int32_t mArrowX = 0; // relative to the window
    int32_t mArrowY = 0;
    TMatrix3 mArrowTransform; // its translation is the arrow's absolute position
    bool mFlipX = false;
    bool mFlipY = false;
    float mShownTime = 0.0f;
    bool mPlaySound = true;
    bool mHitTestOn = true;
    TSimpleTextImage* mTextLabel = nullptr; // children, owned by the window
    TMyButton* mOkButton = nullptr;
    TSprite mArrow;
};

// The term key of a tip number; empty for a number without a tip.
std::string TipTermKey(int32_t tip);

// Whether the current player has seen the tip. A number outside the profile's
// seen flags is refused (logged) and counts as seen, so it is never shown.
bool IsTipSeen(int32_t tip);
// Marks the tip seen in the current progress record and saves the profile;
// a number outside the seen flags is refused (logged), nothing written.
void MarkTipSeen(int32_t tip);

// Opens a tip at (x, y) unless the player has seen it (force ignores that)
// or a tip is open already; arrow chooses the arrow placement or a bubble
// centred on the point. Answers whether a tip was opened.
bool ShowTipOnce(int32_t tip, int x, int y, bool force, bool arrow);
// Closes the open tip and marks it seen; with onlyIfShownLongEnough a tip up
// for 5 s or less stays open.
void CloseTipAndMarkSeen(bool onlyIfShownLongEnough);
