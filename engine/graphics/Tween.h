#pragma once
// Linear scalar tween with a start delay, a pause flag and an end listener,
// embedded by value in its owner and advanced once per frame.
#include <cmath>
#include <cstdint>

struct TTween;

// Told when a tween it listens to reaches its end.
class IncValueListener {
public:
    virtual ~IncValueListener() = default;
    virtual void OnValueDone(TTween* tween) { (void)tween; }
};

// Saved-state helpers shared with the movers: integers little-endian, one
// byte at a time; a float as int32 of value x 1000 truncated towards zero.
// Buffer is any byte buffer with PutByte(uint8_t) and GetByte().
namespace state_io {

template <typename Buffer>
void PutInt32(Buffer& buffer, int32_t value)
{
    const uint32_t u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        buffer.PutByte(uint8_t((u >> (8 * i)) & 0xFF));
}

template <typename Buffer>
int32_t GetInt32(Buffer& buffer)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(buffer.GetByte())) << (8 * i);
    return int32_t(u);
}

// Out-of-range values saturate instead of overflowing the conversion.
inline int32_t ToFixed1000(float value)
{
    const double scaled = double(float(value * 1000.0f));
    if (!(scaled == scaled))
        return 0;
    if (scaled >= 2147483647.0)
        return INT32_MAX;
    if (scaled <= -2147483648.0)
        return INT32_MIN;
    return int32_t(scaled);
}

inline float FromFixed1000(int32_t value)
{
    return float(value) / 1000.0f;
}

template <typename Buffer>
void PutFixed(Buffer& buffer, float value)
{
    PutInt32(buffer, ToFixed1000(value));
}

template <typename Buffer>
float GetFixed(Buffer& buffer)
{
    return FromFixed1000(GetInt32(buffer));
}

template <typename Buffer>
void PutFlag(Buffer& buffer, bool flag)
{
    buffer.PutByte(uint8_t(flag ? 1 : 0));
}

template <typename Buffer>
bool GetFlag(Buffer& buffer)
{
    return uint8_t(buffer.GetByte()) != 0;
}

} // namespace state_io

struct TTween {
    float mFrom = 0.0f;
    float mElapsed = 0.0f;
    float mValue = 0.0f;
    float mTo = 0.0f;
    float mDuration = 0.0f; // seconds, never negative
    bool mDone = true;
    bool mRunning = false; // owners test it before advancing
    bool mPaused = false;
    bool mSnap = true; // a start with from == to finishes at once
    float mDelay = 0.0f; // seconds before the value starts to move
    IncValueListener* mListener = nullptr;

    // 0 -> 1 over |duration|, running now.
    void Init(float duration);
    // Without restart a finished tween takes the new values but stays finished.
    void Start(float from, float to, float duration, bool restart);
    void StartInt(int from, int to, float duration, bool restart);
    // Rests at value, finished.
    void SetValue(float value);
    // Advances by dt seconds; answers whether the tween is done.
    bool Update(float dt);

    // The delay and the listener are not part of the saved state.
    template <typename Buffer>
    void SaveState(Buffer& buffer) const
    {
        state_io::PutFixed(buffer, mValue);
        state_io::PutFixed(buffer, mFrom);
        state_io::PutFixed(buffer, mTo);
        state_io::PutFixed(buffer, mDuration);
        state_io::PutFixed(buffer, mElapsed);
        state_io::PutFlag(buffer, mDone);
        state_io::PutFlag(buffer, mRunning);
        state_io::PutFlag(buffer, mPaused);
        state_io::PutFlag(buffer, mSnap);
    }

    template <typename Buffer>
    void LoadState(Buffer& buffer)
    {
        mValue = state_io::GetFixed(buffer);
        mFrom = state_io::GetFixed(buffer);
        mTo = state_io::GetFixed(buffer);
        mDuration = state_io::GetFixed(buffer);
        mElapsed = state_io::GetFixed(buffer);
        mDone = state_io::GetFlag(buffer);
        mRunning = state_io::GetFlag(buffer);
        mPaused = state_io::GetFlag(buffer);
        mSnap = state_io::GetFlag(buffer);
    }
};
