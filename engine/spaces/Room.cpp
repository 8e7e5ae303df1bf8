/*
 * Loads a room from an XML file and runs it at play time. Load reads the Common settings, objects,
 * anim files, pockets, find lists, tools and effectors, then fills in object references that name
 * no space. The room owns its pockets. Drawing, input and updates go to the one open pocket,
 * mOpenPocket, before the room itself. ShowPocket sets mOpenPocket. ClosePocket hides the pocket
 * and forgets it, except for a pocket still in its closing flight, which OnShowPocketEffectorDone
 * forgets later. SaveState and LoadState use one fixed field order followed by one blob per
 * pocket, so the pockets must match in count and order.
 */
#include "engine/spaces/Room.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>

#include "engine/audio/SoundManager.h"
#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Fader.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/Pocket.h"
#include "engine/spaces/GameSpaceListener.h"

// Starts null; the first TRoomFactory::Create call sets it.
TRoomFactory* RoomFactory = nullptr;

// Ignores both arguments and returns a new plain TRoom each time. Its first call also creates the
// global RoomFactory if none exists yet.
TRoom* TRoomFactory::Create(const std::string& name, const std::string& type)
{
    (void)name, (void)type;
    if (!RoomFactory)
        RoomFactory = new TRoomFactory();
    return new TRoom();
}

namespace {

// Writes the value as four bytes, least significant first: 0x01020304 goes out as 04 03 02 01.
void WriteInt32Le(TBaseBuffer& buffer, int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        buffer.PutByte(uint8_t((uint32_t(value) >> shift) & 0xFF));
}

// Reads back what WriteInt32Le wrote. The final cast restores negatives, so FF FF FF FF reads as
// -1.
int32_t ReadInt32Le(TBaseBuffer& buffer)
{
    uint32_t v = 0;
    for (int shift = 0; shift < 32; shift += 8)
        v |= uint32_t(buffer.GetByte()) << shift;
    return int32_t(v);
}

// When there is no user profile, the pair is dropped without notice.
void AddProfilePair(const std::string& key, const std::string& value)
{
    if (TUserInfo* profile = TUserInfo::Instance())
        profile->AddPair(key, value);
}

// Every reaction list of an object, for completing its references.
std::vector<TObjectRefGroups*> ReferenceLists(TObject& o)
{
    // The pointers point into the object itself and stay valid only as long as it does. A list not
    // named here keeps its bare references after Load.
    return {&o.mUnlockAfterClick,   &o.mUnlockAfterTool,     &o.mUnlockAfterEvent,  &o.mLockAfterClick,
            &o.mLockAfterTool,      &o.mLockAfterEvent,      &o.mActivateAfterClick, &o.mActivateAfterTool,
            &o.mActivateAfterEvent, &o.mVisibleAfterTool,    &o.mVisibleAfterClick, &o.mVisibleAfterEvent,
            &o.mHideAfterTool,      &o.mHideAfterClick,      &o.mHideAfterEvent,    &o.mVisibleAfterToolCf,
            &o.mVisibleAfterClickCf, &o.mHideAfterToolCf,    &o.mHideAfterClickCf,  &o.mEffAfterTool,
            &o.mEffAfterClick,      &o.mEffAfterEvent,       &o.mEffsAfterEvent,    &o.mEffsAfterTool,
            &o.mEffsAfterClick,     &o.mDeactivateAfterClick, &o.mDeactivateAfterTool, &o.mDeactivateAfterEvent};
}

} // namespace

TRoom::TRoom() = default;

// TRoom::Clear(true) deletes the pockets and forgets the open one before the shadow and the room's
// own tools are freed.
TRoom::~TRoom()
{
    TRoom::Clear(true);
    ClearObjects(true);
    delete mShadow;
    mShadow = nullptr;
    FreeRoomTools();
}

// Does nothing when no list exists. It resets mRoomTools to null, so a repeated call returns at
// once.
void TRoom::FreeRoomTools()
{
    if (!mRoomTools)
        return;
    for (TTool* tool : *mRoomTools)
        delete tool;
    delete mRoomTools;
    mRoomTools = nullptr;
}

// The shared tools always load. Only a "globaltools" child element replaces the room's own list.
// An empty result is freed so that mRoomTools is either null or non-empty, and the loops elsewhere
// test only for null.
void TRoom::LoadRoomTools(TiXmlElement* root)
{
    LoadTools(GlobalTools(), root, true, GetRootName());
    TiXmlElement* own = root->FirstChildElement("globaltools");
    if (!own)
        return;
    FreeRoomTools();
    mRoomTools = new std::vector<TTool*>();
    LoadTools(*mRoomTools, own, false, GetRootName());
    if (mRoomTools->empty()) {
        FreeRoomTools();
        return;
    }
    // Each of the room's own tools starts with one piece collected.
    for (TTool* tool : *mRoomTools)
        tool->CollectPart("");
}

// Every pocket is cleared with the same flag. Only when destroy is true are the pockets deleted,
// and mOpenPocket is reset then because it points into mPockets.
void TRoom::Clear(bool destroy)
{
    TGameSpace::Clear(destroy);
    ClearObjects(destroy);
    for (TPocket* pocket : mPockets)
        pocket->Clear(destroy);
    if (destroy) {
        for (TPocket* pocket : mPockets)
            delete pocket;
        mPockets.clear();
        mOpenPocket = nullptr;
    }
}

// ---- loading ----

void TRoom::LoadCommon(TiXmlElement* element)
{
    // Each list attribute is emptied before it is read, so loading a second time replaces the
    // values instead of appending. "caatt" is read as a second name for closeafteralltoolstaken.
    TGameSpace::LoadCommon(element);
    mCloseFlag = XmlGetString(element, "closeflag", "");
    mTool = XmlGetString(element, "tool", "");
    mSubTool = XmlGetString(element, "subtool", "");
    mDuplicatedCursor = XmlGetBool(element, "duplicatedcursor", false);
    mRunSounds.clear();
    XmlGetStringList(element, "runsounds", ',', mRunSounds);
    mHintOnShow = XmlGetString(element, "hint_on_show", "");
    mLeft = XmlGetBool(element, "left", false);
    mTop = XmlGetBool(element, "top", false);
    mRight = XmlGetBool(element, "right", false);
    mLeftRoom = XmlGetString(element, "leftroom", "");
    mTopRoom = XmlGetString(element, "toproom", "");
    mRightRoom = XmlGetString(element, "rightroom", "");
    mObjNeedLockedNames.clear();
    XmlGetStringList(element, "objneedlockedtoclose", ',', mObjNeedLockedNames);
    mConnectedRooms.clear();
    XmlGetStringList(element, "connectedroomsformap", ',', mConnectedRooms);
    mCloseAfterAllToolsTaken = XmlGetBool(element, "closeafteralltoolstaken", false, "caatt");
    mCloseAfterAllToolsTakenUpdate = XmlGetBool(element, "closeafteralltoolstakenupdate", false);
}

void TRoom::Load(const std::string& path)
{
    mCurrentListIndex = 0;
    mLoaded = true;
    TiXmlDocument* document = nullptr;
    // A document of its own: object loaders may open the shared one.
    TiXmlElement* root = XmlOpenDocument(path, document);
    // When there is no root, the room keeps its earlier mFilePath and loads nothing more.
    if (!root) {
        delete document;
        return;
    }
    mFilePath = path;

    TiXmlElement* common = root->FirstChildElement("Common");
    // The current value is the default, so a value set before Load holds when the attribute is
    // missing.
    mOpenPocketsAuto = XmlGetBool(common, "settoolstoopenpocketauto", mOpenPocketsAuto);
    mBackHintY = XmlGetInt(common, "back_hint_y", 0);
    mBackHintX = XmlGetInt(common, "back_hint_x", 0);
    std::vector<std::string> animFiles;
    XmlGetStringList(common, "animfiles", ',', animFiles);
    // The three vectors share index i: the file, its document and its root. All anim files are
    // opened before any objects are created.
    std::vector<TiXmlDocument*> animDocuments(animFiles.size(), nullptr);
    std::vector<TiXmlElement*> animRoots(animFiles.size(), nullptr);
    for (size_t i = 0; i < animFiles.size(); ++i)
        animRoots[i] = XmlOpenDocument(animFiles[i], animDocuments[i]);

    LoadCommon(common);

    // Objects come first so that AssignObjects can attach each anim root under a room object
    // before contexts are set.
    if (TiXmlElement* objects = root->FirstChildElement("Objects")) {
        CreateObjects(objects, nullptr);
        AssignObjects(animRoots);
        SetObjectsContext(this);
    }
    // Pockets load after the room's objects, so the first entry of mObjects is still a room
    // object.
    LoadPockets(root->FirstChildElement("pockets"));
    if (!mObjects.empty())
        mObjects.front()->mCheckOnlyBounds = true;

    if (TiXmlElement* lists = root->FirstChildElement("lists")) {
        for (TiXmlElement* e = lists->FirstChildElement("list"); e; e = e->NextSiblingElement("list")) {
            auto* list = new ItemsList();
            list->LoadFromXml(e);
            mLists.push_back(list);
        }
    }
    if (!mLists.empty()) {
        mCurrentListIndex = 0;
        mCurrentList = mLists.front();
    }
    // Only the shown items are bound. Every list gets this room as its owner.
    for (ItemsList* list : mLists) {
        for (TListItem* item : list->mShown)
            item->BindObjects(mObjects);
        list->mOwner = this;
    }
    mHasLists = !mLists.empty();
    // For example, a listed object with mMaxClicks 3 drops to 1. One set to kUnlimitedClicks stays
    // as it is.
    if (mHasLists) {
        // Objects a find-list item stands for take one click, unless unlimited.
        for (TObject* object : mObjects)
            if (ItemsList::ListsContainObject(mLists, object) && object->mMaxClicks != kUnlimitedClicks)
                object->mMaxClicks = 1;
    }

    // References that name only an object belong to this room, and to the
    // first own pocket that holds the object.
    auto complete = [this](TObject* object) {
        // A reference that already names a space or subspace is left alone. pocket->FindObject
        // also searches that pocket's nested pockets, so an object in a nested pocket gets the
        // outer pocket's name.
        for (TObjectRefGroups* groups : ReferenceLists(*object))
            for (TObjectRefGroup& group : *groups)
                for (TObjectRef& ref : group) {
                    if (!ref.mSpace.empty() || !ref.mSubSpace.empty())
                        continue;
                    ref.mSpace = mSpaceName;
                    for (TPocket* pocket : mPockets)
                        if (pocket->FindObject(ref.mObject)) {
                            ref.mSubSpace = pocket->mSpaceName;
                            break;
                        }
                }
    };
    // Covers the room objects and their direct children, and the top-level objects of each own
    // pocket. A pocket's object children and objects in nested pockets keep their references as
    // loaded.
    for (TObject* object : mObjects) {
        complete(object);
        for (TObject* child : object->mChildren)
            complete(child);
    }
    for (TPocket* pocket : mPockets)
        for (TObject* object : pocket->mObjects)
            complete(object);

    LoadRoomTools(root);

    // Effectors come from the room file first and then from each anim file, all before
    // LinkObjects.
    PlaceBackImage(root);
    ReadSounds(root);
    CreateEffectors(root);
    LoadItemsToFind(root);
    for (TiXmlElement* animRoot : animRoots)
        CreateEffectors(animRoot);
    LinkObjects();
    if (mOpenPocketsAuto)
        CollectToolsToOpenPockets();
    OnLoaded();

    // The documents are deleted only after every loader has run, because the elements read above
    // point into them.
    for (TiXmlDocument* doc : animDocuments)
        delete doc;
    delete document;
    mOpenPocket = nullptr;
}

// The room's own anim-file objects take the anim roots in order; any roots left over load as
// top-level objects. With 3 anim files and one such object, root 0 goes under that object and
// roots 1 and 2 load at top level. Extra anim-file objects get none.
void TRoom::AssignObjects(const std::vector<TiXmlElement*>& animRoots)
{
    size_t next = 0;
    // Objects made from the anim files join the list; walk the room's own.
    const std::vector<TObject*> own = mObjects;
    for (TObject* object : own) {
        if (object->GetKind() != kObjectKindAnimFile)
            continue;
        if (next < animRoots.size()) {
            CreateObjects(animRoots[next], object);
            ++next;
        }
    }
    for (; next < animRoots.size(); ++next)
        CreateObjects(animRoots[next], nullptr);
}

// Reads each "pocket" child of the element. Nested pockets are "pocket" children of their pocket's
// element, read by the recursive call below.
void TRoom::LoadPockets(TiXmlElement* element)
{
    if (!element)
        return;
    for (TiXmlElement* e = element->FirstChildElement("pocket"); e; e = e->NextSiblingElement("pocket")) {
        TPocket* pocket = CreatePocket(XmlGetString(e, "name", ""), XmlGetString(e, "type", ""));
        // When the factory returns null, that element is skipped.
        if (!pocket)
            continue;
        pocket->LoadCommon(e);
        // The parent is set before GetFullName is called.
        pocket->mParentSpace = this;
        pocket->mPocketFullName = pocket->GetFullName();
        TLogger::LogDebug("Load pocket %s", pocket->mSpaceName.c_str());
        // Its objects' images come from the owner's folder.
        pocket->mFolder = mFolder;
        pocket->CreateObjects(e, nullptr);
        // With no "boxobj" given, the box defaults to the pocket's first object.
        if (pocket->mBoxObject.empty() && !pocket->mObjects.empty())
            pocket->mBoxObject = pocket->mObjects.front()->mName;
        // A rectangle field of 0 counts as unset and takes the box's value. Rect (0, 0, 200, 0)
        // with a box at (50, 60) sized 120x80 becomes (50, 60, 200, 80). A real coordinate of 0 is
        // replaced too.
        if (TObject* box = pocket->FindObject(pocket->mBoxObject)) {
            if (pocket->mRectX == 0)
                pocket->mRectX = int(box->GetX());
            if (pocket->mRectY == 0)
                pocket->mRectY = int(box->GetY());
            if (pocket->mRectW == 0)
                pocket->mRectW = box->GetWidth();
            if (pocket->mRectH == 0)
                pocket->mRectH = box->GetHeight();
        }
        // The home rectangle is stored after the box has filled it in and before anything can move
        // the pocket.
        pocket->mHomeRect[0] = pocket->mRectX;
        pocket->mHomeRect[1] = pocket->mRectY;
        pocket->mHomeRect[2] = pocket->mRectW;
        pocket->mHomeRect[3] = pocket->mRectH;
        pocket->PlaceBackImage(e);
        pocket->SetObjectsContext(pocket);
        pocket->LoadPockets(e);
        pocket->mOwnerRoom = this;
        pocket->OnLoaded();
        mPockets.push_back(pocket);
    }
}

TPocket* TRoom::CreatePocket(const std::string& name, const std::string& type)
{
    // Without a factory, every pocket is a plain TPocket. A factory may return null.
    TPocket* pocket = PocketFactory ? PocketFactory->Create(type) : new TPocket();
    if (pocket) {
        pocket->mSpaceName = name;
        pocket->mName = name;
    }
    return pocket;
}

// Only pockets marked mLoadTexturesOnLoadOwner load here; the rest load when shown.
void TRoom::LoadTextures(bool flag)
{
    if (mTexturesLoaded)
        return;
    TGameSpace::LoadTextures(flag);
    for (TPocket* pocket : mPockets)
        if (pocket->mLoadTexturesOnLoadOwner)
            pocket->LoadTextures(false);
    LoadToolTextures(GlobalTools(), true, GetRootName());
    if (mRoomTools)
        for (TTool* tool : *mRoomTools)
            tool->LoadTextures();
    for (ItemsList* list : mLists)
        list->NotifyItemsA();
    // Rebuilt on each load from the names. FindObject also searches pockets, and names that match
    // no object are dropped. IsCleared reads this list.
    mObjNeedLocked.clear();
    for (const std::string& name : mObjNeedLockedNames)
        if (TObject* object = FindObject(name))
            mObjNeedLocked.push_back(object);
    mTexturesLoaded = true;
}

void TRoom::UnloadTextures()
{
    if (!mTexturesLoaded)
        return;
    TGameSpace::UnloadTextures();
    // Unlike loading, every pocket is unloaded here, whatever its flag.
    UnloadPockets();
    for (ItemsList* list : mLists)
        list->NotifyItemsB();
    // The global tools go by the root name they were loaded by.
    UnloadToolTextures(GlobalTools(), true, GetRootName());
    if (mRoomTools)
        for (TTool* tool : *mRoomTools)
            tool->UnloadTextures();
    mTexturesLoaded = false;
}

// Depth first: each pocket's nested pockets unload before the pocket itself.
void TRoom::UnloadPockets()
{
    for (TPocket* pocket : mPockets) {
        pocket->UnloadPockets();
        pocket->UnloadTextures();
    }
}

// Returns the first match, depth first in load order, or null.
TPocket* TRoom::FindPocket(const std::string& name)
{
    // Each pocket answers for itself and its own pockets.
    for (TPocket* pocket : mPockets)
        if (TPocket* found = pocket->FindPocket(name))
            return found;
    return nullptr;
}

// Passes the call down the chain of open pockets. With a room showing one open pocket and flag
// false, the pocket has no open pocket and returns false, so the room applies the pocket's states
// and returns true. With flag true nothing is applied at any level.
bool TRoom::ApplyOpenPocketStates(bool flag)
{
    if (mOpenPocket && !mOpenPocket->ApplyOpenPocketStates(flag)) {
        mOpenPocket->ApplyStates();
        return true;
    }
    return flag;
}

// Each object's list is cleared first, so objects with no pocket, or an unknown one, end up empty.
// Tools are gathered from unlocked pocket objects, and from every child through CollectNeededTools
// even when the parent is locked. Duplicates are kept. The pocket then does the same for its own
// objects.
void TRoom::CollectToolsToOpenPockets()
{
    for (TObject* object : mObjects) {
        object->mToolToOpenPocket.clear();
        if (object->mPocket.empty())
            continue;
        TPocket* pocket = FindPocket(object->mPocket);
        if (!pocket)
            continue;
        for (TObject* inner : pocket->mObjects) {
            if (!inner->IsLocked())
                for (const std::string& tool : inner->mAcceptTools)
                    object->mToolToOpenPocket.push_back(tool);
            for (TObject* child : inner->mChildren)
                child->CollectNeededTools(object->mToolToOpenPocket, true);
        }
        pocket->CollectToolsToOpenPockets();
    }
}

void TRoom::CollectToolsToOpenMinigames()
{
    // Mini-games are spaces of a hosting game's space manager; none exists
    // here, so the lists stay as loaded.
}

// ---- show and frame ----

void TRoom::Show()
{
    TBaseRoom::Show();
    // The index is the show count minus one, or 0 when mFreezeShow is set. The third show (count
    // 3) runs the tasks at index 2. A count of 0 gives -1 and runs none. Tasks run only when there
    // is a listener.
    const int index = mFreezeShow ? 0 : int(int64_t(mShowCount) - 1);
    if (mSpaceListener && index >= 0 && size_t(index) < mTasksShow.size())
        OnTasks(mTasksShow[size_t(index)], nullptr);
    if (mSpaceListener && index >= 0 && size_t(index) < mTasksShowRemove.size())
        OnTasksR(mTasksShowRemove[size_t(index)], nullptr);
    const MusicStep music = MusicRule();
    if (music == MusicStep::kPlay && !mMusic.empty() && TSoundManager::Exists())
        TSoundManager::Instance()->PlayMusic(mMusic.front());
    else if (music == MusicStep::kStop && TSoundManager::Exists())
        TSoundManager::Instance()->StopAllMusic();
    mTooltip.clear();
    MarkObjects(ShowActiveZones);
}

// Space type 8 is a pocket, whose music is left alone. Types other than 1 and 16 stop the music.
// Otherwise it plays once mStartMusicNow is set or the show count reaches the threshold. With a
// threshold of 2, the first show does not play and the second does. A threshold of 0 turns the
// count off.
TRoom::MusicStep TRoom::MusicRule() const
{
    const int type = GetSpaceType();
    if (type == 8)
        return MusicStep::kLeave;
    if (type != 1 && type != 16)
        return MusicStep::kStop;
    const bool reached = mStartMusicAfterShowCount > 0 && int(mShowCount) >= mStartMusicAfterShowCount;
    if (mStartMusicNow || reached)
        return MusicStep::kPlay;
    return mStopPrevMusic ? MusicStep::kStop : MusicStep::kLeave;
}

void TRoom::OnBeforeFirstShow()
{
    TGameSpace::OnBeforeFirstShow();
    CollectToolsToOpenMinigames();
    mNeverShown = false;
}

void TRoom::Hide()
{
    // Closes every open pocket. mOpenPocket is then forced to null, even for a pocket still in its
    // flight.
    ClosePocket(true);
    mOpenPocket = nullptr;
    delete mShadow;
    mShadow = nullptr;
    TBaseRoom::Hide();
}

bool TRoom::Update(float dt)
{
    TBaseRoom::Update(dt);
    if (mShadow)
        mShadow->Update(dt);
    if (mOpenPocket)
        mOpenPocket->Update(dt);
    // The update may end a closing flight and forget the pocket.
    if (mOpenPocket && mOpenPocket->WantsClose())
        PostGameCommand(TGameCommand("closepocket", 500, ""), false);
    // The flag is cleared before posting, so the command is posted only once.
    if (mCloseAfterAllToolsTakenUpdate && IsCleared()) {
        mCloseAfterAllToolsTakenUpdate = false;
        if (GetSpaceType() == 8)
            PostGameCommand(TGameCommand("closepocket", 500, ""), false);
        else
            PostGameCommand(TGameCommand("goback", 100, ""), false);
    }
    // Always returns false, whatever the room, shadow or pocket did.
    return false;
}

void TRoom::Draw()
{
    // A flying pocket draws shifted and zoomed with its show effector.
    TViewportScope* scope = nullptr;
    // A show effector with an owner means a flight is running. The scope is deleted right after
    // the room draws, so the shadow and the open pocket draw outside the transform.
    if (mShowEffector && mShowEffector->mOwner) {
        scope = new TViewportScope(0.0f, 0.0f, 1.0f, 1.0f);
        SetViewportTransform(GetX(), GetY(), mScaleX, mScaleY);
    }
    TBaseRoom::Draw();
    delete scope;
    if (mShadow)
        mShadow->Draw();
    if (mOpenPocket)
        mOpenPocket->Draw();
}

void TRoom::DrawMiddleLayer()
{
    DrawLayer(1);
    if (mOpenPocket)
        mOpenPocket->DrawMiddleLayer();
}

// Draws the overlay of every pocket, open or not.
void TRoom::DrawOverlay()
{
    if (mOverlayEffect)
        mOverlayEffect->Draw();
    for (TPocket* pocket : mPockets)
        pocket->DrawOverlay();
}

// ---- input ----

bool TRoom::OnMouseDown(TMouseEvent& event)
{
    if (mInputFrozen)
        return false;
    // Clipping applies only when the width is positive, and the bounds are half-open. A clip of
    // (10, 20, 100, 50) accepts x from 10 to 109 and y from 20 to 69.
    if (mClipRect[2] > 0 && !(mClipRect[0] <= event.x && event.x < mClipRect[0] + mClipRect[2] &&
                              mClipRect[1] <= event.y && event.y < mClipRect[1] + mClipRect[3]))
        return false;
    mTooltip.clear();
    // With a pocket open, the room never sees the click. A click the pocket does not take posts
    // "undoneclosepocket".
    if (mOpenPocket) {
        const bool taken = mOpenPocket->OnMouseDown(event);
        mTooltip = mOpenPocket->mTooltip;
        if (taken)
            return true;
        PostGameCommand(TGameCommand("undoneclosepocket", 100, ""), false);
        return false;
    }
    // The object under the click is looked up before the base handles the click, which may change
    // it.
    TObject* under = FindObjectUnder(event.x, event.y);
    const bool taken = TGameSpace::OnMouseDown(event);
    if (under)
        under->GetHintText(mTooltip, 0);
    return taken;
}

bool TRoom::OnMouseMove(TMouseEvent& event)
{
    if (mInputFrozen)
        return false;
    return mOpenPocket ? mOpenPocket->OnMouseMove(event) : TGameSpace::OnMouseMove(event);
}

bool TRoom::OnMouseUp(TMouseEvent& event)
{
    if (mInputFrozen)
        return false;
    // Unlike OnMouseDown, the room also handles the release whenever the open pocket does not take
    // it.
    bool taken = mOpenPocket && mOpenPocket->OnMouseUp(event);
    if (!taken)
        taken = TGameSpace::OnMouseUp(event);
    if (TObject* under = FindObjectUnder(event.x, event.y))
        under->GetHintText(mTooltip, 0);
    return taken;
}

bool TRoom::GetCursorNameAt(int x, int y, std::string& out)
{
    if (mInputFrozen)
        return false;
    if (mOpenPocket && mOpenPocket->GetCursorNameAt(x, y, out))
        return true;
    return TGameSpace::GetCursorNameAt(x, y, out);
}

TObject* TRoom::FindObjectAt(int x, int y)
{
    return mOpenPocket ? mOpenPocket->FindObjectAt(x, y) : TGameSpace::FindObjectAt(true, x, y);
}

// Without an open pocket, this does the same lookup as FindObjectAt.
TObject* TRoom::FindObjectUnder(int x, int y)
{
    return mOpenPocket ? mOpenPocket->FindObjectUnder(x, y) : TGameSpace::FindObjectAt(true, x, y);
}

TObject* TRoom::FindMarkedObject()
{
    if (mOpenPocket)
        return mOpenPocket->FindMarkedObject();
    return TGameSpace::FindMarkedObject();
}

// The room's own objects come first, so an object of the same name in a pocket is hidden by it.
TObject* TRoom::FindObject(const std::string& name)
{
    if (TObject* found = TGameSpace::FindObject(name))
        return found;
    for (TPocket* pocket : mPockets)
        if (TObject* found = pocket->FindObject(name))
            return found;
    return nullptr;
}

void TRoom::LinkObjects()
{
    TGameSpace::LinkObjects();
    for (TPocket* pocket : mPockets)
        pocket->LinkObjects();
}

// The base move runs only for a non-zero offset. Each pocket then moves by its own mX and mY, not
// by dx and dy, even when the call is (0, 0).
void TRoom::MoveObjectsBy(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        TBaseRoom::MoveObjectsBy(dx, dy);
    for (TPocket* pocket : mPockets)
        pocket->MoveObjectsBy(int(pocket->mX), int(pocket->mY));
}

void TRoom::MarkObjects(bool flag)
{
    TBaseRoom::MarkObjects(flag);
    for (TPocket* pocket : mPockets)
        pocket->MarkObjects(flag);
}

void TRoom::PrepareObjects()
{
    for (TObject* object : mObjects)
        object->OnIdleHook();
    for (TPocket* pocket : mPockets)
        pocket->PrepareObjects();
}

void TRoom::RemoveHints()
{
    for (TObject* object : mObjects)
        object->RemoveHints();
    for (TPocket* pocket : mPockets)
        pocket->RemoveHints();
}

// ---- links, tools, states ----

void TRoom::FollowLink(TObject* object, bool afterTool, int x, int y)
{
    // The first non-empty field wins, in the order pocket, room, roomXo, minigame, dialog,
    // dialog2. afterTool chooses the after-tool set of fields.
    const std::string& pocket = afterTool ? object->mPocketAfterTool : object->mPocket;
    const std::string& room = afterTool ? object->mRoomAfterTool : object->mRoom;
    const std::string& roomXo = afterTool ? object->mRoomXoAfterTool : object->mRoomXo;
    const std::string& minigame = afterTool ? object->mMinigameAfterTool : object->mMinigame;
    const std::string& dialog = afterTool ? object->mDialogAfterTool : object->mDialog;
    const std::string& dialog2 = afterTool ? object->mDialogAfterTool2 : object->mDialog2;
    // A pocket opens only if it is found, is not already open (mNavigation) and CanBeOpened
    // agrees.
    if (!pocket.empty()) {
        TPocket* found = FindPocket(pocket);
        if (!found)
            TLogger::LogDebug("Pocket not found %s", pocket.c_str());
        else if (!found->mNavigation && found->CanBeOpened())
            ShowPocket(found, x, y);
    } else if (!room.empty()) {
        // The hosting game's listener would take the player there.
        AddProfilePair("InteractiveHelpShown", "WAS_ENTER_ROOM");
    } else if (!roomXo.empty()) {
        AddProfilePair("InteractiveHelpShown", "WAS_ENTER_ROOM");
    } else if (!minigame.empty()) {
        PostGameCommand(TGameCommand("runminigame", 0, minigame), false);
    } else if (!dialog.empty()) {
        PostGameCommand(TGameCommand("dialog", 300, dialog), false);
    } else if (!dialog2.empty()) {
        PostGameCommand(TGameCommand("dialog2", 300, "personages/" + dialog2), false);
    }
}

void TRoom::ShowPocket(TPocket* pocket, int x, int y)
{
    if (!pocket)
        return;
    // mOpenPocket is set before Show, so the room routes to the pocket at once. The first opening
    // click, say (300, 200), stays as the flight start for every later opening. mNavigation stops
    // FollowLink from opening the pocket again.
    mOpenPocket = pocket;
    // A start point taken from a click stays for later openings.
    if (pocket->mStartX == FLT_MAX)
        pocket->mStartX = float(x);
    if (pocket->mStartY == FLT_MAX)
        pocket->mStartY = float(y);
    pocket->mNavigation = true;
    pocket->Show();
    AddProfilePair("InteractiveHelpShown", "WAS_SHOW_POCKET");
    if (pocket->mActivateShadow)
        ShowShadow();
}

// With all true, every level closes, innermost first. With all false, only the innermost open
// pocket closes: for room R, then P1, then P2, P2 returns false, P1 hides P2 and returns true, and
// R keeps P1 open. Returns false when nothing is open.
bool TRoom::ClosePocket(bool all)
{
    if (!mOpenPocket)
        return false;
    if (!mOpenPocket->ClosePocket(all)) {
        TPocket* pocket = mOpenPocket;
        pocket->mNavigation = false;
        pocket->Hide();
        delete mShadow;
        mShadow = nullptr;
        // A flying pocket stays open until its flight ends.
        if (!pocket->mClosingFlight)
            mOpenPocket = nullptr;
    }
    // For a pocket that closes once its tools are taken, this posts its own close after it is
    // cleared.
    if (GetSpaceType() == 8 && mCloseAfterAllToolsTaken && IsCleared()) {
        const bool flying = mOpenPocket && mOpenPocket->mShowEffector;
        PostGameCommand(TGameCommand("closepocket", flying ? 350 : 150, ""), true);
    }
    return !all;
}

// Detaches the effector. Only in mode 1 does it unload and forget the open pocket, which finishes
// a close that ClosePocket left open for a flying pocket.
void TRoom::OnShowPocketEffectorDone(TShowPocketEffector* effector)
{
    if (!effector)
        return;
    effector->SetOwner(nullptr);
    if (effector->mMode == 1 && mOpenPocket) {
        mOpenPocket->UnloadTextures();
        mOpenPocket->mClosingFlight = false;
        mOpenPocket = nullptr;
    }
}

// Climbs through parents while they are TRoom and answers for the outermost one.
bool TRoom::HasShadow() const
{
    // Only the outermost space's shadow counts.
    if (const auto* parent = dynamic_cast<const TRoom*>(mParentSpace))
        return parent->HasShadow();
    return mShadow != nullptr;
}

void TRoom::ShowShadow()
{
    // A nested space makes no shadow when an ancestor has one, and no space makes a second one of
    // its own.
    if ((mParentSpace && HasShadow()) || mShadow)
        return;
    mShadow = new TFaderShadow();
    mShadow->mStay = true;
    mShadow->StartFade(0.0f, 0.7f, 0.2f);
}

void TRoom::OnObjectClicked(TObject* object)
{
    // Objects load no click mode, so every click follows the plain links.
    if (object)
        FollowLink(object, false, object->GetCenterX(), object->GetCenterY());
}

void TRoom::OnObjectToolApplied(TObject* object, TTool* tool, bool flag)
{
    (void)tool, (void)flag;
    if (object)
        FollowLink(object, true, 0, 0);
}

void TRoom::OnToolsGiven(std::vector<TToolRecord>& records, TObject* object, float value)
{
    // Records "T" for each given tool that is one piece short of complete.
    for (const TToolRecord& record : records)
        if (TTool* tool = FindToolByName(GlobalTools(), record.mName); tool && tool->WillCompleteWithOneMore())
            AddProfilePair("T", record.mName);
    bool close = false;
    // If mCloseAfterAllToolsTaken is set, the room closes once it is cleared. Otherwise it closes
    // once every tool named in mToolsToClose has been given by some object. When that list is
    // empty and the flag is off, nothing closes. The base runs after the close command is posted.
    if (mCloseAfterAllToolsTaken) {
        close = IsCleared();
    } else if (!mToolsToClose.empty()) {
        close = std::all_of(mToolsToClose.begin(), mToolsToClose.end(), [this](const std::string& name) {
            return std::any_of(mObjects.rbegin(), mObjects.rend(),
                               [&](const TObject* o) { return o->IsToolGiven(name); });
        });
    }
    if (close) {
        if (GetSpaceType() == 8) {
            const bool flying = mOpenPocket && mOpenPocket->mShowEffector;
            PostGameCommand(TGameCommand("closepocket", flying ? 350 : 150, ""), true);
        } else {
            PostGameCommand(TGameCommand("goback", 800, ""), true);
        }
    }
    TBaseRoom::OnToolsGiven(records, object, value);
}

void TRoom::OnUnlock(const TObjectRefGroup& refs)
{
    TBaseRoom::OnUnlock(refs);
    // Lock changes decide which pocket objects count, so the tool lists are gathered again.
    if (mOpenPocketsAuto)
        CollectToolsToOpenPockets();
}

void TRoom::OnLock(const TObjectRefGroup& refs)
{
    TBaseRoom::OnLock(refs);
    if (mOpenPocketsAuto)
        CollectToolsToOpenPockets();
}

// Recursive: every object has all its tools given, every object in mObjNeedLocked is locked and
// every pocket is cleared. mObjNeedLocked is filled by LoadTextures.
bool TRoom::IsCleared()
{
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if (!(*it)->AreAllToolsGiven())
            return false;
    for (const TObject* object : mObjNeedLocked)
        if (!object->IsLocked())
            return false;
    for (TPocket* pocket : mPockets)
        if (!pocket->IsCleared())
            return false;
    return true;
}

void TRoom::ApplyStates()
{
    // Applying the states needs a space listener; without one only the
    // completed find list is recorded.
    ItemsList* list = GetCurrentList();
    // Records ("HO", room name) only for space type 16 with a complete current list.
    if (IsSpaceType(16) && list && list->IsComplete())
        AddProfilePair("HO", mName);
}

// ---- state ----

void TRoom::SaveState(TBaseBuffer& buffer)
{
    TGameSpace::SaveState(buffer);
    buffer.PutByte(mVisited ? 1 : 0);
    buffer.PutByte(mNeverShown ? 1 : 0);
    WriteInt32Le(buffer, int32_t(mShowCount));
    WriteInt32Le(buffer, mCurrentListIndex);
    SaveObjects(buffer);
    // Each pocket gets its own blob, so its LoadState reads only its own bytes.
    for (TPocket* pocket : mPockets) {
        TBufferBin blob;
        pocket->SaveState(blob);
        buffer.WriteBlob(blob);
    }
}

// Must mirror SaveState. Blobs carry no names, so the pockets must be in the same count and order
// as when saved.
void TRoom::LoadState(TBaseBuffer& buffer)
{
    TGameSpace::LoadState(buffer);
    mVisited = buffer.GetByte() != 0;
    mNeverShown = buffer.GetByte() != 0;
    mShowCount = uint32_t(ReadInt32Le(buffer));
    mCurrentListIndex = ReadInt32Le(buffer);
    LoadObjects(buffer);
    for (TPocket* pocket : mPockets) {
        TBufferBin blob;
        buffer.ReadBlob(blob);
        pocket->LoadState(blob);
    }
}
