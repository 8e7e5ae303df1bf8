/*
 * Plays a movie through a TVideoWindow player into a streaming texture and turns the playback into
 * game commands. OpenPlayer is reached from LoadResources or Activate and makes the player and a
 * texture of the frame size. Update adds time, posts due sound and monolog cues, steps the decoder
 * once per frame interval and uploads each new frame. When the player closes, Update frees both
 * and calls FinishPlayback, which posts the closing commands and runs a click-like reaction. Draw
 * shows the uploaded frame only while active, and the saved state holds counters and times but not
 * the player. TFinishVideoWrapperObject is armed by activation and turns its child's next loop
 * report into its own event 0 on the following update.
 */
#include "engine/objects/VideoObject.h"

#include <SDL.h>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/GhostObjects.h"
#include "engine/scene/Executer.h"
#include "engine/scene/FixedState.h"
#include "engine/scene/GameSpaceCommands.h"

namespace {

// Each command carries the posting object, and its numeric argument is always 0.
void Post(const std::string& name, const std::string& param, TObject* object)
{
    TGameCommand command(name, 0, param);
    command.mObject = object;
    PostGameCommand(command, false);
}

// "id,time;id,time": one cue per ';' entry; an entry that is not exactly an
// id and a time gives an empty cue at 0.
std::vector<TVideoCue> ParseCues(const std::string& text)
{
    std::vector<TVideoCue> cues;
    if (text.empty())
        return cues;
    // Example: "a,1.5;b,3" gives cue a at 1.5 and cue b at 3; "a,1;" gives a second, empty cue at
    // 0 from the empty last entry.
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        const std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> items;
        SplitString(entry, ',', items);
        TVideoCue cue;
        if (items.size() == 2) {
            cue.mId = items[0];
            cue.mTime = float(std::atof(items[1].c_str()));
        }
        cues.push_back(cue);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return cues;
}

// Posts the next cue of the list once playback has reached it.
void PostDueCue(const std::vector<TVideoCue>& cues, int& next, float elapsed, const char* command, TObject* object)
{
    // Only the next cue is checked, and at most one is posted per call. Cues must therefore be
    // listed in ascending time; two cues due together go out on consecutive updates.
    if (next < 0 || size_t(next) >= cues.size() || elapsed < cues[size_t(next)].mTime)
        return;
    Post(command, cues[size_t(next)].mId, object);
    ++next;
}

} // namespace

TVideoObject::~TVideoObject()
{
    delete mPlayer;
}

int TVideoObject::FrameWidth() const
{
    if (!mPlayer)
        return 0;
    // Side-by-side alpha halves the picture, so 1280 pixels wide gives 640.
    return mWithAlpha ? mPlayer->PictureWidth() / 2 : mPlayer->PictureWidth();
}

int TVideoObject::FrameHeight() const
{
    return mPlayer ? mPlayer->PictureHeight() : 0;
}

void TVideoObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    const TiXmlElement* e = element;
    mMaxActivations = XmlGetInt(e, "maxcountactive", -1);
    mLoop = XmlGetInt(e, "loop", 1);
    mWithAlpha = XmlGetBool(e, "withalpha", false);
    mStretch = XmlGetBool(e, "stretch", false);
    mFps = XmlGetFloat(e, "fps", 0.0f);
    mFirstFrameOnLoad = XmlGetBool(e, "getfirstframeonload", true);
    mHideInterface = XmlGetBool(e, "hideinterf", false);
    mRestoreInterface = XmlGetBool(e, "restoreinterf", true);
    // "showframe" defaults to the value of "hideinterf".
    mShowFrame = XmlGetBool(e, "showframe", mHideInterface);
    mHideFrame = XmlGetBool(e, "hideframe", true);
    mLoadIfPlayed = XmlGetBool(e, "loadifplayed", true);
    mLockLocation = XmlGetBool(e, "locklocation", false);
    mUnlockLocation = XmlGetBool(e, "unlocklocation", true);
    mRepeatTime = XmlGetFloat(e, "repeattime", 0.0f);
    mRepeatSpread = XmlGetFloat(e, "repeatrand", 0.0f);
    mCheckCoords = XmlGetBool(e, "checkcoords", false);
    mMonologs = ParseCues(XmlGetString(e, "monologs", ""));
    mSounds = ParseCues(XmlGetString(e, "sounds", ""));
    // Only the presence of the attribute is read here, and it turns coordinate checks on. Without
    // it mTestAlpha is 0, so HitTest checks the rectangle only.
    if (e && e->Attribute("testalpha"))
        mCheckCoords = true;
    else
        mTestAlpha = 0;
}

void TVideoObject::OpenPlayer(const std::string& name, bool stretch, int loop, bool withAlpha)
{
    // With a texture already made, the running player and its position are kept, so activating
    // during playback does not restart the movie.
    if (mFrameTexture)
        return;
    delete mPlayer;
    mPlayer = new TVideoWindow();
    mPlayer->SetListener(this);
    mWithAlpha = withAlpha;
    mLoop = loop;
    mPlayer->SetSideBySideAlpha(withAlpha);
    mPlayer->SetLoops(loop);
    mClickDelayLeft = 0.0f;

    float rate = 0.0f;
    // Names come from room files: only files inside the data or user folder.
    if (!TTexture::IsDataName(name))
        TLogger::Log("movie name outside the data folder, not opened: %s", name.c_str());
    else if (!name.empty())
        rate = mPlayer->Open(name);
    // "fps" overrides the movie's own rate. With neither, the player is left without a texture,
    // and Update and Draw then do nothing.
    const float used = mFps != 0.0f ? mFps : rate;
    if (used == 0.0f) {
        TLogger::LogDebug("Failed to initialize movie: %s", name.c_str());
        return;
    }
    // Example: 25 frames per second give 0.04 seconds.
    mSecondsPerFrame = 1.0f / used;
    const int w = FrameWidth();
    const int h = FrameHeight();
    // A width or height left at 0 in the room file takes the movie's frame size.
    if (mWidth == 0.0f)
        mWidth = float(w);
    if (mHeight == 0.0f)
        mHeight = float(h);
    // A movie that did not open has no frame size (only "fps" got here).
    if (w <= 0 || h <= 0)
        return;
    mFrameTexture = TTexture::CreateBlank(w, h, kTextureStreaming);
    if (!mFrameTexture)
        return;
    mStretch = stretch;
    // Only reached once the texture exists, so mStopped stays true after any failure.
    mStopped = false;
}

void TVideoObject::UploadCurrentFrame()
{
    // True only when HitTest will sample alpha from the frame.
    const bool keep = mCheckCoords && mTestAlpha != 0;
    if (mWithAlpha)
        mPlayer->UploadAlphaFrame(mFrameTexture.Get(), keep);
    else
        mPlayer->UploadFrame(mFrameTexture.Get(), keep);
}

void TVideoObject::ShowFirstFrame()
{
    if (!mFrameTexture || !mPlayer)
        return;
    const int before = mPlayer->DecodedFrames();
    mPlayer->AdvanceTo(0.0f);
    // Uploads only when AdvanceTo decoded a frame and the player did not close on it.
    if (mPlayer->DecodedFrames() != before && mPlayer->IsOpen())
        UploadCurrentFrame();
}

void TVideoObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    // Checked before counting: with the default limit of 1, counts 0 and 1 both pass, so two
    // activations play and the third is refused.
    if (mActivations > mMaxActivations && mMaxActivations != -1)
        return;
    OpenPlayer(mImageName, mStretch, mLoop, mWithAlpha);
    if (mHideInterface)
        Post("hideinterf", "", this);
    if (mLockLocation)
        Post("locklocation", "", this);
    if (mShowFrame)
        Post("showframe", "", this);
    mActive = true;
    // The clocks and cue indices restart, so the cues fire again on each playback.
    mElapsed = 0.0f;
    mClickDelayLeft = 0.0f;
    mFrameAccumulator = 0.0f;
    mStartTick = TClock::Now();
    ++mActivations;
    mNextMonolog = 0;
    mNextSound = 0;
}

bool TVideoObject::Update(float dt)
{
    TObject::Update(dt);
    // A hidden video neither advances nor arms its repeat.
    if (!mVisible)
        return false;
    bool playing = false;
    if (mActive) {
        if (!mFrameTexture || !mPlayer)
            return false;
        mElapsed += dt;
        PostDueCue(mSounds, mNextSound, mElapsed, "play_sound", this);
        PostDueCue(mMonologs, mNextMonolog, mElapsed, "videomonolog", this);
        mFrameAccumulator += dt;
        // Frames are stepped at most once per frame interval. The accumulator is zeroed rather
        // than reduced, while AdvanceTo catches up by the total elapsed time.
        if (mSecondsPerFrame > mFrameAccumulator)
            return false;
        mFrameAccumulator = 0.0f;
        const int before = mPlayer->DecodedFrames();
        mPlayer->AdvanceTo(mElapsed);
        // Posted again on every stepped frame while location locking is set.
        if (mLockLocation)
            Post("locklocation", "", this);
        // The player closes on the call that finds no frame left, so the end
        // is looked for even when nothing new was decoded.
        const bool ended = !mPlayer->IsOpen();
        if (mPlayer->DecodedFrames() == before && !ended)
            return false;
        // At a loop restart the cue clock starts from 0, but the cue indices are kept, so cues
        // already posted are not repeated.
        if (mPlayer->RestartMark()) {
            mElapsed = 0.0f;
            mPlayer->ClearRestartMark();
        }
        if (ended) {
            // Milliseconds since Activate. The player and texture are freed here, so the next
            // Activate opens the movie again.
            mPlayTime = TClock::Now() - mStartTick;
            delete mPlayer;
            mPlayer = nullptr;
            mFrameTexture.Reset();
            mStopped = true;
            FinishPlayback();
            return false;
        }
        UploadCurrentFrame();
        playing = mActive;
    }
    // After an upload, playing is true, so the repeat is armed only while idle after a finished
    // playback. With a random fraction f, repeattime 10 and repeatrand 2 give 8 + 4f seconds.
    if (!playing && mRepeatTime > 0.0f && !mRepeatTimer.mRunning && mPlayed) {
        const float spread = -mRepeatSpread + EngineRandFraction() * (2.0f * mRepeatSpread);
        mRepeatTimer.Init(mRepeatTime + spread);
    }
    if (mRepeatTimer.mRunning && mRepeatTimer.Update(dt))
        Activate(0, 0, 0);
    return false;
}

void TVideoObject::FinishPlayback()
{
    // The closing commands and the listener call happen at every end, even when no click remains.
    if (mHideInterface && mRestoreInterface)
        Post("showinterf", "", this);
    if (mLockLocation && mUnlockLocation)
        Post("unlocklocation", "", this);
    if (mHideFrame)
        Post("hideframe", "", this);
    if (mFinishListener)
        mFinishListener->OnVideoFinished();
    // Example with mMaxClicks 3: the first end raises mClickCount from 0 to 2. At the next end, 2
    // ≥ 2 returns here and leaves mActive and mPlayed as they were.
    if (mClickCount >= mMaxClicks - 1)
        return;
    ++mClickCount;
    mPlayed = true;
    mElapsed = 0.0f;
    mClickDelayLeft = 0.0f;
    mFrameAccumulator = 0.0f;
    mActive = false;
    // The click reaction runs in this order: the tool for the new count, event 0, the executer,
    // then the object listener.
    GiveTool(mClickCount, mGiveToolsAfterEvent);
    RunEventReactions(0);
    if (mExecuter) {
        TMouseEvent none;
        mExecuter->OnClick(this, none);
    }
    if (mListener)
        mListener->OnObjectClicked(this);
    // A playback counts two clicks.
    ++mClickCount;
}

void TVideoObject::Draw()
{
    if (!mVisible || !mActive || !mFrameTexture || !mPlayer || !mPlayer->IsFrameUploaded())
        return;
    // The sprite adds the display offset; the frame sits at its design place.
    TSprite frame;
    frame.mTexture = mFrameTexture;
    frame.mX = GetX();
    frame.mY = GetY();
    frame.mAlpha = mAlpha;
    // Example: a rectangle 400 wide over a frame 200 wide scales by 2.
    if (mStretch && FrameWidth() > 0 && FrameHeight() > 0) {
        frame.mScaleX = mWidth / float(FrameWidth());
        frame.mScaleY = mHeight / float(FrameHeight());
    }
    frame.Draw();
}

bool TVideoObject::HitTest(int x, int y)
{
    if (!mCheckCoords || !mVisible || mAlpha <= 0.0f)
        return false;
    const float left = GetX();
    const float top = GetY();
    const float fx = float(x), fy = float(y);
    if (fx < left || fx >= left + mWidth || fy < top || fy >= top + mHeight)
        return false;
    // With no alpha threshold, the rectangle alone decides.
    if (mTestAlpha == 0)
        return true;
    if (!mPlayer)
        return false;
    float px = fx - left;
    float py = fy - top;
    // Maps back to frame pixels: x 300 in a box 400 wide over a frame 200 wide samples pixel 150.
    if (mStretch && mWidth > 0.0f && mHeight > 0.0f) {
        px *= float(FrameWidth()) / mWidth;
        py *= float(FrameHeight()) / mHeight;
    }
    return mPlayer->AlphaAt(int(px), int(py)) > mTestAlpha;
}

void TVideoObject::LoadResources()
{
    // With loadifplayed off, a video that has played is not opened again when its room loads.
    if (!mLoadIfPlayed && mPlayed)
        return;
    OpenPlayer(mImageName, mStretch, mLoop, mWithAlpha);
    if (mFirstFrameOnLoad)
        ShowFirstFrame();
}

void TVideoObject::FreeResources()
{
    delete mPlayer;
    mPlayer = nullptr;
    mFrameTexture.Reset();
}

void TVideoObject::OnData(int loops)
{
    // The player's loop reports go to the finish listener, which is how the wrapper hears them.
    if (mFinishListener)
        mFinishListener->OnVideoLoop(loops);
}

void TVideoObject::SaveState(TBaseBuffer& stream)
{
    // LoadState reads the same fields in the same order. Counts are stored as 16 bits, so 65536
    // reads back as 0.
    TObject::SaveState(stream);
    stream.WriteBool(mKept);
    stream.WriteBool(mStopped);
    stream.WriteBool(mPlayed);
    stream.WriteInt16(int16_t(uint16_t(mActivations)));
    stream.WriteInt16(int16_t(uint16_t(mNextMonolog)));
    stream.WriteInt16(int16_t(uint16_t(mNextSound)));
    WriteStateFixed(stream, mElapsed);
    WriteStateFixed(stream, mFrameAccumulator);
    WriteStateFixed(stream, mSecondsPerFrame);
    mRepeatTimer.SaveState(stream);
}

void TVideoObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mKept = stream.ReadBool();
    mStopped = stream.ReadBool();
    mPlayed = stream.ReadBool();
    mActivations = uint16_t(stream.ReadInt16());
    mNextMonolog = uint16_t(stream.ReadInt16());
    mNextSound = uint16_t(stream.ReadInt16());
    mElapsed = ReadStateFixed(stream);
    mFrameAccumulator = ReadStateFixed(stream);
    mSecondsPerFrame = ReadStateFixed(stream);
    mRepeatTimer.LoadState(stream);
}

// ---- TFinishVideoWrapperObject ----

void TFinishVideoWrapperObject::OnLoaded()
{
    // Only a video as the first child reports to the wrapper; anything else
    // leaves it without a source, so it never fires.
    if (mChildren.empty())
        return;
    if (auto* video = dynamic_cast<TVideoObject*>(mChildren.front()))
        video->mFinishListener = this;
}

void TFinishVideoWrapperObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    // Only a loop report that arrives after this fires, and only once per activation.
    mArmed = true;
}

void TFinishVideoWrapperObject::OnVideoLoop(int loops)
{
    (void)loops;
    if (!mArmed)
        return;
    mArmed = false;
    // Deferred to Update, so the reactions run outside the player's callback.
    mFired = true;
}

bool TFinishVideoWrapperObject::Update(float dt)
{
    TObject::Update(dt);
    if (mFired) {
        mFired = false;
        RunEventReactions(0);
    }
    return false;
}

void TFinishVideoWrapperObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteBool(mArmed);
    stream.WriteBool(mFired);
}

void TFinishVideoWrapperObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mArmed = stream.ReadBool();
    mFired = stream.ReadBool();
}

TObject* CreateVideoObject(const std::string& type)
{
    if (type == "video")
        return new TVideoObject();
    if (type == "finish_video_wrapper")
        return new TFinishVideoWrapperObject();
    if (type == "ghost")
        return new TGhostObject();
    if (type == "infrared")
        return new TInfraredObject();
    return nullptr;
}
