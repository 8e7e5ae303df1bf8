#pragma once
// The OpenAL device and context and the table of open Ogg Vorbis streams.
// Each stream decodes its file into 16-bit PCM and plays through one source
// fed by two buffers refilled in turn by the "audio" thread. One mutex (the
// audio mutex) guards every OpenAL call and the stream table.
//
// Streams are addressed by their handle (the name of their first buffer), and
// every answer is about that stream only: a source name that OpenAL hands out
// again to another stream can never make one sound see or stop another.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

enum TAlStreamState : int32_t {
    kStreamOpened = 0,
    kStreamPlaying = 1,
    kStreamStopped = 2,
    kStreamPaused = 3,
};

// One open stream; defined with the device.
struct TAlStream;

// What the device can tell about one stream (diagnostics and tests).
struct TAlStreamStatus {
    ALuint source = 0;
    ALenum format = 0;
    int32_t state = kStreamOpened;
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t queuedBuffers = 0;
    bool loop = false;
    float gain = 0.0f;
};

class TOpenAlDevice {
public:
    // Created on first use; deleted by Shutdown (after the sound manager, so
    // no streaming pass runs during the teardown).
    static TOpenAlDevice* Instance();
    static bool Exists();
    static void Shutdown();
    // Starts opening the device and its context on a thread; the first
    // Instance() takes them over (Shutdown closes them if it never comes).
    static void OpenEarly();

    // True when a device and context were opened; otherwise every stream
    // fails to open and the game stays silent.
    bool HasContext() const { return mContext != nullptr; }

    // Opens an Ogg Vorbis file (a path relative to the working directory)
    // and returns its handle, 0 on failure (logged).
    uint32_t OpenStream(const std::string& path);
    // Starts the stream from its beginning (restarting it when it plays) and
    // returns its source, 0 on failure.
    uint32_t PlayStream(uint32_t handle, bool loop, float gain);
    void StopStream(uint32_t handle);
    // Pauses a playing stream or resumes a paused one; other streams are left
    // as they are (resuming a playing source would restart it).
    void SetPaused(uint32_t handle, bool paused);
    bool IsPlaying(uint32_t handle);
    bool IsPaused(uint32_t handle);
    void SetGain(uint32_t handle, float gain);
    // Stops the stream and frees its source, buffers and file.
    void ReleaseStream(uint32_t handle);
    // False when the handle is not in the table.
    bool GetStreamStatus(uint32_t handle, TAlStreamStatus& out);
    int StreamCount();

    // One streaming pass (audio thread): refills the processed buffers of
    // every playing stream. False once the stop flag is set.
    bool UpdateStreams();

    // On the stepped clock: mixes that many milliseconds on the loopback
    // device, refilling the streams as it goes (the clock's step hook).
    static void Mix(uint32_t ms);

    // The audio stop flag, written under the audio mutex.
    void SetStopFlag(bool stop);

    // Body of the "audio" thread; data is the device.
    static int AudioThreadMain(void* data);

    // Consecutive decoder errors one refill tolerates before the stream is
    // given up.
    static constexpr int kMaxDecodeErrors = 8;
    static constexpr int kScratchSize = 0xC000;

private:
    TOpenAlDevice();
    ~TOpenAlDevice();
    TOpenAlDevice(const TOpenAlDevice&) = delete;
    TOpenAlDevice& operator=(const TOpenAlDevice&) = delete;

    enum class FillResult { Filled, End, Failed };

    FillResult FillBuffer(ALuint buffer, TAlStream& stream);
    void StopSource(ALuint source);
    void DeleteSource(TAlStream& stream);
    void ReleaseRecord(TAlStream& stream);
    TAlStream* Find(uint32_t handle);
    bool HasValidSource(const TAlStream& stream) const;
    void RefillStream(TAlStream& stream);

    ALCcontext* mContext = nullptr;
    ALCdevice* mDevice = nullptr;
    SDL_mutex* mMutex = nullptr;
    bool mLoopback = false;
    std::map<uint32_t, std::unique_ptr<TAlStream>> mStreams;
};

// Reads alGetError and logs "OpenAL error: %s" when it is set.
void CheckAlError();
const char* AlErrorText(ALenum code);
