#include "engine/scene/Object.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Effector.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/FixedState.h"
#include "engine/scene/TrajectoryEffector.h"

namespace {

// Saved in place of a click counter that stands at the unlimited value.
constexpr int16_t kSavedUnlimitedCounter = 9999;
// Larger "frames" counts are refused: no image strip comes near it, and the
// count must not make the loader allocate without bound.
constexpr int kMaxFrames = 4096;

void ReadRefs(TObjectRefGroups& out, const TiXmlElement* element, const char* shortName, const char* longName)
{
    ParseObjectRefGroups(out, XmlGetString(element, shortName, ""), XmlGetString(element, longName, ""));
}

int16_t SavedCounter(int counter, int limit)
{
    if (counter == kUnlimitedClicks && limit == kUnlimitedClicks)
        return kSavedUnlimitedCounter;
    return int16_t(uint16_t(uint32_t(counter) & 0xFFFF));
}

int LoadedCounter(int16_t saved)
{
    return saved == kSavedUnlimitedCounter ? kUnlimitedClicks : int(saved);
}

// The frame the animated object shows, null without animation or when
// its frame index names no frame.
const TFrameRect* CurrentFrame(const TObject& o)
{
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

} // namespace

TObject::TObject() = default;

TObject::~TObject()
{
    ClearOwned();
}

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
    // Drawing of the image and the children waits for the update/draw work.
}

bool TObject::Update(float dt)
{
    // Of the per-frame steps only the bound effector runs yet; the others wait
    // for the update/draw work.
    if (mEffector)
        mEffector->Update(dt);
    return false;
}

void TObject::SetPosition(float x, float y, bool moveChildren)
{
    (void)moveChildren; // Carrying the children along waits for the update/draw work.
    mX = x;
    mY = y;
}

void TObject::SetVisible(bool visible)
{
    mVisible = visible; // Dropping the hint effect waits for the input work.
}

float TObject::GetX() const
{
    return mX; // Anchors and the owner space's offset wait for the update/draw work.
}

float TObject::GetY() const
{
    return mY; // Anchors and the owner space's offset wait for the update/draw work.
}

// ---- input (defaults until the input work lands) ----

bool TObject::OnMouseDown(TMouseEvent& event)
{
    (void)event; // Press handling waits for the input work.
    return false;
}

bool TObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    (void)event, (void)handled; // Hover handling waits for the input work.
    return false;
}

bool TObject::OnMouseUp(TMouseEvent& event)
{
    (void)event; // Release handling waits for the input work.
    return false;
}

bool TObject::OnMouseDrag(TMouseEvent& event)
{
    (void)event;
    return false;
}

// ---- resources ----

void TObject::LoadResources()
{
    delete mSprite;
    mSprite = new TSprite();

    TextureKeepAlphaMaps = !mCheckOnlyBounds;
    TextureKeepColorCopies = mCacheRgb;
    mSprite->SetImage(mImageName);
    TextureKeepAlphaMaps = true;
    TextureKeepColorCopies = false;

    const CountedPtr<TTexture> texture = mSprite->GetTexture();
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

    if (const TFrameRect* frame = CurrentFrame(*this)) {
        SetSourceRect(*mSprite, *frame);
        mSprite->mParams.mFlags |= kDrawSourceRect;
    }

    for (TObject* child : mChildren)
        child->LoadResources();
    SyncSprite();
    for (TObject* child : mChildren)
        child->SyncSprite();
}

void TObject::FreeResources()
{
    delete mSprite;
    mSprite = nullptr;
    for (TObject* child : mChildren)
        child->FreeResources();
}

void TObject::ForwardIntA(int value)
{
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
    if (mFullName.empty())
        mFullName = GetFullName();
    stream.WriteLabel(mFullName);

    // An object driven by a trajectory that hides it at the end saves hidden.
    const auto* trajectory = dynamic_cast<const TTrajectoryEffector*>(mEffector);
    const bool visible = mVisible && !(trajectory && trajectory->mHide);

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
    stream.WriteInt16(int16_t(uint16_t(uint32_t(mHintIndex) & 0xFFFF)));
    stream.WriteInt16(int16_t(uint16_t(uint32_t(mHintIndex2) & 0xFFFF)));
    for (const TToolRecord& r : mGiveTools)
        stream.WriteBool(r.mDone);
    for (const TToolRecord& r : mGiveToolsAfterEvent)
        stream.WriteBool(r.mDone);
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
    for (TObject* child : mChildren)
        child->LoadState(stream);
}

// ---- XML ----

void TObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    Clear();
    const TiXmlElement* e = element;

    const bool useFolder = XmlGetBool(e, "udf", true);
    mImageName = XmlGetString(e, "name", "");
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

    mParentHint = XmlGetBool(e, "phint", mParentHint);
    mOnClick = XmlGetBool(e, "onclick", true);
    mActive = XmlGetBool(e, "active", mActive);
    SetHintMode(XmlGetString(e, "hint_mod", "default"));
    mMoveable = XmlGetBool(e, "moveable", mMoveable);
    XmlGetStringList(e, "tooltoopenpocket", ',', mToolToOpenPocket);
    XmlGetStringList(e, "tooltoopenminigame", ',', mToolToOpenMinigame);
    XmlGetStringList(e, "tool", ',', mAcceptTools);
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
    if (!mAcceptTools.empty() && mMaxClicksTool == kUnlimitedClicks)
        mMaxClicksTool = 1;
    // Widened so that a huge percentage cannot overflow.
    const int64_t threshold = int64_t(XmlGetInt(e, "testalpha", 25)) * 255 / 100;
    mTestAlpha = int(std::clamp<int64_t>(threshold, INT32_MIN, INT32_MAX));

    mVisible = XmlGetBool(e, "v", true, "visible");
    mDummy = XmlGetBool(e, "d", false, "dummy");
    mHideOnClick = XmlGetBool(e, "hideonclick", false);
    mHoldToolAfterUse = XmlGetInt(e, "holdtoolafteruse", 0);
    mLocked = XmlGetBool(e, "locked", false, "l");
    mSetVisibleAfterTempTool = XmlGetBool(e, "setvisibleaftertemptool", true);
    mAlpha = XmlGetFloat(e, "a", mAlpha, "alpha");
    mAngle = XmlGetFloat(e, "angle", 0.0f) * 0.017453292f;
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
    mBlendMode = blend == "additive" ? 2 : blend == "multiplicative" ? 3 : 1;
    mBlink = XmlGetFloat(e, "blink", 0.0f);
    mBlinkX = XmlGetInt(e, "bx", 0);
    mBlinkY = XmlGetInt(e, "by", 0);
    mX = XmlGetFloat(e, "x", 0.0f);
    mY = XmlGetFloat(e, "y", 0.0f);
    mWidth = XmlGetFloat(e, "w", 0.0f);
    mHeight = XmlGetFloat(e, "h", 0.0f);
    mStartX = GetXInt();
    mStartY = GetYInt();
    mTag = XmlGetFloat(e, "tag", 0.0f);

    ParseGiveTools(mGiveTools, XmlGetString(e, "tools", ""), this);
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
    if (exe.empty() && !mGiveTools.empty())
        exe = mAcceptTools.empty() ? "tool" : "toolaftertool";
    if (!exe.empty())
        mExecuter = GetExecuter(exe);

    mToolPower = XmlGetFloat(e, "toolpower", -1.0f);
    mTcX = XmlGetInt(e, "tcx", 0);
    mTcY = XmlGetInt(e, "tcy", 0);

    int tex[4] = {0, 0, 0, 0};
    if (XmlGetInt4(tex, ".", e, "texrects")) {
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
        mFrame = XmlGetInt(e, "startframe", 0);
        if (!mFrameRects.empty() && (mFrame < 0 || size_t(mFrame) >= mFrameRects.size()))
            TLogger::Log("Object %s: start frame %d outside its %zu frames is not shown", mName.c_str(), mFrame,
                         mFrameRects.size());
        mFrameDelay = XmlGetFloat(e, "framedelay", 0.0f);
        const std::string animMode = XmlGetString(e, "animmode", "");
        if (animMode == "loop")
            mAnimMode = 1;
        else if (animMode == "noloop")
            mAnimMode = 2;
    }

    mIgnoreSubObjects = XmlGetBool(e, "ignoresubobjects", false);
    mSkipOwnerOffset = XmlGetBool(e, "skipowneroffset", false);
    if (mBlink == 0.0f && (!mCursor.empty() || !mGiveTools.empty()))
        mBlink = 3.0f;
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
    // Moving the offset into the drawn position waits for the update/draw work.
}

void TObject::OnShow()
{
    // Sprite sync and hints at every show wait for the update/draw work.
}

void TObject::OnHide()
{
    // Passing the hide on to the children waits for the update/draw work.
}

// ---- activation and lock ----

void TObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mActive = true; // Activation sounds wait for the input work.
}

void TObject::ActivateDefault()
{
    Activate(0, 0, 0);
}

void TObject::Deactivate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mActive = false; // Stopping the activation sounds waits for the input work.
}

void TObject::DeactivateDefault()
{
    Deactivate(0, 0, 0);
}

void TObject::Lock()
{
    mLocked = true; // Dropping the hint effect waits for the input work.
}

void TObject::OnMouseEnter(int x, int y)
{
    (void)x, (void)y; // Hover sounds wait for the input work.
}

void TObject::OnMouseLeave(int x, int y)
{
    (void)x, (void)y; // Hover sounds wait for the input work.
}

void TObject::OnSpaceSignal(int value)
{
    (void)value; // Passing the signal to the children waits for the update/draw work.
}

void TObject::OnSpaceReset(int value)
{
    (void)value; // Passing the reset to the children waits for the update/draw work.
}

// ---- reactions (defaults until the input work lands) ----

void TObject::RunToolReactions(int x, int y)
{
    (void)x, (void)y; // The reaction dispatch waits for the input work.
}

void TObject::RunClickReactions(int x, int y)
{
    (void)x, (void)y; // The reaction dispatch waits for the input work.
}

void TObject::RunEventReactions(unsigned int eventIndex)
{
    (void)eventIndex; // The reaction dispatch waits for the input work.
}

void TObject::ResetClicks()
{
    // Waits for the input work.
}

bool TObject::HitTest(int x, int y)
{
    (void)x, (void)y; // The hit test waits for the input work.
    return false;
}

TObject* TObject::FindChildAt(int x, int y, bool respectLock)
{
    (void)x, (void)y, (void)respectLock; // Waits for the update/draw work.
    return nullptr;
}

bool TObject::IsUnderMouse(int x, int y, bool respectLock)
{
    (void)x, (void)y, (void)respectLock; // Waits for the input work.
    return false;
}

bool TObject::WasUnderMouse(int x, int y, bool respectLock)
{
    (void)x, (void)y, (void)respectLock;
    return mWasUnderMouse;
}

void TObject::DrawSelf()
{
    // Waits for the update/draw work.
}

void TObject::DrawDebugBounds()
{
    // Waits for the update/draw work.
}

// ---- tools ----

bool TObject::AcceptsTools() const
{
    return !mAcceptTools.empty() || !mToolToOpenPocket.empty() || !mToolToOpenMinigame.empty();
}

bool TObject::CanUseTool(TTool* tool)
{
    (void)tool; // Tool tests wait for the input work.
    return false;
}

TObject* TObject::FindChildForTool(TTool* tool)
{
    (void)tool; // Tool tests wait for the input work.
    return nullptr;
}

bool TObject::IsPocketTool(TTool* tool)
{
    (void)tool; // Tool tests wait for the input work.
    return false;
}

bool TObject::IsMinigameTool(TTool* tool)
{
    (void)tool; // Tool tests wait for the input work.
    return false;
}

TObject* TObject::FindByToolName(const std::string& name)
{
    (void)name; // Lookup waits for the update/draw work.
    return nullptr;
}

void TObject::CollectHintTargets(std::vector<TObject*>& out)
{
    (void)out; // Hint targets wait for the update/draw work.
}

void TObject::MoveBy(int dx, int dy)
{
    (void)dx, (void)dy; // Moving the subtree waits for the update/draw work.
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
    return TruncToInt(mX + mWidth * 0.5f); // Anchors wait for the update/draw work.
}

int TObject::GetCenterY() const
{
    return TruncToInt(mY + mHeight * 0.5f); // Anchors wait for the update/draw work.
}

bool TObject::IsToolGiven(const std::string& name) const
{
    (void)name; // Waits for the input work.
    return false;
}

bool TObject::AreAllToolsGiven() const
{
    return false; // Waits for the input work.
}

bool TObject::GiveTool(int index, std::vector<TToolRecord>& records)
{
    (void)index, (void)records; // Waits for the input work.
    return false;
}

bool TObject::NeedsXoHint() const
{
    return false; // Hint effects wait for the update/draw work.
}

bool TObject::IsBlinkHintEnabled() const
{
    return false; // Hint effects wait for the update/draw work.
}

void TObject::CreateXoHint()
{
    // Hint effects wait for the update/draw work.
}

bool TObject::IsPositionSaved() const
{
    return mMoveable || !mEffectorName.empty();
}

void TObject::GetWrongToolReaction(std::string& out, TTool* tool)
{
    (void)tool; // Waits for the input work.
    out.clear();
}

void TObject::AddChild(TObject* child)
{
    (void)child; // The child tree operations wait for the update/draw work.
}

bool TObject::RemoveChild(TObject* child)
{
    (void)child; // The child tree operations wait for the update/draw work.
    return false;
}

void TObject::SetAlpha(float alpha)
{
    (void)alpha; // Waits for the update/draw work.
}

void TObject::SetCenterAnchor()
{
    // Waits for the update/draw work.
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
    return false; // Waits for the update/draw work.
}

void TObject::HandleTool(TMouseEvent& event)
{
    (void)event; // Waits for the input work.
}

void TObject::HandleClick(TMouseEvent& event)
{
    (void)event; // Waits for the input work.
}

void TObject::GetHintText(std::string& out, int value)
{
    (void)value; // The hint executer's text waits for the game spaces.
    out.clear();
}

void TObject::RemoveHints()
{
    // Waits for the update/draw work.
}

TObject* TObject::GetHitObject()
{
    return mHitChild ? mHitChild : this;
}

// ---- plain operations ----

void TObject::SyncSprite()
{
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
    mSprite->mX = GetX();
    mSprite->mY = GetY();
    mSprite->mCentered = false;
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
    return 0.0f; // The owner space's offset waits for the game spaces.
}

float TObject::GetOwnerOffsetY() const
{
    return 0.0f; // The owner space's offset waits for the game spaces.
}

bool TObject::CanShowHint() const
{
    return false; // Hint eligibility waits for the update/draw work.
}

TPocket* TObject::FindLinkedPocket() const
{
    return nullptr; // Waits for the game spaces.
}

TGameSpace* TObject::FindLinkedMinigame() const
{
    return nullptr; // Waits for the game spaces.
}

TRoom* TObject::FindLinkedMinigameRoom() const
{
    return nullptr; // Waits for the game spaces.
}

bool TObject::LinkedRoomHasHint(bool allowCurrent) const
{
    (void)allowCurrent; // Waits for the game spaces.
    return false;
}

void TObject::SetHintMode(const std::string& mode)
{
    if (mode == "show_hint")
        mHintMode = 2;
    else if (mode == "no_hint")
        mHintMode = 1;
    else if (mode == "default")
        mHintMode = 0;
}

TGameSpace* TObject::GetRootSpace() const
{
    return nullptr; // Waits for the game spaces.
}

std::string TObject::GetFullName() const
{
    return mName; // The enclosing spaces' names wait for the game spaces.
}

void TObject::BindEffector(TEffector* effector)
{
    if (!effector)
        return;
    // An effector without a name binds to no object (not to every object
    // that names none).
    if (!mEffectorName.empty() && effector->mName == mEffectorName) {
        mEffector = effector;
        effector->SetOwner(this);
        return;
    }
    for (TObject* child : mChildren)
        child->BindEffector(effector);
}

TObject* TObject::FindChild(const std::string& id) const
{
    (void)id; // Waits for the update/draw work.
    return nullptr;
}

bool TObject::Contains(const TObject* object) const
{
    (void)object; // Waits for the update/draw work.
    return false;
}

TObject* TObject::FindParentOf(const TObject* object)
{
    (void)object; // Waits for the update/draw work.
    return nullptr;
}

void TObject::SetListener(TObjectListener* listener)
{
    mListener = listener;
    for (TObject* child : mChildren)
        child->SetListener(listener);
}

void TObject::CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const
{
    (void)out, (void)skipLocked; // Waits for the input work.
}
