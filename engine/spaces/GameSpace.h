#pragma once
// TGameSpace, the scene container of the adventure layer: a room or a pocket
// owns its scene objects (from "object" elements), its effectors, a sound list
// named after it and its music settings; it draws its objects in three layers
// inside an optional clip rectangle, routes the mouse to them topmost first,
// runs the commands they post and saves its state positionally.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

class TBaseBuffer;
class TEffector;
class TGameSpaceListener;
class TGameSpace;
class TTool;
class TiXmlElement;

// The outermost space holding the object, null without one.
TGameSpace* RootSpaceOf(const TObject& object);

// Plays the sounds of a space by name.
class TGameSoundPlayer {
public:
    virtual ~TGameSoundPlayer() = default;
    virtual void PlaySound(const std::string& name) { (void)name; }
    virtual void PlayRunSounds() {}
};

// One "itemtofind" of a room file, kept for a hosting game's item list.
struct TItemToFind {
    std::string mId;
    TSprite mSprite;
};

class TGameSpace : public TGameSoundPlayer, public DrawObject, public TObjectListener {
public:
    TGameSpace();
    ~TGameSpace() override;
    TGameSpace(const TGameSpace&) = delete;
    TGameSpace& operator=(const TGameSpace&) = delete;

    // --- sounds ---
    void PlaySound(const std::string& name) override;
    void PlayRunSounds() override;
    virtual void StopRunSounds();

    // --- kind ---
    virtual int GetSpaceType() const { return 0; }
    bool IsSpaceType(int mask) const { return (mask & GetSpaceType()) > 0; }

    // --- loading ---
    // Deletes effectors and objects too when destroy is set.
    virtual void Clear(bool destroy);
    virtual void LoadResources();
    virtual void UnloadResources();
    virtual void LoadCommon(TiXmlElement* element);
    // The per-show, per-hide and completion lists of "Common".
    virtual void LoadStateLists(TiXmlElement* element);
    virtual void LoadMusicSettings(TiXmlElement* element);
    virtual void ReadSounds(TiXmlElement* element);
    virtual void LoadSoundGroup();
    virtual void UnloadSoundGroup();
    virtual void CreateObjects(TiXmlElement* element, TObject* parent);
    virtual void CreateEffectors(TiXmlElement* element);
    virtual void LinkObjects();
    // The root's "itemtofind" children, in order: an id and a sprite.
    void LoadItemsToFind(TiXmlElement* element);
    void SetObjectsContext(TObjectListener* listener);
    virtual void OnLoaded() {}
    virtual void LoadTextures(bool flag);
    virtual void UnloadTextures();
    // Reads only the name and the folder of a room file.
    virtual void LoadFromFile(const std::string& path);

    // --- names ---
    // The name preceded by the enclosing spaces' names, outermost first, each
    // followed by '.'.
    std::string GetFullName() const;
    std::string GetRootName() const;

    // --- state ---
    virtual void SaveState(TBaseBuffer& buffer);
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void SaveObjects(TBaseBuffer& buffer);
    virtual void LoadObjects(TBaseBuffer& buffer);

    // --- show, hide and completion ---
    // Each show applies the show groups of its own index (group 0 with
    // "freeze"), each hide those of the last show's index.
    virtual void Show();
    virtual void Hide();
    virtual void OnBeforeFirstShow();
    // Posts "closeminigame" and records ("GSD", name) in the profile.
    virtual void Complete();
    // Adds the pairs of group index to the current profile, each once.
    void ApplyProfileStates(int index, const TStateGroups& groups);
    // Posts the commands of group index, without force.
    void PostCommandList(int index, const TFlagGroups& groups);

    // --- what the objects ask of the space that owns them ---
    TObjectListener* EnclosingSpace() const override { return mParentSpace; }
    std::string SpaceName() const override { return mSpaceName; }
    void PlaySpaceSound(const std::string& name) override { PlaySound(name); }
    TTool* ToolInHand() const override { return mToolInHand; }
    // Only a room has pockets.
    bool PocketHasHint(const std::string& pocket) override;
    // Through the hosting game's space manager; none is installed here.
    bool RoomHasHint(const std::string& room, bool allowCurrent) override;

    // --- what the objects report, handed on to the space listener ---
    void OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float value) override;
    void OnUnlock(const TObjectRefGroup& refs) override;
    void OnLock(const TObjectRefGroup& refs) override;
    void OnActivate(const TObjectRefGroup& refs) override;
    void OnDeactivate(const TObjectRefGroup& refs) override;
    void OnVisible(const TObjectRefGroup& refs) override;
    void OnHide(const TObjectRefGroup& refs) override;
    void OnEff(const TObjectRefGroup& refs, TObject* object) override;
    void OnEffs(const TObjectRefGroup& refs, TObject* object) override;
    void OnTasks(const TNameGroup& tasks, TObject* object) override;
    void OnTasksR(const TNameGroup& tasks, TObject* object) override;
    void OnAObj(const std::vector<std::string>& names, TObject* object) override;
    void OnRObj(const std::vector<std::string>& names, TObject* object) override;
    void OnCObj(const std::vector<std::string>& names, TObject* object) override;

    // --- update and drawing ---
    bool Update(float dt) override;
    void Draw() override { DrawLayer(0); }
    virtual void DrawMiddleLayer() { DrawLayer(1); }
    virtual void DrawTopLayer() { DrawLayer(2); }
    virtual void DrawOverlay();
    void DrawLayer(int layer);

    // --- input ---
    virtual bool OnMouseDown(TMouseEvent& event);
    virtual bool OnMouseMove(TMouseEvent& event);
    virtual bool OnMouseUp(TMouseEvent& event);
    virtual bool OnMouseWheel(TMouseEvent& event)
    {
        (void)event;
        return false;
    }
    virtual void FreezeInput() { mInputFrozen = true; }
    virtual void UnfreezeInput() { mInputFrozen = false; }

    // --- lookups ---
    virtual TObject* FindObject(const std::string& name);
    virtual TObject* FindMarkedObject();
    virtual TObject* FindObjectAt(int x, int y) { return FindObjectAt(true, x, y); }
    virtual TObject* FindObjectUnder(int x, int y) { return FindObjectAt(true, x, y); }
    TObject* FindObjectAt(bool respectLock, int x, int y);
    virtual TObject* FindObjectByToolName(const std::string& name);
    TObject* FindParentOf(const TObject* object);
    virtual bool GetCursorNameAt(int x, int y, std::string& out);
    void NotifyObjects(std::vector<TObject*>& list);
    // For each candidate, the object that can use the first tool it hands out
    // (a global tool), or null; true when there were candidates.
    bool FindToolTargets(const std::vector<TObject*>& candidates, std::vector<TObject*>& out);
    void ClearObjects(bool destroy);
    virtual void BroadcastSignal(int value);
    virtual void BroadcastReset(int value);
    virtual bool ContainsPoint(int px, int py) const;
    TEffector* GetEffector(size_t index) const { return index < mEffectors.size() ? mEffectors[index] : nullptr; }
    size_t GetEffectorCount() const { return mEffectors.size(); }

    // --- the rest of the space's own operations ---
    virtual std::string GetTooltipText() const { return mTooltip; }
    virtual std::string GetRules() const { return mRules; }
    virtual std::string GetHelpFontName() const { return mHelpFontName; }
    virtual void MarkSpace() { mMarked = true; }
    virtual bool IsAvailable() const { return true; }
    virtual bool IsEnabled() const { return true; }
    virtual void AddPlayTime(float seconds) { mPlayTime += seconds; }
    virtual bool Hint()
    {
        mHintUsed = true;
        return false;
    }
    virtual bool IsHintActive() const { return mHintActive; }
    virtual bool CanBeOpened() const { return mCanBeOpened; }

    // --- data ---
    int mRectX = 0, mRectY = 0, mRectW = 0, mRectH = 0; // "x", "y", "w", "h"
    bool mLoaded = false;
    uint32_t mShowCount = 0;
    std::string mSpaceName; // "name"
    bool mNavigation = false;
    bool mInputFrozen = false;
    std::string mTooltip;
    std::string mRules;
    std::string mFilePath;
    float mPlayTime = 0.0f; // seconds
    TGameSpace* mParentSpace = nullptr; // not owned
    bool mMarked = false;
    bool mHintUsed = false;
    bool mCompleted = false;
    bool mResetButton = false; // "resetbtnavalible"
    std::vector<std::string> mRunSounds;
    std::vector<std::string> mMusic;
    bool mStartMusicNow = true;
    int mStartMusicAfterShowCount = 0;
    bool mStopPrevMusic = true;
    std::string mFolder;
    std::string mLeftRoom, mTopRoom, mRightRoom;
    std::vector<TEffector*> mEffectors; // owned
    // The objects' effector names, in creation order; clones rename them.
    std::vector<std::string*> mEffectorNames;
    TEffector* mShowEffector = nullptr; // owned; a pocket's flight
    std::string mFullNameCache;
    std::string mSavedText;
    bool mTexturesLoaded = false;
    bool mSavedFlag = false;
    std::string mHelpFontName = "default16";
    TObject* mPressedObject = nullptr; // not owned
    bool mFreezeShow = false; // "freeze"
    bool mFreezeHide = false; // "freezehide"
    std::vector<TObject*> mObjects; // owned, document order
    int mClipRect[4] = {0, 0, 0, 0}; // "cliprect" x.y.w.h
    int mVirtualWidth = 0;
    int mVirtualHeight = 0;
    TTween mTweenX;
    TTween mTweenY;
    std::string mShowSound;
    std::string mHideSound;
    bool mUpdateObjects = true;
    bool mHintActive = false;
    DrawObject* mHintEffect = nullptr; // owned
    DrawObject* mHintEffect2 = nullptr; // owned
    DrawObject* mOverlayEffect = nullptr; // owned
    bool mCanBeOpened = true;
    std::vector<std::string> mConnectedRooms;
    bool mCanShowBackHint = true;
    bool mOpenPocketsAuto = true;
    TTool* mToolInHand = nullptr; // not owned; carried by the last mouse event
    std::vector<std::unique_ptr<TItemToFind>> mItemsToFind;
    TGameSpaceListener* mSpaceListener = nullptr; // not owned; a host's, none here

    // The state lists; group i is used at the i-th show or hide.
    TObjectRefGroups mUnlock, mActivate, mDeactivate, mVisible, mHide, mLock; // at completion
    TObjectRefGroups mUnlockShow, mActivateShow, mDeactivateShow, mVisibleShow, mHideShow, mLockShow;
    TObjectRefGroups mUnlockHide, mActivateHide, mDeactivateHide, mVisibleHide, mHideHide, mLockHide;
    TStateGroups mStatesShow, mStates, mStatesHide;
    TNameGroups mTasksShow; // "taskshide" then "tasksshow"
    TNameGroups mTasksR;
    TNameGroups mTasksShowRemove;
    TFlagGroups mFlagsShow, mFlags, mFlagsHide;
    std::vector<std::string> mAObj, mRObj, mCObj;
    std::vector<std::string> mAObjShow, mRObjShow, mCObjShow; // before the first show

protected:
    // The non-empty first-show name lists, to the space listener.
    void PassFirstShowNames();
    // Group index of each list, through the space's own reactions.
    void ApplyRefGroups(int index, const TObjectRefGroups& unlock, const TObjectRefGroups& lock,
                        const TObjectRefGroups& visible, const TObjectRefGroups& hide,
                        const TObjectRefGroups& activate, const TObjectRefGroups& deactivate);
    // Sets the clip rectangle, shifted by the display offset like every
    // sprite; false (nothing set) without one.
    bool BeginClip() const;
    void EndClip() const;
};
