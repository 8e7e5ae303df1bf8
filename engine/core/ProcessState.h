#pragma once
// Process-wide state that the reset after each test puts back as a fresh
// process has it. Whatever a module keeps for the whole process registers its
// reset where it is defined, so the reset cannot miss it: a plain value is
// declared as a TProcessValue, which registers itself; a module with more to
// put back registers a function with a TResetHook next to its state.
// Main thread only.
#include <type_traits>

namespace ProcessState {

// Runs every registered reset, in the order they were registered.
void ResetAll();

} // namespace ProcessState

// Registers itself for ResetAll while it exists.
class TResettable {
public:
    TResettable(const TResettable&) = delete;
    TResettable& operator=(const TResettable&) = delete;
    virtual void ResetToFresh() = 0;

protected:
    TResettable();
    virtual ~TResettable();
};

// A process-wide value that ResetAll sets back to the value it started with.
template <class T>
class TProcessValue final : public TResettable {
public:
    explicit TProcessValue(const T& fresh) : mFresh(fresh), mValue(fresh) {}
    TProcessValue& operator=(const T& value)
    {
        mValue = value;
        return *this;
    }
    operator const T&() const { return mValue; }
    // A pointer value reaches what it points at.
    T operator->() const
        requires std::is_pointer_v<T>
    {
        return mValue;
    }
    T& Get() { return mValue; }
    void ResetToFresh() override { mValue = mFresh; }

private:
    const T mFresh;
    T mValue;
};

// A module's own reset, for state that is more than a value.
class TResetHook final : public TResettable {
public:
    explicit TResetHook(void (*reset)()) : mReset(reset) {}
    void ResetToFresh() override { mReset(); }

private:
    void (*mReset)();
};
