/*
 * Keeps a raw pointer and does all counting through the static AddRef and Release against
 * mAllPtrs. Because of this, wrapping the same raw pointer twice raises the one shared entry
 * instead of creating a second owner. When a count reaches zero, Release erases the entry and
 * deletes the object.
 */
#pragma once
// Reference-counted pointer whose counts live in one registry per pointee type,
// keyed by address: every SharedPtr made from the same raw pointer shares one
// count. Main thread only.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

// Unlike assert, this check does not depend on NDEBUG, so a failed count check aborts in every
// build.
#define OM_SHARED_CHECK(cond)                                                             \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", #cond,        \
                         __FILE__, __LINE__);                                              \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

template <typename T>
class SharedPtr {
public:
    SharedPtr() = default;
    SharedPtr(T* p) : mPtr(p)
    {
        if (mPtr)
            AddRef(mPtr);
    }
    SharedPtr(const SharedPtr& other) : mPtr(other.mPtr)
    {
        if (mPtr)
            AddRef(mPtr);
    }
    SharedPtr& operator=(const SharedPtr& other) { return Assign(other.mPtr); }
    SharedPtr& operator=(T* p) { return Assign(p); }
    ~SharedPtr() { Reset(); }

    // mPtr is cleared before Release. If deleting the object leads back to this SharedPtr, it is
    // already empty and cannot release the pointer a second time.
    void Reset()
    {
        if (mPtr) {
            T* old = mPtr;
            mPtr = nullptr;
            Release(old);
        }
    }

    T* Get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    // Compares addresses only; with one registry per type, equal addresses also mean a shared
    // count.
    bool operator==(const SharedPtr& o) const { return mPtr == o.mPtr; }

    static void AddRef(T* p)
    {
        auto it = mAllPtrs.find(p);
        if (it == mAllPtrs.end())
            mAllPtrs.emplace(p, 1);
        else
            ++it->second;
    }

    static void Release(T* p)
    {
        auto it = mAllPtrs.find(p);
        // Releasing a pointer that was never registered aborts here instead of deleting it.
        OM_SHARED_CHECK(it != mAllPtrs.end());
        OM_SHARED_CHECK(it->second > 0);
        if (--it->second == 0) {
            mAllPtrs.erase(it);
            delete p;
        }
    }

    // Count held for p, 0 when unregistered (for tests and diagnostics).
    static int32_t CountOf(const T* p)
    {
        auto it = mAllPtrs.find(const_cast<T*>(p));
        return it == mAllPtrs.end() ? 0 : it->second;
    }

    static inline std::map<T*, int32_t> mAllPtrs;

private:
    SharedPtr& Assign(T* q)
    {
        if (q != mPtr) {
            // The new pointer is counted before the old one is released. If q is only kept alive
            // through the old object, deleting that object cannot free q first.
            if (q)
                AddRef(q);
            T* old = mPtr;
            mPtr = q;
            if (old)
                Release(old);
        }
        return *this;
    }

    T* mPtr = nullptr;
};
