#pragma once
// The window manager: owns every root window (the screen stack, the shown
// popups and the popups still waiting for their delay) and the screen-change
// faders; updates and draws them; routes mouse input by hit test and key and
// text input to the top popup or else the top screen. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/EngineEvent.h"
#include "engine/graphics/Fader.h"
#include "engine/ui/Window.h"

class TMyWindowManager : public TFaderListener {
public:
    // Made on first use; Destroy deletes it with every window it holds.
    static TMyWindowManager* Instance();
    // The manager when it exists, else null (never creates it).
    static TMyWindowManager* Existing();
    static void Destroy();

    // The screen swap of a faded screen change happens at the middle.
    void OnFaderStarted(TFader* fader) override;
    void OnFaderMiddle(TFader* fader) override;
    void OnFaderFinished(TFader* fader) override;

    // Deletes every screen and popup, every fader, and the pending windows
    // that are marked auto-delete.
    ~TMyWindowManager() override;

    // Screens (top down), pending delays, popups, then the running fader;
    // a root that reports done is removed (and deleted with auto-delete).
    virtual void Update(float dt);
    // Screens bottom up, popups in order, then the running fader.
    virtual void Draw();

    // Points are in the design area; buttons are kMouseLeft / kMouseRight.
    virtual bool OnMouseDown(int x, int y, int32_t buttons);
    virtual bool OnMouseMove(int x, int y, int32_t buttons);
    virtual bool OnMouseUp(int x, int y, int32_t buttons);
    virtual bool OnMouseDrag(int x, int y, int32_t buttons);
    virtual void OnKeyUp(const TKeyEvent& event);
    virtual void OnKeyDown(const TKeyEvent& event);
    // One Unicode code point.
    virtual void OnTextInput(int32_t code);
    // One engine input record, its position already in the design area,
    // routed by its type; quit, leave, focus and unknown types are ignored.
    // Always true.
    virtual bool HandleInput(const TEngineEvent& event);

    // Shows the popup now, or keeps it pending until its delay has run out.
    virtual void AddWindow(TMyWindow* window);
    // Fader numbers count from 1 in the order added; the manager owns them.
    virtual void AddFader(TFader* fader);
    // Fader 0 pushes at once (with replaceTop, the old top is removed and
    // left to its owner); fader n swaps at the middle of fader n's fade.
    // False when the window is already a screen or the fader number is out of
    // range (the window stays its caller's then).
    virtual bool PushScreen(TMyWindow* window, bool replaceTop, int faderNumber);
    virtual TMyWindow* RemoveWindowById(int32_t id);
    // Takes the window out of the screens, popups or pending list and tells
    // its listener; neither hides nor deletes it.
    virtual TMyWindow* RemoveWindow(TMyWindow* window);
    // Takes the window away as if it had finished: removed, hidden (so a
    // listener counting what is shown hears it go), and deleted when it is
    // auto-delete. Nothing for a window the manager does not hold.
    void DismissWindow(TMyWindow* window);

    // Screens bottom first, then popups, then pending windows.
    TMyWindow* FindWindowById(int32_t id) const;
    // The last popup that is visible, enabled and not fully transparent.
    TMyWindow* FindTopPopup() const;
    // Every screen and popup (not pending windows, not children).
    void SetAllPaused(bool paused);
    // The window under (x, y) with the point in its own coordinates.
    TMyWindow* HitTest(int x, int y, int& localX, int& localY) const;
    void TrackPointer(int x, int y);
    // A screen or popup, or inside the tree of one.
    bool IsAttached(const TMyWindow* window) const;

    // Called by a window's destructor: every list and reference lets go of
    // it, and the popups and pending boxes it owned are deleted with it.
    void ForgetWindow(const TMyWindow* window);
    // The hovered window leaves when it is window or lies inside it.
    void LeaveWithin(const TMyWindow* window);

    const std::vector<TMyWindow*>& GetScreens() const { return mScreens; }
    const std::vector<TMyWindow*>& GetPopups() const { return mPopups; }
    const std::vector<TMyWindow*>& GetPending() const { return mPending; }
    const std::vector<TFader*>& GetFaders() const { return mFaders; }
    TMyWindow* GetHovered() const { return mHovered.Get(); }
    TMyWindow* GetPressed() const { return mPressed.Get(); }
    TMyWindow* GetWaitingScreen() const { return mWaitingScreen.Get(); }
    TFader* GetRunningFader() const { return mRunningFader; }
    int32_t GetPressedButtons() const { return mPressedButtons; }

private:
    TMyWindowManager() = default;

    void Leave(TMyWindow* window);
    void Enter(TMyWindow* window);
    void ClearHoveredIfDetached();
    // Updates each root of a copy of list that is still in list; removes the
    // ones that report done.
    void UpdateRoots(std::vector<TMyWindow*>& list, bool topDown, float dt);
    void DisposeSuperseded(TMyWindow* window);
    // Removes the popups and pending windows whose owner has gone, deleting
    // those marked auto-delete (and, through their own deletion, theirs).
    void DropOrphans();

    std::vector<TMyWindow*> mScreens; // bottom first
    std::vector<TMyWindow*> mPopups;
    TWindowWatch mHovered;
    TWindowWatch mPressed;
    TWindowWatch mWaitingScreen;
    TWindowWatch mReplacedScreen;
    int32_t mPressedButtons = 0;
    TFader* mRunningFader = nullptr;
    static constexpr float kTrimDelay = 1.0f;
    float mTrimDelay = 0.0f;  // seconds until freed memory is given back; 0: nothing to do
    std::vector<TFader*> mFaders;
    std::vector<TMyWindow*> mPending;
    int32_t mLastX = -1;
    int32_t mLastY = -1;
};
