#pragma once
// The window tree: every on-screen element is a window whose children it owns
// and draws after itself, relative to its own position. The window manager
// decides which window receives input; windows only notify their listener.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class TMyWindow;
class TMyWindowContainer;
class TTool;

// Button bits of TMouseEvent::buttons.
enum : int32_t {
    kMouseLeft = 1,
    kMouseRight = 2,
};

// Type codes answered by GetType.
enum : int32_t {
    kWindowTypePlain = 0,
    kWindowTypeButton = 1,
    kWindowTypeClassic = 2,
    kWindowTypeText = 4,
    kWindowTypeFly = 6,
    kWindowTypeImage = 7,
};

// A mouse event as a window receives it: the point relative to the window's
// own top-left corner, and the buttons held (0 for a plain move).
struct TMouseEvent {
    int32_t x = 0;
    int32_t y = 0;
    int32_t buttons = 0;
    TTool* tool = nullptr; // the tool in hand, null without one
};

struct TKeyEvent {
    int32_t key = 0;       // SDL key code
    int32_t modifiers = 0; // SDL key modifiers
};

struct TWindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

// What a window reports to its owner. Every operation has an empty default.
class TMyWindowListener {
public:
    virtual ~TMyWindowListener() = default;
    virtual void OnWindowEnter(TMyWindow* window) { (void)window; }
    virtual void OnWindowLeave(TMyWindow* window) { (void)window; }
    virtual void OnWindowMouseDown(TMyWindow* window, const TMouseEvent& event) { (void)window, (void)event; }
    virtual void OnWindowMouseUp(TMyWindow* window, const TMouseEvent& event) { (void)window, (void)event; }
    virtual void OnWindowMouseMove(TMyWindow* window, const TMouseEvent& event) { (void)window, (void)event; }
    // False keeps the window from being hit at that point.
    virtual bool AcceptsMouseAt(TMyWindow* window, int x, int y)
    {
        (void)window, (void)x, (void)y;
        return true;
    }
    // The window manager has shown the window as a screen or popup.
    virtual void OnWindowAdded(TMyWindow* window) { (void)window; }
    virtual void OnWindowRemoved(TMyWindow* window) { (void)window; }
};

// The tree node: identity, rectangle, flags, delay, alpha and the owned
// children (drawn in list order, hit last first).
class TMyWindowContainer {
public:
    TMyWindowContainer() = default;
    TMyWindowContainer(const TMyWindowContainer&) = delete;
    TMyWindowContainer& operator=(const TMyWindowContainer&) = delete;
    // Deletes the children, first to last.
    virtual ~TMyWindowContainer();

    virtual int32_t GetType() const { return kWindowTypePlain; }
    // Updates every child (their results are ignored); returns the done flag.
    virtual bool Update(float dt);
    virtual void SetAlpha(float alpha) { mAlpha = alpha; }
    // The product of the alphas of all ancestors, without the own one.
    virtual float GetParentAlpha() const;
    virtual bool IsDelayOver() const { return mDelay == 0.0f; }
    // Runs the delay down to 0 (never below); true once it is over.
    virtual bool UpdateDelay(float dt);
    virtual void ReleaseImages();

    TMyWindowContainer* GetParent() const { return mParent; }
    const std::vector<TMyWindow*>& GetChildren() const { return mChildren; }
    // Own position plus the absolute position of every ancestor.
    void GetAbsolutePos(int& x, int& y) const;
    // True when window lies anywhere below this one (identity only).
    bool Contains(const TMyWindowContainer* window) const;
    TMyWindow* FindChildById(int32_t id) const;
    TMyWindow* FindChild(const std::string& name) const;
    // Every descendant, not the window itself.
    void SetDisabledRecursive(bool disabled);
    // Empties the list, taking the first child each time and clearing its
    // parent; recurse treats the child's own children first the same way,
    // remove deletes the child afterwards.
    void RemoveAllChildren(bool remove, bool recurse);

    std::string mName;
    int32_t mId = -1;
    int32_t mX = 0; // relative to the parent; a root's is in the design area
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    // The parent's drawn position while the parent draws this window.
    int32_t mDrawOffsetX = 0;
    int32_t mDrawOffsetY = 0;
    bool mVisible = true;
    bool mDisabled = false;
    // The window manager deletes the window when it removes it after a fade
    // or a finished update.
    bool mAutoDelete = false;
    bool mDone = false;   // asks the window manager to remove the root window
    float mDelay = 0.0f;  // seconds before a popup is shown
    float mAlpha = 1.0f;  // own opacity; drawn with the ancestors' product
    bool mHovered = false;

protected:
    TMyWindowContainer* mParent = nullptr;
    std::vector<TMyWindow*> mChildren;

    friend class TMyWindow;
};

// Called with a sound name to play on enter, leave and press.
using TWindowSoundPlayer = void (*)(const std::string& name);

// The interactive window every widget, dialog and screen derives from.
class TMyWindow : public TMyWindowContainer {
public:
    // With a parent, the window is appended to the parent's children.
    explicit TMyWindow(TMyWindowContainer* parent = nullptr);
    // Deletes the children; a hovered window restores the default cursor; a
    // window still in its parent's list takes itself out of it.
    ~TMyWindow() override;

    // Appends this window to parent's children unless it is among them
    // already; for windows made first and placed in a tree afterwards.
    void AttachTo(TMyWindowContainer* parent);

    virtual void SetListener(TMyWindowListener* listener) { mListener = listener; }
    TMyWindowListener* GetListener() const { return mListener; }

    // When visible: DrawSelf, the children in order at this window's drawn
    // position, then DrawOverChildren.
    virtual void Draw();
    virtual void DrawSelf() {}
    virtual void DrawOverChildren() {}

    virtual void OnMouseDown(const TMouseEvent& event);
    virtual void OnMouseMove(const TMouseEvent& event);
    virtual void OnMouseUp(const TMouseEvent& event);
    // The pointer moved while this window holds the press.
    virtual void OnMouseDrag(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    // On selects the cursor "hand", off the cursor "default".
    virtual void SetHandCursor(bool on);

    virtual void OnShow();
    virtual void OnHide();
    // Visible, then OnShow.
    virtual void Show();
    // Hidden and left by the pointer (EndHover), then OnHide.
    virtual void Hide();
    // Show or Hide, only when that changes whether the window is visible.
    void SetShown(bool shown);
    // The pointer no longer rests on this window or on one inside it: the
    // hover, the leave and the hand cursor end now, not at its next move.
    void EndHover();

    // Offered to the children in order until one takes it.
    virtual bool OnKeyDown(const TKeyEvent& event);
    virtual bool OnKeyUp(const TKeyEvent& event);
    // One Unicode code point, passed to every child.
    virtual void OnTextInput(int32_t code);

    // (px, py) in the parent's coordinates.
    virtual bool HitTestRect(int px, int py) const;
    // The fine test in the window's own coordinates.
    virtual bool HitTestLocal(int lx, int ly) const
    {
        (void)lx, (void)ly;
        return true;
    }
    virtual bool ContainsPoint(int px, int py) const;

    virtual void SetPos(int x, int y) { SetRect(x, y, mW, mH); }
    virtual void SetSize(int w, int h) { SetRect(mX, mY, w, h); }
    virtual int GetX() const { return mX; }
    virtual int GetY() const { return mY; }
    virtual int GetCenterX() const { return mW / 2 + mX; }
    virtual int GetCenterY() const { return mH / 2 + mY; }
    virtual int GetW() const { return mW; }
    virtual int GetH() const { return mH; }
    virtual void SetH(int h) { mH = h; }
    virtual void SetW(int w) { mW = w; }
    virtual void SetPaused(bool paused) { mPaused = paused; }
    virtual bool IsPaused() const { return mPaused; }
    virtual void MoveBy(int dx, int dy)
    {
        mX += dx;
        mY += dy;
    }
    virtual void PlaceAt(int x, int y) { SetPos(x, y); }
    void SetRect(const TWindowRect& rect) { SetRect(rect.x, rect.y, rect.w, rect.h); }
    // Stores the size, then the aligned position.
    virtual void SetRect(int x, int y, int w, int h);
    // The text label re-reads its localised text here.
    virtual void RefreshText() {}
    // Children that are hovered but no longer under (px, py) (in the parent's
    // coordinates) leave.
    virtual void UpdateHover(int px, int py);
    // Drawn last and hit first among its siblings.
    virtual void BringToFront();
    virtual bool AcceptsMouse() const { return mVisible && mAlpha > 0.0f; }
    // A box whose owner window has been deleted: the window manager deletes
    // it at once, so it never calls the owner nor outlives its screen.
    virtual bool OwnerGone() const { return false; }
    // The stored corner for a given point under halign / valign.
    virtual void ApplyAlign(int x, int y, int& outX, int& outY) const;

    // The window hit at (px, py), given in the parent's coordinates, with the
    // point in the found window's own coordinates; null when none.
    TMyWindow* FindWindowAt(int px, int py, int& localX, int& localY);

    // Where DrawSelf draws: the absolute position while being drawn.
    int GetDrawX() const { return mX + mDrawOffsetX; }
    int GetDrawY() const { return mY + mDrawOffsetY; }
    float GetDrawAlpha() const { return GetParentAlpha() * mAlpha; }

    // Installs the function that plays window sounds (none: silent).
    static void SetSoundPlayer(TWindowSoundPlayer player);

    bool mHandCursor = false;
    bool mPaused = false; // a paused root window is not updated
    std::string mEnterSound;
    std::string mLeaveSound;
    std::string mDownSound;
    int32_t mValign = -1; // 0 the given y is the centre, 1 the bottom, else the top
    int32_t mHalign = -1; // 0 the given x is the centre, 1 the right edge, else the left

protected:
    static void PlaySound(const std::string& name);

    TMyWindowListener* mListener = nullptr;
};

// A reference to a window that turns null when the window is deleted, so
// that code calling out to windows never calls a deleted one afterwards.
class TWindowWatch {
public:
    explicit TWindowWatch(TMyWindow* window = nullptr);
    ~TWindowWatch();
    TWindowWatch(const TWindowWatch&) = delete;
    TWindowWatch& operator=(const TWindowWatch&) = delete;

    TMyWindow* Get() const { return mWindow; }
    void Set(TMyWindow* window) { mWindow = window; }
    operator TMyWindow*() const { return mWindow; }
    TMyWindow* operator->() const { return mWindow; }

    // Clears every watch on window; called by the window's destructor.
    static void Forget(const TMyWindow* window);

private:
    TMyWindow* mWindow;
};
