/*
 * Shares one object among copies through two heap ints: mCount counts strong pointers, and
 * mHolders counts every RefCounter (strong or weak) that still refers to the pair. The object dies
 * when mCount reaches zero. The ints die only when the last holder goes, so a WeakCountedPtr can
 * still read mCount afterwards, and Lock hands back a strong pointer only while it is above zero.
 */
#pragma once
// Reference-counted pointer whose copies share a heap count, plus a second heap
// count of holders so that a weak reference (the texture cache's) can tell
// later whether the object still lives. Main thread only.
#include <utility>

// Moves only mHolders itself; mCount is raised and lowered by CountedPtr and WeakCountedPtr.
class RefCounter {
public:
    RefCounter() = default;
    RefCounter(const RefCounter&) = delete;
    RefCounter& operator=(const RefCounter&) = delete;
    ~RefCounter() { Release(); }

    // Drops this holder; frees both ints when it was the last.
    void Release()
    {
        if (mHolders) {
            if (--*mHolders == 0) {
                delete mHolders;
                delete mCount;
            }
        }
        mHolders = nullptr;
        mCount = nullptr;
    }

    void Assign(const RefCounter& other)
    {
        // Already sharing these ints; returning here keeps Release from freeing them before they
        // are taken again.
        if (mCount == other.mCount && mHolders == other.mHolders)
            return;
        Release();
        mCount = other.mCount;
        mHolders = other.mHolders;
        if (mHolders)
            ++*mHolders;
    }

    void Reset(int* count)
    {
        Release();
        mCount = count;
        // A null count allocates no holder int either, so a null pointer costs no heap memory.
        mHolders = count ? new int(1) : nullptr;
    }

    int* mCount = nullptr;
    int* mHolders = nullptr;
};

template <typename T>
class WeakCountedPtr;

template <typename T>
class CountedPtr {
public:
    CountedPtr() = default;
    explicit CountedPtr(T* p)
    {
        if (p) {
            mPtr = p;
            mCounter.Reset(new int(1));
        }
    }
    CountedPtr(const CountedPtr& other) : mPtr(other.mPtr)
    {
        mCounter.Assign(other.mCounter);
        // A null pointer shares no count, so only a live object's copies add a use.
        if (mPtr)
            ++*mCounter.mCount;
    }
    CountedPtr& operator=(const CountedPtr& other)
    {
        Assign(other);
        return *this;
    }
    ~CountedPtr() { Release(); }

    void Assign(const CountedPtr& other)
    {
        if (mPtr == other.mPtr)
            return;
        // Hold a copy of the counter first: other may be owned by our pointee.
        T* ptr = other.mPtr;
        RefCounter keep;
        keep.Assign(other.mCounter);
        // This use passes to this pointer when keep is destroyed at the end, since RefCounter
        // drops only the holder and never the use.
        if (ptr)
            ++*keep.mCount;
        Release();
        mCounter.Assign(keep);
        mPtr = ptr;
    }

    void Reset(T* p = nullptr)
    {
        CountedPtr fresh(p);
        Assign(fresh);
    }

    T* Get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    bool IsNull() const { return mPtr == nullptr; }
    bool operator==(const CountedPtr& o) const { return mPtr == o.mPtr; }

    int UseCount() const { return mCounter.mCount ? *mCounter.mCount : 0; }
    int HolderCount() const { return mCounter.mHolders ? *mCounter.mHolders : 0; }

private:
    friend class WeakCountedPtr<T>;

    void Release()
    {
        if (!mPtr) {
            mCounter.Release();
            return;
        }
        T* p = mPtr;
        // Cleared before the delete, so code run by the pointee's destructor sees this pointer as
        // null.
        mPtr = nullptr;
        if (--*mCounter.mCount == 0)
            delete p;
        mCounter.Release();
    }

    T* mPtr = nullptr;
    RefCounter mCounter;
};

template <typename T>
class WeakCountedPtr {
public:
    WeakCountedPtr() = default;
    // Takes a holder but no use, so the ints outlive the object and Lock can see the count at
    // zero.
    WeakCountedPtr(const CountedPtr<T>& owner) : mPtr(owner.mPtr) { mCounter.Assign(owner.mCounter); }
    WeakCountedPtr(const WeakCountedPtr& other) : mPtr(other.mPtr) { mCounter.Assign(other.mCounter); }
    WeakCountedPtr& operator=(const WeakCountedPtr& other)
    {
        if (this != &other) {
            mCounter.Assign(other.mCounter);
            mPtr = other.mPtr;
        }
        return *this;
    }

    CountedPtr<T> Lock() const
    {
        CountedPtr<T> result;
        // Example: one strong and one weak pointer give count 1 and holders 2. Once the strong one
        // goes, count is 0 and the object is freed, but holders is 1, so Lock returns null.
        if (mCounter.mCount && *mCounter.mCount > 0) {
            result.mPtr = mPtr;
            result.mCounter.Assign(mCounter);
            ++*result.mCounter.mCount;
        }
        return result;
    }

    bool IsAlive() const { return mCounter.mCount && *mCounter.mCount > 0; }

private:
    T* mPtr = nullptr;
    RefCounter mCounter;
};
