/*
 * Keeps one lazily created manager in a file-level pointer and drives three root lists: screens,
 * shown popups, and popups still pending their delay. Update moves a pending window into the
 * popups once UpdateDelay reports its delay over, and it dismisses any root whose Update returns
 * true. A faded screen change parks the new screen in mWaitingScreen until the fader reaches its
 * middle, where OnFaderMiddle does the swap. Mouse events go through HitTest, and the hovered and
 * pressed windows are held as TWindowWatch references. After each callback that may remove or
 * delete a window, the code re-checks either list membership or a watch.
 */
#include "engine/ui/WindowManager.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/OsServices.h"

namespace {

// Set only by Instance and cleared only by Destroy; Existing reads it without creating.
TMyWindowManager* gManager = nullptr;

bool ListHas(const std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

// Removes only the first match and reports whether one was found; RemoveWindow chains these with
// || so a window's listener hears of its removal once.
bool EraseFrom(std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void TellRemoved(TMyWindow* window)
{
    if (TMyWindowListener* listener = window->GetListener())
        listener->OnWindowRemoved(window);
}

void TellAdded(TMyWindow* window)
{
    if (TMyWindowListener* listener = window->GetListener())
        listener->OnWindowAdded(window);
}

} // namespace

// The first call builds the manager; after Destroy the next call builds a fresh one.
TMyWindowManager* TMyWindowManager::Instance()
{
    if (!gManager)
        gManager = new TMyWindowManager();
    return gManager;
}

TMyWindowManager* TMyWindowManager::Existing()
{
    return gManager;
}

// A second call deletes null and only resets the pointer.
void TMyWindowManager::Destroy()
{
    delete gManager;
    gManager = nullptr;
}

TMyWindowManager::~TMyWindowManager()
{
    // Windows tell the manager when they go: empty the lists first so those
    // calls find nothing while the copies are deleted.
    std::vector<TMyWindow*> screens;
    std::vector<TMyWindow*> popups;
    std::vector<TMyWindow*> pending;
    screens.swap(mScreens);
    popups.swap(mPopups);
    pending.swap(mPending);
    // The waiting screen sits in no list, so it is taken out here and handled after everything
    // else.
    TMyWindow* waiting = mWaitingScreen.Get();
    mWaitingScreen.Set(nullptr);
    mReplacedScreen.Set(nullptr);
    mHovered.Set(nullptr);
    mPressed.Set(nullptr);

    for (TMyWindow* window : screens)
        delete window;
    for (TMyWindow* window : popups)
        delete window;
    // Cleared before the faders are deleted so the manager holds no pointer to a deleted fader.
    mRunningFader = nullptr;
    for (TFader* fader : mFaders)
        delete fader;
    mFaders.clear();
    // Pending windows are walked from the end, and only the auto-delete ones are deleted; the rest
    // stay with their callers.
    for (size_t i = pending.size(); i-- > 0;) {
        if (pending[i]->mAutoDelete)
            delete pending[i];
    }
    // A screen still waiting for its fade was handed over like any other.
    if (waiting && waiting->mAutoDelete)
        delete waiting;
}

void TMyWindowManager::OnFaderStarted(TFader*)
{
}

// Runs the swap that PushScreen deferred, but only for the fader this manager started and only
// while a screen still waits. Example: PushScreen(B, true, 1) over screen A records B as waiting
// and A as replaced. At the middle, B is appended, A is hidden and B shown. A is then removed and,
// if auto-delete, deleted, and the memory trim countdown starts.
void TMyWindowManager::OnFaderMiddle(TFader* fader)
{
    if (fader != mRunningFader || !mWaitingScreen.Get())
        return;
    TWindowWatch waiting(mWaitingScreen.Get());
    // When the replaced screen is the waiting one itself, it is not treated as replaced, so the
    // new screen is not hidden and removed right after it is added.
    TWindowWatch replaced(mReplacedScreen.Get() != mWaitingScreen.Get() ? mReplacedScreen.Get() : nullptr);
    // Both are cleared before any Hide or Show callback, so a push made from those callbacks
    // starts a fresh change.
    mWaitingScreen.Set(nullptr);
    mReplacedScreen.Set(nullptr);

    if (!ListHas(mScreens, waiting))
        mScreens.push_back(waiting);
    if (replaced.Get())
        replaced->Hide();
    if (waiting.Get())
        waiting->Show();
    if (replaced.Get()) {
        // RemoveWindow calls the listener, so the watch is checked again before the delete.
        RemoveWindow(replaced);
        if (replaced.Get() && replaced->mAutoDelete)
            delete replaced.Get();
        // Starts the countdown in Update that hands freed heap memory back.
        mTrimDelay = kTrimDelay;
    }
    ClearHoveredIfDetached();
}

// A fader that finishes without being the one this manager started leaves mRunningFader alone.
void TMyWindowManager::OnFaderFinished(TFader* fader)
{
    if (fader == mRunningFader)
        mRunningFader = nullptr;
}

void TMyWindowManager::UpdateRoots(std::vector<TMyWindow*>& list, bool topDown, float dt)
{
    // Iterates a copy because Update and DismissWindow may change list; topDown reverses the copy
    // so the last, topmost screen updates first.
    std::vector<TMyWindow*> order = list;
    if (topDown)
        std::reverse(order.begin(), order.end());
    for (TMyWindow* window : order) {
        // Earlier updates may have removed or deleted it.
        if (!ListHas(list, window) || window->IsPaused())
            continue;
        TWindowWatch watch(window);
        // True means the window is done; it is dismissed only if it still exists after its own
        // Update.
        const bool done = window->Update(dt);
        if (done && watch.Get())
            DismissWindow(window);
    }
}

void TMyWindowManager::Update(float dt)
{
    UpdateRoots(mScreens, true, dt);

    // Copied and walked from the end, so a window put into mPending during this loop waits until
    // the next frame.
    const std::vector<TMyWindow*> pending = mPending;
    for (size_t i = pending.size(); i-- > 0;) {
        TMyWindow* window = pending[i];
        if (!ListHas(mPending, window))
            continue;
        // AddWindow checks IsDelayOver itself; if that check disagrees, the window goes back into
        // mPending.
        if (window->UpdateDelay(dt)) {
            EraseFrom(mPending, window);
            AddWindow(window);
        }
    }

    // Popups update bottom up, after pending windows, so a popup shown this frame also updates
    // this frame.
    UpdateRoots(mPopups, false, dt);

    if (mRunningFader)
        mRunningFader->Update(dt);

    // The C library keeps freed heap pages: they go back to the system a
    // moment after a window went, once the next screen has drawn (and
    // decoded) what it shows.
    if (mTrimDelay > 0.0f) {
        // Example: with kTrimDelay 1.0 and dt 0.016, the countdown reaches zero on the 63rd frame.
        // The trim then runs once, and the countdown stays at or below zero until the next removal
        // sets it again.
        mTrimDelay -= dt;
        if (mTrimDelay <= 0.0f)
            ReturnFreedMemory();
    }
}

// Drawn in list order: the bottom screen first, popups over screens, and the fader over
// everything.
void TMyWindowManager::Draw()
{
    for (size_t i = 0; i < mScreens.size(); ++i)
        mScreens[i]->Draw();
    for (size_t i = 0; i < mPopups.size(); ++i)
        mPopups[i]->Draw();
    if (mRunningFader)
        mRunningFader->Draw();
}

// ---- input ----

TMyWindow* TMyWindowManager::FindTopPopup() const
{
    // Walks from the last popup; a hidden, disabled or alpha-0 popup is passed over so the one
    // below it can qualify.
    for (size_t i = mPopups.size(); i-- > 0;) {
        TMyWindow* popup = mPopups[i];
        if (popup->mVisible && !popup->mDisabled && popup->mAlpha > 0.0f)
            return popup;
    }
    return nullptr;
}

TMyWindow* TMyWindowManager::HitTest(int x, int y, int& localX, int& localY) const
{
    // A qualifying popup takes all mouse input, even outside itself.
    if (TMyWindow* popup = FindTopPopup())
        return popup->FindWindowAt(x, y, localX, localY);
    // Screens are tried from the top down; the first one whose FindWindowAt returns a window wins.
    for (size_t i = mScreens.size(); i-- > 0;) {
        if (TMyWindow* found = mScreens[i]->FindWindowAt(x, y, localX, localY))
            return found;
    }
    return nullptr;
}

// Checks each root and then its tree through Contains; a window found only in mPending or as the
// waiting screen counts as detached.
bool TMyWindowManager::IsAttached(const TMyWindow* window) const
{
    if (!window)
        return false;
    for (const TMyWindow* root : mScreens) {
        if (root == window || root->Contains(window))
            return true;
    }
    for (const TMyWindow* root : mPopups) {
        if (root == window || root->Contains(window))
            return true;
    }
    return false;
}

void TMyWindowManager::ClearHoveredIfDetached()
{
    if (mHovered.Get() && !IsAttached(mHovered.Get()))
        mHovered.Set(nullptr);
}

// A window that is already detached gets no leave callback.
void TMyWindowManager::Leave(TMyWindow* window)
{
    if (!window || !IsAttached(window))
        return;
    TWindowWatch watch(window);
    window->mHovered = false;
    window->OnMouseLeave();
    if (watch.Get() && window->mHandCursor)
        window->SetHandCursor(false);
}

void TMyWindowManager::Enter(TMyWindow* window)
{
    TWindowWatch watch(window);
    window->mHovered = true;
    window->OnMouseEnter();
    if (watch.Get() && window->mHandCursor)
        window->SetHandCursor(true);
}

// Records the new position, then compares the hit window with mHovered. A change sends a leave to
// the old window, then an enter and a move to the new one. An unchanged hit gets a move only when
// the point actually changed.
void TMyWindowManager::TrackPointer(int x, int y)
{
    const int previousX = mLastX;
    const int previousY = mLastY;
    mLastX = x;
    mLastY = y;

    int localX = 0;
    int localY = 0;
    TWindowWatch hit(HitTest(x, y, localX, localY));
    // Built before any callback, with the buttons held at this moment.
    const TMouseEvent event{localX, localY, mPressedButtons};

    if (hit.Get() != mHovered.Get()) {
        TMyWindow* old = mHovered.Get();
        // Cleared before Leave so that code run from the leave handler sees nothing hovered.
        mHovered.Set(nullptr);
        Leave(old);
        // The leave handler may have taken the new window away.
        if (!hit.Get() || !IsAttached(hit))
            return;
        mHovered.Set(hit);
        Enter(hit);
        if (hit.Get())
            hit->OnMouseMove(event);
        return;
    }
    if (hit.Get() && (x != previousX || y != previousY))
        hit->OnMouseMove(event);
}

// Always returns true. The press goes to the window hit; when nothing is hit, mPressed becomes
// null but the buttons are still recorded.
bool TMyWindowManager::OnMouseDown(int x, int y, int32_t buttons)
{
    int localX = 0;
    int localY = 0;
    TMyWindow* hit = HitTest(x, y, localX, localY);
    // Held buttons add up, so that a second button pressed and released
    // during a press leaves the first one's release to its window.
    mPressedButtons |= buttons;
    mPressed.Set(hit);
    if (hit)
        hit->OnMouseDown(TMouseEvent{localX, localY, buttons});
    return true;
}

bool TMyWindowManager::OnMouseMove(int x, int y, int32_t buttons)
{
    (void)buttons; // the held buttons are the ones recorded at the press
    // While a button is held, the hover state is updated first and then the move becomes a drag
    // that carries the recorded buttons.
    if (mPressedButtons != 0) {
        TrackPointer(x, y);
        return OnMouseDrag(x, y, mPressedButtons);
    }
    TrackPointer(x, y);
    return true;
}

// During a drag only the pressed window may be hovered. Any other hovered window leaves, and the
// pressed window gets the drag in coordinates relative to its absolute position. It is entered
// again only while the pointer is over it.
bool TMyWindowManager::OnMouseDrag(int x, int y, int32_t buttons)
{
    mLastX = x;
    mLastY = y;

    if (mHovered.Get() && mHovered.Get() != mPressed.Get()) {
        TMyWindow* old = mHovered.Get();
        mHovered.Set(nullptr);
        Leave(old);
    }
    if (mPressed.Get()) {
        // A pressed window that was removed mid-drag is dropped, so later drags and the release
        // reach no window.
        if (IsAttached(mPressed.Get())) {
            int absX = 0;
            int absY = 0;
            mPressed->GetAbsolutePos(absX, absY);
            // Example: with the pressed window at absolute (100, 40) and the pointer at (130, 55),
            // the drag arrives at (30, 15).
            mPressed->OnMouseDrag(TMouseEvent{x - absX, y - absY, buttons});
        } else {
            mPressed.Set(nullptr);
        }
    }

    int localX = 0;
    int localY = 0;
    TMyWindow* hit = HitTest(x, y, localX, localY);
    if (hit && hit == mPressed.Get()) {
        if (!mHovered.Get()) {
            mHovered.Set(hit);
            Enter(hit);
        }
    } else if (mHovered.Get()) {
        TMyWindow* old = mHovered.Get();
        mHovered.Set(nullptr);
        Leave(old);
    }
    return true;
}

bool TMyWindowManager::OnMouseUp(int x, int y, int32_t buttons)
{
    // A release counts only for buttons that were part of the held set. mPressed is kept until the
    // last held button is released, so with left held, a right press and release leaves the left
    // release for mPressed.
    if (mPressed.Get() && (mPressedButtons & buttons) != 0) {
        mPressedButtons &= ~buttons;
        TMyWindow* pressed = mPressed.Get();
        if (mPressedButtons == 0)
            mPressed.Set(nullptr);
        if (IsAttached(pressed)) {
            int absX = 0;
            int absY = 0;
            pressed->GetAbsolutePos(absX, absY);
            pressed->OnMouseUp(TMouseEvent{x - absX, y - absY, buttons});
        }
    } else {
        // A release with no matching press only clears those bits.
        mPressedButtons &= ~buttons;
    }
    // Hover is recomputed after the release so whatever lies under the pointer now is entered.
    TrackPointer(x, y);
    return true;
}

// Keys go to the top qualifying popup, else to the top screen; nothing happens when neither
// exists.
void TMyWindowManager::OnKeyDown(const TKeyEvent& event)
{
    TMyWindow* target = FindTopPopup();
    if (!target && !mScreens.empty())
        target = mScreens.back();
    if (target)
        target->OnKeyDown(event);
}

void TMyWindowManager::OnKeyUp(const TKeyEvent& event)
{
    TMyWindow* target = FindTopPopup();
    if (!target && !mScreens.empty())
        target = mScreens.back();
    if (target)
        target->OnKeyUp(event);
}

void TMyWindowManager::OnTextInput(int32_t code)
{
    TMyWindow* target = FindTopPopup();
    if (!target && !mScreens.empty())
        target = mScreens.back();
    if (target)
        target->OnTextInput(code);
}

bool TMyWindowManager::HandleInput(const TEngineEvent& event)
{
    switch (event.type) {
    case kEventLeftDown:
        OnMouseDown(event.x, event.y, kMouseLeft);
        break;
    // The right button arrives as one type, with value 1 for a press and 0 for a release; any
    // other value is ignored.
    case kEventRightButton:
        if (event.value == 1)
            OnMouseDown(event.x, event.y, kMouseRight);
        else if (event.value == 0)
            OnMouseUp(event.x, event.y, kMouseRight);
        break;
    case kEventLeftUp:
        OnMouseUp(event.x, event.y, kMouseLeft);
        break;
    case kEventMouseMove:
        // The value is passed as buttons, but OnMouseMove uses the buttons recorded at the press
        // instead.
        OnMouseMove(event.x, event.y, event.value);
        break;
    case kEventKeyDown:
        OnKeyDown(TKeyEvent{event.value, event.modifiers});
        break;
    case kEventKeyUp:
        OnKeyUp(TKeyEvent{event.value, event.modifiers});
        break;
    case kEventText:
        OnTextInput(event.value);
        break;
    default:
        break;
    }
    return true;
}

// ---- windows and faders ----

void TMyWindowManager::AddWindow(TMyWindow* window)
{
    // An already shown popup is ignored. A window whose delay is over is shown, appended on top
    // and announced; otherwise it is queued once in mPending.
    if (!window || ListHas(mPopups, window))
        return;
    if (window->IsDelayOver()) {
        EraseFrom(mPending, window);
        window->Show();
        mPopups.push_back(window);
        TellAdded(window);
        return;
    }
    if (!ListHas(mPending, window))
        mPending.push_back(window);
}

void TMyWindowManager::AddFader(TFader* fader)
{
    // Duplicates are ignored so fader numbers keep the order in which faders were first added.
    if (fader && std::find(mFaders.begin(), mFaders.end(), fader) == mFaders.end())
        mFaders.push_back(fader);
}

bool TMyWindowManager::PushScreen(TMyWindow* window, bool replaceTop, int faderNumber)
{
    if (!window || ListHas(mScreens, window))
        return false;
    // Fader numbers count from 1, and 0 means no fade. Example: with two faders added, 0, 1 and 2
    // are accepted, while 3 is logged and refused.
    if (faderNumber < 0 || size_t(faderNumber) > mFaders.size()) {
        TLogger::Log("PushScreen: no fader %d (%d added), screen not pushed", faderNumber, int(mFaders.size()));
        return false;
    }
    if (faderNumber == 0) {
        // The old top screen is removed but neither hidden nor deleted.
        if (replaceTop && !mScreens.empty())
            RemoveWindow(mScreens.back());
        ClearHoveredIfDetached();
        window->Show();
        mScreens.push_back(window);
        TellAdded(window);
        return true;
    }

    TFader* fader = mFaders[size_t(faderNumber) - 1];
    // Only a TFaderShadow can take the manager as its listener, which the swap at the middle
    // needs.
    TFaderShadow* shade = dynamic_cast<TFaderShadow*>(fader);
    if (!shade) {
        TLogger::Log("PushScreen: fader %d cannot report its middle, screen not pushed", faderNumber);
        return false;
    }
    // A newer change while one waits for its middle replaces the waiting one.
    const bool waitingForMiddle = mWaitingScreen.Get() != nullptr && mRunningFader == fader;
    // A different screen that is still waiting is discarded, and deleted if auto-delete; pushing
    // the same window again only refreshes the replaced screen.
    if (mWaitingScreen.Get() && mWaitingScreen.Get() != window)
        DisposeSuperseded(mWaitingScreen.Get());
    mWaitingScreen.Set(window);
    // The screen to replace is fixed now, not at the middle.
    mReplacedScreen.Set(replaceTop && !mScreens.empty() ? mScreens.back() : nullptr);
    if (waitingForMiddle)
        return true;
    mRunningFader = fader;
    shade->SetListener(this);
    fader->Start();
    return true;
}

void TMyWindowManager::DisposeSuperseded(TMyWindow* window)
{
    TLogger::Log("screen change superseded by a newer one");
    mWaitingScreen.Set(nullptr);
    if (window->mAutoDelete)
        delete window;
}

TMyWindow* TMyWindowManager::RemoveWindowById(int32_t id)
{
    return RemoveWindow(FindWindowById(id));
}

// Returns the window even when it was in no list, so RemoveWindowById returns null only when no
// window has that id.
TMyWindow* TMyWindowManager::RemoveWindow(TMyWindow* window)
{
    if (!window)
        return nullptr;
    if (EraseFrom(mScreens, window) || EraseFrom(mPopups, window) || EraseFrom(mPending, window))
        TellRemoved(window);
    return window;
}

void TMyWindowManager::DismissWindow(TMyWindow* window)
{
    if (!window || !(ListHas(mScreens, window) || ListHas(mPopups, window) || ListHas(mPending, window)))
        return;
    // A pending window was never shown: nobody heard of it, so nothing hides.
    const bool shown = !ListHas(mPending, window);
    TWindowWatch watch(window);
    RemoveWindow(window);
    if (shown && watch.Get())
        window->Hide();
    ClearHoveredIfDetached();
    // Deletion starts the memory trim countdown; a window that is not auto-delete is left with its
    // owner.
    if (watch.Get() && window->mAutoDelete) {
        delete window;
        mTrimDelay = kTrimDelay;
    }
}

TMyWindow* TMyWindowManager::FindWindowById(int32_t id) const
{
    for (TMyWindow* window : mScreens) {
        if (window->mId == id)
            return window;
    }
    for (TMyWindow* window : mPopups) {
        if (window->mId == id)
            return window;
    }
    for (TMyWindow* window : mPending) {
        if (window->mId == id)
            return window;
    }
    return nullptr;
}

void TMyWindowManager::SetAllPaused(bool paused)
{
    for (TMyWindow* window : mScreens)
        window->SetPaused(paused);
    for (TMyWindow* window : mPopups)
        window->SetPaused(paused);
}

// Takes the window out of all three lists without any listener call, then drops the popups and
// pending windows whose owner has gone.
void TMyWindowManager::ForgetWindow(const TMyWindow* window)
{
    EraseFrom(mScreens, window);
    EraseFrom(mPopups, window);
    EraseFrom(mPending, window);
    DropOrphans();
}

void TMyWindowManager::DropOrphans()
{
    const auto gone = [](const TMyWindow* w) { return w->OwnerGone(); };
    // One at a time: deleting one may take others with it.
    for (;;) {
        // Popups are searched before pending windows; each pass restarts the search because a
        // delete can change both lists.
        auto it = std::find_if(mPopups.begin(), mPopups.end(), gone);
        TMyWindow* orphan = it != mPopups.end() ? *it : nullptr;
        if (!orphan) {
            it = std::find_if(mPending.begin(), mPending.end(), gone);
            orphan = it != mPending.end() ? *it : nullptr;
        }
        if (!orphan)
            return;
        RemoveWindow(orphan);
        // An orphan that is not auto-delete is only removed; being out of the lists, it is not
        // found again on the next pass.
        if (orphan->mAutoDelete) {
            delete orphan;
            mTrimDelay = kTrimDelay;
        }
    }
}

// The hover is cleared before Leave, and Leave still skips the callback when the window is already
// detached.
void TMyWindowManager::LeaveWithin(const TMyWindow* window)
{
    TMyWindow* hovered = mHovered.Get();
    if (!hovered || (hovered != window && !window->Contains(hovered)))
        return;
    mHovered.Set(nullptr);
    Leave(hovered);
}
