/*
 * Builds and runs a find list. LoadFromXml reads the list's settings and creates items through the
 * process-wide item factory. Update hands out each found item's tool once, and IsComplete compares
 * every shown item's progress with its target. The list owns and deletes the items in mShown, and
 * ClearItems removes them from mAll before freeing them. The static lookups search only the shown
 * items of the lists they are given.
 */
#include "engine/spaces/ItemsList.h"

#include <algorithm>

#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/Tool.h"

TProcessValue<TItemFactory*> ItemFactory(nullptr);

// NoticeB reaches every item of mAll while all are still alive; only then are the shown items
// freed.
ItemsList::~ItemsList()
{
    NotifyItemsB();
    ClearItems();
}

void ItemsList::NotifyItemsA()
{
    for (TListItem* item : mAll)
        item->NoticeA();
}

void ItemsList::NotifyItemsB()
{
    for (TListItem* item : mAll)
        item->NoticeB();
}

// Each shown item is erased from mAll before it is deleted, so mAll keeps no dangling pointer to
// it.
void ItemsList::ClearItems()
{
    for (TListItem* item : mShown) {
        mAll.erase(std::remove(mAll.begin(), mAll.end(), item), mAll.end());
        delete item;
    }
    mShown.clear();
}

void ItemsList::LoadFromXml(TiXmlElement* element)
{
    // Clearing first makes a reload replace the old items; a null element then leaves the list
    // empty with its settings unchanged.
    ClearItems();
    if (!element)
        return;
    mTool = XmlGetString(element, "tool", "");
    mSubTool = XmlGetString(element, "subtool", "");
    const std::string type = XmlGetString(element, "type", "");
    mCloseAfterComplete = XmlGetBool(element, "closeaftercomplete", true);
    // runeffect keeps its current value when the attribute is absent, while closeaftercomplete
    // falls back to true.
    mRunEffect = XmlGetBool(element, "runeffect", mRunEffect);
    ParseObjectRefGroups(mUnlock, XmlGetString(element, "unlock", ""), "");
    ParseObjectRefGroups(mActivate, XmlGetString(element, "activate", ""), "");
    ParseObjectRefGroups(mDeactivate, XmlGetString(element, "deactivate", ""), "");
    ParseObjectRefGroups(mVisible, XmlGetString(element, "visible", ""), "");
    ParseObjectRefGroups(mHide, XmlGetString(element, "hide", ""), "");
    ParseObjectRefGroups(mLock, XmlGetString(element, "lock", ""), "");
    ParseNameGroups(mDirections, XmlGetString(element, "directions", ""));
    ParseNameGroups(mTasks, XmlGetString(element, "tasks", ""));
    ParseNameGroups(mTasksR, XmlGetString(element, "tasksr", ""));
    ParseFlagGroups(mFlags, XmlGetString(element, "flags", ""));
    ParseStateGroups(mStates, XmlGetString(element, "states", ""));
    mConnectedItems.clear();
    XmlGetStringList(element, "connecteditems", ',', mConnectedItems);
    const std::string folder = XmlGetString(element, "folder", "");
    const int count = XmlGetInt(element, "count", 12);
    mRows = XmlGetInt(element, "rows", 3);
    mCols = XmlGetInt(element, "cols", 4);
    mSpaceRows = XmlGetInt(element, "spacerows", 0);
    mSpaceCols = XmlGetInt(element, "spacecols", 0);
    mOffX = XmlGetInt(element, "offx", -100);
    mOffY = XmlGetInt(element, "offy", -100);
    // In 64 bits and clamped: huge or negative grids give no overflow.
    int64_t size = (mRows != 0 || mCols != 0) ? int64_t(mRows) * int64_t(mCols) : int64_t(count);
    // Example: rows 3 and cols 4 give 12; rows 0 and cols 0 fall back to count; rows -2 and cols 5
    // give -10, which is clamped to 0.
    mSize = int32_t(std::clamp<int64_t>(size, 0, INT32_MAX));

    std::vector<TListItem*> reserve;
    for (TiXmlElement* e = element->FirstChildElement("item"); e; e = e->NextSiblingElement("item")) {
        // The child is skipped when there is no factory or when the factory returns null for type.
        TListItem* item = ItemFactory ? ItemFactory->Create(type) : nullptr;
        if (!item)
            continue;
        item->Load(e, folder);
        mAll.push_back(item);
        (item->mStartShown ? mShown : reserve).push_back(item);
    }
    // Every start-shown item stays, even past mSize. Reserve items then fill in document order up
    // to mSize, and the rest are deleted. Example: size 12 with 5 start-shown items and 10 others
    // shows the 5 plus the first 7 others.
    size_t next = 0;
    while (int64_t(mShown.size()) < mSize && next < reserve.size())
        mShown.push_back(reserve[next++]);
    for (; next < reserve.size(); ++next) {
        mAll.erase(std::remove(mAll.begin(), mAll.end(), reserve[next]), mAll.end());
        delete reserve[next];
    }
}

void ItemsList::Update(float dt)
{
    for (TListItem* item : mShown) {
        // Skips items not yet found, items already rewarded and items without a tool; mToolGiven
        // makes each tool go out once.
        if (!item->Update(dt) || item->mToolGiven || item->mTool.mName.empty())
            continue;
        item->mToolGiven = true;
        GivenToolRecords().push_back(item->mTool);
        PostGameCommand(TGameCommand("findtool", 500, ""), false);
        if (mOwner)
            mOwner->OnItemToolFound(item->mTool);
    }
}

// The zero-time update first hands out the tools of items that are found but not yet rewarded. An
// empty list counts as complete.
bool ItemsList::IsComplete()
{
    Update(0.0f);
    for (const TListItem* item : mShown)
        if (item->mProgress != item->mTarget)
            return false;
    return true;
}

bool ItemsList::ListsContainObject(const std::vector<ItemsList*>& lists, const TObject* object)
{
    return FindListOfObject(lists, object) != nullptr;
}

// Returns the first list, in the given order, that has a shown item standing for object.
ItemsList* ItemsList::FindListOfObject(const std::vector<ItemsList*>& lists, const TObject* object)
{
    for (ItemsList* list : lists)
        for (const TListItem* item : list->mShown)
            if (std::find(item->mObjects.begin(), item->mObjects.end(), object) != item->mObjects.end())
                return list;
    return nullptr;
}
