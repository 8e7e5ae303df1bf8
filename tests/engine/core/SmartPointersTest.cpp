/*
 * Tests for two reference-counting smart pointers. SharedPtr looks up its count by raw address, so
 * pointers built separately from one object share that count. CountedPtr and WeakCountedPtr share
 * bookkeeping, and a weak holder never keeps the object alive. Tracked counts live instances, so
 * each test can check that the object dies exactly when its last strong owner lets go.
 */
#include <gtest/gtest.h>

#include "engine/core/CountedPtr.h"
#include "engine/core/SharedPtr.h"

namespace {

struct Tracked {
    // Every test shares this count, so each test must leave it at zero or the absolute checks in
    // later tests fail.
    static inline int alive = 0;
    Tracked() { ++alive; }
    virtual ~Tracked() { --alive; }
};

struct Derived : Tracked {
    static inline int derivedDeleted = 0;
    ~Derived() override { ++derivedDeleted; }
};

}  // namespace

TEST(SharedPtr, IndependentPointersShareOneCount)
{
    Tracked* raw = new Tracked;
    {
        SharedPtr<Tracked> a(raw);
        {
            // Built from the raw pointer, not copied from a, yet it is expected to join a's count
            // and make it 2.
            SharedPtr<Tracked> b(raw);
            EXPECT_EQ(SharedPtr<Tracked>::CountOf(raw), 2);
        }
        EXPECT_EQ(Tracked::alive, 1);
        EXPECT_EQ(SharedPtr<Tracked>::CountOf(raw), 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
    // Once the object is deleted its address is no longer counted, so CountOf reports 0.
    EXPECT_EQ(SharedPtr<Tracked>::CountOf(raw), 0);
}

TEST(SharedPtr, SelfAssignmentAndSamePointerChangeNothing)
{
    Tracked* raw = new Tracked;
    SharedPtr<Tracked> a(raw);
    SharedPtr<Tracked> b(raw);
    a = *&a; // self-assignment, written so the compiler lets it through
    a = b;
    // Assigning the raw pointer that a already holds must leave the count at 2.
    a = raw;
    EXPECT_EQ(SharedPtr<Tracked>::CountOf(raw), 2);
    a = nullptr;
    b.Reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(SharedPtr, DeletesThroughVirtualDestructor)
{
    Derived::derivedDeleted = 0;
    { SharedPtr<Tracked> p(new Derived); }
    EXPECT_EQ(Derived::derivedDeleted, 1);
}

TEST(SharedPtrDeathTest, ReleasingAnUnregisteredPointerStops)
{
    Tracked local;
    // The pattern is a regex, so the parentheses from the expected assertion text are escaped.
    EXPECT_DEATH(SharedPtr<Tracked>::Release(&local), "it != mAllPtrs.end\\(\\)");
}

TEST(CountedPtr, CopiesShareCountAndHolders)
{
    CountedPtr<Tracked> owner(new Tracked);
    {
        CountedPtr<Tracked> c1(owner), c2(owner), c3(owner);
        EXPECT_EQ(owner.UseCount(), 4);
        EXPECT_EQ(owner.HolderCount(), 4);
    }
    EXPECT_EQ(owner.UseCount(), 1);
    EXPECT_EQ(owner.HolderCount(), 1);
    owner.Reset();
    EXPECT_TRUE(owner.IsNull());
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(CountedPtr, AssignReleasesOldAndTakesNew)
{
    CountedPtr<Tracked> a(new Tracked);
    CountedPtr<Tracked> b(new Tracked);
    EXPECT_EQ(Tracked::alive, 2);
    a = b;
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(b.UseCount(), 2);
    a = *&a; // self-assignment, written so the compiler lets it through
    EXPECT_EQ(b.UseCount(), 2);
    CountedPtr<Tracked> empty;
    a = empty;
    EXPECT_EQ(b.UseCount(), 1);
}

TEST(WeakCountedPtr, SeesTheObjectDieAndLocksToEmpty)
{
    WeakCountedPtr<Tracked> weak;
    {
        CountedPtr<Tracked> owner(new Tracked);
        weak = WeakCountedPtr<Tracked>(owner);
        EXPECT_EQ(owner.UseCount(), 1);
        // The weak holder adds to HolderCount but not to UseCount, which gives 1 strong and 2
        // holders.
        EXPECT_EQ(owner.HolderCount(), 2);
        CountedPtr<Tracked> locked = weak.Lock();
        EXPECT_EQ(locked.Get(), owner.Get());
        EXPECT_EQ(owner.UseCount(), 2);
    }
    // The object dies when the strong owners leave scope, even though weak still refers to it.
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_TRUE(weak.Lock().IsNull());
}
