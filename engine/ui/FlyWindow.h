#pragma once
// The classic window of every dialog that flies in, stays and flies out. Its
// ui file's "window" box is a fly-window description: start, shown and end
// points, flight time (half of it per leg), stay time and two sounds. A
// flight moves along x first, then along y. The fly listener hears the start
// of the flight in, the arrival, button clicks, the start of the flight out
// and, once gone, the close result (for a click, the button's id); the
// window manager then removes and deletes the window. A listener that is a
// window is the window's owner: deleted, it is called no more, and the window
// manager deletes the box with it. Main thread only.
#include <cstdint>
#include <string>

#include "engine/graphics/Tween.h"
#include "engine/ui/ClassicWindow.h"
#include "engine/ui/WidgetListeners.h"

class TFlyWindow : public TClassicWindow {
public:
    enum : int32_t {
        kStateWaiting = 0,
        kStateFlyingIn = 1,
        kStateShown = 2,
        kStateFlyingOut = 3,
        kStateClosed = 4,
    };

    // Builds the classic window from the file and, with load, its flight;
    // then waits to fly in, or is shown at once when there is no flight
    // ("time" not above 0, or no fly-window description). Window id 0,
    // auto-delete.
    TFlyWindow(TFlyWindowListener* listener, const std::string& fileName, bool load);
    ~TFlyWindow() override;

    // Answered by the window and by its button-listener face alike.
    int32_t GetType() const override { return kWindowTypeFly; }

    // Runs the flight; done once the flight out has ended (and, for a fading
    // window, the fade has reached 0).
    bool Update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    // Only while shown: a window flying in or out takes no clicks as a child.
    bool AcceptsMouse() const override;
    // Its listener was a window, and that window has been deleted.
    bool OwnerGone() const override { return mOwnerIsWindow && !mOwner.Get(); }
    // With classicToo, the classic part first; then the flight part.
    void LoadFromXml(const std::string& fileName, bool classicToo) override;
    // Stores the result and flies out; done comes when the flight ends.
    void Close(int32_t result) override;
    // The hook, the fly listener, then Close with the button's id.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    // Starts the flight out from wherever the window is, from any state.
    // Without a flight description the window closes at the next update.
    virtual void FlyOut();

    // Hooks for subclasses; nothing here.
    virtual void OnFlyInDone(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyOutDone(TFlyWindow* window, int32_t windowId, int32_t result)
    {
        (void)window, (void)windowId, (void)result;
    }
    virtual void OnFlyButton(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnFlyInBegin(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyOutBegin(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }

    // The centre it stands at once flown in, in place of the description's;
    // only before it has arrived (a dialog opened over another steps aside).
    void SetShownCentre(int x, int y);
    void SetFlyListener(TFlyWindowListener* listener);
    // Null once a listener that is a window has been deleted.
    TFlyWindowListener* GetFlyListener() const { return OwnerGone() ? nullptr : mFlyListener; }
    int32_t GetState() const { return mState; }
    TUIFlyWindow* GetFlight() const { return mFlight; }
    const TTween& GetLegX() const { return mLegX; }
    const TTween& GetLegY() const { return mLegY; }
    float GetStayTimer() const { return mStayTimer; }

protected:
    // Both legs advance, y only once x has finished; true when both have.
    bool AdvanceLegs(float dt);
    // Centres the window on the legs' current point.
    void PlaceOnLegs();

    TFlyWindowListener* mFlyListener = nullptr; // not owned; reached through GetFlyListener
    TWindowWatch mOwner; // the listener as a window, when it is one
    bool mOwnerIsWindow = false;
    TTween mLegX; // the centre's x
    TTween mLegY; // the centre's y
    TUIFlyWindow* mFlight = nullptr; // the holder's "window" box when it is a fly-window description
    int32_t mState = kStateShown;
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";
};

// Whether a dialog other than `except` that reports to `listener` is still up
// or on its way in: a dialog may open the next one as it closes, and its
// listener keeps the screen dimmed for that one.
bool OtherDialogOpenFor(const TFlyWindowListener* listener, const TFlyWindow* except);

