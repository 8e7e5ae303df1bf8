/*
 * TAnimObject reads a frame strip and a list of "movedat" entries from XML, then steps through the
 * entries. NextMove picks the next entry and draws a random pause into mPauseTween. Update waits
 * for that tween to finish, then hands the entry to the virtual StartMove, and calls UpdateMove
 * each frame while mMoving holds. The base StartMove ignores its entry and the base UpdateMove
 * ends the move at once. TLineMovingAnimObject fills them with a TMover that walks the strip to
 * the entry's end point and calls NextMove on arrival. mIndex, mWaiting and mMoving carry the
 * cycle and are saved with the play and active flags.
 */
#include "engine/objects/AnimObjects.h"

#include <cmath>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/CadrObjects.h"
#include "engine/objects/LoadedSprite.h"

TAnimObject::TAnimObject()
{
    mPauseTween.mSnap = true;
}

void TAnimObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mPlay = XmlGetBool(element, "play", false);
    const std::string file = XmlGetString(element, "filename", "");
    const int32_t w = XmlGetInt(element, "cadr_width", -1);
    const int32_t h = XmlGetInt(element, "cadr_height", -1);
    const int32_t frames = XmlGetInt(element, "frames", -1);
    const float speed = XmlGetFloat(element, "speed", 0.0f);
    const int32_t tw = XmlGetInt(element, "tw", 0);
    const int32_t th = XmlGetInt(element, "th", 0);
    const bool test = XmlGetBool(element, "test", false);

    mStrip.mStripWidth = tw;
    mStrip.mStripHeight = th;
    // An empty filename stays empty, so the prefix alone never becomes an image path.
    mStrip.mFileName = file.empty() ? file : prefix + file;
    SetupFrameStrip(mStrip, speed, frames, w, h);
    TSprite& s = mStrip.mSprite;
    // The sprite is anchored at its top-left corner, at the object's position cut to whole numbers
    // by TruncToInt.
    s.mX = float(TruncToInt(GetX()));
    s.mY = float(TruncToInt(GetY()));
    s.mCentered = false;
    s.mScaleX = s.mScaleY = mScaleX;
    s.mVisible = mVisible;
    // mActive is forced on here so that Draw and Update work on a test strip whatever the base
    // loader set.
    if (test) {
        // Shows the first frame, still.
        mPlay = false;
        mActive = true;
    } else {
        // The strip is started and then stopped again when "play" is false, so it is set up but
        // still; with "play" true it keeps running.
        mStrip.Play(-1);
        if (!mPlay)
            mStrip.Stop();
    }
    // The moves are read after the sprite is placed, because an "sflp" first entry starts from the
    // sprite's position.
    LoadMoves(element);
    StartMoves();
}

void TAnimObject::LoadMoves(TiXmlElement* element)
{
    mMoves.clear();
    if (!element)
        return;
    for (TiXmlElement* e = element->FirstChildElement("movedat"); e; e = e->NextSiblingElement("movedat")) {
        TAnimMove m;
        m.mPause = XmlGetFloat(e, "pause", 0.0f);
        m.mDiff = XmlGetFloat(e, "diff", 0.0f);
        // "sflp" chains this entry onto the previous entry's end point, so consecutive entries
        // form one path. The first entry starts at the sprite, moved by half a frame only when the
        // sprite is centred.
        if (XmlGetBool(e, "sflp", false)) {
            if (!mMoves.empty()) {
                m.mStartX = mMoves.back().mEndX;
                m.mStartY = mMoves.back().mEndY;
            } else {
                const TSprite& s = mStrip.mSprite;
                const bool centred = s.mCentered;
                m.mStartX = TruncToInt(s.mX + (centred ? float(mStrip.mFrameWidth) * 0.5f : 0.0f));
                m.mStartY = TruncToInt(s.mY + (centred ? float(mStrip.mFrameHeight) * 0.5f : 0.0f));
            }
        } else {
            m.mStartY = XmlGetInt(e, "startY", 0);
            m.mStartX = XmlGetInt(e, "startX", 0);
        }
        m.mEndY = XmlGetInt(e, "endY", 0);
        m.mEndX = XmlGetInt(e, "endX", 0);
        m.mTime = XmlGetFloat(e, "time", 0.0f);
        // The default of true stops the frames during each pause unless an entry says otherwise.
        m.mDontMove = XmlGetBool(e, "dont_move", true);
        mMoves.push_back(m);
    }
}

const TAnimMove* TAnimObject::CurrentMove() const
{
    // A negative index, or one at or past the end, gives null.
    if (mIndex < 0 || size_t(mIndex) >= mMoves.size())
        return nullptr;
    return &mMoves[size_t(mIndex)];
}

void TAnimObject::StartMoves()
{
    // Calls made while a pause or a move is running change nothing, so an active cycle is not
    // restarted. An empty list leaves the object still.
    if (mMoves.empty() || mMoving || mWaiting)
        return;
    // Index -1 makes NextMove choose entry 0.
    mIndex = -1;
    NextMove();
}

void TAnimObject::NextMove()
{
    if (mMoves.empty()) {
        StopMoves();
        return;
    }
    mWaiting = true;
    // The entries cycle for ever; an index that names none starts them over.
    mIndex = (mIndex < -1 || size_t(mIndex + 1) >= mMoves.size()) ? 0 : mIndex + 1;
    const TAnimMove& m = mMoves[size_t(mIndex)];
    // The pause is drawn between pause - diff and pause + diff, and fabs folds a negative result
    // back. Example: pause 2, diff 0.5 and r = 0.25 give 1.5 + 0.25 * 1 = 1.75 s.
    const float lo = m.mPause - m.mDiff;
    const float hi = m.mPause + m.mDiff;
    const float r = EngineRandFraction();
    // Only the end of the tween matters, and Update detects it; its 0-to-1 value is never read.
    mPauseTween.Start(0.0f, 1.0f, std::fabs(lo + r * (hi - lo)), true);
    if (m.mDontMove)
        StopAnimation();
}

void TAnimObject::StopMoves()
{
    mMoving = false;
    mWaiting = false;
}

void TAnimObject::ResetMoves()
{
    // Clearing both flags and setting index -1 lets StartMoves pass its guard and begin again at
    // entry 0.
    StopMoves();
    mIndex = -1;
}

void TAnimObject::StartMove(int startX, int startY, int endX, int endY, float time)
{
    (void)startX, (void)startY, (void)endX, (void)endY, (void)time;
}

bool TAnimObject::UpdateMove(float dt)
{
    (void)dt;
    // With this base version a move ends on its first update, which leaves mMoving false.
    return false;
}

bool TAnimObject::Update(float dt)
{
    if (!mActive)
        return false;
    // The pause ends on the update where the tween reports that it has finished.
    if (mWaiting && mPauseTween.Update(dt)) {
        const TAnimMove* m = CurrentMove();
        if (!m) {
            // A restored entry index that names no entry: the cycle restarts.
            ResetMoves();
            StartMoves();
        } else {
            mMoving = true;
            mWaiting = false;
            // Frames resume for the move only for entries that stopped them during the pause.
            if (m->mDontMove)
                PlayAnimation();
            StartMove(m->mStartX, m->mStartY, m->mEndX, m->mEndY, m->mTime);
        }
    }
    // The result of UpdateMove becomes mMoving. A subclass that calls NextMove inside it has
    // already set mWaiting for the next pause.
    if (mMoving)
        mMoving = UpdateMove(dt);
    // The strip advances on every active update, whether or not a move runs.
    mStrip.Update(dt);
    return false;
}

void TAnimObject::Draw()
{
    if (!mActive)
        return;
    DrawLoadedSprite(mStrip.mSprite);
}

void TAnimObject::SetVisible(bool visible)
{
    TObject::SetVisible(visible);
    // Draw shows only the sprite, so the sprite's visibility must follow the object's flag.
    mStrip.mSprite.mVisible = visible;
}

void TAnimObject::LoadResources()
{
    mStrip.mSprite.SetImage(mStrip.mFileName);
}

void TAnimObject::FreeResources()
{
    mStrip.mSprite.ReleaseImage();
}

void TAnimObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mActive = true;
    PlayAnimation();
}

void TAnimObject::SetAnimation(const std::string& file, int32_t frames, float frameTime, int32_t w, int32_t h)
{
    // The old image is released, but the new file is not loaded here; LoadResources loads it.
    FreeResources();
    mStrip.mFileName = file;
    SetupFrameStrip(mStrip, frameTime, frames, w, h);
}

void TAnimObject::PlayAnimation()
{
    mPlay = true;
    mStrip.Play(-1);
}

void TAnimObject::StopAnimation()
{
    mPlay = false;
    mStrip.Stop();
}

void TAnimObject::SetAnimationPosition(int x, int y)
{
    mStrip.mSprite.mX = float(x);
    mStrip.mSprite.mY = float(y);
    mStrip.mSprite.mCentered = false;
}

void TAnimObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // Only the low 16 bits of the index are stored, so -1 is written as 0xFFFF.
    stream.WriteInt16(int16_t(uint16_t(uint32_t(mIndex) & 0xFFFF)));
    stream.WriteBool(mPlay);
    stream.WriteBool(mMoving);
    stream.WriteBool(mWaiting);
    stream.WriteBool(mActive);
}

void TAnimObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    // The value is read back as unsigned, so a saved -1 returns as 65535. CurrentMove below
    // catches such an index.
    mIndex = int32_t(uint16_t(stream.ReadInt16()));
    mPlay = stream.ReadBool();
    mMoving = stream.ReadBool();
    mWaiting = stream.ReadBool();
    mActive = stream.ReadBool();
    // A pause or move of an entry that is not in the list restarts the cycle.
    if ((mWaiting || mMoving) && !CurrentMove()) {
        ResetMoves();
        StartMoves();
    }
}

void TLineMovingAnimObject::StartMove(int startX, int startY, int endX, int endY, float time)
{
    // The mover runs from the start point to the end point over the entry's time.
    mMover.Start(startX, startY, endX, endY, time);
}

bool TLineMovingAnimObject::UpdateMove(float dt)
{
    mMover.Update(dt);
    bool moving = true;
    if (mMover.mDone) {
        // On arrival, NextMove starts the next pause first; the final position is still applied on
        // this update.
        NextMove();
        moving = false;
    }
    // The strip is placed at the mover's point, cut to whole numbers and anchored at its top-left
    // corner.
    SetAnimationPosition(TruncToInt(mMover.mX), TruncToInt(mMover.mY));
    return moving;
}

void TLineMovingAnimObject::SaveState(TBaseBuffer& stream)
{
    TAnimObject::SaveState(stream);
    // The mover's state follows the base state, and LoadState reads them in the same order.
    mMover.SaveState(stream);
}

void TLineMovingAnimObject::LoadState(TBaseBuffer& stream)
{
    TAnimObject::LoadState(stream);
    mMover.LoadState(stream);
}
