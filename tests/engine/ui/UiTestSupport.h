/*
 * TestWindow writes each mouse, key and text notification as "tag event" into a Journal owned by
 * the test, then mostly hands it on to TMyWindow so the normal handling still runs. Optional
 * callbacks let a test act in the middle of a notification, even delete the window; the key-down
 * and update handlers watch for that and stop. Counters and the last drawn position show how often
 * and where the window was updated and drawn. TestListener gives a set answer to AcceptsMouseAt
 * and records every add and remove call.
 */
#pragma once
// Plain recording windows for the window tree and window manager tests: no
// pictures, every notification written to a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Window.h"

namespace uitest {

using Journal = std::vector<std::string>;

class TestWindow : public TMyWindow {
public:
    TestWindow(Journal* journal, std::string tag, TMyWindowContainer* parent, int x, int y, int w, int h)
        : TMyWindow(parent), mJournal(journal), mTag(std::move(tag))
    {
        SetRect(x, y, w, h);
    }
    ~TestWindow() override
    {
        // mDeleted points at a flag owned by the test, which shows whether the window was
        // destroyed; that flag must outlive the window.
        if (mDeleted)
            *mDeleted = true;
    }

    void OnMouseDown(const TMouseEvent& e) override
    {
        // The order is journal, then base handling, then callback, so a callback sees the state
        // the base handler left.
        Note("down", e);
        TMyWindow::OnMouseDown(e);
        if (mOnDown)
            mOnDown();
    }
    void OnMouseUp(const TMouseEvent& e) override
    {
        Note("up", e);
        TMyWindow::OnMouseUp(e);
        if (mOnUp)
            mOnUp();
    }
    void OnMouseMove(const TMouseEvent& e) override
    {
        Note("move", e);
        TMyWindow::OnMouseMove(e);
    }
    // A drag is only written down; the base handler is not called.
    void OnMouseDrag(const TMouseEvent& e) override { Note("drag", e); }
    void OnMouseEnter() override
    {
        Write("enter");
        TMyWindow::OnMouseEnter();
        if (mOnEnter)
            mOnEnter();
    }
    void OnMouseLeave() override
    {
        Write("leave");
        TMyWindow::OnMouseLeave();
        if (mOnLeave)
            mOnLeave();
    }
    bool OnKeyDown(const TKeyEvent& e) override
    {
        Write("key " + std::to_string(e.key));
        // The watch is taken before the callback, which may delete this window; when Get() is then
        // null, the handler returns false without touching any member.
        TWindowWatch self(this);
        if (mOnKey)
            mOnKey();
        if (!self.Get())
            return false;
        // With mTakesKeys set, the key counts as taken and the base handler is skipped because of
        // the short-circuit.
        return mTakesKeys || TMyWindow::OnKeyDown(e);
    }
    bool OnKeyUp(const TKeyEvent& e) override
    {
        Write("keyup " + std::to_string(e.key));
        return mTakesKeys || TMyWindow::OnKeyUp(e);
    }
    void OnTextInput(int32_t code) override
    {
        Write("text " + std::to_string(code));
        TMyWindow::OnTextInput(code);
    }
    bool Update(float dt) override
    {
        // The update is counted even when the callback then deletes the window.
        ++mUpdates;
        TWindowWatch self(this);
        if (mOnUpdate)
            mOnUpdate();
        if (!self.Get())
            return false;
        return TMyWindow::Update(dt);
    }
    void DrawSelf() override
    {
        ++mDraws;
        // The position and alpha come from the last DrawSelf; -1 in any of them means the window
        // was never drawn.
        mDrawnX = GetDrawX();
        mDrawnY = GetDrawY();
        mDrawnAlpha = GetDrawAlpha();
    }

    void Write(const std::string& what)
    {
        // With a null journal the window records nothing.
        if (mJournal)
            mJournal->push_back(mTag + " " + what);
    }
    void Note(const char* what, const TMouseEvent& e)
    {
        // For tag "b" at x 10, y 20 with buttons 1, the entry is "b down 10,20 b1".
        Write(std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y) + " b" +
              std::to_string(e.buttons));
    }

    Journal* mJournal;
    std::string mTag;
    bool mTakesKeys = false;
    int mUpdates = 0;
    int mDraws = 0;
    int mDrawnX = -1;
    int mDrawnY = -1;
    float mDrawnAlpha = -1.0f;
    bool* mDeleted = nullptr;
    std::function<void()> mOnDown;
    std::function<void()> mOnUp;
    std::function<void()> mOnEnter;
    std::function<void()> mOnLeave;
    std::function<void()> mOnKey;
    std::function<void()> mOnUpdate;
};

// Answers AcceptsMouseAt as told and records the added / removed calls.
class TestListener : public TMyWindowListener {
public:
    bool AcceptsMouseAt(TMyWindow*, int, int) override { return mAccepts; }
    void OnWindowAdded(TMyWindow* w) override { mAdded.push_back(w); }
    void OnWindowRemoved(TMyWindow* w) override { mRemoved.push_back(w); }

    bool mAccepts = true;
    std::vector<TMyWindow*> mAdded;
    std::vector<TMyWindow*> mRemoved;
};

} // namespace uitest
