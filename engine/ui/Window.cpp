/*
 * Implements the window tree: containers own and delete their children, windows draw and hit-test
 * with positions accumulated from their ancestors, and mouse callbacks go to the listener along
 * with a sound. Code that calls out while windows may be deleted meanwhile uses TWindowWatch, a
 * registry of live references that the window destructor nulls. The child walks for keys, text and
 * hover also iterate a copy and recheck membership. A window's destructor clears watches, the
 * manager's references and its parent link before it deletes its children.
 */
#include "engine/ui/Window.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/graphics/Cursors.h"
#include "engine/ui/WindowManager.h"

namespace {

// One player serves all windows and is set by SetSoundPlayer; until it is set it is null and
// PlaySound plays nothing.
TProcessValue<TWindowSoundPlayer> gSoundPlayer(nullptr);

bool ListHas(const std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

} // namespace

// ---- TMyWindowContainer ----

TMyWindowContainer::~TMyWindowContainer()
{
    // Deletes the children without recursing: each child's own destructor deletes its own subtree.
    RemoveAllChildren(true, false);
}

bool TMyWindowContainer::Update(float dt)
{
    // By index: a child may add or remove siblings while it updates.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->Update(dt);
    // Returns this container's own done flag, never one of the children's.
    return mDone;
}

float TMyWindowContainer::GetParentAlpha() const
{
    if (!mParent)
        return 1.0f;
    // Recurses upward: under a parent at 0.5 inside a root at 0.8, a window gets 1 × 0.8 × 0.5 =
    // 0.4.
    return mParent->GetParentAlpha() * mParent->mAlpha;
}

bool TMyWindowContainer::UpdateDelay(float dt)
{
    // Clamping at 0 lets IsDelayOver, which tests exact equality with 0, turn true: 0.1 minus a
    // 0.15 step ends at 0, not -0.05.
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay < 0.0f)
            mDelay = 0.0f;
    }
    return IsDelayOver();
}

void TMyWindowContainer::ReleaseImages()
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->ReleaseImages();
}

void TMyWindowContainer::GetAbsolutePos(int& x, int& y) const
{
    // For example, a window at x 10 inside one at 100 inside a root at 5 gives 115.
    x = mX;
    y = mY;
    for (const TMyWindowContainer* p = mParent; p; p = p->mParent) {
        x += p->mX;
        y += p->mY;
    }
}

bool TMyWindowContainer::Contains(const TMyWindowContainer* window) const
{
    // Depth first over the whole subtree; the window itself does not count.
    for (const TMyWindow* child : mChildren) {
        if (child == window || child->Contains(window))
            return true;
    }
    return false;
}

TMyWindow* TMyWindowContainer::FindChildById(int32_t id) const
{
    // Only direct children are searched, and the first match in list order is returned; FindChild
    // works the same way by name.
    for (TMyWindow* child : mChildren) {
        if (child->mId == id)
            return child;
    }
    return nullptr;
}

TMyWindow* TMyWindowContainer::FindChild(const std::string& name) const
{
    for (TMyWindow* child : mChildren) {
        if (child->mName == name)
            return child;
    }
    return nullptr;
}

void TMyWindowContainer::SetDisabledRecursive(bool disabled)
{
    for (TMyWindow* child : mChildren) {
        // Writes mDisabled directly on each descendant, with no virtual call per window.
        child->mDisabled = disabled;
        child->SetDisabledRecursive(disabled);
    }
}

void TMyWindowContainer::RemoveAllChildren(bool remove, bool recurse)
{
    while (!mChildren.empty()) {
        TMyWindow* child = mChildren.front();
        // The child is unlinked before it is deleted, so its destructor finds no parent and does
        // not search this list again.
        mChildren.erase(mChildren.begin());
        child->mParent = nullptr;
        // With recurse, grandchildren are detached, and deleted when remove is set, before the
        // child itself; without it, the delete still frees them through the child's destructor.
        if (recurse)
            child->RemoveAllChildren(remove, recurse);
        if (remove)
            delete child;
    }
}

// ---- TMyWindow ----

TMyWindow::TMyWindow(TMyWindowContainer* parent)
{
    AttachTo(parent);
}

TMyWindow::~TMyWindow()
{
    // Nothing may call this window from here on: local watches, the window
    // manager's lists and references, and the parent's list forget it.
    TWindowWatch::Forget(this);
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
        manager->ForgetWindow(this);
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        mParent = nullptr;
    }
    RemoveAllChildren(true, false);
    if (mHovered)
        TMyWindow::SetHandCursor(false);
}

void TMyWindow::AttachTo(TMyWindowContainer* parent)
{
    // A null parent, or the window itself as parent, leaves the window unattached.
    if (!parent || parent == this)
        return;
    mParent = parent;
    // Attaching twice to the same parent adds no duplicate entry.
    if (!ListHas(parent->mChildren, this))
        parent->mChildren.push_back(this);
}

void TMyWindow::SetSoundPlayer(TWindowSoundPlayer player)
{
    gSoundPlayer = player;
}

void TMyWindow::PlaySound(const std::string& name)
{
    // An empty sound name plays nothing.
    if (gSoundPlayer && !name.empty())
        gSoundPlayer(name);
}

void TMyWindow::Draw()
{
    if (!mVisible)
        return;
    DrawSelf();
    // Children get this window's drawn (absolute) position, the same one the
    // hit search accumulates, so what is hit is what is seen at any depth.
    const int offsetX = GetDrawX();
    const int offsetY = GetDrawY();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TMyWindow* child = mChildren[i];
        child->mDrawOffsetX = offsetX;
        child->mDrawOffsetY = offsetY;
        child->Draw();
        // The offsets are reset after each child draws, so they are nonzero only while the
        // parent's Draw runs.
        child->mDrawOffsetX = 0;
        child->mDrawOffsetY = 0;
    }
    DrawOverChildren();
}

void TMyWindow::OnMouseDown(const TMouseEvent& event)
{
    // The listener may delete this window; the watch tells whether mDownSound can still be read.
    TWindowWatch self(this);
    if (mListener)
        mListener->OnWindowMouseDown(this, event);
    if (self.Get())
        PlaySound(mDownSound);
}

void TMyWindow::OnMouseMove(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnWindowMouseMove(this, event);
}

void TMyWindow::OnMouseUp(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnWindowMouseUp(this, event);
}

void TMyWindow::OnMouseEnter()
{
    // Sound, then flag, then listener: the listener call comes last, so a listener that deletes
    // the window leaves nothing to touch it afterwards.
    PlaySound(mEnterSound);
    mHovered = true;
    if (mListener)
        mListener->OnWindowEnter(this);
}

void TMyWindow::OnMouseLeave()
{
    PlaySound(mLeaveSound);
    mHovered = false;
    if (mListener)
        mListener->OnWindowLeave(this);
}

void TMyWindow::SetHandCursor(bool on)
{
    // Never creates the cursor set: at teardown it is gone before the windows.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(on ? "hand" : "default");
}

void TMyWindow::OnShow()
{
    // Reaches every child whatever the child's own visibility; only this window's mVisible changes
    // in Show.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->OnShow();
}

void TMyWindow::OnHide()
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->OnHide();
}

void TMyWindow::Show()
{
    mVisible = true;
    OnShow();
}

void TMyWindow::Hide()
{
    mVisible = false;
    EndHover();
    OnHide();
}

void TMyWindow::SetShown(bool shown)
{
    // No-op when nothing changes, so OnShow and OnHide never run twice in a row.
    if (shown == mVisible)
        return;
    if (shown)
        Show();
    else
        Hide();
}

void TMyWindow::EndHover()
{
    // The manager ends the hover of this window and of any hovered window inside it; the flag is
    // cleared here even when no manager exists.
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
        manager->LeaveWithin(this);
    mHovered = false;
}

// A child's handler may delete siblings or this window itself: walk a copy
// and skip whatever has gone since.
bool TMyWindow::OnKeyDown(const TKeyEvent& event)
{
    TWindowWatch self(this);
    const std::vector<TMyWindow*> order = mChildren;
    for (TMyWindow* child : order) {
        // Once this window is gone, the key is reported as taken, so the caller stops offering it.
        if (!self.Get())
            return true;
        // A child that an earlier handler took out of the list is skipped, even if it still exists
        // elsewhere.
        if (ListHas(mChildren, child) && child->OnKeyDown(event))
            return true;
    }
    return false;
}

bool TMyWindow::OnKeyUp(const TKeyEvent& event)
{
    TWindowWatch self(this);
    const std::vector<TMyWindow*> order = mChildren;
    for (TMyWindow* child : order) {
        if (!self.Get())
            return true;
        if (ListHas(mChildren, child) && child->OnKeyUp(event))
            return true;
    }
    return false;
}

void TMyWindow::OnTextInput(int32_t code)
{
    TWindowWatch self(this);
    const std::vector<TMyWindow*> order = mChildren;
    for (TMyWindow* child : order) {
        if (!self.Get())
            return;
        // Unlike key events, text goes to every remaining child, since there is no result to stop
        // at.
        if (ListHas(mChildren, child))
            child->OnTextInput(code);
    }
}

bool TMyWindow::HitTestRect(int px, int py) const
{
    // Half-open: a window at x 10 with width 20 covers x 10 through 29.
    return mX <= px && px < mX + mW && mY <= py && py < mY + mH;
}

bool TMyWindow::ContainsPoint(int px, int py) const
{
    // The fine test gets the point relative to the window's own corner.
    return HitTestRect(px, py) && HitTestLocal(px - mX, py - mY);
}

void TMyWindow::SetRect(int x, int y, int w, int h)
{
    mW = w;
    mH = h;
    // The size is stored first because ApplyAlign reads mW and mH: halign 0 with x 100 and w 40
    // stores mX 80.
    ApplyAlign(x, y, mX, mY);
}

void TMyWindow::UpdateHover(int px, int py)
{
    // The children's rectangles are in this window's coordinates, so the point is shifted by mX
    // and mY.
    const int qx = px - mX;
    const int qy = py - mY;
    TWindowWatch self(this);
    const std::vector<TMyWindow*> order = mChildren;
    for (TMyWindow* child : order) {
        if (!self.Get())
            return;
        // Only hovered children that are no longer under the point leave; entering is not handled
        // here.
        if (!ListHas(mChildren, child) || !child->mHovered || child->ContainsPoint(qx, qy))
            continue;
        TWindowWatch watched(child);
        child->mHovered = false;
        child->OnMouseLeave();
        // The watch guards the cursor reset in case the leave handler deleted the child.
        if (watched.Get() && child->mHandCursor)
            child->SetHandCursor(false);
    }
}

void TMyWindow::BringToFront()
{
    if (!mParent)
        return;
    auto& siblings = mParent->mChildren;
    // Removes every occurrence and then appends one, so the window ends up last in the list and is
    // drawn on top.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

void TMyWindow::ApplyAlign(int x, int y, int& outX, int& outY) const
{
    // Integer halving: w 41 centred at 100 gives 80. Any other halign, including the default -1,
    // treats x as the left edge.
    outX = mHalign == 0 ? x - mW / 2 : mHalign == 1 ? x - mW : x;
    outY = mValign == 0 ? y - mH / 2 : mValign == 1 ? y - mH : y;
}

TMyWindow* TMyWindow::FindWindowAt(int px, int py, int& localX, int& localY)
{
    const int qx = px - mX;
    const int qy = py - mY;
    // Last child first; a child that is hidden, transparent or refuses the
    // mouse hides its whole subtree.
    for (size_t i = mChildren.size(); i-- > 0;) {
        TMyWindow* child = mChildren[i];
        if (!child->mVisible || !child->AcceptsMouse() || child->mAlpha == 0.0f)
            continue;
        // Depth first: a descendant under the point wins over the child itself.
        if (TMyWindow* found = child->FindWindowAt(qx, qy, localX, localY))
            return found;
        const int cx = qx - child->mX;
        const int cy = qy - child->mY;
        // The listener is asked with the point in this window's coordinates, the fine test with
        // the point in the child's.
        if (child->ContainsPoint(qx, qy) &&
            (!child->mListener || child->mListener->AcceptsMouseAt(child, qx, qy)) &&
            child->HitTestLocal(cx, cy)) {
            localX = cx;
            localY = cy;
            return child;
        }
    }
    // This window's own test uses the caller's coordinates, that is, its parent's.
    if (!ContainsPoint(px, py))
        return nullptr;
    // With a listener, the listener alone decides; without one, the window must be visible and not
    // fully transparent.
    const bool accepted = mListener ? mListener->AcceptsMouseAt(this, qx, qy) : (mVisible && mAlpha > 0.0f);
    if (!accepted)
        return nullptr;
    localX = qx;
    localY = qy;
    return this;
}

// ---- TWindowWatch ----

namespace {

// The live watches; few at a time (a handful of nested calls).
std::vector<TWindowWatch*>& Watches()
{
    // Function-local static, created on first use and shared by every watch.
    static std::vector<TWindowWatch*> watches;
    return watches;
}

} // namespace

TWindowWatch::TWindowWatch(TMyWindow* window) : mWindow(window)
{
    Watches().push_back(this);
}

TWindowWatch::~TWindowWatch()
{
    auto& watches = Watches();
    // Usually the last one registered.
    for (size_t i = watches.size(); i-- > 0;) {
        if (watches[i] == this) {
            // Only the first match from the end is removed; each watch registers exactly once, in
            // its constructor.
            watches.erase(watches.begin() + long(i));
            break;
        }
    }
}

void TWindowWatch::Forget(const TMyWindow* window)
{
    // Clears every watch on the window, so each nested handler up the stack sees null afterwards.
    for (TWindowWatch* watch : Watches()) {
        if (watch->mWindow == window)
            watch->mWindow = nullptr;
    }
}
