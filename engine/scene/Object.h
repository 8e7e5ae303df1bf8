#pragma once
// TObject, the base of every scene object (room and pocket items, switches,
// containers, particle objects) and of the tile layout: an image in a heap
// sprite, an id, an anchored position, click and tool counters with limits,
// tools accepted and handed out, links, reaction lists reported through
// TObjectListener, hints, sounds, a bound effector, a frame animation of its
// image and a tree of owned child objects.
//
// The virtual operations keep one fixed order; every scene-object class keeps
// it and appends its own after it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/scene/ObjectRecords.h"
#include "engine/ui/Window.h"

class TBaseBuffer;
class TEffector;
class TExecuter;
class TSprite;
class TTool;
class TiXmlElement;

// What GetKind answers; other code tells classes apart by it.
enum : int {
    kObjectKindPlain = 0,
    kObjectKindHidden = 1,
    kObjectKindSwitcher = 2,
    kObjectKindLayout = 3, // the tile layout and its game modes
    kObjectKindGhost = 22,
    kObjectKindInfrared = 23,
    kObjectKindAnimFile = 39, // takes the objects of one of the room's anim files
    kObjectKindCollectionItem = 64,
    kObjectKindDoubleScore = 67,
};

// "Unlimited" value of the click limits and of "freezeclicks".
constexpr int kUnlimitedClicks = 99999999;

// Adds 1 unless counter has reached limit - 1; answers whether it did.
bool IncrementBounded(int& counter, int limit);
// Hands the state entries of group index to a hidden-object profile.
void ApplyProfileStates(int index, const TStateGroups& groups);

// The way a scene object reports to its owner (its game space), and what it
// asks of the space that owns it. Every operation does nothing by default,
// and every question gets the answer of no space.
class TObjectListener {
public:
    virtual ~TObjectListener() = default;

    // --- asked by the objects the space owns ---
    // The space holding this one, null for the outermost.
    virtual TObjectListener* EnclosingSpace() const { return nullptr; }
    // The space's name, its part of an object's full name.
    virtual std::string SpaceName() const { return std::string(); }
    virtual void PlaySpaceSound(const std::string& name) { (void)name; }
    // The tool the space's last mouse event carried.
    virtual TTool* ToolInHand() const { return nullptr; }
    // Whether this space's pocket of that name has something to hint.
    virtual bool PocketHasHint(const std::string& pocket)
    {
        (void)pocket;
        return false;
    }
    // Whether the hosting game's room of that name has something to hint; the
    // room being played only with allowCurrent.
    virtual bool RoomHasHint(const std::string& room, bool allowCurrent)
    {
        (void)room, (void)allowCurrent;
        return false;
    }

    // --- reports ---

    virtual void OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float value)
    {
        (void)records, (void)object, (void)value;
    }
    virtual void OnObjectToolApplied(TObject* object, TTool* tool, bool flag) { (void)object, (void)tool, (void)flag; }
    virtual void OnObjectClicked(TObject* object) { (void)object; }
    virtual void PostCommandRecord(const TFlagEntry& flag, TObject* object) { (void)flag, (void)object; }
    virtual void PostCommand(const std::string& name, int delayMs, TObject* object)
    {
        (void)name, (void)delayMs, (void)object;
    }
    virtual void OnFlagsRaised() {}
    virtual void OnUnlock(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnLock(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnActivate(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnDeactivate(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnVisible(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnHide(const TObjectRefGroup& refs) { (void)refs; }
    virtual void OnEff(const TObjectRefGroup& refs, TObject* object) { (void)refs, (void)object; }
    virtual void OnEffs(const TObjectRefGroup& refs, TObject* object) { (void)refs, (void)object; }
    virtual void OnNotify() {}
    virtual void OnTasks(const TNameGroup& tasks, TObject* object) { (void)tasks, (void)object; }
    virtual void OnTasksR(const TNameGroup& tasks, TObject* object) { (void)tasks, (void)object; }
    virtual void OnAObj(const std::vector<std::string>& names, TObject* object) { (void)names, (void)object; }
    virtual void OnRObj(const std::vector<std::string>& names, TObject* object) { (void)names, (void)object; }
    virtual void OnCObj(const std::vector<std::string>& names, TObject* object) { (void)names, (void)object; }
    virtual void OnNotifyValue(int value) { (void)value; }
    virtual void OnObjectMouseEnter(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectMouseLeave(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectMouseOver(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectMouseDown(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnObjectMouseUp(TObject* object, TMouseEvent& event) { (void)object, (void)event; }
    virtual void OnNotifyValue2(int value) { (void)value; }
};

class TObject : public DrawObject {
public:
    TObject();
    ~TObject() override;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // --- DrawObject's operations ---
    void Draw() override;
    bool Update(float dt) override;
    void SetPosition(float x, float y, bool moveChildren = false) override;
    void SetVisible(bool visible) override;
    float GetX() const override;
    float GetY() const override;

    // --- the scene object's operations, in their fixed order ---
    virtual int GetKind() const { return kObjectKindPlain; }
    virtual bool OnMouseDown(TMouseEvent& event);
    virtual bool OnMouseMove(TMouseEvent& event, bool& handled);
    virtual bool OnMouseUp(TMouseEvent& event);
    virtual bool OnMouseDrag(TMouseEvent& event);
    virtual void LoadResources();
    virtual void FreeResources();
    virtual void OnIdleHook() {}
    virtual void ForwardIntA(int value);
    virtual void LoadState(TBaseBuffer& stream);
    virtual void LoadFromXml(TiXmlElement* element, const std::string& prefix);
    // Called once the object's child objects exist.
    virtual void OnLoaded() {}
    virtual void ForwardIntB(int value);
    virtual void SaveState(TBaseBuffer& stream);
    virtual void OnFirstShow();
    virtual void OnShow();
    virtual void OnHide();
    virtual void Activate(int index, int x, int y);
    virtual void ActivateDefault();
    virtual void Deactivate(int index, int x, int y);
    virtual void DeactivateDefault();
    virtual bool IsActive() const { return mActive; }
    // Subclasses react to a counted click here.
    virtual void OnClickAction(int click, int x, int y) { (void)click, (void)x, (void)y; }
    virtual void Unlock() { mLocked = false; }
    virtual void Lock();
    virtual bool IsLocked() const { return mLocked; }
    virtual void OnMouseEnter(int x, int y);
    virtual void OnMouseLeave(int x, int y);
    virtual void OnSpaceSignal(int value);
    virtual void OnSpaceReset(int value);
    virtual void RunToolReactions(int x, int y);
    virtual void RunClickReactions(int x, int y);
    virtual void RunEventReactions(unsigned int eventIndex);
    // Subclasses return to their initial state here.
    virtual void ResetObject() {}
    virtual void ResetClicks();
    virtual bool HitTest(int x, int y);
    virtual TObject* FindChildAt(int x, int y, bool respectLock);
    virtual bool IsUnderMouse(int x, int y, bool respectLock);
    virtual bool WasUnderMouse(int x, int y, bool respectLock);
    virtual void DrawSelf();
    virtual void OnDrawExtra() {}
    virtual void DrawDebugBounds();
    virtual bool AcceptsTools() const;
    virtual bool CanUseTool(TTool* tool);
    virtual TObject* FindChildForTool(TTool* tool);
    virtual bool IsPocketTool(TTool* tool);
    virtual bool IsMinigameTool(TTool* tool);
    virtual TObject* FindByToolName(const std::string& name);
    virtual void CollectHintTargets(std::vector<TObject*>& out);
    virtual void MoveBy(int dx, int dy);
    // Deletes the hint effect, the sprite and the children; nothing else changes.
    virtual void Clear();
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetCenterX() const;
    virtual int GetCenterY() const;
    virtual bool IsToolGiven(const std::string& name) const;
    virtual bool AreAllToolsGiven() const;
    virtual bool GiveTool(int index, std::vector<TToolRecord>& records);
    virtual bool NeedsXoHint() const;
    virtual bool IsBlinkHintEnabled() const;
    virtual void CreateXoHint();
    // The saved state holds the position: "moveable" or a bound effector name.
    virtual bool IsPositionSaved() const;
    virtual void GetWrongToolReaction(std::string& out, TTool* tool);
    virtual void AddChild(TObject* child);
    virtual bool RemoveChild(TObject* child);
    virtual void SetAlpha(float alpha);
    virtual void SetCenterAnchor();
    virtual void StartEffector();
    virtual void StopEffector();
    // The bound effector calls this when one of its channels finishes.
    virtual void OnEffectorSignal(int channel) { (void)channel; }
    virtual TFloatRect GetRect() const;
    virtual bool IsDecoration() const;
    virtual bool IsComplete() const { return mComplete; }
    virtual void HandleTool(TMouseEvent& event);
    virtual void HandleClick(TMouseEvent& event);
    virtual void GetHintText(std::string& out, int value);
    virtual void RemoveHints();
    virtual TObject* GetHitObject();

    // --- plain operations ---
    // Carries position, scale, alpha, angle, blend mode and the current frame
    // into the sprite; nothing for a dummy object or without a sprite.
    void SyncSprite();
    int GetXInt() const;
    int GetYInt() const;
    float GetOwnerOffsetX() const;
    float GetOwnerOffsetY() const;
    bool CanShowHint() const;
    // The link tests ask the owning spaces: the outermost for its pocket, any
    // for the hosting game's rooms.
    bool LinkedPocketHasHint() const;
    bool LinkedMinigameRoomHasHint() const;
    bool LinkedRoomHasHint(bool allowCurrent) const;
    // "show_hint" 2, "no_hint" 1, "default" 0; any other text changes nothing.
    void SetHintMode(const std::string& mode);
    // The outermost space holding the object, through the spaces' parent
    // links; null without an owner.
    TObjectListener* GetRootSpace() const;
    // The id preceded by the names of the enclosing spaces, outermost first,
    // each followed by '.'. Keys the saved state.
    std::string GetFullName() const;
    void BindEffector(TEffector* effector);
    TObject* FindChild(const std::string& id) const;
    bool Contains(const TObject* object) const;
    TObject* FindParentOf(const TObject* object);
    // Installs the listener on the object and every descendant.
    void SetListener(TObjectListener* listener);
    void CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const;
    // The click counter (the tool counter for an object that takes tools)
    // stands at its limit.
    bool IsClickLimitReached() const;
    // Pushes that counter to its limit, ending the object's interaction.
    void ExhaustClicks();
    // Posts the unsuppressed flags of group index through the listener.
    void RaiseFlags(int index, const TFlagGroups& groups);

    // --- data, in declaration order ---
    float mTag = 0.0f; // "tag"
    TObjectListener* mListener = nullptr; // not owned
    int mStartX = 0;
    int mStartY = 0;
    bool mMoveable = false;
    std::string mCursor;
    std::string mType;
    std::string mFullName; // save key
    bool mHideAfterTakeTool = true;
    bool mLocked = false;
    bool mActive = false;
    bool mOnClick = true;
    bool mDummy = false;
    int mClickCount = -1;
    int mToolClickCount = -1;
    int mFreezeClicks = kUnlimitedClicks;
    int mFreezeToolClicks = 1;
    int mMaxClicks = kUnlimitedClicks;
    int mMaxClicksTool = kUnlimitedClicks;
    int mDrawType = 0;
    int mTestAlpha = 25;
    std::vector<std::string> mAcceptTools;
    bool mComplete = false;
    bool mCheckOnlyBounds = false;
    bool mCacheRgb = false;
    bool mCanBeWrongClickXo = true;
    bool mToolApplied = false;
    int mHoldToolAfterUse = 0;
    bool mSetVisibleAfterTempTool = true;
    int mBlendMode = 1; // 1 blend, 2 additive, 3 multiplicative
    TObjectListener* mOwner = nullptr; // the owning space; not owned
    TObject* mHitChild = nullptr; // not owned
    bool mIgnoreSubObjects = false;
    bool mMouseInside = false;

    // The 28 reaction lists; group i is used at click, tool or event index i.
    TObjectRefGroups mUnlockAfterClick;
    TObjectRefGroups mUnlockAfterTool;
    TObjectRefGroups mUnlockAfterEvent;
    TObjectRefGroups mLockAfterClick;
    TObjectRefGroups mLockAfterTool;
    TObjectRefGroups mLockAfterEvent;
    TObjectRefGroups mActivateAfterClick;
    TObjectRefGroups mActivateAfterTool;
    TObjectRefGroups mActivateAfterEvent;
    TObjectRefGroups mVisibleAfterTool;
    TObjectRefGroups mVisibleAfterClick;
    TObjectRefGroups mVisibleAfterEvent;
    TObjectRefGroups mHideAfterTool;
    TObjectRefGroups mHideAfterClick;
    TObjectRefGroups mHideAfterEvent;
    TObjectRefGroups mVisibleAfterToolCf;
    TObjectRefGroups mVisibleAfterClickCf;
    TObjectRefGroups mHideAfterToolCf;
    TObjectRefGroups mHideAfterClickCf;
    TObjectRefGroups mEffAfterTool;
    TObjectRefGroups mEffAfterClick;
    TObjectRefGroups mEffAfterEvent;
    TObjectRefGroups mEffsAfterEvent;
    TObjectRefGroups mEffsAfterTool;
    TObjectRefGroups mEffsAfterClick;
    TObjectRefGroups mDeactivateAfterClick;
    TObjectRefGroups mDeactivateAfterTool;
    TObjectRefGroups mDeactivateAfterEvent;

    std::string mImageName;
    std::vector<std::string> mHints;
    std::vector<std::string> mHintsLocked;
    std::vector<std::string> mHintsTool;
    std::vector<TWrongToolHint> mWrongToolHints;
    int mHintIndex = 0; // saved as 16 bits
    int mHintIndex2 = 0; // saved as 16 bits
    std::vector<TToolRecord> mGiveTools; // "tools"
    std::vector<TToolRecord> mGiveToolsAfterEvent; // "toolsae"
    std::vector<TObject*> mChildren; // owned, in load order
    std::string mRoom;
    std::string mRoomXo;
    std::string mPocket;
    std::string mMinigame;
    std::string mDialog;
    std::string mDialog2;
    TNameGroups mTasks;
    TNameGroups mTasksR;
    std::string mRoomAfterTool;
    std::string mRoomXoAfterTool;
    std::string mPocketAfterTool;
    std::string mMinigameAfterTool;
    std::string mDialogAfterTool;
    std::string mDialogAfterTool2;
    TNameGroups mToolTasks;
    TNameGroups mToolTasksR;
    TNameGroups mEventTasks;
    TNameGroups mEventTasksR;
    std::vector<std::string> mRObjAfterClick;
    std::vector<std::string> mRObjAfterTool;
    std::vector<std::string> mRObjAfterEvent;
    std::vector<std::string> mAObjAfterClick;
    std::vector<std::string> mAObjAfterTool;
    std::vector<std::string> mAObjAfterEvent;
    std::vector<std::string> mCObjAfterClick;
    std::vector<std::string> mCObjAfterTool;
    std::vector<std::string> mCObjAfterEvent;
    std::vector<std::string> mToolToOpenPocket;
    std::vector<std::string> mToolToOpenMinigame;
    bool mHideOnClick = false;
    TFlagGroups mToolFlags;
    TFlagGroups mFlags;
    TFlagGroups mEventFlags;
    TStateGroups mStates;
    TStateGroups mToolStates;
    TStateGroups mEventStates;
    TSprite* mSprite = nullptr; // owned; made by LoadResources
    float mBlink = 0.0f;
    float mBlinkTimer = 0.0f;
    DrawObject* mHintEffect = nullptr; // owned
    int mBlinkX = 0;
    int mBlinkY = 0;
    bool mWasUnderMouse = false;
    TExecuter* mExecuter = nullptr; // shared prototype, not owned
    TExecuter* mHintExecuter = nullptr; // shared prototype, not owned
    float mToolPower = -1.0f; // below 0: unset
    bool mWrongToolTried = false;
    std::string mParam1;
    std::string mParam2;
    std::string mSound;
    std::string mSoundTool;
    std::string mSoundNeedTool;
    std::string mSoundMouseEnter;
    std::string mSoundMouseLeave;
    std::vector<std::string> mActivateSounds; // "sounda"
    std::string mEffectorName;
    TEffector* mEffector = nullptr; // owned by the space
    float mClickDelay = 0.0f;
    float mClickDelayLeft = 0.0f;
    int mTcX = 0;
    int mTcY = 0;
    std::vector<TFrameRect> mFrameRects;
    float mFrameDelay = 0.0f;
    int mFrame = 0;
    float mFrameTimer = 0.0f;
    int mAnimMode = 0; // 0 none, 1 loop, 2 once
    TObject* mParent = nullptr; // not owned
    bool mParentHint = true;
    int mHintMode = 0; // 0 default, 1 no hint, 2 show hint
    bool mShowDebugBounds = false;
    int mHotPointX = 0;
    int mHotPointY = 0;
    bool mSkipOwnerOffset = false;
    int mClipRect[4] = {0, 0, 0, 0};
    bool mCanRunXoEffect = false;
    bool mDrawChildsFirst = false;
    int mDrawZ = 0;
    bool mAllowClickWithTool = false;

private:
    // The non-virtual part of Clear, shared with the destructor.
    void ClearOwned();
};
