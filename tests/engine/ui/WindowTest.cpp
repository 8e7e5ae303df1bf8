#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Window.h"
#include "tests/engine/ui/UiTestSupport.h"

using uitest::Journal;
using uitest::TestListener;
using uitest::TestWindow;

TEST(WindowTree, AlignmentPlacesTheStoredCorner)
{
    struct Case {
        int halign, valign;
        int x, y;
    };
    // A 5 x 9 window placed with SetPos(100, 40); halves truncate.
    const Case cases[] = {
        {0, -1, 98, 40}, {1, -1, 95, 40}, {-1, -1, 100, 40}, {-1, 0, 100, 36}, {-1, 1, 100, 31}, {7, 7, 100, 40},
    };
    for (const Case& c : cases) {
        TMyWindow w;
        w.SetSize(5, 9);
        w.mHalign = c.halign;
        w.mValign = c.valign;
        w.SetPos(100, 40);
        EXPECT_EQ(w.GetX(), c.x) << c.halign << "," << c.valign;
        EXPECT_EQ(w.GetY(), c.y) << c.halign << "," << c.valign;
    }
    // Placing a centred window at its own corner moves it again.
    TMyWindow w;
    w.mHalign = 0;
    w.SetRect(100, 0, 10, 10);
    w.SetPos(w.GetX(), w.GetY());
    EXPECT_EQ(w.GetX(), 90);
}

TEST(WindowTree, ParentAlphaAndDelay)
{
    TMyWindow root;
    root.SetAlpha(0.5f);
    TMyWindow* mid = new TMyWindow(&root);
    mid->SetAlpha(0.5f);
    TMyWindow* leaf = new TMyWindow(mid);
    leaf->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(root.GetParentAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(leaf->GetParentAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(leaf->GetDrawAlpha(), 0.2f);

    root.mDelay = 0.5f;
    EXPECT_FALSE(root.UpdateDelay(0.3f));
    EXPECT_TRUE(root.UpdateDelay(0.3f));
    EXPECT_EQ(root.mDelay, 0.0f); // clamped, not -0.1
}

TEST(WindowTree, TreeQueriesAndOrder)
{
    TMyWindow root;
    root.SetRect(100, 50, 400, 300);
    TMyWindow* a = new TMyWindow(&root);
    a->mName = "a";
    a->mId = 7;
    a->SetRect(10, 20, 50, 50);
    TMyWindow* b = new TMyWindow(&root);
    b->mName = "b";
    TMyWindow* deep = new TMyWindow(a);
    deep->SetRect(3, 4, 5, 5);

    int x = 0;
    int y = 0;
    deep->GetAbsolutePos(x, y);
    EXPECT_EQ(x, 113);
    EXPECT_EQ(y, 74);
    EXPECT_TRUE(root.Contains(deep));
    EXPECT_FALSE(a->Contains(b));
    EXPECT_EQ(root.FindChild("b"), b);
    EXPECT_EQ(root.FindChild("B"), nullptr);
    EXPECT_EQ(root.FindChildById(7), a);
    EXPECT_EQ(root.FindChildById(8), nullptr);

    root.SetDisabledRecursive(true);
    EXPECT_FALSE(root.mDisabled);
    EXPECT_TRUE(a->mDisabled && b->mDisabled && deep->mDisabled);

    a->BringToFront();
    EXPECT_EQ(root.GetChildren().back(), a);

    // Attaching twice keeps one entry.
    b->AttachTo(&root);
    EXPECT_EQ(root.GetChildren().size(), 2u);
}

TEST(WindowTree, HitSearch)
{
    Journal j;
    TestWindow root(&j, "root", nullptr, 100, 100, 200, 200);
    TestWindow* early = new TestWindow(&j, "early", &root, 10, 10, 50, 50);
    TestWindow* late = new TestWindow(&j, "late", &root, 30, 30, 50, 50);
    int lx = 0;
    int ly = 0;

    // Overlap: the later child wins, with the point in its own coordinates.
    EXPECT_EQ(root.FindWindowAt(140, 140, lx, ly), late);
    EXPECT_EQ(lx, 10);
    EXPECT_EQ(ly, 10);
    // Only the earlier one there.
    EXPECT_EQ(root.FindWindowAt(115, 115, lx, ly), early);
    EXPECT_EQ(lx, 5);
    // Transparent or hidden: the earlier one takes the point.
    late->SetAlpha(0.0f);
    EXPECT_EQ(root.FindWindowAt(140, 140, lx, ly), early);
    late->SetAlpha(1.0f);
    late->Hide();
    EXPECT_EQ(root.FindWindowAt(140, 140, lx, ly), early);
    late->Show();
    // Outside every child: the root itself, in its own coordinates.
    EXPECT_EQ(root.FindWindowAt(290, 290, lx, ly), &root);
    EXPECT_EQ(lx, 190);
    EXPECT_EQ(root.FindWindowAt(99, 150, lx, ly), nullptr);

    // A listener refusing the mouse keeps its window from being hit, but not
    // a grandchild inside it.
    TestListener refuse;
    refuse.mAccepts = false;
    late->SetListener(&refuse);
    TestWindow* inner = new TestWindow(&j, "inner", late, 5, 5, 10, 10);
    EXPECT_EQ(root.FindWindowAt(136, 136, lx, ly), inner);
    EXPECT_EQ(lx, 1);
    EXPECT_EQ(root.FindWindowAt(170, 170, lx, ly), &root);
    // A transparent window hides its whole subtree.
    late->SetAlpha(0.0f);
    EXPECT_EQ(root.FindWindowAt(136, 136, lx, ly), early);

    // The root with a refusing listener, or without one at alpha 0, is not hit.
    root.SetListener(&refuse);
    EXPECT_EQ(root.FindWindowAt(290, 290, lx, ly), nullptr);
    root.SetListener(nullptr);
    root.SetAlpha(0.0f);
    EXPECT_EQ(root.FindWindowAt(290, 290, lx, ly), nullptr);
}

// Drawing and hit testing place a window at the same accumulated position,
// however deep it sits.
TEST(WindowTree, DrawnWhereHit)
{
    Journal j;
    TestWindow root(&j, "root", nullptr, 100, 50, 500, 500);
    root.SetAlpha(0.5f);
    TestWindow* child = new TestWindow(&j, "child", &root, 10, 20, 200, 200);
    TestWindow* grand = new TestWindow(&j, "grand", child, 5, 6, 100, 100);
    TestWindow* great = new TestWindow(&j, "great", grand, 7, 8, 10, 10);
    great->SetAlpha(0.5f);

    root.Draw();
    EXPECT_EQ(root.mDrawnX, 100);
    EXPECT_EQ(child->mDrawnX, 110);
    EXPECT_EQ(grand->mDrawnX, 115);
    EXPECT_EQ(great->mDrawnX, 122);
    EXPECT_EQ(great->mDrawnY, 84);
    EXPECT_FLOAT_EQ(great->mDrawnAlpha, 0.25f);
    // Offsets are only set while the parent draws.
    EXPECT_EQ(great->mDrawOffsetX, 0);

    int lx = -1;
    int ly = -1;
    EXPECT_EQ(root.FindWindowAt(great->mDrawnX, great->mDrawnY, lx, ly), great);
    EXPECT_EQ(lx, 0);
    EXPECT_EQ(ly, 0);
    EXPECT_EQ(root.FindWindowAt(great->mDrawnX - 1, great->mDrawnY, lx, ly), grand);

    // A hidden window draws neither itself nor its children.
    child->Hide();
    root.Draw();
    EXPECT_EQ(root.mDraws, 2);
    EXPECT_EQ(child->mDraws, 1);
    EXPECT_EQ(great->mDraws, 1);
}

TEST(WindowTree, KeysStopAtTheFirstTakerAndTextReachesAll)
{
    Journal j;
    TestWindow root(&j, "root", nullptr, 0, 0, 10, 10);
    TestWindow* first = new TestWindow(&j, "first", &root, 0, 0, 1, 1);
    TestWindow* second = new TestWindow(&j, "second", &root, 0, 0, 1, 1);
    new TestWindow(&j, "third", &root, 0, 0, 1, 1);
    (void)first;
    second->mTakesKeys = true;

    EXPECT_TRUE(root.OnKeyDown(TKeyEvent{13, 0}));
    EXPECT_EQ(j, (Journal{"root key 13", "first key 13", "second key 13"}));
    j.clear();
    second->mTakesKeys = false;
    EXPECT_FALSE(root.OnKeyUp(TKeyEvent{27, 0}));
    EXPECT_EQ(j.size(), 4u);
    j.clear();
    root.OnTextInput(0x416);
    EXPECT_EQ(j, (Journal{"root text 1046", "first text 1046", "second text 1046", "third text 1046"}));
}

TEST(WindowTree, Ownership)
{
    Journal j;
    bool aGone = false;
    bool bGone = false;
    bool cGone = false;
    {
        TestWindow root(&j, "root", nullptr, 0, 0, 10, 10);
        TestWindow* a = new TestWindow(&j, "a", &root, 0, 0, 1, 1);
        TestWindow* b = new TestWindow(&j, "b", a, 0, 0, 1, 1);
        a->mDeleted = &aGone;
        b->mDeleted = &bGone;

        // Detached, alive, parentless; the list is empty.
        root.RemoveAllChildren(false, false);
        EXPECT_TRUE(root.GetChildren().empty());
        EXPECT_EQ(a->GetParent(), nullptr);
        EXPECT_EQ(b->GetParent(), a);
        EXPECT_FALSE(aGone);
        a->AttachTo(&root);

        // A child deleted on its own leaves its parent's list.
        TestWindow* c = new TestWindow(&j, "c", &root, 0, 0, 1, 1);
        c->mDeleted = &cGone;
        delete c;
        EXPECT_EQ(root.GetChildren().size(), 1u);
    }
    // The root deleted its children, and they theirs.
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    EXPECT_TRUE(cGone);
}

// A handler that deletes windows mid-dispatch: nothing deleted is called.
TEST(WindowTree, DeletionDuringKeyDispatch)
{
    Journal j;
    TestWindow* root = new TestWindow(&j, "root", nullptr, 0, 0, 10, 10);
    TestWindow* first = new TestWindow(&j, "first", root, 0, 0, 1, 1);
    TestWindow* second = new TestWindow(&j, "second", root, 0, 0, 1, 1);
    (void)second;
    // The first child deletes its sibling: the walk goes on without it.
    first->mOnKey = [&] { delete second; };
    EXPECT_FALSE(root->OnKeyDown(TKeyEvent{1, 0}));
    EXPECT_EQ(j, (Journal{"root key 1", "first key 1"}));

    // A child deletes the whole tree: the walk stops.
    TestWindow* third = new TestWindow(&j, "third", root, 0, 0, 1, 1);
    (void)third;
    first->mOnKey = [&] { delete root; };
    j.clear();
    EXPECT_TRUE(root->OnKeyDown(TKeyEvent{2, 0}));
    EXPECT_EQ(j, (Journal{"root key 2", "first key 2"}));
}

namespace {
std::vector<std::string> gSounds;
void RecordSound(const std::string& name)
{
    gSounds.push_back(name);
}
} // namespace

TEST(WindowTree, SoundsOnEnterLeaveAndPress)
{
    gSounds.clear();
    TMyWindow::SetSoundPlayer(&RecordSound);
    Journal j;
    TestWindow* w = new TestWindow(&j, "w", nullptr, 0, 0, 10, 10);
    w->mEnterSound = "in";
    w->mLeaveSound = "out";
    w->OnMouseEnter();
    EXPECT_TRUE(w->mHovered);
    w->OnMouseLeave();
    EXPECT_FALSE(w->mHovered);
    w->OnMouseDown(TMouseEvent{1, 1, kMouseLeft}); // no down sound: silent
    w->mDownSound = "press";
    w->OnMouseDown(TMouseEvent{1, 1, kMouseLeft});
    EXPECT_EQ(gSounds, (std::vector<std::string>{"in", "out", "press"}));

    // A listener that deletes the window on press: no sound from a deleted window.
    struct Deleter : TMyWindowListener {
        void OnWindowMouseDown(TMyWindow* window, const TMouseEvent&) override { delete window; }
    } deleter;
    w->SetListener(&deleter);
    gSounds.clear();
    w->TMyWindow::OnMouseDown(TMouseEvent{1, 1, kMouseLeft});
    EXPECT_TRUE(gSounds.empty());
    TMyWindow::SetSoundPlayer(nullptr);
}
