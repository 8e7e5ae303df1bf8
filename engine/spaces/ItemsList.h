#pragma once
// ItemsList, a room's find list: the items the player is asked to find, made
// by the hosting game's item factory from the "item" children of a "list"
// element. Start-shown items are all shown; the others top the list up to its
// size. No item factory is installed here, so lists stay empty.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/ObjectRecords.h"

class ItemsList;
class TObject;
class TiXmlElement;

// What the list needs of an item (the hosting game's class).
class TListItem {
public:
    virtual ~TListItem() = default;
    virtual void Load(TiXmlElement* element, const std::string& folder) { (void)element, (void)folder; }
    // True once the item has been found.
    virtual bool Update(float dt)
    {
        (void)dt;
        return false;
    }
    virtual void NoticeA() {}
    virtual void NoticeB() {}
    virtual void BindObjects(std::vector<TObject*>& objects) { (void)objects; }

    std::vector<TObject*> mObjects; // the objects the item stands for; not owned
    bool mStartShown = false;
    bool mToolGiven = false;
    TToolRecord mTool;
    int32_t mProgress = 0;
    int32_t mTarget = 0;
    bool mFoundable = true;
};

class TItemFactory {
public:
    virtual ~TItemFactory() = default;
    virtual TListItem* Create(const std::string& type) = 0;
};

extern TProcessValue<TItemFactory*> ItemFactory; // not owned; never set here

class TItemsListListener {
public:
    virtual ~TItemsListListener() = default;
    virtual void OnItemToolFound(const TToolRecord& record) { (void)record; }
    virtual void OnListCompleted(ItemsList* list) { (void)list; }
};

class ItemsList {
public:
    ItemsList() = default;
    ItemsList(const ItemsList&) = delete;
    ItemsList& operator=(const ItemsList&) = delete;
    virtual ~ItemsList();

    virtual void NotifyItemsA();
    virtual void NotifyItemsB();

    void LoadFromXml(TiXmlElement* element);
    // Hands out the tool of every newly found item, once.
    void Update(float dt);
    bool IsComplete();
    void ClearItems();
    int32_t GetSize() const { return mSize; }

    static bool ListsContainObject(const std::vector<ItemsList*>& lists, const TObject* object);
    static ItemsList* FindListOfObject(const std::vector<ItemsList*>& lists, const TObject* object);

    std::vector<TListItem*> mShown; // owned
    std::vector<TListItem*> mAll;
    TItemsListListener* mOwner = nullptr; // not owned
    std::string mTool, mSubTool;
    TObjectRefGroups mUnlock, mLock, mActivate, mDeactivate, mVisible, mHide;
    TFlagGroups mFlags;
    TStateGroups mStates;
    TNameGroups mTasks, mTasksR;
    TNameGroups mDirections;
    bool mCloseAfterComplete = true;
    int32_t mRows = 3, mCols = 4;
    int32_t mSpaceRows = 0, mSpaceCols = 0;
    int32_t mOffX = -100, mOffY = -100;
    bool mRunEffect = true;
    std::vector<std::string> mConnectedItems;
    int32_t mSize = 12;
};
