/*
 * Loads a scene object from an XML element, owns its sprite, hint effect and child objects, and
 * reports clicks, tool use and events to its listener. A press flows from OnMouseDown through the
 * hit tests (IsUnderMouse, HitTest) into HandleClick or HandleTool. These raise bounded counters,
 * run the reaction lists picked by those counters through RunReactions, and post flag entries as
 * commands. Update advances timers, hint effect, executer, effector and frame animation, then
 * syncs the sprite. SaveState and LoadState write and read one fixed field order, recursing into
 * the children.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Buffer.h"
#include "engine/core/Display.h"
#include "engine/core/Logger.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Effector.h"
#include "engine/scene/Executer.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/FixedState.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/HintEffects.h"
#include "engine/scene/Tool.h"
#include "engine/scene/TrajectoryEffector.h"

namespace {

// Saved in place of a click counter that stands at the unlimited value.
constexpr int16_t kSavedUnlimitedCounter = 9999;
// Larger "frames" counts are refused: no image strip comes near it, and the
// count must not make the loader allocate without bound.
constexpr int kMaxFrames = 4096;

// Each reference list has a short and a long attribute name; both values, empty when absent, go to
// ParseObjectRefGroups.
void ReadRefs(TObjectRefGroups& out, const TiXmlElement* element, const char* shortName, const char* longName)
{
    ParseObjectRefGroups(out, XmlGetString(element, shortName, ""), XmlGetString(element, longName, ""));
}

// The marker is written only when both the counter and its limit stand at kUnlimitedClicks.
// Otherwise the low 16 bits are kept, so 70000 saves as 4464 and -1 saves as -1.
int16_t SavedCounter(int counter, int limit)
{
    if (counter == kUnlimitedClicks && limit == kUnlimitedClicks)
        return kSavedUnlimitedCounter;
    return int16_t(uint16_t(uint32_t(counter) & 0xFFFF));
}

int LoadedCounter(int16_t saved)
{
    // The inverse of SavedCounter: the marker becomes kUnlimitedClicks, and any other value is
    // taken as it is.
    return saved == kSavedUnlimitedCounter ? kUnlimitedClicks : int(saved);
}

// The frame the animated object shows, null without animation or when
// its frame index names no frame.
const TFrameRect* CurrentFrame(const TObject& o)
{
    // Mode 0 means no frame animation. A start frame outside the rectangles, which LoadFromXml
    // only logs, also yields null here.
    if (o.mAnimMode == 0 || o.mFrame < 0 || size_t(o.mFrame) >= o.mFrameRects.size())
        return nullptr;
    return &o.mFrameRects[size_t(o.mFrame)];
}

void SetSourceRect(TSprite& sprite, const TFrameRect& r)
{
    sprite.mParams.mSrcX = float(r.left);
    sprite.mParams.mSrcY = float(r.top);
    sprite.mParams.mSrcW = float(r.right - r.left);
    sprite.mParams.mSrcH = float(r.bottom - r.top);
}

// Reads a state record field by field and stops at the first field whose
// bytes are not all there, so a short record changes nothing past its end.
class TStateReader {
public:
    explicit TStateReader(TBaseBuffer& stream) : mStream(stream) {}

    bool Short() const { return mShort; }
    // Once one field falls short, mShort stays set and every later field is skipped, even a
    // smaller one that would still fit. For example, with 3 bytes left an Int32 fails and the
    // following Flag is not read.
    bool Has(size_t bytes)
    {
        if (!mShort && mStream.Remaining() < bytes)
            mShort = true;
        return !mShort;
    }
    void Int32(int& out)
    {
        if (Has(4))
            out = mStream.ReadInt32();
    }
    void Fixed(float& out)
    {
        if (Has(4))
            out = FromStateFixed(mStream.ReadInt32());
    }
    void Flag(bool& out)
    {
        if (Has(1))
            out = mStream.ReadByte() != 0;
    }
    void Int16(int& out)
    {
        if (Has(2))
            out = mStream.ReadInt16();
    }
    void Counter(int& out)
    {
        if (Has(2))
            out = LoadedCounter(mStream.ReadInt16());
    }

private:
    TBaseBuffer& mStream;
    bool mShort = false;
};

bool Listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Seconds between blink hints; a hidden-object profile would give them, and
// this program's profile has none.
int ProfileBlinkInterval()
{
    return 0;
}

// Sounds of presses, hovers and activation go through the top-most space.
void PlayThroughRootSpace(const TObject& object, const std::string& name)
{
    // An empty name plays nothing, and without a root space the sound is dropped.
    if (name.empty())
        return;
    if (TObjectListener* root = object.GetRootSpace())
        root->PlaySpaceSound(name);
}

// The group at index, null when the list has none there.
template <typename Groups>
const typename Groups::value_type* GroupAt(const Groups& groups, int index)
{
    // Negative and past-the-end indices give null, so callers may pass a counter still at -1.
    if (index < 0 || size_t(index) >= groups.size())
        return nullptr;
    return &groups[size_t(index)];
}

// The click or event point, moved by the hot-spot offset of the tool in hand.
void HotPoint(const TMouseEvent& e, bool onlyWhenHeld, int& x, int& y)
{
    x = e.x;
    y = e.y;
    // With onlyWhenHeld (the press), the tool offset applies only while the tool's mHandState is
    // 1. Move and release apply it whenever a tool is present.
    if (e.tool && (!onlyWhenHeld || e.tool->mHandState == 1)) {
        x += e.tool->mHotOffsetX;
        y += e.tool->mHotOffsetY;
    }
}

} // namespace

// The counters run from -1 up to limit - 1. With limit 3, a counter at -1 accepts three increments
// (to 0, 1 and 2), after which the call returns false and leaves the counter alone.
bool IncrementBounded(int& counter, int limit)
{
    if (counter >= limit - 1)
        return false;
    ++counter;
    return true;
}

TObject::TObject() = default;

TObject::~TObject()
{
    ClearOwned();
}

// The children are deleted with their own subtrees. mExecuter and mEffector are left alone, the
// executer being a shared registry prototype.
void TObject::ClearOwned()
{
    delete mHintEffect;
    mHintEffect = nullptr;
    delete mSprite;
    mSprite = nullptr;
    for (TObject*& child : mChildren) {
        delete child;
        child = nullptr;
    }
    mChildren.clear();
}

void TObject::Clear()
{
    ClearOwned();
}

// ---- DrawObject's operations ----

void TObject::Draw()
{
    // A hidden object skips its children too.
    if (!mVisible)
        return;
    if (mShowDebugBounds)
        DrawDebugBounds();
    // mDrawChildsFirst puts the children under the object's own image; otherwise they are drawn
    // over it.
    if (mDrawChildsFirst) {
        for (TObject* child : mChildren)
            child->Draw();
        DrawSelf();
    } else {
        DrawSelf();
        for (TObject* child : mChildren)
            child->Draw();
    }
}

bool TObject::Update(float dt)
{
    // OnMouseDown ignores presses while this stays above 0.
    if (mClickDelayLeft > 0.0f)
        mClickDelayLeft -= dt;
    if (NeedsXoHint())
        CreateXoHint();
    // The blink hint needs a hidden-object profile's blink interval.
    if (IsBlinkHintEnabled() && mVisible && !mLocked && mRoomXo.empty() && CanShowHint()) {
        mBlinkTimer += dt;
        if (mBlinkTimer >= float(ProfileBlinkInterval()) && !mHintEffect) {
            mBlinkTimer = 0.0f;
            // A nonzero bx or by places the star relative to mX or mY, while 0 falls back to the
            // object's centre on that axis.
            const int hx = mBlinkX != 0 ? TruncToInt(mX + float(mBlinkX)) : GetCenterX();
            const int hy = mBlinkY != 0 ? TruncToInt(mY + float(mBlinkY)) : GetCenterY();
            mHintEffect = new EffectBlink(hx, hy, "textures/effect/single_particle", 2.0f, 5.0f);
        }
    }
    // A true result means the effect has finished; it is deleted so that a new hint can be created
    // later.
    if (mHintEffect && mHintEffect->Update(dt)) {
        delete mHintEffect;
        mHintEffect = nullptr;
    }
    if (mExecuter)
        mExecuter->Update(this, dt);
    if (mEffector)
        mEffector->Update(dt);
    // Frames advance one per mFrameDelay seconds, and the timer restarts at 0 without carrying the
    // overshoot. With 4 frames in noloop mode the frames run 0, 1, 2, 3, then the step to 4 is put
    // back to 3; loop mode goes back to 0 instead.
    if (mAnimMode != 0 && !mFrameRects.empty()) {
        mFrameTimer += dt;
        if (mFrameTimer >= mFrameDelay) {
            mFrame += 1;
            mFrameTimer = 0.0f;
            if (size_t(mFrame) == mFrameRects.size())
                mFrame = mAnimMode == 1 ? 0 : int(mFrameRects.size()) - 1;
        }
    }
    // The sync follows the animation so that the sprite shows this frame's rectangle.
    SyncSprite();
    for (TObject* child : mChildren)
        child->Update(dt);
    // Returns false in every case, unlike the hint effects, where true means finished.
    return false;
}

void TObject::SetPosition(float x, float y, bool moveChildren)
{
    // Each child moves by the same delta measured from its GetX/GetY, so a child with an anchor or
    // tc offset gets the drawn edge plus the delta as its new mX/mY. Children are moved with
    // moveChildren false, so grandchildren stay where they are.
    const float dx = x - mX;
    const float dy = y - mY;
    mX = x;
    mY = y;
    if (mSprite) {
        mSprite->mX = GetX();
        mSprite->mY = GetY();
        // GetX/GetY already give the drawn top-left corner, so the sprite is not centred.
        mSprite->mCentered = false;
    }
    if (moveChildren)
        for (TObject* child : mChildren)
            child->SetPosition(child->GetX() + dx, child->GetY() + dy, false);
}

void TObject::SetVisible(bool visible)
{
    mVisible = visible;
    // Hiding drops any hint effect; showing again does not bring it back.
    if (!visible) {
        delete mHintEffect;
        mHintEffect = nullptr;
    }
}

namespace {

// Width and height of the drawn image: the source rectangle, else the
// texture, else the object's own size.
void ImageSize(const TObject& o, float& iw, float& ih)
{
    if (!o.mSprite) {
        iw = float(o.GetWidth());
        ih = float(o.GetHeight());
        return;
    }
    const TSprite& s = *o.mSprite;
    const CountedPtr<TTexture> texture = s.GetTexture();
    // A source size of 0 or less falls back to the texture, and no texture gives 0.
    iw = s.mParams.mSrcW > 0.0f ? s.mParams.mSrcW : (texture ? float(texture->GetWidth()) : 0.0f);
    ih = s.mParams.mSrcH > 0.0f ? s.mParams.mSrcH : (texture ? float(texture->GetHeight()) : 0.0f);
}

} // namespace

float TObject::GetX() const
{
    float iw = 0.0f, ih = 0.0f;
    ImageSize(*this, iw, ih);
    float left = mX;
    // Types 1 and 4 centre on mX using the scaled image width. For example, an image 40 wide at
    // scale 0.5 with mX 100 gives 100 - 40 * 0.5 * 0.5 = 90. Type 2 keeps the right edge at mX +
    // width however the image is scaled.
    if (mDrawType == 1 || mDrawType == 4)
        left = mX - iw * mScaleX * 0.5f;
    else if (mDrawType == 2)
        left = mX + float(GetWidth()) - float(GetWidth()) * mScaleX;
    // OnFirstShow subtracts the tc offset from mX/mY once, so adding it back here puts the drawn
    // edge where mX stood in the XML.
    if (mTcX != 0 || mTcY != 0)
        left += float(mTcX);
    return left + GetOwnerOffsetX();
}

float TObject::GetY() const
{
    float iw = 0.0f, ih = 0.0f;
    ImageSize(*this, iw, ih);
    float top = mY;
    // Type 1 takes the unscaled height, unlike its left edge.
    if (mDrawType == 1)
        top = mY - mHeight * 0.5f;
    else if (mDrawType == 2 || mDrawType == 4)
        top = mY - ih * mScaleY;
    if (mTcX != 0 || mTcY != 0)
        top += float(mTcY);
    return top + GetOwnerOffsetY();
}

// ---- input (defaults until the input work lands) ----

bool TObject::OnMouseDown(TMouseEvent& event)
{
    // Cleared on every press and set again below only when a tool is refused.
    mWrongToolTried = false;
    int x = 0, y = 0;
    HotPoint(event, true, x, y);
    // A locked object, or one the hot point misses, ignores the press.
    if (!IsUnderMouse(x, y, true))
        return false;
    // The executer can refuse the press before the click delay or any counter is checked.
    if (mExecuter && !mExecuter->OnMouseDown(this, event))
        return false;
    if (mClickDelayLeft > 0.0f)
        return false;
    if (TTool* tool = event.tool) {
        if (!AcceptsTools() || !CanUseTool(tool)) {
            mWrongToolTried = true;
        } else if (tool->IsComplete()) {
            if (mToolToOpenPocket.empty() && mToolToOpenMinigame.empty()) {
                // Once the tool counter reaches mMaxClicksTool - 1 the tool is no longer applied,
                // though the listener still hears the press.
                if (IncrementBounded(mToolClickCount, mMaxClicksTool))
                    HandleTool(event);
            } else {
                // The tool opens the pocket or mini-game: nothing is counted.
                if (mListener) {
                    mListener->OnObjectClicked(this);
                    mListener->OnObjectMouseDown(this, event);
                }
                return true;
            }
        }
    } else {
        // A bare click counts only when onclick is set and the object either takes no tools or
        // allows clicks alongside them.
        if (mOnClick && (mAllowClickWithTool || mAcceptTools.empty()) && IncrementBounded(mClickCount, mMaxClicks))
            HandleClick(event);
        // An object that waits for a tool plays its need-tool sound on bare clicks until its tool
        // counter reaches its limit.
        if (!mAcceptTools.empty() && !IsClickLimitReached())
            PlayThroughRootSpace(*this, mSoundNeedTool);
    }
    if (mListener)
        mListener->OnObjectMouseDown(this, event);
    return true;
}

bool TObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    int x = 0, y = 0;
    HotPoint(event, false, x, y);
    const bool hit = IsUnderMouse(x, y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseMove(this, event);
    // An object covered by another keeps its inside mark, so it hears of
    // the enter once and of the leave when the pointer goes.
    if (!mMouseInside && hit) {
        if (mListener)
            mListener->OnObjectMouseEnter(this, event);
        OnMouseEnter(x, y);
        mMouseInside = true;
    } else if (mMouseInside && !hit) {
        if (mListener)
            mListener->OnObjectMouseLeave(this, event);
        OnMouseLeave(x, y);
        mMouseInside = false;
    }
    // Once handled is set, objects examined later in the same pass get no mouse-over. The return
    // value still reports this object's own hit.
    if (!handled && hit) {
        if (mListener)
            mListener->OnObjectMouseOver(this, event);
        handled = true;
    }
    return hit;
}

bool TObject::OnMouseUp(TMouseEvent& event)
{
    int x = 0, y = 0;
    HotPoint(event, false, x, y);
    const bool hit = IsUnderMouse(x, y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseUp(this, event);
    // The listener hears every release, whether it hit or not.
    if (mListener)
        mListener->OnObjectMouseUp(this, event);
    return hit;
}

bool TObject::OnMouseDrag(TMouseEvent& event)
{
    (void)event;
    return false;
}

// ---- resources ----

void TObject::LoadResources()
{
    // Any earlier sprite is replaced.
    delete mSprite;
    mSprite = new TSprite();

    // These texture flags are global, so they are set only around SetImage and then reset to true
    // and false. A checkonlybounds object skips its alpha map, which HitTest then never consults.
    TextureKeepAlphaMaps = !mCheckOnlyBounds;
    TextureKeepColorCopies = mCacheRgb;
    mSprite->SetImage(mImageName);
    TextureKeepAlphaMaps = true;
    TextureKeepColorCopies = false;

    const CountedPtr<TTexture> texture = mSprite->GetTexture();
    // A size given in the XML wins. Otherwise the source rectangle supplies it, else the texture,
    // and the size stays 0 when neither has one.
    if (mWidth == 0.0f) {
        const int w = mSprite->mParams.mSrcW > 0.0f ? int(mSprite->mParams.mSrcW) : (texture ? texture->GetWidth() : 0);
        if (w > 0)
            mWidth = float(w);
    }
    if (mHeight == 0.0f) {
        const int h = mSprite->mParams.mSrcH > 0.0f ? int(mSprite->mParams.mSrcH) : (texture ? texture->GetHeight() : 0);
        if (h > 0)
            mHeight = float(h);
    }

    // An animated object starts on its current frame's rectangle, with source-rectangle drawing
    // switched on.
    if (const TFrameRect* frame = CurrentFrame(*this)) {
        SetSourceRect(*mSprite, *frame);
        mSprite->mParams.mFlags |= kDrawSourceRect;
    }

    // GetX/GetY read the image size from the sprite, so syncing runs only after the children's
    // sprites are loaded as well.
    for (TObject* child : mChildren)
        child->LoadResources();
    SyncSprite();
    for (TObject* child : mChildren)
        child->SyncSprite();
}

void TObject::FreeResources()
{
    // The object keeps its loaded settings; LoadResources can build the sprite again.
    delete mSprite;
    mSprite = nullptr;
    for (TObject* child : mChildren)
        child->FreeResources();
}

void TObject::ForwardIntA(int value)
{
    // The base object only passes the value down to its children.
    for (TObject* child : mChildren)
        child->ForwardIntA(value);
}

void TObject::ForwardIntB(int value)
{
    for (TObject* child : mChildren)
        child->ForwardIntB(value);
}

// ---- saved state ----

void TObject::SaveState(TBaseBuffer& stream)
{
    // The full name is worked out once and cached, then written as the record's label; LoadState
    // reads a label at the same point.
    if (mFullName.empty())
        mFullName = GetFullName();
    stream.WriteLabel(mFullName);

    // An object driven by a trajectory that hides it at the end saves hidden.
    const auto* trajectory = dynamic_cast<const TTrajectoryEffector*>(mEffector);
    const bool visible = mVisible && !(trajectory && trajectory->mHide);

    // LoadState reads the position under the same test, so IsPositionSaved must answer alike at
    // save and load or every later field shifts.
    if (IsPositionSaved()) {
        WriteStateFixed(stream, mX);
        WriteStateFixed(stream, mY);
    }
    stream.WriteBool(visible);
    WriteStateFixed(stream, mAlpha);
    stream.WriteBool(mLocked);
    stream.WriteBool(mComplete);
    stream.WriteBool(mToolApplied);
    stream.WriteInt32(mDrawType);
    stream.WriteInt16(SavedCounter(mClickCount, mMaxClicks));
    stream.WriteInt16(SavedCounter(mToolClickCount, mMaxClicksTool));
    stream.WriteBool(mActive);
    // The hint indices keep their low 16 bits, like the counters.
    stream.WriteInt16(int16_t(uint16_t(uint32_t(mHintIndex) & 0xFFFF)));
    stream.WriteInt16(int16_t(uint16_t(uint32_t(mHintIndex2) & 0xFFFF)));
    // One done flag per tool record follows, so loading expects the same tool lists that the
    // record was saved with.
    for (const TToolRecord& r : mGiveTools)
        stream.WriteBool(r.mDone);
    for (const TToolRecord& r : mGiveToolsAfterEvent)
        stream.WriteBool(r.mDone);
    // Children follow in child order, each with its own subtree.
    for (TObject* child : mChildren)
        child->SaveState(stream);
}

void TObject::LoadState(TBaseBuffer& stream)
{
    if (mFullName.empty())
        mFullName = GetFullName();
    stream.ReadLabel(mFullName);

    TStateReader in(stream);
    if (IsPositionSaved()) {
        in.Fixed(mX);
        in.Fixed(mY);
    }
    // An object saved hidden by its trajectory loads hidden.
    in.Flag(mVisible);
    in.Fixed(mAlpha);
    in.Flag(mLocked);
    in.Flag(mComplete);
    in.Flag(mToolApplied);
    in.Int32(mDrawType);
    in.Counter(mClickCount);
    in.Counter(mToolClickCount);
    in.Flag(mActive);
    in.Int16(mHintIndex);
    in.Int16(mHintIndex2);
    for (TToolRecord& r : mGiveTools)
        in.Flag(r.mDone);
    for (TToolRecord& r : mGiveToolsAfterEvent)
        in.Flag(r.mDone);
    if (in.Short()) {
        // The cut field's bytes are dropped too, so nothing read after this
        // record (a subclass's fields, a sibling) starts inside it.
        while (!stream.AtEnd())
            stream.GetByte();
        TLogger::Log("Saved state of object %s ends early; the rest stays as loaded", mFullName.c_str());
        return;
    }
    // The children are read only after a complete record.
    for (TObject* child : mChildren)
        child->LoadState(stream);
}

// ---- XML ----

void TObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    // Clear deletes the sprite, the hint effect and the children, so any child added before
    // loading is gone afterwards.
    Clear();
    const TiXmlElement* e = element;

    const bool useFolder = XmlGetBool(e, "udf", true);
    mImageName = XmlGetString(e, "name", "");
    // With udf on and a nonempty prefix, the prefix goes before the name; otherwise textures/
    // does. For example, door.png with prefix rooms/hall/ becomes rooms/hall/door.png, and with
    // udf=false it becomes textures/door.png.
    if (!mImageName.empty())
        mImageName = (useFolder && !prefix.empty() ? prefix : std::string("textures/")) + mImageName;
    mName = XmlGetString(e, "id", "");

    mRoom = XmlGetString(e, "room", "");
    mRoomXo = XmlGetString(e, "roomxo", "");
    mPocket = XmlGetString(e, "pocket", "");
    mMinigame = XmlGetString(e, "minigame", "");
    mDialog = XmlGetString(e, "dialog", "");
    mDialog2 = XmlGetString(e, "dialog2", "");
    mRoomAfterTool = XmlGetString(e, "roomaftertool", "");
    mRoomXoAfterTool = XmlGetString(e, "roomxoaftertool", "");
    mPocketAfterTool = XmlGetString(e, "pocketaftertool", "");
    mMinigameAfterTool = XmlGetString(e, "minigameaftertool", "");
    mDialogAfterTool = XmlGetString(e, "dialogaftertool", "");
    mDialogAfterTool2 = XmlGetString(e, "dialogaftertool2", "");

    mSound = XmlGetString(e, "sound", "");
    mSoundTool = XmlGetString(e, "soundtool", "drop_tool");
    mSoundNeedTool = XmlGetString(e, "soundneedtool", "need_tool");
    mSoundMouseEnter = XmlGetString(e, "soundmouseenter", "");
    mSoundMouseLeave = XmlGetString(e, "soundmouseleave", "");
    XmlGetStringList(e, "sounda", ',', mActivateSounds);
    mEffectorName = XmlGetString(e, "effector", "");
    mParam1 = XmlGetString(e, "param1", "");
    mParam2 = XmlGetString(e, "param2", "");

    // Fields whose current value serves as the default keep a value set before loading when the
    // attribute is absent, because Clear does not reset them.
    mParentHint = XmlGetBool(e, "phint", mParentHint);
    mOnClick = XmlGetBool(e, "onclick", true);
    mActive = XmlGetBool(e, "active", mActive);
    SetHintMode(XmlGetString(e, "hint_mod", "default"));
    mMoveable = XmlGetBool(e, "moveable", mMoveable);
    XmlGetStringList(e, "tooltoopenpocket", ',', mToolToOpenPocket);
    XmlGetStringList(e, "tooltoopenminigame", ',', mToolToOpenMinigame);
    XmlGetStringList(e, "tool", ',', mAcceptTools);
    // c wins over cursor when both are given.
    mCursor = XmlGetString(e, "c", "");
    if (mCursor.empty())
        mCursor = XmlGetString(e, "cursor", "");
    mHideAfterTakeTool = XmlGetBool(e, "hideaftertaketool", mHideAfterTakeTool);
    XmlGetStringList(e, "hint", ',', mHints);
    XmlGetStringList(e, "hintlocked", ',', mHintsLocked);
    XmlGetStringList(e, "hinttool", ',', mHintsTool);
    if (e) {
        for (const TiXmlElement* c = e->FirstChildElement("wrongtoolhint"); c;
             c = c->NextSiblingElement("wrongtoolhint")) {
            mWrongToolHints.emplace_back();
            mWrongToolHints.back().Load(c);
        }
    }
    // Without hintexe, the prototype registered as hint is used; GetExecuter gives null for a name
    // that is not registered.
    std::string hintExe = XmlGetString(e, "hintexe", "");
    if (hintExe.empty())
        hintExe = "hint";
    mHintExecuter = GetExecuter(hintExe);

    mDrawType = XmlGetInt(e, "drawtype", mDrawType);
    mMaxClicks = XmlGetInt(e, "maxclicks", kUnlimitedClicks);
    mMaxClicksTool = XmlGetInt(e, "maxclickstool", kUnlimitedClicks);
    mFreezeClicks = XmlGetInt(e, "freezeclicks", kUnlimitedClicks, "fc");
    mFreezeToolClicks = XmlGetInt(e, "freezetoolclicks", 1, "ftc");
    mClickDelay = XmlGetFloat(e, "delayclick", 0.0f);
    mCheckOnlyBounds = XmlGetBool(e, "cob", false, "checkonlybounds");
    mCacheRgb = XmlGetBool(e, "cachergb", mCacheRgb);
    // An object that takes tools accepts one tool application unless maxclickstool says otherwise.
    if (!mAcceptTools.empty() && mMaxClicksTool == kUnlimitedClicks)
        mMaxClicksTool = 1;
    // Widened so that a huge percentage cannot overflow.
    const int64_t threshold = int64_t(XmlGetInt(e, "testalpha", 25)) * 255 / 100;
    // testalpha is a percentage of 255: the default 25 gives 6375 / 100 = 63 after truncation.
    mTestAlpha = int(std::clamp<int64_t>(threshold, INT32_MIN, INT32_MAX));

    mVisible = XmlGetBool(e, "v", true, "visible");
    mDummy = XmlGetBool(e, "d", false, "dummy");
    mHideOnClick = XmlGetBool(e, "hideonclick", false);
    mHoldToolAfterUse = XmlGetInt(e, "holdtoolafteruse", 0);
    mLocked = XmlGetBool(e, "locked", false, "l");
    mSetVisibleAfterTempTool = XmlGetBool(e, "setvisibleaftertemptool", true);
    mAlpha = XmlGetFloat(e, "a", mAlpha, "alpha");
    // Degrees to radians.
    mAngle = XmlGetFloat(e, "angle", 0.0f) * 0.017453292f;
    // scale sets both axes, and scalex or scaley overrides its own axis only when it is not 1. So
    // scale 2 with scaley 1 leaves both axes at 2.
    const float scale = XmlGetFloat(e, "scale", 1.0f);
    mScaleX = scale;
    mScaleY = scale;
    const float scaleX = XmlGetFloat(e, "scalex", 1.0f);
    if (scaleX != 1.0f)
        mScaleX = scaleX;
    const float scaleY = XmlGetFloat(e, "scaley", 1.0f);
    if (scaleY != 1.0f)
        mScaleY = scaleY;
    mHotPointX = XmlGetInt(e, "hpx", 0);
    mHotPointY = XmlGetInt(e, "hpy", 0);
    const std::string blend = XmlGetString(e, "blendmode", "");
    // Any other or missing blend mode gives 1.
    mBlendMode = blend == "additive" ? 2 : blend == "multiplicative" ? 3 : 1;
    mBlink = XmlGetFloat(e, "blink", 0.0f);
    mBlinkX = XmlGetInt(e, "bx", 0);
    mBlinkY = XmlGetInt(e, "by", 0);
    mX = XmlGetFloat(e, "x", 0.0f);
    mY = XmlGetFloat(e, "y", 0.0f);
    mWidth = XmlGetFloat(e, "w", 0.0f);
    mHeight = XmlGetFloat(e, "h", 0.0f);
    // The sprite was deleted by Clear, so GetX/GetY take the image size from the object's own w
    // and h here.
    mStartX = GetXInt();
    mStartY = GetYInt();
    mTag = XmlGetFloat(e, "tag", 0.0f);

    ParseGiveTools(mGiveTools, XmlGetString(e, "tools", ""), this);
    // An object that gives tools without maxclicks gets one click per tool.
    if (!mGiveTools.empty() && mMaxClicks == kUnlimitedClicks)
        mMaxClicks = int(mGiveTools.size());
    ParseGiveToolsAfterEvent(mGiveToolsAfterEvent, XmlGetString(e, "toolsae", ""));

    ReadRefs(mUnlockAfterEvent, e, "uae", "unlockafterevent");
    ReadRefs(mUnlockAfterTool, e, "uat", "unlockaftertool");
    ReadRefs(mUnlockAfterClick, e, "uac", "unlockafterclick");
    ReadRefs(mDeactivateAfterEvent, e, "dae", "deactivateafterevent");
    ReadRefs(mDeactivateAfterTool, e, "dat", "deactivateaftertool");
    ReadRefs(mDeactivateAfterClick, e, "dac", "deactivateafterclick");
    ReadRefs(mActivateAfterEvent, e, "aae", "activateafterevent");
    ReadRefs(mActivateAfterTool, e, "aat", "activateaftertool");
    ReadRefs(mActivateAfterClick, e, "aac", "activateafterclick");
    ReadRefs(mVisibleAfterEvent, e, "vae", "visibleafterevent");
    ReadRefs(mVisibleAfterTool, e, "vat", "visibleaftertool");
    ReadRefs(mVisibleAfterClick, e, "vac", "visibleafterclick");
    ReadRefs(mHideAfterEvent, e, "hae", "hideafterevent");
    ReadRefs(mHideAfterTool, e, "hat", "hideaftertool");
    ReadRefs(mHideAfterClick, e, "hac", "hideafterclick");
    ReadRefs(mVisibleAfterToolCf, e, "vatcf", "visibleaftertoolcf");
    ReadRefs(mVisibleAfterClickCf, e, "vaccf", "visibleafterclickcf");
    ReadRefs(mHideAfterToolCf, e, "hatcf", "hideaftertoolcf");
    ReadRefs(mHideAfterClickCf, e, "haccf", "hideafterclickcf");
    ReadRefs(mLockAfterEvent, e, "lae", "lockafterevent");
    ReadRefs(mLockAfterTool, e, "lat", "lockaftertool");
    ReadRefs(mLockAfterClick, e, "lac", "lockafterclick");
    ReadRefs(mEffAfterTool, e, "eat", "effaftertool");
    ReadRefs(mEffAfterClick, e, "eac", "effafterclick");
    ReadRefs(mEffAfterEvent, e, "eae", "effafterevent");
    ReadRefs(mEffsAfterEvent, e, "esae", "effsafterevent");
    ReadRefs(mEffsAfterTool, e, "esat", "effsaftertool");
    ReadRefs(mEffsAfterClick, e, "esac", "effsafterclick");

    ParseNameGroups(mTasks, XmlGetString(e, "tasks", ""));
    ParseNameGroups(mToolTasks, XmlGetString(e, "ttasks", ""));
    ParseNameGroups(mTasksR, XmlGetString(e, "tasksr", ""));
    ParseNameGroups(mToolTasksR, XmlGetString(e, "ttasksr", ""));
    ParseNameGroups(mEventTasks, XmlGetString(e, "etasks", ""));
    ParseNameGroups(mEventTasksR, XmlGetString(e, "etasksr", ""));

    XmlGetStringList(e, "aobjafterclick", ',', mAObjAfterClick);
    XmlGetStringList(e, "aobjaftertool", ',', mAObjAfterTool);
    XmlGetStringList(e, "aobjafterevent", ',', mAObjAfterEvent);
    XmlGetStringList(e, "robjafterclick", ',', mRObjAfterClick);
    XmlGetStringList(e, "robjaftertool", ',', mRObjAfterTool);
    XmlGetStringList(e, "robjafterevent", ',', mRObjAfterEvent);
    XmlGetStringList(e, "cobjafterclick", ',', mCObjAfterClick);
    XmlGetStringList(e, "cobjaftertool", ',', mCObjAfterTool);
    XmlGetStringList(e, "cobjafterevent", ',', mCObjAfterEvent);

    ParseFlagGroups(mFlags, XmlGetString(e, "flags", ""));
    ParseFlagGroups(mToolFlags, XmlGetString(e, "tflags", ""));
    ParseFlagGroups(mEventFlags, XmlGetString(e, "eflags", ""));
    ParseStateGroups(mStates, XmlGetString(e, "states", ""));
    ParseStateGroups(mToolStates, XmlGetString(e, "tstates", ""));
    ParseStateGroups(mEventStates, XmlGetString(e, "estates", ""));

    std::string exe = XmlGetString(e, "exe", "");
    // An object that gives tools without an exe gets tool, or toolaftertool when it also takes
    // tools.
    if (exe.empty() && !mGiveTools.empty())
        exe = mAcceptTools.empty() ? "tool" : "toolaftertool";
    if (!exe.empty())
        mExecuter = GetExecuter(exe);

    // -1 leaves the tool's power alone, because HandleTool sets the power only when it is 0 or
    // more.
    mToolPower = XmlGetFloat(e, "toolpower", -1.0f);
    mTcX = XmlGetInt(e, "tcx", 0);
    mTcY = XmlGetInt(e, "tcy", 0);

    int tex[4] = {0, 0, 0, 0};
    if (XmlGetInt4(tex, ".", e, "texrects")) {
        // Only the third and fourth values, the frame width and height, are used.
        const int frameW = tex[2];
        const int frameH = tex[3];
        const int frames = XmlGetInt(e, "frames", 0);
        if (frames > 0) {
            const int texW = XmlGetInt(e, "texw", 0);
            if (frames > kMaxFrames) {
                TLogger::Log("Object %s: %d frames is more than %d; no frame animation", mName.c_str(), frames,
                             kMaxFrames);
            } else if (frameW <= 0 || frameH <= 0 || texW < frameW) {
                // No full column of frames fits: no rectangles.
            } else {
                mFrameRects.resize(size_t(frames));
                for (int i = 0; i < frames; ++i)
                    mFrameRects[size_t(i)] = GetFrameRect(i, frameW, frameH, texW);
            }
        }
        // An out-of-range start frame is kept and only logged; CurrentFrame then yields null, so
        // no rectangle is applied.
        mFrame = XmlGetInt(e, "startframe", 0);
        if (!mFrameRects.empty() && (mFrame < 0 || size_t(mFrame) >= mFrameRects.size()))
            TLogger::Log("Object %s: start frame %d outside its %zu frames is not shown", mName.c_str(), mFrame,
                         mFrameRects.size());
        mFrameDelay = XmlGetFloat(e, "framedelay", 0.0f);
        const std::string animMode = XmlGetString(e, "animmode", "");
        // Any other animmode leaves mAnimMode as it was, and in mode 0 the frames do not advance.
        if (animMode == "loop")
            mAnimMode = 1;
        else if (animMode == "noloop")
            mAnimMode = 2;
    }

    mIgnoreSubObjects = XmlGetBool(e, "ignoresubobjects", false);
    mSkipOwnerOffset = XmlGetBool(e, "skipowneroffset", false);
    // An object with a cursor, or one that gives tools, gets a blink of 3 when none is given.
    if (mBlink == 0.0f && (!mCursor.empty() || !mGiveTools.empty()))
        mBlink = 3.0f;
    // DrawSelf clips only when the third value, the width, is above 0.
    XmlGetInt4(mClipRect, ".", e, "cliprect");
    mCanRunXoEffect = XmlGetBool(e, "canrunxoeffect", mCanRunXoEffect);
    mDrawChildsFirst = XmlGetBool(e, "drawchildsfirst", mDrawChildsFirst);
    mDrawZ = XmlGetInt(e, "drawz", mDrawZ);
    mAllowClickWithTool = XmlGetBool(e, "allowclickwithtool", mAllowClickWithTool);
    mCanBeWrongClickXo = XmlGetBool(e, "canbewrongclickxo", mCanBeWrongClickXo);
}

// ---- show and hide hooks (defaults until the update/draw work lands) ----

void TObject::OnFirstShow()
{
    for (TObject* child : mChildren)
        child->OnFirstShow();
    // Every call shifts the position again, so it belongs to the first showing only.
    if (mTcX != 0 || mTcY != 0) {
        mX -= float(mTcX);
        mY -= float(mTcY);
    }
    // An object loaded active runs Activate, which plays its activation sounds.
    if (mActive)
        Activate(0, 0, 0);
}

void TObject::OnShow()
{
    SyncSprite();
    if (NeedsXoHint())
        CreateXoHint();
    for (TObject* child : mChildren)
        child->OnShow();
}

void TObject::OnHide()
{
    for (TObject* child : mChildren)
        child->OnHide();
}

// ---- activation and lock ----

void TObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mActive = true;
    for (const std::string& sound : mActivateSounds)
        PlayThroughRootSpace(*this, sound);
}

void TObject::ActivateDefault()
{
    Activate(0, 0, 0);
}

void TObject::Deactivate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mActive = false;
    // Each activation sound is stopped by name through the sound manager, when one exists.
    if (TSoundManager* sounds = TSoundManager::Instance())
        for (const std::string& sound : mActivateSounds)
            sounds->StopSound(sound);
}

void TObject::DeactivateDefault()
{
    Deactivate(0, 0, 0);
}

void TObject::Lock()
{
    // Locking removes any hint effect at once.
    delete mHintEffect;
    mHintEffect = nullptr;
    mLocked = true;
}

void TObject::OnMouseEnter(int x, int y)
{
    (void)x, (void)y;
    PlayThroughRootSpace(*this, mSoundMouseEnter);
}

void TObject::OnMouseLeave(int x, int y)
{
    (void)x, (void)y;
    PlayThroughRootSpace(*this, mSoundMouseLeave);
}

void TObject::OnSpaceSignal(int value)
{
    for (TObject* child : mChildren)
        child->OnSpaceSignal(value);
}

void TObject::OnSpaceReset(int value)
{
    for (TObject* child : mChildren)
        child->OnSpaceReset(value);
}

// ---- reactions (defaults until the input work lands) ----

namespace {

// The lists a counted click or tool application runs, in their order.
struct TReactionLists {
    const TObjectRefGroups& lock;
    const TObjectRefGroups& unlock;
    const TObjectRefGroups& visible;
    const TObjectRefGroups& hide;
    const TObjectRefGroups& visibleCf;
    const TObjectRefGroups& hideCf;
    const TObjectRefGroups& activate;
    const TObjectRefGroups& deactivate;
    const TNameGroups& tasks;
    const TNameGroups& tasksR;
    const TObjectRefGroups& effs;
    const TObjectRefGroups& eff;
    const std::vector<std::string>& rObj;
    const std::vector<std::string>& cObj;
    const std::vector<std::string>& aObj;
};

// inclusiveNames: the name lists also act at an index equal to their length.
void RunReactions(TObject& o, const TReactionLists& r, int index, bool inclusiveNames)
{
    TObjectListener* l = o.mListener;
    // Nothing runs without a listener, or while the counter is still -1.
    if (!l || index < 0)
        return;
    // Each group list is indexed by the counter. After the third counted click mClickCount is 2,
    // so entry 2 of each list acts, in the order below.
    if (auto* g = GroupAt(r.lock, index))
        l->OnLock(*g);
    if (auto* g = GroupAt(r.unlock, index))
        l->OnUnlock(*g);
    if (auto* g = GroupAt(r.visible, index))
        l->OnVisible(*g);
    if (auto* g = GroupAt(r.hide, index))
        l->OnHide(*g);
    if (auto* g = GroupAt(r.visibleCf, index))
        l->OnVisible(*g);
    if (auto* g = GroupAt(r.hideCf, index))
        l->OnHide(*g);
    if (auto* g = GroupAt(r.activate, index))
        l->OnActivate(*g);
    if (auto* g = GroupAt(r.deactivate, index))
        l->OnDeactivate(*g);
    if (auto* g = GroupAt(r.tasks, index))
        l->OnTasks(*g, &o);
    if (auto* g = GroupAt(r.tasksR, index))
        l->OnTasksR(*g, &o);
    if (auto* g = GroupAt(r.effs, index))
        l->OnEffs(*g, &o);
    if (auto* g = GroupAt(r.eff, index))
        l->OnEff(*g, &o);
    // The name lists are passed whole rather than indexed. They act while the counter is below
    // their length, or up to it with inclusiveNames. A list of 2 names acts for tool counts 0 and
    // 1, and for click counts 0, 1 and 2.
    auto names = [&](const std::vector<std::string>& list) {
        const size_t i = size_t(index);
        return !list.empty() && (inclusiveNames ? i <= list.size() : i < list.size());
    };
    if (names(r.rObj))
        l->OnRObj(r.rObj, &o);
    if (names(r.cObj))
        l->OnCObj(r.cObj, &o);
    if (names(r.aObj))
        l->OnAObj(r.aObj, &o);
}

} // namespace

void TObject::RunToolReactions(int x, int y)
{
    (void)x, (void)y;
    // Listed in the member order of TReactionLists.
    const TReactionLists lists{mLockAfterTool, mUnlockAfterTool, mVisibleAfterTool, mHideAfterTool,
        mVisibleAfterToolCf, mHideAfterToolCf, mActivateAfterTool, mDeactivateAfterTool, mToolTasks, mToolTasksR,
        mEffsAfterTool, mEffAfterTool, mRObjAfterTool, mCObjAfterTool, mAObjAfterTool};
    // Tool reactions use the exclusive test for the name lists, click reactions the inclusive one.
    RunReactions(*this, lists, mToolClickCount, false);
}

void TObject::RunClickReactions(int x, int y)
{
    (void)x, (void)y;
    const TReactionLists lists{mLockAfterClick, mUnlockAfterClick, mVisibleAfterClick, mHideAfterClick,
        mVisibleAfterClickCf, mHideAfterClickCf, mActivateAfterClick, mDeactivateAfterClick, mTasks, mTasksR,
        mEffsAfterClick, mEffAfterClick, mRObjAfterClick, mCObjAfterClick, mAObjAfterClick};
    RunReactions(*this, lists, mClickCount, true);
}

void TObject::RunEventReactions(unsigned int eventIndex)
{
    TObjectListener* l = mListener;
    // eventIndex is unsigned, so a very large value is simply past every list.
    auto at = [eventIndex](const auto& groups) {
        return eventIndex < groups.size() ? &groups[eventIndex] : nullptr;
    };
    if (l) {
        if (auto* g = at(mActivateAfterEvent))
            l->OnActivate(*g);
        if (auto* g = at(mDeactivateAfterEvent))
            l->OnDeactivate(*g);
        if (auto* g = at(mLockAfterEvent))
            l->OnLock(*g);
        if (auto* g = at(mUnlockAfterEvent))
            l->OnUnlock(*g);
        if (auto* g = at(mVisibleAfterEvent))
            l->OnVisible(*g);
        if (auto* g = at(mHideAfterEvent))
            l->OnHide(*g);
        if (auto* g = at(mEffAfterEvent))
            l->OnEff(*g, this);
        if (auto* g = at(mEffsAfterEvent))
            l->OnEffs(*g, this);
        if (auto* g = at(mEventTasks))
            l->OnTasks(*g, this);
        if (auto* g = at(mEventTasksR))
            l->OnTasksR(*g, this);
        // Like the click lists, the name lists are passed whole when the index is below their
        // size.
        if (eventIndex < mRObjAfterEvent.size())
            l->OnRObj(mRObjAfterEvent, this);
        if (eventIndex < mCObjAfterEvent.size())
            l->OnCObj(mCObjAfterEvent, this);
        if (eventIndex < mAObjAfterEvent.size())
            l->OnAObj(mAObjAfterEvent, this);
    }
    // An index above INT_MAX turns negative when cast and skips flags and states.
    if (int(eventIndex) >= 0) {
        RaiseFlags(int(eventIndex), mEventFlags);
        ApplyProfileStates(int(eventIndex), mEventStates);
    }
}

void TObject::ResetClicks()
{
    mVisible = true;
    // -1 is the state before any counted click; the first counted click brings it to 0.
    mClickCount = -1;
    mToolClickCount = -1;
}

bool TObject::HitTest(int x, int y)
{
    // A hidden or fully transparent object never hits.
    if (!mVisible || mAlpha <= 0.0f)
        return false;
    // A rotated object is tested through its sprite alone, and without a sprite it misses.
    if (mAngle != 0.0f)
        return mSprite && mSprite->HitTest(x, y);
    const float left = GetX();
    const float top = GetY();
    const float fx = float(x), fy = float(y);
    // A half-open rectangle from GetX/GetY with the unscaled size: left 10 and width 20 cover x
    // from 10 up to but not including 30.
    const bool inside = left <= fx && fx < left + mWidth && top <= fy && fy < top + mHeight;
    // checkonlybounds or testalpha 0 stops at the rectangle test.
    if (mCheckOnlyBounds || mTestAlpha == 0)
        return inside;
    if (!inside || !mSprite)
        return false;
    // Otherwise the sprite decides, at the offset from the truncated corner and against
    // mTestAlpha.
    return mSprite->IsOpaqueAt(x - TruncToInt(left), y - TruncToInt(top), mTestAlpha);
}

TObject* TObject::FindChildAt(int x, int y, bool respectLock)
{
    // The search is depth-first in child order. A deeper match is preferred over its parent, and
    // the first child in the list wins.
    for (TObject* child : mChildren) {
        if (TObject* deeper = child->FindChildAt(x, y, respectLock))
            return deeper;
        if (child->IsUnderMouse(x, y, respectLock))
            return child;
    }
    return nullptr;
}

bool TObject::IsUnderMouse(int x, int y, bool respectLock)
{
    // Both marks are reset on every call, so they describe the last test only.
    mHitChild = nullptr;
    mWasUnderMouse = false;
    // With checkonlybounds, a hidden object goes on to test its children, since HitTest itself
    // still misses while the object is hidden.
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLock && mLocked)
        return false;
    // The object's own image takes precedence over its children.
    mWasUnderMouse = HitTest(x, y);
    if (mWasUnderMouse)
        return true;
    // Children are tried last first, the reverse of their drawing order, so the child drawn on top
    // wins.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if ((*it)->IsUnderMouse(x, y, respectLock)) {
            // GetHitObject passes on the deepest object that was hit.
            mHitChild = (*it)->GetHitObject();
            return true;
        }
    }
    return false;
}

bool TObject::WasUnderMouse(int x, int y, bool respectLock)
{
    (void)x, (void)y;
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLock && mLocked)
        return false;
    // Reports the mark kept by the last IsUnderMouse rather than testing (x, y) again.
    return mWasUnderMouse;
}

void TObject::DrawSelf()
{
    SDL_Renderer* renderer = TRendererInfo::Get() ? TRendererInfo::Get()->mRenderer : nullptr;
    // A clip width of 0 or less turns clipping off. The clip is cleared after drawing, so it does
    // not reach later draws.
    const bool clip = mClipRect[2] > 0 && renderer;
    if (clip) {
        // Shifted by the display offset like every other drawn rectangle.
        const SDL_Rect r{mClipRect[0] + Display().offsetX, mClipRect[1] + Display().offsetY, mClipRect[2],
            mClipRect[3]};
        SDL_RenderSetClipRect(renderer, &r);
    }
    // A dummy object, or a sprite with no texture or a zero-width one, draws no image, but the
    // hint effect still draws.
    if (!mDummy && mSprite && mSprite->mVisible) {
        const CountedPtr<TTexture> texture = mSprite->GetTexture();
        if (texture && texture->GetWidth() != 0) {
            mSprite->UpdateTransform();
            mSprite->Draw();
        }
    }
    if (mShowDebugBounds)
        DrawDebugBounds();
    // The hint effect is drawn over the image and inside the clip.
    if (mHintEffect)
        mHintEffect->Draw();
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
}

void TObject::DrawDebugBounds()
{
    static const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const int w = TruncToInt(mWidth), h = TruncToInt(mHeight);
    // Red frames the raw mX/mY position and blue the drawn corner from GetX/GetY; the two coincide
    // for draw type 0 without a tc offset.
    DrawFrameRect(TruncToInt(mX + GetOwnerOffsetX()), TruncToInt(mY + GetOwnerOffsetY()), w, h, kRed);
    DrawFrameRect(TruncToInt(GetX()), TruncToInt(GetY()), w, h, kBlue);
}

// ---- tools ----

bool TObject::AcceptsTools() const
{
    return !mAcceptTools.empty() || !mToolToOpenPocket.empty() || !mToolToOpenMinigame.empty();
}

bool TObject::CanUseTool(TTool* tool)
{
    if (!tool)
        return false;
    const std::string name = tool->GetActiveName();
    // The executer can refuse a tool even when the object lists it.
    if (mExecuter && !mExecuter->CanUseTool(this, name))
        return false;
    return Listed(mAcceptTools, name) || IsPocketTool(tool) || IsMinigameTool(tool);
}

TObject* TObject::FindChildForTool(TTool* tool)
{
    // Unlike FindChildAt, a child is preferred over its own descendants.
    for (TObject* child : mChildren) {
        if (child->CanUseTool(tool))
            return child;
        if (TObject* deeper = child->FindChildForTool(tool))
            return deeper;
    }
    return nullptr;
}

bool TObject::IsPocketTool(TTool* tool)
{
    return tool && Listed(mToolToOpenPocket, tool->GetActiveName());
}

bool TObject::IsMinigameTool(TTool* tool)
{
    return tool && Listed(mToolToOpenMinigame, tool->GetActiveName());
}

TObject* TObject::FindByToolName(const std::string& name)
{
    if (Listed(mAcceptTools, name))
        return this;
    // A match deeper down returns the direct child on that path, not the matching object itself.
    for (TObject* child : mChildren)
        if (child->FindByToolName(name))
            return child;
    return nullptr;
}

void TObject::CollectHintTargets(std::vector<TObject*>& out)
{
    if (CanShowHint())
        out.push_back(this);
    for (TObject* child : mChildren)
        child->CollectHintTargets(out);
}

// The object ends 2 x (dx, dy) away and its children 3 x: rooms that shift
// their objects rely on this.
void TObject::MoveBy(int dx, int dy)
{
    // For example, type 0 at x 100 with dx 10: SetPosition takes it to 110 and the += below to
    // 120. A child at 50 reaches 60 here, 70 through its own SetPosition and 80 through its own
    // +=.
    SetPosition(float(TruncToInt(GetX()) + dx), float(TruncToInt(GetY()) + dy), true);
    // The start position is taken between the two steps, one dx from where the object began.
    mStartX = TruncToInt(GetX());
    mStartY = TruncToInt(GetY());
    mX += float(dx);
    mY += float(dy);
    if (mSprite) {
        mSprite->mX = float(TruncToInt(GetX()));
        mSprite->mY = float(TruncToInt(GetY()));
        // Centred only for draw type 1; the next SyncSprite sets it back to false.
        mSprite->mCentered = mDrawType == 1;
    }
    for (TObject* child : mChildren)
        child->MoveBy(dx, dy);
}

int TObject::GetWidth() const
{
    return TruncToInt(mWidth);
}

int TObject::GetHeight() const
{
    return TruncToInt(mHeight);
}

int TObject::GetCenterX() const
{
    // Type 1 already keeps mX at the centre. Other types add half the unscaled width.
    return mDrawType == 1 ? TruncToInt(mX) : TruncToInt(mX + mWidth * 0.5f);
}

int TObject::GetCenterY() const
{
    return mDrawType == 1 ? TruncToInt(mY) : TruncToInt(mY + mHeight * 0.5f);
}

bool TObject::IsToolGiven(const std::string& name) const
{
    // Both record lists are searched, then each child's subtree.
    for (const auto* list : {&mGiveTools, &mGiveToolsAfterEvent})
        for (const TToolRecord& r : *list)
            if (r.mDone && r.mName == name)
                return true;
    for (const TObject* child : mChildren)
        if (child->IsToolGiven(name))
            return true;
    return false;
}

bool TObject::AreAllToolsGiven() const
{
    // An object with no records and no children counts as having given all its tools.
    for (const auto* list : {&mGiveTools, &mGiveToolsAfterEvent})
        for (const TToolRecord& r : *list)
            if (!r.mDone)
                return false;
    for (const TObject* child : mChildren)
        if (!child->AreAllToolsGiven())
            return false;
    return true;
}

bool TObject::GiveTool(int index, std::vector<TToolRecord>& records)
{
    // An out-of-range index fails and changes nothing.
    if (records.empty() || index < 0 || size_t(index) >= records.size())
        return false;
    TToolRecord& record = records[size_t(index)];
    // The record is marked done and appended to GivenToolRecords whatever its mode. Only mode 0
    // records reach OnToolsGiven, while OnObjectClicked is sent in every case.
    record.mDone = true;
    std::vector<TToolRecord> handed;
    if (record.mMode == 0)
        handed.push_back(record);
    GivenToolRecords().push_back(record);
    if (mListener) {
        if (!handed.empty())
            mListener->OnToolsGiven(handed, this, 0.1f);
        mListener->OnObjectClicked(this);
    }
    return true;
}

// The sparkle and blink hints need a hidden-object profile's hint settings,
// which only a hosting game installs.
bool TObject::NeedsXoHint() const
{
    return false;
}

bool TObject::IsBlinkHintEnabled() const
{
    return false;
}

void TObject::CreateXoHint()
{
    delete mHintEffect;
    // The rectangle starts at the truncated raw mX/mY rather than GetX/GetY and spans the
    // truncated size.
    mHintEffect = new TEffectRoomXoHint(TruncToInt(mX), TruncToInt(mY), TruncToInt(mX) + TruncToInt(mWidth),
                                        TruncToInt(mY) + TruncToInt(mHeight));
}

bool TObject::IsPositionSaved() const
{
    return mMoveable || !mEffectorName.empty();
}

void TObject::GetWrongToolReaction(std::string& out, TTool* tool)
{
    // Tool type 3 gets no reaction and leaves mWrongToolTried set. Any other tool clears the mark
    // and picks one of the two names at random.
    if (tool && tool->GetToolType() == 3) {
        out.clear();
        return;
    }
    mWrongToolTried = false;
    out = (std::rand() % 2 == 0) ? "WrongTool1" : "WrongTool2";
}

void TObject::AddChild(TObject* child)
{
    // The object itself or one of its ancestors would make a cycle.
    if (!child || child == this || Contains(child) || child->Contains(this))
        return;
    // The child is appended, drawn over the earlier children, and deleted along with this object.
    mChildren.push_back(child);
}

bool TObject::RemoveChild(TObject* child)
{
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (*it == child) {
            // The child is only detached, not deleted, so this object no longer frees it. The
            // whole subtree is searched and the search stops at the first match.
            mChildren.erase(it);
            return true;
        }
        if ((*it)->RemoveChild(child))
            return true;
    }
    return false;
}

void TObject::SetAlpha(float alpha)
{
    // Values outside 0 to 1, and NaN, are ignored.
    if (!(alpha >= 0.0f && alpha <= 1.0f))
        return;
    mAlpha = alpha;
    if (mSprite)
        mSprite->mAlpha = alpha;
}

void TObject::SetCenterAnchor()
{
    // Switching to type 1 moves mX/mY to the centre and drops the tc offset: x 100 with width 40
    // becomes 120. An object already of type 1 is left as it is.
    if (mDrawType == 1)
        return;
    mDrawType = 1;
    mTcX = mTcY = 0;
    mX += mWidth * 0.5f;
    mY += mHeight * 0.5f;
}

void TObject::StartEffector()
{
    if (mEffector)
        mEffector->Start();
}

void TObject::StopEffector()
{
    if (mEffector)
        mEffector->Stop();
}

TFloatRect TObject::GetRect() const
{
    return TFloatRect{GetX(), GetY(), mWidth, mHeight};
}

bool TObject::IsDecoration() const
{
    // A plain object that is not a dummy and has no mini-game, pocket, dialog, hidden-object room
    // or tools to give counts as decoration.
    return GetKind() == kObjectKindPlain && !mDummy && mMinigame.empty() && mPocket.empty() && mDialog.empty() &&
        mDialog2.empty() && mRoomXo.empty() && mGiveTools.empty();
}

void TObject::HandleTool(TMouseEvent& event)
{
    TTool* tool = event.tool;
    // A toolpower of 0 or more is given to the tool before it is applied.
    if (mToolPower >= 0.0f && tool)
        tool->SetPower(mToolPower);
    if (tool)
        tool->OnApply(event.x, event.y, mToolClickCount);
    if (!mSoundTool.empty())
        if (TSoundManager* sounds = TSoundManager::Instance())
            sounds->Play(mSoundTool);
    mToolApplied = true;
    // Activate gets the counter plus one, the number of applications so far, while the flags and
    // states below use the counter itself, 0 for the first application.
    Activate(mToolClickCount + 1, event.x, event.y);
    RunToolReactions(event.x, event.y);
    if (mExecuter)
        mExecuter->OnToolApplied(this, event);
    if (mListener)
        mListener->OnObjectToolApplied(this, tool, true);
    if (mToolClickCount >= 0) {
        RaiseFlags(mToolClickCount, mToolFlags);
        ApplyProfileStates(mToolClickCount, mToolStates);
    }
}

void TObject::HandleClick(TMouseEvent& event)
{
    // IncrementBounded has already counted the click, and freezeclicks caps the counter at
    // freezeclicks - 1. With freezeclicks 2, the third and every later click stay at index 1 and
    // repeat the second click's reactions.
    mClickCount = std::min(mClickCount, mFreezeClicks - 1);
    OnClickAction(mClickCount + 1, event.x, event.y);
    RunClickReactions(event.x, event.y);
    if (mExecuter)
        mExecuter->OnClick(this, event);
    if (mListener)
        mListener->OnObjectClicked(this);
    // The object hides only after its reactions, and SetVisible also drops any hint effect.
    if (mHideOnClick)
        SetVisible(false);
    PlayThroughRootSpace(*this, mSound);
    if (mClickCount >= 0) {
        RaiseFlags(mClickCount, mFlags);
        ApplyProfileStates(mClickCount, mStates);
    }
}

void TObject::GetHintText(std::string& out, int value)
{
    (void)value;
    out.clear();
    // The tool the space's last mouse event carried is the one in hand.
    if (auto* hint = dynamic_cast<THintExecuter*>(mHintExecuter))
        hint->Hint(out, this, mOwner ? mOwner->ToolInHand() : nullptr);
}

void TObject::RemoveHints()
{
    delete mHintEffect;
    mHintEffect = nullptr;
    for (TObject* child : mChildren)
        child->RemoveHints();
}

TObject* TObject::GetHitObject()
{
    // Follows the mHitChild links down to the deepest object that was hit, stopping at an object
    // that answers with itself.
    TObject* hit = mHitChild ? mHitChild : this;
    while (hit != this) {
        TObject* next = hit->GetHitObject();
        if (next == hit)
            break;
        hit = next;
    }
    return hit;
}

// ---- plain operations ----

void TObject::SyncSprite()
{
    // A dummy object leaves its sprite untouched.
    if (mDummy || !mSprite)
        return;
    if (mTcX != 0 || mTcY != 0) {
        mSprite->mOffsetX = mTcX;
        mSprite->mOffsetY = mTcY;
    }
    mSprite->mParams.mBlendMode = mBlendMode;
    mSprite->mScaleX = mScaleX;
    mSprite->mScaleY = mScaleY;
    mSprite->mAlpha = mAlpha;
    mSprite->mAngle = mAngle;
    // The position is the anchored corner from GetX/GetY, so the sprite is never centred here.
    mSprite->mX = GetX();
    mSprite->mY = GetY();
    mSprite->mCentered = false;
    // Each sync reapplies the current frame's rectangle.
    if (const TFrameRect* frame = CurrentFrame(*this))
        SetSourceRect(*mSprite, *frame);
}

int TObject::GetXInt() const
{
    return TruncToInt(GetX());
}

int TObject::GetYInt() const
{
    return TruncToInt(GetY());
}

float TObject::GetOwnerOffsetX() const
{
    return 0.0f; // Spaces here carry no drawing offset: rooms and pockets move their objects.
}

float TObject::GetOwnerOffsetY() const
{
    return 0.0f;
}

bool TObject::CanShowHint() const
{
    if (!mVisible || mLocked)
        return false;
    // The ghost object's answer needs a hidden-object profile; none here.
    if (GetKind() == kObjectKindGhost)
        return false;
    // no_hint (1) never shows a hint and show_hint (2) always does, once the checks above have
    // passed.
    if (mHintMode == 1)
        return false;
    if (mHintMode == 2)
        return true;
    // In default mode, an object that takes tools answers false.
    if (mAcceptTools.empty()) {
        if (!mGiveTools.empty())
            return true;
        if (LinkedPocketHasHint())
            return true;
        // A linked mini-game's own hint test belongs to the hosting game.
        if (LinkedMinigameRoomHasHint())
            return true;
        // An object that only leads to a room shows a hint when that room has one. An object with
        // a hidden-object room or a dialog always shows one.
        if (mRoomXo.empty() && mDialog.empty() && mDialog2.empty())
            return LinkedRoomHasHint(false);
        return true;
    }
    // The hosting game's tool list is not installed here.
    return false;
}

bool TObject::LinkedPocketHasHint() const
{
    if (mPocket.empty())
        return false;
    TObjectListener* root = GetRootSpace();
    return root && root->PocketHasHint(mPocket);
}

bool TObject::LinkedMinigameRoomHasHint() const
{
    return !mMinigame.empty() && mOwner && mOwner->RoomHasHint(mMinigame, true);
}

bool TObject::LinkedRoomHasHint(bool allowCurrent) const
{
    return !mRoom.empty() && mOwner && mOwner->RoomHasHint(mRoom, allowCurrent);
}

void TObject::SetHintMode(const std::string& mode)
{
    // An unknown mode leaves the current value.
    if (mode == "show_hint")
        mHintMode = 2;
    else if (mode == "no_hint")
        mHintMode = 1;
    else if (mode == "default")
        mHintMode = 0;
}

TObjectListener* TObject::GetRootSpace() const
{
    TObjectListener* space = mOwner;
    // Climbs EnclosingSpace links to the outermost space; an object with no owner gets null.
    while (space && space->EnclosingSpace())
        space = space->EnclosingSpace();
    return space;
}

std::string TObject::GetFullName() const
{
    // Outermost space first: hall.p1.key for key in the pocket p1 of hall.
    std::string prefix;
    for (const TObjectListener* space = mOwner; space; space = space->EnclosingSpace())
        prefix.insert(0, space->SpaceName() + ".");
    return prefix + mName;
}

void TObject::BindEffector(TEffector* effector)
{
    if (!effector)
        return;
    // An effector without a name binds to no object (not to every object
    // that names none).
    if (!mEffectorName.empty() && effector->mName == mEffectorName) {
        // The first match stops the search, so the children of a bound object are not tried.
        mEffector = effector;
        effector->SetOwner(this);
        return;
    }
    for (TObject* child : mChildren)
        child->BindEffector(effector);
}

TObject* TObject::FindChild(const std::string& id) const
{
    // The search is depth-first: a child's subtree is searched before the next child.
    for (TObject* child : mChildren) {
        if (child->mName == id)
            return child;
        if (TObject* found = child->FindChild(id))
            return found;
    }
    return nullptr;
}

bool TObject::Contains(const TObject* object) const
{
    // Covers the whole subtree, not the object itself.
    for (const TObject* child : mChildren)
        if (child == object || child->Contains(object))
            return true;
    return false;
}

TObject* TObject::FindParentOf(const TObject* object)
{
    // Direct children are checked before any deeper search.
    for (TObject* child : mChildren)
        if (child == object)
            return this;
    for (TObject* child : mChildren)
        if (TObject* parent = child->FindParentOf(object))
            return parent;
    return nullptr;
}

void TObject::SetListener(TObjectListener* listener)
{
    mListener = listener;
    // The whole subtree reports to the same listener.
    for (TObject* child : mChildren)
        child->SetListener(listener);
}

void TObject::CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const
{
    // skipLocked leaves out a locked object's own tools but still descends into its children.
    if (!(mLocked && skipLocked))
        out.insert(out.end(), mAcceptTools.begin(), mAcceptTools.end());
    for (const TObject* child : mChildren)
        child->CollectNeededTools(out, skipLocked);
}

bool TObject::IsClickLimitReached() const
{
    // Objects without tools are measured on the click counter, others on the tool counter. With
    // limit 3 the limit is reached at count 2, where IncrementBounded starts refusing.
    if (mAcceptTools.empty())
        return mClickCount >= mMaxClicks - 1;
    return mToolClickCount >= mMaxClicksTool - 1;
}

void TObject::ExhaustClicks()
{
    // Setting the counter to the limit itself puts it past limit - 1, so IncrementBounded refuses
    // every further click.
    if (mAcceptTools.empty())
        mClickCount = mMaxClicks;
    else
        mToolClickCount = mMaxClicksTool;
}

void TObject::RaiseFlags(int index, const TFlagGroups& groups)
{
    const auto* group = GroupAt(groups, index);
    if (!group || !mListener)
        return;
    bool posted = false;
    for (const TFlagEntry& entry : *group) {
        // Suppressed names are skipped here as well. OnFlagsRaised is sent once, and only when at
        // least one entry was posted.
        if (Listed(SuppressedCommandNames, entry.mName))
            continue;
        mListener->PostCommandRecord(entry, this);
        posted = true;
    }
    if (posted)
        mListener->OnFlagsRaised();
}

void ApplyProfileStates(int index, const TStateGroups& groups)
{
    // Only a hidden-object profile stores states; this program's profile
    // does not, so the entries are skipped.
    (void)index, (void)groups;
}
