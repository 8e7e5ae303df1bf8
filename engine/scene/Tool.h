#pragma once
// TTool, an inventory item the player carries in the hand and applies to
// scene objects. A hosting inventory takes tools into the hand and collects
// their parts; scene objects ask the tool in hand for its active name, apply
// it and set its power. Tools are read from the "tool" elements of room files:
// a file's root "tools" element fills GlobalTools, a room's "globaltools" its
// own list.
//
// The virtual operations keep one fixed order; subclasses keep it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/core/ProcessState.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/ObjectRecords.h"

class TBaseBuffer;
class TiXmlElement;

// One assembly part of a tool (a child "tool" element).
struct TToolPart {
    std::string mId;
    std::string mImageName; // "textures/" + "img", or empty
    std::string mParam1, mParam2, mParam3;
    TSprite mSprite{};
};

// One entry of "subtools": a name and two pictures, the second shown in the
// inventory.
struct TToolSubPart {
    std::string mName;
    bool mCollected = false;
    TSprite mFirst;
    TSprite mSecond;
};

// An effect a tool shows while its power runs down or when it is applied.
class TToolEffect : public DrawObject {
public:
    virtual void DrawAt(int x, int y, int a, int b) { (void)x, (void)y, (void)a, (void)b; }
    virtual void DrawOverAt(int x, int y, int a, int b) { (void)x, (void)y, (void)a, (void)b; }
};

// Effects by name. Each entry makes a fresh instance, since a tool owns and
// deletes the effects it holds. Nothing fills it here.
std::map<std::string, std::function<TToolEffect*()>>& NamedEffects();

class TTool {
public:
    TTool() = default;
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;

    // --- the tool's operations, in their fixed order ---
    virtual int GetToolType() const { return 0; }
    virtual ~TTool();
    virtual bool IsComplete() const;
    virtual void MakeComplete() { mCollectedParts = mPartsNeeded; }
    virtual void Release();
    virtual void OnTake();
    virtual void OnApply(int x, int y, int counter);
    virtual void CollectPart(const std::string& name);
    virtual void UncollectPart(const std::string& name);
    virtual void UpdatePower(float dt);
    virtual void DeleteEffects();
    virtual void DrawAt(int x, int y, int a, int b);
    virtual void DrawOverAt(int x, int y, int a, int b);
    virtual void DrawExtraAt(int x, int y, int a, int b) { (void)x, (void)y, (void)a, (void)b; }
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void LoadFromXml(TiXmlElement* element);
    virtual void SaveState(TBaseBuffer& buffer);
    // Hooks for the hosting inventory; they do nothing here.
    virtual void OnHostMove(int a, int b) { (void)a, (void)b; }
    virtual void OnHostPress(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual void OnHostDrag(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual void OnHostRelease(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual int FilterHostValue(int value) { return value; }
    virtual int ClampY(int y) const { return y < mMinY ? mMinY : y; }
    virtual void LoadTextures();
    virtual void UnloadTextures();
    virtual void LoadImage();
    virtual void UnloadImage();
    virtual bool IsHostReady() const { return true; }

    // --- plain operations ---
    // The current part's id while the parts are not joined, else the id (also
    // when a restored current part lies outside the parts).
    std::string GetActiveName() const;
    bool WillCompleteWithOneMore() const;
    // Where the held tool sits relative to the mouse, and its hot spot.
    TIntPoint GetHandPoint() const;
    TIntPoint GetHotPoint() const;
    TSprite GetFlySprite() const;
    TSprite GetInventorySprite(const std::string& name) const;
    // The power runs down from level to 0 (or up from 0 for a level below 0)
    // over the power time.
    void SetPower(float level);

    // --- data ---
    std::string mParam1, mParam2, mParam3;
    bool mConnected = false;
    std::string mId;
    std::string mOwner; // root name of the room whose file declared a global tool
    bool mGlobal = false;
    int32_t mUses = 1; // "maxclicks"
    float mReleaseTime = 0.0f;
    bool mHideConnected = true;
    bool mAlwaysVisibleConnected = false;
    bool mScaling = true;
    std::string mImageName;
    std::vector<std::string> mInventoryImages;
    std::vector<std::string> mFlightImages;
    std::vector<TSprite> mFlightSprites;
    std::vector<TSprite> mInventorySprites;
    std::vector<TIntPoint> mHotPoints;
    std::vector<TIntPoint> mHandPoints;
    TSprite mSprite;
    std::vector<std::string> mRtaa, mRtar, mRoaa, mRoar, mAoaa, mAoar;
    int32_t mFlightIndex = 0;
    int32_t mCurrentPart = 0;
    std::vector<TToolPart> mParts;
    int32_t mHotOffsetX = 0; // added to the click point while the hand state is 1
    int32_t mHotOffsetY = 0;
    int32_t mMinY = -10000;
    float mPowerTime = 0.0f;
    TTween mPower;
    std::string mTakeEffectName;
    TToolEffect* mTakeEffect = nullptr; // owned
    std::string mApplyEffectName;
    TToolEffect* mApplyEffect = nullptr; // owned
    bool mSpecial = false;
    int32_t mPartsNeeded = 1;
    int32_t mCollectedParts = 0;
    int32_t mWeight = 0;
    bool mImagesLoaded = false;
    bool mLoadOnStart = false;
    std::string mApplySound;
    std::string mTakeSound;
    int32_t mHandState = 0; // 0 idle or just applied, 1 held with the hot-spot offset, 2 just taken
    int32_t mPositionX = 0; // the held tool's hot spot on screen
    int32_t mPositionY = 0;
    std::string mRoom;
    std::vector<std::string> mToolNames;
    std::vector<int32_t> mToolFlags;
    int32_t mSavedA = 0;
    int32_t mSavedB = 0;
    std::vector<TToolSubPart> mSubParts;
    int32_t mSubPartsInOrder = 0; // "subpurtsdraw"
    TObject* mSourceObject = nullptr; // the object that handed the tool out; not owned

protected:
    // The effect registered under name, fresh and reset; null without one.
    static TToolEffect* MakeEffect(const std::string& name);
};

// Every tool declared by a room file's root "tools" element; they live until
// the program ends (FreeGlobalTools at exit).
std::vector<TTool*>& GlobalTools();
void FreeGlobalTools();

// Makes a tool of the given type: the first added maker that knows the type
// makes it, any other name gives a plain TTool.
TTool* CreateTool(const std::string& type);
// Makes a tool of a type it knows, null for any other type. The layers above
// the scene add theirs at start-up; adding one twice changes nothing.
using TToolMaker = TTool* (*)(const std::string& type);
void AddToolMaker(TToolMaker maker);

// A hosting game's own tool types; none is installed here.
class THostToolFactory {
public:
    virtual ~THostToolFactory() = default;
    virtual TTool* Create(const std::string& type) = 0;
};
extern TProcessValue<THostToolFactory*> HostToolFactory; // not owned

// Reads the "tool" children of element's first "tools" child into tools; a
// tool whose id is already there is dropped.
void LoadTools(std::vector<TTool*>& tools, TiXmlElement* element, bool global, const std::string& owner);
TTool* FindToolByName(const std::vector<TTool*>& tools, const std::string& name);
// With ownerOnly, only the global tools of that owner (none for an empty one).
void LoadToolTextures(std::vector<TTool*>& tools, bool ownerOnly, const std::string& owner);
void UnloadToolTextures(std::vector<TTool*>& tools, bool ownerOnly, const std::string& owner);

// Every tool record handed out so far, in order.
std::vector<TToolRecord>& GivenToolRecords();
