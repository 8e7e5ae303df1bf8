/*
 * Implements the scene container. Loading reads the Common settings, builds objects recursively
 * from "object" elements through the object factory, builds effectors with a numbered clone for
 * each extra object that names them, then binds every top-level object to every effector.
 * LoadResources and UnloadResources pair the textures with the sound list named after the space.
 * SaveState and LoadState handle the same fields in the same order, followed by one blob per
 * effector and per top-level object, so both lists must match between a save and its load. Update
 * moves the space by its tweens, then updates objects and one-shot effects; input walks mObjects
 * from the last, topmost, object backwards.
 */
#include "engine/spaces/GameSpace.h"

#include <SDL.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundPlayList.h"
#include "engine/core/Buffer.h"
#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Xml.h"
#include "engine/scene/Effector.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpaceManager.h"
#include "engine/spaces/Pocket.h"
#include "engine/spaces/Room.h"

namespace {

// Deletes a finished one-shot effect in the update it finishes.
void UpdateEffect(DrawObject*& effect, float dt)
{
    // The pointer is taken by reference, so the owner's field is nulled in the same update that
    // deletes a finished effect.
    if (!effect)
        return;
    effect->Update(dt);
    if (effect->IsFinished()) {
        delete effect;
        effect = nullptr;
    }
}

// Whether the space still passes mouse-downs to the object: an object that
// takes tools counts tool clicks, any other plain clicks.
bool HasClicksLeft(const TObject& o)
{
    // An object that accepts tools is limited only by its tool clicks. With mMaxClicks 3, plain
    // click counts 0 and 1 pass and count 2 stops further mouse-downs.
    if (!o.mAcceptTools.empty())
        return o.mToolClickCount < o.mMaxClicksTool - 1;
    return o.mClickCount < o.mMaxClicks - 1;
}

} // namespace

TGameSpace::TGameSpace() = default;

TGameSpace::~TGameSpace()
{
    delete mHintEffect;
    delete mHintEffect2;
    delete mOverlayEffect;
    for (TEffector* e : mEffectors)
        delete e;
    // Emptied here so that Clear(true) below does not delete the effectors a second time.
    mEffectors.clear();
    delete mShowEffector;
    UnloadSoundGroup();
    // Subclasses clear their objects themselves; a plain space must not leak
    // the ones it still holds.
    Clear(true);
}

// ---- sounds ----

void TGameSpace::PlaySound(const std::string& name)
{
    if (TSoundManager::Exists())
        TSoundManager::Instance()->Play(name);
}

void TGameSpace::PlayRunSounds()
{
    for (const std::string& name : mRunSounds)
        PlaySound(name);
}

void TGameSpace::StopRunSounds()
{
    if (!TSoundManager::Exists())
        return;
    for (const std::string& name : mRunSounds)
        TSoundManager::Instance()->StopSound(name);
}

void TGameSpace::ReadSounds(TiXmlElement* element)
{
    // The sound list is keyed by the space name, so an unnamed space creates none.
    if (!element || mSpaceName.empty())
        return;
    TSoundManager::Instance()->CreateSoundList(mSpaceName, element, "sound", false, 0);
}

void TGameSpace::LoadSoundGroup()
{
    if (!TSoundManager::Exists())
        return;
    if (auto list = TSoundManager::Instance()->GetSoundList(mSpaceName))
        list->OpenStreams();
}

void TGameSpace::UnloadSoundGroup()
{
    if (!TSoundManager::Exists())
        return;
    if (auto list = TSoundManager::Instance()->GetSoundList(mSpaceName))
        list->CloseStreams();
}

void TGameSpace::LoadMusicSettings(TiXmlElement* element)
{
    mStartMusicNow = XmlGetBool(element, "StartMusicNow", true);
    mStartMusicAfterShowCount = XmlGetInt(element, "AnywayStartMusicAfterShowCount", 0);
    mStopPrevMusic = XmlGetBool(element, "StopPrevMusic", true);
    mMusic.clear();
    XmlGetStringList(element, "music", ',', mMusic);
    // Without any music, starting at once is switched off whatever the attribute says.
    if (mMusic.empty())
        mStartMusicNow = false;
}

// ---- loading ----

void TGameSpace::Clear(bool destroy)
{
    // The run flags are reset on every Clear. The effector-name pointers point into the objects'
    // own fields, so they are dropped before those objects may be deleted below.
    mPlayTime = 0.0f;
    mCompleted = false;
    mMarked = false;
    mEffectorNames.clear();
    if (!destroy)
        return;
    for (TEffector* e : mEffectors)
        delete e;
    mEffectors.clear();
    for (TObject* o : mObjects)
        delete o;
    mObjects.clear();
    // It may have pointed at one of the objects just deleted.
    mPressedObject = nullptr;
}

void TGameSpace::LoadResources()
{
    // The gap between the two clock readings is logged as the load time.
    const uint32_t start = TClock::Now();
    LoadTextures(false);
    LoadSoundGroup();
    TLogger::Log("loadresource %s time  = %d", mName.c_str(), int(TClock::Now() - start));
}

void TGameSpace::UnloadResources()
{
    const uint32_t start = TClock::Now();
    UnloadTextures();
    StopRunSounds();
    UnloadSoundGroup();
    TLogger::Log("unloadresource %s time  = %d", mName.c_str(), int(TClock::Now() - start));
}

void TGameSpace::LoadCommon(TiXmlElement* element)
{
    if (!element)
        return;
    // The name sets both mSpaceName, which keys the sound list and the full name, and mName.
    // Attributes read with the member as their default keep the current value when absent.
    mSpaceName = XmlGetString(element, "name", "");
    mName = mSpaceName;
    mFolder = XmlGetString(element, "folder", "");
    mRules = XmlGetString(element, "rules", "");
    mHelpFontName = XmlGetString(element, "helpfontname", mHelpFontName);
    mResetButton = XmlGetBool(element, "resetbtnavalible", mResetButton);
    // The four dot-separated values are x, y, w and h; a width of 0 or less turns clipping off in
    // BeginClip.
    XmlGetInt4(mClipRect, ".", element, "cliprect");
    mVirtualWidth = XmlGetInt(element, "virtualwidth", 0);
    mVirtualHeight = XmlGetInt(element, "virtualheight", 0);
    mShowSound = XmlGetString(element, "showsound", "");
    mHideSound = XmlGetString(element, "hidesound", "");
    mRectX = XmlGetInt(element, "x", 0);
    mRectY = XmlGetInt(element, "y", 0);
    mRectW = XmlGetInt(element, "w", 0);
    mRectH = XmlGetInt(element, "h", 0);
    mCanBeOpened = XmlGetBool(element, "canbeopened", mCanBeOpened);
    mCanShowBackHint = XmlGetBool(element, "canshowbackhint", mCanShowBackHint);
    LoadStateLists(element);
    LoadMusicSettings(element);
}

void TGameSpace::CreateObjects(TiXmlElement* element, TObject* parent)
{
    if (!element)
        return;
    for (TiXmlElement* e = element->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
        const std::string type = XmlGetString(e, "type", "");
        // Without an installed factory every element becomes a plain TObject. A null from the
        // factory skips the element together with all the elements nested in it.
        TObject* object = ObjectFactory ? ObjectFactory->Create(type) : new TObject();
        if (!object)
            continue; // an unknown type, with everything nested in it
        object->mOwner = this;
        object->mType = type;
        object->LoadFromXml(e, mFolder);
        // The address of the object's own name is kept so that CreateEffectors can rename it to a
        // clone's name.
        mEffectorNames.push_back(&object->mEffectorName);
        // Children go to their parent's list, not mObjects, so the space's own loops reach them
        // only through their parents.
        if (parent) {
            object->mParent = parent;
            parent->mChildren.push_back(object);
        } else {
            mObjects.push_back(object);
        }
        // Children are built before OnLoaded, so the object sees its whole subtree when it runs.
        CreateObjects(e, object);
        object->OnLoaded();
    }
}

void TGameSpace::CreateEffectors(TiXmlElement* element)
{
    if (!element)
        return;
    for (TiXmlElement* e = element->FirstChildElement("effector"); e; e = e->NextSiblingElement("effector")) {
        const std::string type = XmlGetString(e, "type", "");
        // With no installed factory, a temporary default factory builds the effector.
        TEffector* effector = EffectorsFactory ? EffectorsFactory->Create(type) : TEffectorsFactory().Create(type);
        if (!effector)
            continue;
        effector->Load(e);
        const std::string name = effector->mName;
        // k counts the objects naming the effector. With three objects naming "w", the first still
        // named "w" becomes w_3 with a clone of that name, the next becomes w_2, and the loop
        // stops at k 1, leaving the third with the original. Clones go into mEffectors before the
        // original. If Clone fails, the remaining objects share the original.
        int k = int(std::count_if(mEffectorNames.begin(), mEffectorNames.end(),
                                  [&](const std::string* n) { return *n == name; }));
        // Every object but the last that names the effector gets a numbered
        // clone: w_3, w_2, then w itself.
        for (; k > 1; --k) {
            auto ref = std::find_if(mEffectorNames.begin(), mEffectorNames.end(),
                                    [&](const std::string* n) { return *n == name; });
            TEffector* clone = effector->Clone();
            if (!clone)
                break;
            clone->mName = name + "_" + std::to_string(k);
            **ref = clone->mName;
            mEffectors.push_back(clone);
        }
        mEffectors.push_back(effector);
    }
}

void TGameSpace::LinkObjects()
{
    // Only top-level objects are bound here, each against every effector.
    for (TObject* object : mObjects)
        for (TEffector* effector : mEffectors)
            object->BindEffector(effector);
}

void TGameSpace::LoadItemsToFind(TiXmlElement* element)
{
    mItemsToFind.clear();
    if (!element)
        return;
    for (TiXmlElement* e = element->FirstChildElement("itemtofind"); e; e = e->NextSiblingElement("itemtofind")) {
        auto item = std::make_unique<TItemToFind>();
        item->mId = XmlGetString(e, "id", "");
        LoadSpriteFromXml(item->mSprite, e, mFolder);
        mItemsToFind.push_back(std::move(item));
    }
}

void TGameSpace::SetObjectsContext(TObjectListener* listener)
{
    for (TObject* object : mObjects)
        object->SetListener(listener);
}

void TGameSpace::LoadTextures(bool flag)
{
    (void)flag;
    // Loads at most once until UnloadTextures; the flag has no effect.
    if (mTexturesLoaded)
        return;
    int w = 0, h = 0;
    for (TObject* object : mObjects)
        object->LoadResources();
    for (TObject* object : mObjects) {
        // The largest width and the largest height are taken after every object has loaded. They
        // fill only the sizes Common left at 0: objects of 800x600 and 1024x200 give 1024x600.
        w = std::max(w, object->GetWidth());
        h = std::max(h, object->GetHeight());
    }
    if (mRectW == 0)
        mRectW = w;
    if (mRectH == 0)
        mRectH = h;
    mTexturesLoaded = true;
}

void TGameSpace::UnloadTextures()
{
    for (TObject* object : mObjects)
        object->FreeResources();
    // Lets a later LoadTextures run again.
    mTexturesLoaded = false;
}

void TGameSpace::LoadFromFile(const std::string& path)
{
    mFilePath = path;
    // Without a root or a Common element the folder is empty and the name falls back to a random
    // number in decimal.
    TiXmlElement* root = XmlOpenShared(path);
    TiXmlElement* common = root ? root->FirstChildElement("Common") : nullptr;
    mFolder = XmlGetString(common, "folder", "");
    const std::string name = XmlGetString(common, "name", "");
    mName = name.empty() ? std::to_string(EngineRand()) : name;
    XmlCloseShared();
}

// ---- names ----

std::string TGameSpace::GetFullName() const
{
    // With mName "box" inside "room" inside "house", this gives "house.room.box"; the parents
    // contribute their mSpaceName and the space itself its mName.
    std::string name = mName;
    for (const TGameSpace* p = mParentSpace; p; p = p->mParentSpace)
        name = p->mSpaceName + "." + name;
    return name;
}

TGameSpace* RootSpaceOf(const TObject& object)
{
    return dynamic_cast<TGameSpace*>(object.GetRootSpace());
}

bool TGameSpace::PocketHasHint(const std::string& pocket)
{
    // Spaces that are not rooms have no pockets and answer false.
    auto* room = dynamic_cast<TRoom*>(this);
    TPocket* found = room ? room->FindPocket(pocket) : nullptr;
    return found && found->HasHintCandidates();
}

bool TGameSpace::RoomHasHint(const std::string& name, bool allowCurrent)
{
    TRoom* room = FindRoomSpace(name);
    // With no space manager installed, the current-room exclusion is skipped.
    if (!room || (!allowCurrent && GameSpaceManager && room == GameSpaceManager->mCurrent))
        return false;
    return room->HasHintCandidates();
}

std::string TGameSpace::GetRootName() const
{
    // The outermost enclosing space with a non-empty name wins; without parents it is the space's
    // own name.
    std::string root = mName;
    for (const TGameSpace* p = mParentSpace; p; p = p->mParentSpace)
        if (!p->mName.empty())
            root = p->mName;
    return root;
}

// ---- state ----

void TGameSpace::SaveState(TBaseBuffer& buffer)
{
    // The full name is cached on first use, so the same label is written and expected even if a
    // parent's name changes later.
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.WriteLabel("gamespace_" + mFullNameCache);
    buffer.WriteString(mName);
    buffer.WriteBool(mSavedFlag);
    buffer.WriteBool(mHintUsed);
    buffer.WriteString(mSavedText);
    // Play time is stored as whole milliseconds in four bytes, lowest first: 2.5 s becomes 2500,
    // written as C4 09 00 00.
    const int32_t t = int32_t(mPlayTime * 1000.0f);
    for (int shift = 0; shift < 32; shift += 8)
        buffer.PutByte(uint8_t((uint32_t(t) >> shift) & 0xFF));
    for (TEffector* effector : mEffectors) {
        // Each effector's state goes into its own blob so a reader can take it as one unit.
        TBufferBin blob;
        effector->SaveState(blob);
        buffer.WriteBlob(blob);
    }
    mTweenX.SaveState(buffer);
    mTweenY.SaveState(buffer);
    SaveObjects(buffer);
}

void TGameSpace::LoadState(TBaseBuffer& buffer)
{
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.ReadLabel("gamespace_" + mFullNameCache);
    mName = buffer.ReadString();
    // Each flag is read as one byte; any nonzero value counts as true.
    mSavedFlag = buffer.ReadByte() != 0;
    mHintUsed = buffer.ReadByte() != 0;
    mSavedText = buffer.ReadString();
    uint32_t t = 0;
    for (int shift = 0; shift < 32; shift += 8)
        t |= uint32_t(buffer.GetByte()) << shift;
    // Converted through int32_t, so a negative saved time comes back negative.
    mPlayTime = float(int32_t(t)) / 1000.0f;
    for (TEffector* effector : mEffectors) {
        TBufferBin blob;
        buffer.ReadBlob(blob);
        effector->LoadState(blob);
    }
    mTweenX.LoadState(buffer);
    mTweenY.LoadState(buffer);
    // The restored tween values are applied at once, not at the next update.
    SetPosition(mTweenX.mValue, mTweenY.mValue);
    LoadObjects(buffer);
}

void TGameSpace::SaveObjects(TBaseBuffer& buffer)
{
    for (TObject* object : mObjects) {
        TBufferBin blob;
        object->SaveState(blob);
        buffer.WriteBlob(blob);
    }
}

void TGameSpace::LoadObjects(TBaseBuffer& buffer)
{
    // One blob per top-level object in list order; the count must equal the saved count.
    for (TObject* object : mObjects) {
        TBufferBin blob;
        buffer.ReadBlob(blob);
        object->LoadState(blob);
    }
}

// ---- update and drawing ----

bool TGameSpace::Update(float dt)
{
    // Both tweens advance before the position is set from their two values.
    mTweenY.Update(dt);
    mTweenX.Update(dt);
    SetPosition(mTweenX.mValue, mTweenY.mValue);
    if (mShowEffector)
        mShowEffector->Update(dt);
    // The flag gates only the object updates; the tweens, show effector and one-shot effects still
    // run.
    if (mUpdateObjects)
        for (TObject* object : mObjects)
            object->Update(dt);
    UpdateEffect(mHintEffect, dt);
    UpdateEffect(mHintEffect2, dt);
    UpdateEffect(mOverlayEffect, dt);
    return false;
}

void TGameSpace::DrawLayer(int layer)
{
    // Only top-level objects whose mDrawZ equals the layer are drawn; Draw, DrawMiddleLayer and
    // DrawTopLayer use layers 0, 1 and 2.
    const bool clip = BeginClip();
    for (TObject* object : mObjects)
        if (object->mDrawZ == layer)
            object->Draw();
    if (clip)
        EndClip();
}

bool TGameSpace::BeginClip() const
{
    TRendererInfo* info = TRendererInfo::Get();
    SDL_Renderer* renderer = info ? info->mRenderer : nullptr;
    // No renderer or a non-positive width means no clip, and false tells DrawLayer to skip
    // EndClip.
    if (!renderer || mClipRect[2] <= 0)
        return false;
    // Shifted by the display offset like every sprite, so the rectangle
    // cuts the same design area on every screen shape.
    const SDL_Rect r{mClipRect[0] + Display().offsetX, mClipRect[1] + Display().offsetY, mClipRect[2], mClipRect[3]};
    SDL_RenderSetClipRect(renderer, &r);
    return true;
}

void TGameSpace::EndClip() const
{
    if (TRendererInfo* info = TRendererInfo::Get(); info && info->mRenderer)
        SDL_RenderSetClipRect(info->mRenderer, nullptr);
}

void TGameSpace::DrawOverlay()
{
    if (mOverlayEffect)
        mOverlayEffect->Draw();
}

// ---- input ----

bool TGameSpace::OnMouseDown(TMouseEvent& event)
{
    // The pressed object is reset on every down, and the walk runs from the last object, the
    // topmost.
    mPressedObject = nullptr;
    mToolInHand = event.tool;
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        TObject* object = *it;
        // Objects out of clicks are skipped, so the click can reach an object below them.
        if (HasClicksLeft(*object) && object->OnMouseDown(event)) {
            mPressedObject = object;
            return true;
        }
    }
    return false;
}

bool TGameSpace::OnMouseMove(TMouseEvent& event)
{
    mToolInHand = event.tool;
    bool hovered = false;
    bool taken = false;
    // Unlike down and up, every object receives the move; the result is true if any of them took
    // it.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->OnMouseMove(event, hovered))
            taken = true;
    return taken;
}

bool TGameSpace::OnMouseUp(TMouseEvent& event)
{
    // The first object that takes the release, topmost first, ends the walk.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->OnMouseUp(event))
            return true;
    return false;
}

// ---- lookups ----

TObject* TGameSpace::FindObject(const std::string& name)
{
    // Each top-level object is checked before its own subtree, and both before later top-level
    // objects.
    for (TObject* object : mObjects) {
        if (object->mName == name)
            return object;
        if (TObject* found = object->FindChild(name))
            return found;
    }
    return nullptr;
}

TObject* TGameSpace::FindMarkedObject()
{
    // The topmost object with the mouse inside counts as marked.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->mMouseInside)
            return *it;
    return nullptr;
}

TObject* TGameSpace::FindObjectAt(bool respectLock, int x, int y)
{
    // A carried tool is tested at its own hot spot, not the mouse point.
    if (mToolInHand) {
        x = mToolInHand->mPositionX;
        y = mToolInHand->mPositionY;
    }
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        TObject* object = *it;
        if (!object->IsUnderMouse(x, y, respectLock))
            continue;
        // A hit on a child resolves to that child's hit object unless the object ignores its
        // sub-objects.
        if (object->mHitChild && !object->mIgnoreSubObjects)
            return object->mHitChild->GetHitObject();
        return object;
    }
    return nullptr;
}

TObject* TGameSpace::FindObjectByToolName(const std::string& name)
{
    for (TObject* object : mObjects)
        if (TObject* found = object->FindByToolName(name))
            return found;
    return nullptr;
}

bool TGameSpace::FindToolTargets(const std::vector<TObject*>& candidates, std::vector<TObject*>& out)
{
    // The output always has one slot per candidate, null where no target was found.
    out.assign(candidates.size(), nullptr);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const TObject* candidate = candidates[i];
        if (!candidate || candidate->mGiveTools.empty())
            continue;
        // A tool that is not among the global tools has no target.
        TTool* tool = FindToolByName(GlobalTools(), candidate->mGiveTools.front().mName);
        if (!tool)
            continue;
        for (TObject* object : mObjects) {
            if (object->AcceptsTools() && object->CanUseTool(tool)) {
                out[i] = object;
                break;
            }
            out[i] = object->FindChildForTool(tool);
        }
    }
    return !out.empty();
}

TObject* TGameSpace::FindParentOf(const TObject* object)
{
    for (TObject* top : mObjects) {
        // The direct children of each top-level object are checked first, then each child searches
        // its own subtree.
        if (std::find(top->mChildren.begin(), top->mChildren.end(), object) != top->mChildren.end())
            return top;
        for (TObject* child : top->mChildren)
            if (TObject* found = child->FindParentOf(object))
                return found;
    }
    return nullptr;
}

bool TGameSpace::GetCursorNameAt(int x, int y, std::string& out)
{
    TObject* object = FindObjectAt(x, y);
    // Nothing hit, a hidden object or a locked object gives an empty name and false.
    if (!object || !object->IsVisible() || object->IsLocked()) {
        out.clear();
        return false;
    }
    if (!object->mCursor.empty()) {
        out = object->mCursor;
        return true;
    }
    // An object's own cursor wins. Below the click limit, an object that gives tools shows
    // "active". At the limit, or for an object that accepts no tools, it shows "glass" if it links
    // to a pocket, minigame, room or dialog, otherwise an empty name, still with true. The
    // remaining case, below the limit and accepting tools but giving none, shows "tool".
    const bool belowLimit = object->mClickCount < object->mMaxClicks - 1;
    if (belowLimit && !object->mGiveTools.empty()) {
        out = "active";
    } else if (!belowLimit || object->mAcceptTools.empty()) {
        const bool linked = !object->mPocket.empty() || !object->mMinigame.empty() || !object->mRoomXo.empty() ||
                            !object->mDialog.empty();
        out = linked ? "glass" : "";
    } else {
        out = "tool";
    }
    return true;
}

void TGameSpace::NotifyObjects(std::vector<TObject*>& list)
{
    for (TObject* object : mObjects)
        object->CollectHintTargets(list);
}

void TGameSpace::ClearObjects(bool destroy)
{
    // Every object is cleared even when it is kept.
    for (TObject* object : mObjects)
        object->Clear();
    if (!destroy)
        return;
    for (TObject* object : mObjects)
        delete object;
    mObjects.clear();
    mPressedObject = nullptr;
}

void TGameSpace::BroadcastSignal(int value)
{
    for (TObject* object : mObjects)
        object->OnSpaceSignal(value);
}

void TGameSpace::BroadcastReset(int value)
{
    for (TObject* object : mObjects)
        object->OnSpaceReset(value);
}

bool TGameSpace::ContainsPoint(int px, int py) const
{
    // The rectangle is half-open: with x 100 and w 50 it covers 100 to 149, and a zero size
    // contains no point.
    return mRectX <= px && px < mRectX + mRectW && mRectY <= py && py < mRectY + mRectH;
}
