#pragma once
// TTool, an inventory item the player carries in the hand and applies to
// scene objects. A hosting inventory takes tools into the hand and collects
// their parts; scene objects ask the tool in hand for its active name, apply
// it and set its power.
//
// The virtual operations keep one fixed order; subclasses keep it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Tween.h"
#include "engine/scene/ObjectRecords.h"

class TBaseBuffer;
class TiXmlElement;

// One assembly part of a tool.
struct TToolPart {
    std::string mId;
    std::string mImageName;
    std::string mParam1, mParam2, mParam3;
};

// One entry of "subtools".
struct TToolSubPart {
    std::string mName;
    bool mCollected = false;
};

class TTool {
public:
    TTool() = default;
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;

    // --- the tool's operations, in their fixed order ---
    virtual int GetToolType() const { return 0; }
    virtual ~TTool() = default;
    virtual bool IsComplete() const;
    virtual void MakeComplete() { mCollectedParts = mPartsNeeded; }
    virtual void Release();
    virtual void OnTake();
    virtual void OnApply(int x, int y, int counter);
    // Loading, state, effects and images come with the tool lists of the
    // room files.

    // --- plain operations ---
    // The current part's id while the parts are not joined, else the id.
    std::string GetActiveName() const;
    // The power runs down from level to 0 (or up from 0 for a level below 0)
    // over the power time.
    void SetPower(float level);

    // --- data ---
    std::string mParam1, mParam2, mParam3;
    bool mConnected = false;
    std::string mId;
    std::string mOwner;
    bool mGlobal = false;
    int32_t mUses = 0;
    int32_t mCurrentPart = 0;
    std::vector<TToolPart> mParts;
    int32_t mHotOffsetX = 0; // added to the click point while the hand state is 1
    int32_t mHotOffsetY = 0;
    int32_t mMinY = 0;
    float mPowerTime = 0.0f;
    TTween mPower;
    int32_t mPartsNeeded = 0;
    int32_t mCollectedParts = 0;
    std::string mApplySound;
    std::string mTakeSound;
    int32_t mHandState = 0; // 0 idle or just applied, 1 held with the hot-spot offset, 2 just taken
    std::vector<TToolSubPart> mSubParts;
    TObject* mSourceObject = nullptr; // the object that handed the tool out; not owned
};

// Every tool record handed out so far, in order.
std::vector<TToolRecord>& GivenToolRecords();
