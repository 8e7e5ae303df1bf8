/*
 * Owns the OpenAL device and context as a lazily created singleton and streams Ogg Vorbis files
 * through them. Each stream record holds a decoder, two buffers and at most one source, keyed by
 * the name of its first buffer. The main thread opens, plays, pauses and releases streams.
 * UpdateStreams, run by AudioThreadMain's thread or by Mix on the stepped clock, refills the
 * buffers a source has played. The stream map and the shared decode buffer are used under the SDL
 * mutex. An early open on a background thread is taken over by the constructor, or joined by
 * Shutdown.
 */
#include "engine/audio/OpenAlDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <AL/alext.h>
#include <AL/efx.h>
#include <vorbis/vorbisfile.h>

#include "engine/core/Clock.h"
#include "engine/core/File.h"
#include "engine/core/Logger.h"

// One open stream. buffers[0] doubles as its handle, source is 0 between plays, and DeleteSource
// sets state to stopped.
struct TAlStream {
    ALuint source = 0;
    ALuint buffers[2] = {0, 0};
    OggVorbis_File decoder{};  // never moved: libvorbis keeps pointers into it
    // Points into the decoder's data and stays valid until ov_clear.
    vorbis_info* info = nullptr;
    bool loop = false;
    ALenum format = AL_FORMAT_MONO16;
    int32_t state = kStreamOpened;
    // Kept so that each refill pass can set it on the source again.
    float gain = 1.0f;
    int32_t errors = 0;  // decoder errors since the last PlayStream
    std::string path;
};

namespace {

TOpenAlDevice* gDevice = nullptr;

// A device and context opened on a thread of their own while the program
// starts: making the context zeroes megabytes of mixing state.
struct TEarlyOpen {
    std::thread thread;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};
TEarlyOpen* gEarly = nullptr;

// On the stepped clock the mixer runs only when the clock moves: a loopback
// device, rendered by the clock's steps, in place of one that plays in real time.
constexpr ALCint kLoopbackRate = 48000;
// Set only by OpenLoopbackDevice; the constructor treats the device as loopback only when it is
// set.
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;

ALCdevice* OpenLoopbackDevice()
{
    // The loopback extension is reached through its entry points; without them the caller gets
    // null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open)
        return nullptr;
    ALCdevice* device = open(nullptr);
    if (device)
        gRenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    // A loopback device that cannot be rendered would never mix, so it is closed again.
    if (device && !gRenderSamples) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

// The named device first, then whatever OpenAL offers by default.
void OpenDeviceAndContext(ALCdevice*& device, ALCcontext*& context)
{
    const bool loopback = TClock::Stepped();
    if (loopback) {
        device = OpenLoopbackDevice();
    } else {
        device = alcOpenDevice("Generic Software");
        if (!device)
            device = alcOpenDevice(nullptr);
    }
    if (!device)
        return;
    // The game never plays more than a few dozen sounds at once; effect sends
    // are never used.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 48, ALC_STEREO_SOURCES, 16, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // A loopback context needs its output format: stereo 16-bit samples at 48000 Hz, the format
    // Mix renders.
    const ALCint loopbackAttributes[] = {ALC_MONO_SOURCES, 48, ALC_STEREO_SOURCES, 16, ALC_MAX_AUXILIARY_SENDS, 0,
                                         ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
    // context stays null when creation fails; the constructor checks it and closes the device.
    context = alcCreateContext(device, loopback ? loopbackAttributes : attributes);
}

// Waits for an early open; false when none was started.
bool TakeEarlyOpen(ALCdevice*& device, ALCcontext*& context)
{
    if (!gEarly)
        return false;
    // Blocks until the background open finishes. The caller then owns the device and context,
    // either of which may be null.
    gEarly->thread.join();
    device = gEarly->device;
    context = gEarly->context;
    delete gEarly;
    gEarly = nullptr;
    return true;
}

std::atomic<bool> gAudioStop{false};
// Wakes the audio thread's wait between passes when a stop is asked for.
std::mutex gAudioWakeMutex;
std::condition_variable gAudioWake;
// Shared decode buffer; used only while the audio mutex is held.
char gScratch[TOpenAlDevice::kScratchSize];
// Decoder errors one play tolerates in total, so that a looping file with a
// damaged stretch is not decoded and logged without end.
constexpr int32_t kMaxStreamErrors = 64;

class TAudioLock {
public:
    // With a null mutex, as when the constructor made no device, the lock does nothing.
    explicit TAudioLock(SDL_mutex* m) : mMutex(m)
    {
        if (mMutex)
            SDL_LockMutex(mMutex);
    }
    ~TAudioLock()
    {
        if (mMutex)
            SDL_UnlockMutex(mMutex);
    }
    TAudioLock(const TAudioLock&) = delete;
    TAudioLock& operator=(const TAudioLock&) = delete;

private:
    SDL_mutex* mMutex;
};

}  // namespace

// Codes that are not listed get a generic text.
const char* AlErrorText(ALenum code)
{
    switch (code) {
    case AL_INVALID_NAME:
        return "The specified source name is not valid";
    case AL_INVALID_ENUM:
        return "The specified parameter is not valid";
    case AL_INVALID_VALUE:
        return "The value given is out of range";
    case AL_INVALID_OPERATION:
        return "There is no current context";
    default:
        return "Unknown OpenAL error";
    }
}

void CheckAlError()
{
    // alGetError also clears the error, so each call reports what happened since the previous
    // check.
    ALenum code = alGetError();
    if (code != AL_NO_ERROR)
        TLogger::Log("OpenAL error: %s", AlErrorText(code));
}

TOpenAlDevice* TOpenAlDevice::Instance()
{
    // The first call builds the device, which either waits for an early open or opens the device
    // itself.
    if (!gDevice)
        gDevice = new TOpenAlDevice();
    return gDevice;
}

bool TOpenAlDevice::Exists()
{
    // Lets callers ask without creating a device.
    return gDevice != nullptr;
}

void TOpenAlDevice::OpenEarly()
{
    // Does nothing once a device exists or an early open is under way.
    if (gDevice || gEarly)
        return;
    gEarly = new TEarlyOpen();
    TEarlyOpen* early = gEarly;
    // The thread writes only into its own record, and TakeEarlyOpen joins it before reading the
    // results.
    early->thread = std::thread([early] { OpenDeviceAndContext(early->device, early->context); });
}

void TOpenAlDevice::Shutdown()
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // An early open that no device took over still holds an open device and context, which are
    // closed here.
    if (TakeEarlyOpen(device, context)) {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }
    delete gDevice;
    gDevice = nullptr;
}

TOpenAlDevice::TOpenAlDevice()
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    if (!TakeEarlyOpen(device, context))
        OpenDeviceAndContext(device, context);
    // On any failure below, every member stays null: OpenStream then returns 0 and the audio lock
    // does nothing.
    if (!device) {
        TLogger::Log("No OpenAL device; the game runs without sound");
        return;
    }
    if (!context) {
        TLogger::Log("Cannot create an OpenAL context; the game runs without sound");
        alcCloseDevice(device);
        return;
    }
    if (!alcMakeContextCurrent(context)) {
        TLogger::Log("Cannot make the OpenAL context current; the game runs without sound");
        alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    mDevice = device;
    mContext = context;
    // Set after the context is current, since AL calls act on the current context.
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckAlError();
    mMutex = SDL_CreateMutex();
    ALCint loopback = 0;
    alcGetIntegerv(device, ALC_FORMAT_TYPE_SOFT, 1, &loopback);
    // Clears any error the query raised on a device that does not know the attribute.
    alcGetError(device);
    // Mix is hooked to the clock only when the device renders 16-bit samples by loopback.
    if (gRenderSamples && loopback == ALC_SHORT_SOFT) {
        mLoopback = true;
        TClock::SetStepHook(&TOpenAlDevice::Mix);
    }
}

TOpenAlDevice::~TOpenAlDevice()
{
    // Unhooked first, so the clock no longer calls Mix into a device being torn down.
    if (mLoopback)
        TClock::SetStepHook(nullptr);
    // Runs after the audio thread has ended: no lock needed.
    for (auto& [handle, stream] : mStreams)
        ReleaseRecord(*stream);
    mStreams.clear();
    // The context is made non-current before it is destroyed, and the device is closed only when
    // destroying raised no error.
    if (mContext && alcMakeContextCurrent(nullptr)) {
        ALCdevice* device = alcGetContextsDevice(mContext);
        alcDestroyContext(mContext);
        if (device && alcGetError(device) == ALC_NO_ERROR)
            alcCloseDevice(device);
    }
    mContext = nullptr;
    mDevice = nullptr;
    if (mMutex)
        SDL_DestroyMutex(mMutex);
    mMutex = nullptr;
}

TAlStream* TOpenAlDevice::Find(uint32_t handle)
{
    // 0 is never a handle, since OpenStream returns it for failure.
    if (handle == 0)
        return nullptr;
    auto it = mStreams.find(handle);
    return it == mStreams.end() ? nullptr : it->second.get();
}

bool TOpenAlDevice::HasValidSource(const TAlStream& stream) const
{
    // alIsSource also rejects a name that was deleted.
    return stream.source != 0 && alIsSource(stream.source);
}

uint32_t TOpenAlDevice::OpenStream(const std::string& path)
{
    if (!mContext)
        return 0;
    TAudioLock lock(mMutex);
    auto stream = std::make_unique<TAlStream>();
    stream->path = path;
    // vorbisfile opens and closes the file itself.
    // A named pipe in place of the file would block here.
    int opened = IsRegularFile(path) ? ov_fopen(path.c_str(), &stream->decoder) : -1;
    if (opened == -1) {
        TLogger::Log("ERROR: Could not find file named \"%s\"", path.c_str());
        return 0;
    }
    if (opened != 0) {
        TLogger::Log("Cannot open og file %s", path.c_str());
        return 0;
    }
    stream->info = ov_info(&stream->decoder, -1);
    if (!stream->info) {
        TLogger::Log("ERROR: \"%s\" is not a valid Ogg Vorbis file.", path.c_str());
        ov_clear(&stream->decoder);
        return 0;
    }
    // Only MONO16 and STEREO16 are used, so files with more channels are refused.
    if (stream->info->channels > 2) {
        TLogger::Log("ERROR: \"%s\" has %d channels; only mono and stereo files are played.", path.c_str(),
                     stream->info->channels);
        ov_clear(&stream->decoder);
        return 0;
    }
    stream->format = stream->info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alGenBuffers(2, stream->buffers);
    CheckAlError();
    // A missing second buffer is logged, but the stream is kept and plays from its first buffer
    // alone.
    if (stream->buffers[0] == 0 || stream->buffers[1] == 0)
        TLogger::Log("Buffers Error");
    if (stream->buffers[0] == 0) {
        // Without a first buffer there is no handle to reach the stream by.
        ReleaseRecord(*stream);
        return 0;
    }
    // The first buffer's name is the handle. A record already stored under it is released and
    // replaced, so the map keeps one record per name.
    uint32_t handle = stream->buffers[0];
    auto it = mStreams.find(handle);
    if (it != mStreams.end()) {
        ReleaseRecord(*it->second);
        mStreams.erase(it);
    }
    mStreams.emplace(handle, std::move(stream));
    return handle;
}

TOpenAlDevice::FillResult TOpenAlDevice::FillBuffer(ALuint buffer, TAlStream& stream)
{
    // Decodes signed 16-bit little-endian samples into gScratch until it is full or the file ends,
    // so the caller must hold the audio lock. A short tail still counts as Filled: with 3000 bytes
    // left the buffer gets 3000 bytes, and the next call returns End.
    int filled = 0;
    int errors = 0;
    while (filled < kScratchSize) {
        int section = 0;
        long n = ov_read(&stream.decoder, gScratch + filled, kScratchSize - filled, 0, 2, 1, &section);
        if (n > 0) {
            filled += static_cast<int>(n);
            errors = 0;
        } else if (n == 0) {
            break;
        } else {
            TLogger::Log("Error streaming audio");
            ++stream.errors;
            // errors counts failures in a row and resets on any successful read; stream.errors
            // counts every failure since the last PlayStream.
            if (++errors >= kMaxDecodeErrors || stream.errors >= kMaxStreamErrors)
                return FillResult::Failed;
        }
    }
    if (filled == 0)
        return FillResult::End;
    alBufferData(buffer, stream.format, gScratch, filled, stream.info->rate);
    CheckAlError();
    return FillResult::Filled;
}

void TOpenAlDevice::StopSource(ALuint source)
{
    if (source == 0 || !alIsSource(source))
        return;
    // After a stop every queued buffer counts as processed, so this empties the queue and leaves
    // the buffers free to refill.
    alSourceStop(source);
    CheckAlError();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    CheckAlError();
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        CheckAlError();
    }
}

void TOpenAlDevice::DeleteSource(TAlStream& stream)
{
    if (HasValidSource(stream)) {
        StopSource(stream.source);
        alDeleteSources(1, &stream.source);
        CheckAlError();
    }
    stream.source = 0;
    stream.state = kStreamStopped;
}

void TOpenAlDevice::ReleaseRecord(TAlStream& stream)
{
    // The source goes first, which unqueues the buffers, because a buffer still queued on a source
    // cannot be deleted.
    DeleteSource(stream);
    for (ALuint& buffer : stream.buffers) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
            CheckAlError();
            buffer = 0;
        }
    }
    // Frees the decoder and closes the file it opened.
    ov_clear(&stream.decoder);
}

uint32_t TOpenAlDevice::PlayStream(uint32_t handle, bool loop, float gain)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    if (!stream)
        return 0;
    // Every play starts from the file's beginning with a fresh error budget.
    ov_raw_seek(&stream->decoder, 0);
    stream->errors = 0;
    // A source from an earlier play is reused once it has been stopped and emptied.
    if (HasValidSource(*stream)) {
        StopSource(stream->source);
    } else {
        stream->source = 0;
        alGenSources(1, &stream->source);
        CheckAlError();
        if (stream->source == 0) {
            stream->state = kStreamStopped;
            return 0;
        }
        alSource3f(stream->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        CheckAlError();
    }
    // If nothing is decoded for the first buffer there is no play: the source is deleted and 0 is
    // returned.
    if (FillBuffer(stream->buffers[0], *stream) != FillResult::Filled) {
        DeleteSource(*stream);
        return 0;
    }
    ALsizei queued = 1;
    // A short file may fill only one buffer, and then only that one is queued.
    if (stream->buffers[1] != 0 && FillBuffer(stream->buffers[1], *stream) == FillResult::Filled)
        queued = 2;
    stream->loop = loop;
    stream->gain = gain;
    stream->state = kStreamPlaying;
    alSourcef(stream->source, AL_GAIN, gain);
    CheckAlError();
    alSourceQueueBuffers(stream->source, queued, stream->buffers);
    CheckAlError();
    alSourcePlay(stream->source);
    CheckAlError();
    // The source name is what TAlSoundInfo keeps as its running play.
    return stream->source;
}

void TOpenAlDevice::RefillStream(TAlStream& stream)
{
    alSourcef(stream.source, AL_GAIN, stream.gain);
    CheckAlError();
    ALint processed = 0;
    alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
    CheckAlError();
    // Each buffer the source has played is unqueued, refilled and queued again at the back.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(stream.source, 1, &buffer);
        CheckAlError();
        FillResult result = FillBuffer(buffer, stream);
        // A looping stream at its end rewinds and refills the same buffer.
        if (result == FillResult::End && stream.loop) {
            ov_raw_seek(&stream.decoder, 0);
            result = FillBuffer(buffer, stream);
            if (result == FillResult::Filled) {
                alSourceQueueBuffers(stream.source, 1, &buffer);
                CheckAlError();
                // A stream with only one buffer has stopped once that buffer played, so it is
                // started again.
                if (stream.buffers[1] == 0) {
                    alSourcePlay(stream.source);
                    CheckAlError();
                }
                continue;
            }
            // A file that gives nothing even after a rewind cannot loop. A Failed result falls
            // through to the check below.
            if (result == FillResult::End) {
                TLogger::Log("Stopping stream \"%s\": it gives no sound to loop", stream.path.c_str());
                DeleteSource(stream);
                return;
            }
        }
        if (result == FillResult::Filled) {
            alSourceQueueBuffers(stream.source, 1, &buffer);
            CheckAlError();
            continue;
        }
        if (result == FillResult::Failed) {
            TLogger::Log("Stopping stream \"%s\": it keeps failing to decode", stream.path.c_str());
            DeleteSource(stream);
            return;
        }
        // The end of a stream that does not loop: let the queued rest play out.
        ALint sourceState = 0;
        alGetSourcei(stream.source, AL_SOURCE_STATE, &sourceState);
        CheckAlError();
        // While the other buffer still plays, the stream waits. On a later pass the source has
        // stopped and is deleted, and TAlSoundInfo then sees the play as ended.
        if (sourceState == AL_PLAYING)
            continue;
        DeleteSource(stream);
        return;
    }
    if (HasValidSource(stream) && stream.state == kStreamPlaying) {
        ALint sourceState = 0;
        alGetSourcei(stream.source, AL_SOURCE_STATE, &sourceState);
        CheckAlError();
        if (sourceState != AL_PLAYING) {
            // It ran dry before this pass came: start it again.
            alSourcePlay(stream.source);
            CheckAlError();
        }
    }
}

bool TOpenAlDevice::UpdateStreams()
{
    {
        TAudioLock lock(mMutex);
        for (auto& [handle, stream] : mStreams) {
            // Paused streams keep their queue as it is, and streams without a source have nothing
            // to refill.
            if (!HasValidSource(*stream) || stream->state == kStreamPaused)
                continue;
            RefillStream(*stream);
        }
    }
    // The flag is read after the pass, so a stop still lets the current pass finish.
    return !gAudioStop.load();
}

void TOpenAlDevice::StopStream(uint32_t handle)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    // Only the source goes; the record and its handle stay, so PlayStream can play it again.
    if (stream && HasValidSource(*stream))
        DeleteSource(*stream);
}

void TOpenAlDevice::SetPaused(uint32_t handle, bool paused)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    if (!stream || !HasValidSource(*stream))
        return;
    // Only the matching state changes: pausing a paused stream, or resuming a playing one, does
    // nothing.
    if (paused && stream->state == kStreamPlaying) {
        alSourcePause(stream->source);
        CheckAlError();
        stream->state = kStreamPaused;
    } else if (!paused && stream->state == kStreamPaused) {
        alSourcePlay(stream->source);
        CheckAlError();
        stream->state = kStreamPlaying;
    }
}

bool TOpenAlDevice::IsPlaying(uint32_t handle)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    // Reports the record's state rather than the source's, so a source that ran dry before its
    // next refill still counts as playing.
    return stream && HasValidSource(*stream) && stream->state == kStreamPlaying;
}

bool TOpenAlDevice::IsPaused(uint32_t handle)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    return stream && HasValidSource(*stream) && stream->state == kStreamPaused;
}

void TOpenAlDevice::SetGain(uint32_t handle, float gain)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    if (!stream || !HasValidSource(*stream))
        return;
    // Stored so that the next refill pass keeps it.
    stream->gain = gain;
    alSourcef(stream->source, AL_GAIN, gain);
    CheckAlError();
}

void TOpenAlDevice::ReleaseStream(uint32_t handle)
{
    TAudioLock lock(mMutex);
    // Handle 0 is ignored, and erasing the entry destroys the record.
    auto it = handle ? mStreams.find(handle) : mStreams.end();
    if (it == mStreams.end())
        return;
    ReleaseRecord(*it->second);
    mStreams.erase(it);
}

bool TOpenAlDevice::GetStreamStatus(uint32_t handle, TAlStreamStatus& out)
{
    TAudioLock lock(mMutex);
    TAlStream* stream = Find(handle);
    if (!stream)
        return false;
    out.source = stream->source;
    out.format = stream->format;
    out.state = stream->state;
    out.channels = stream->info ? stream->info->channels : 0;
    out.rate = stream->info ? static_cast<int32_t>(stream->info->rate) : 0;
    out.loop = stream->loop;
    out.gain = stream->gain;
    // Stays 0 when the stream has no source.
    out.queuedBuffers = 0;
    if (HasValidSource(*stream)) {
        ALint queued = 0;
        alGetSourcei(stream->source, AL_BUFFERS_QUEUED, &queued);
        CheckAlError();
        out.queuedBuffers = queued;
    }
    return true;
}

void TOpenAlDevice::Mix(uint32_t ms)
{
    // Does nothing unless the device exists and renders by loopback.
    if (!gDevice || !gDevice->mLoopback)
        return;
    // In slices no longer than a streaming pass, each followed by one, so a
    // long step plays a stream through its refills as real time would.
    constexpr uint32_t kSliceMs = 10;
    // One 10 ms slice at 48000 Hz is 480 stereo frames, or 960 samples. The rendered sound is
    // discarded; only the mixer's progress matters.
    static int16_t samples[kLoopbackRate / 1000 * kSliceMs * 2];
    while (ms > 0) {
        // A 25 ms step runs as slices of 10, 10 and 5 ms, rendering 480, 480 and 240 frames.
        const uint32_t slice = ms < kSliceMs ? ms : kSliceMs;
        {
            TAudioLock lock(gDevice->mMutex);
            gRenderSamples(gDevice->mDevice, samples, ALCsizei(kLoopbackRate / 1000 * slice));
        }
        // UpdateStreams takes the audio lock on its own, after the render's lock is released.
        gDevice->UpdateStreams();
        ms -= slice;
    }
}

int TOpenAlDevice::StreamCount()
{
    TAudioLock lock(mMutex);
    return static_cast<int>(mStreams.size());
}

void TOpenAlDevice::SetStopFlag(bool stop)
{
    TAudioLock lock(mMutex);
    gAudioStop.store(stop);
    // Taken and released so that a wait between its check and its sleep
    // cannot miss the change.
    { std::lock_guard<std::mutex> wake(gAudioWakeMutex); }
    // Wakes AudioThreadMain from its wait; it then runs one more pass and returns.
    gAudioWake.notify_all();
}

int TOpenAlDevice::AudioThreadMain(void* data)
{
    // data must be the TOpenAlDevice whose streams this thread refills.
    auto* device = static_cast<TOpenAlDevice*>(data);
    // Streams are refilled every 100 ms; a stop request ends the wait at
    // once, so quitting does not wait for it, and the thread wakes only once
    // a pass.
    while (device->UpdateStreams()) {
        std::unique_lock<std::mutex> wake(gAudioWakeMutex);
        gAudioWake.wait_for(wake, std::chrono::milliseconds(100), [] { return gAudioStop.load(); });
    }
    return 0;
}
