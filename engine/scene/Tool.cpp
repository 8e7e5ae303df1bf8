/*
 * Implements tools: objects with collectable parts, a power tween, and take and apply effects made
 * by name from a registry. A tool reads its setup from XML, keeps image paths for flight and
 * inventory sprites and loads their textures only on LoadTextures. It picks sprites and hand or
 * hot points from its collection count and flight index, and saves and restores its progress. Free
 * functions build tool lists from a "tools" element through the host factory or the registered
 * makers. They also find tools by id and load or unload textures for every tool, or only for the
 * global tools of one owner.
 */
#include "engine/scene/Tool.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"

// When set, this replaces the registered makers in LoadTools.
TProcessValue<THostToolFactory*> HostToolFactory(nullptr);

std::map<std::string, std::function<TToolEffect*()>>& NamedEffects()
{
    // A function-local static, so the map exists whenever it is first reached, even during another
    // file's static initialisation.
    static std::map<std::string, std::function<TToolEffect*()>> effects;
    return effects;
}

TTool::~TTool()
{
    DeleteEffects();
}

bool TTool::IsComplete() const
{
    // A global tool is always complete. With sub-parts, every sub-part must be collected and the
    // count is ignored. Otherwise the count decides: 2 of 3 parts is not complete.
    if (mGlobal)
        return true;
    if (!mSubParts.empty()) {
        for (const TToolSubPart& part : mSubParts)
            if (!part.mCollected)
                return false;
        return true;
    }
    return mCollectedParts >= mPartsNeeded;
}

bool TTool::WillCompleteWithOneMore() const
{
    if (mGlobal || !mSubParts.empty())
        return IsComplete();
    // Widened to 64 bits, so one more than INT32_MAX does not overflow; with sub-parts the answer
    // is just the present completeness.
    return int64_t(mCollectedParts) + 1 >= mPartsNeeded;
}

void TTool::Release()
{
    DeleteEffects();
    // The power is zeroed and marked done, so UpdatePower leaves it at rest.
    mPower.mFrom = mPower.mValue = mPower.mTo = 0.0f;
    mPower.mDone = true;
}

TToolEffect* TTool::MakeEffect(const std::string& name)
{
    auto it = NamedEffects().find(name);
    // An unknown name or an empty maker gives null, and a made effect is reset before it is handed
    // out.
    if (it == NamedEffects().end() || !it->second)
        return nullptr;
    TToolEffect* effect = it->second();
    if (effect)
        effect->Reset();
    return effect;
}

void TTool::OnTake()
{
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->Play(mTakeSound);
    // Any earlier take effect is deleted before the new one is made; without a name the tool is
    // left with none.
    delete mTakeEffect;
    mTakeEffect = nullptr;
    mHandState = 2;
    if (!mTakeEffectName.empty())
        mTakeEffect = MakeEffect(mTakeEffectName);
}

void TTool::OnApply(int x, int y, int counter)
{
    (void)x, (void)y, (void)counter;
    // The position and counter are not used; only the apply effect, sound and hand state change.
    delete mApplyEffect;
    mApplyEffect = nullptr;
    if (!mApplyEffectName.empty())
        mApplyEffect = MakeEffect(mApplyEffectName);
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->Play(mApplySound);
    mHandState = 0;
    TLogger::LogDebug("tool %s apply none", mId.c_str());
}

void TTool::CollectPart(const std::string& name)
{
    // Only the first sub-part with a matching name is marked. The count still rises for an empty
    // or unmatched name, and it stops at INT32_MAX.
    if (!name.empty())
        for (TToolSubPart& part : mSubParts)
            if (part.mName == name) {
                part.mCollected = true;
                break;
            }
    if (mCollectedParts < INT32_MAX)
        ++mCollectedParts;
}

void TTool::UncollectPart(const std::string& name)
{
    if (name.empty())
        return;
    // Only the flag is cleared; the collected count stays as it is.
    for (TToolSubPart& part : mSubParts)
        if (part.mName == name) {
            part.mCollected = false;
            break;
        }
}

void TTool::UpdatePower(float dt)
{
    // The power tween advances only with a nonzero power time, and the take effect is deleted when
    // the tween's Update returns true.
    if (mPowerTime != 0.0f && mPower.Update(dt)) {
        delete mTakeEffect;
        mTakeEffect = nullptr;
    }
    // An effect whose Update returns true is deleted and nulled, so drawing and the destructor
    // skip it.
    for (TToolEffect** effect : {&mTakeEffect, &mApplyEffect})
        if (*effect && (*effect)->Update(dt)) {
            delete *effect;
            *effect = nullptr;
        }
}

void TTool::DeleteEffects()
{
    // Pointers are nulled after deletion, so the destructor, Release and later deletes never free
    // an effect twice.
    delete mTakeEffect;
    mTakeEffect = nullptr;
    delete mApplyEffect;
    mApplyEffect = nullptr;
}

void TTool::DrawAt(int x, int y, int a, int b)
{
    // The take effect is drawn first, so the apply effect lies over it.
    if (mTakeEffect)
        mTakeEffect->DrawAt(x, y, a, b);
    if (mApplyEffect)
        mApplyEffect->DrawAt(x, y, a, b);
}

void TTool::DrawOverAt(int x, int y, int a, int b)
{
    if (mTakeEffect)
        mTakeEffect->DrawOverAt(x, y, a, b);
    if (mApplyEffect)
        mApplyEffect->DrawOverAt(x, y, a, b);
}

void TTool::SaveState(TBaseBuffer& buffer)
{
    // The id in the label ties the record to this tool. Sub-part flags are written with no count,
    // so LoadState needs the same sub-parts from the same XML.
    buffer.WriteLabel("tool" + mId);
    buffer.WriteBool(mConnected);
    buffer.WriteInt32(mCurrentPart);
    buffer.WriteInt32(mCollectedParts);
    buffer.WriteInt32(mUses);
    buffer.WriteInt32(mSavedA);
    buffer.WriteInt32(mSavedB);
    for (const TToolSubPart& part : mSubParts)
        buffer.WriteBool(part.mCollected);
}

void TTool::LoadState(TBaseBuffer& buffer)
{
    buffer.ReadLabel("tool" + mId);
    mConnected = buffer.ReadBool();
    mCurrentPart = buffer.ReadInt32();
    mCollectedParts = buffer.ReadInt32();
    mUses = buffer.ReadInt32();
    mSavedA = buffer.ReadInt32();
    mSavedB = buffer.ReadInt32();
    for (TToolSubPart& part : mSubParts)
        part.mCollected = buffer.ReadBool();
}

namespace {

// folder + item, or prefix + item without a folder.
std::string InFolder(const std::string& folder, const std::string& item, const std::string& prefix)
{
    // No separator is added: folder "textures/tools/axe" with item "/a" gives
    // "textures/tools/axe/a".
    return folder.empty() ? prefix + item : folder + item;
}

std::vector<std::string> ReadList(TiXmlElement* element, const char* name, char separator)
{
    std::vector<std::string> list;
    SplitString(XmlGetString(element, name, ""), separator, list);
    return list;
}

void ReadPoint(TiXmlElement* element, const char* xName, const char* yName, std::vector<TIntPoint>& points)
{
    // Missing attributes give (0, 0). The tool's own point goes first, and each child tool appends
    // one more.
    points.push_back(TIntPoint{XmlGetInt(element, xName, 0), XmlGetInt(element, yName, 0)});
}

} // namespace

void TTool::LoadFromXml(TiXmlElement* element)
{
    if (!element)
        return;
    mId = XmlGetString(element, "id", "");
    mUses = XmlGetInt(element, "maxclicks", 1);
    mAlwaysVisibleConnected = XmlGetBool(element, "alwaysvisibleconnected", false);
    mHideConnected = XmlGetBool(element, "hideconnected", true);
    mPartsNeeded = XmlGetInt(element, "parts", 1);
    mScaling = XmlGetBool(element, "scaling", true);

    // The power tween is set at rest at the power value.
    const float power = XmlGetFloat(element, "power", 1.0f);
    mPower.mFrom = mPower.mValue = mPower.mTo = power;
    mPower.mElapsed = 0.0f;
    mPower.mDone = true;
    mPowerTime = XmlGetFloat(element, "powertime", 0.0f);

    mTakeEffectName = XmlGetString(element, "effect", "");
    mApplyEffectName = XmlGetString(element, "effectapply", "");
    mReleaseTime = XmlGetFloat(element, "releasetime", 0.0f);
    mSpecial = XmlGetBool(element, "special", false);
    mParam1 = XmlGetString(element, "param1", "");
    mParam2 = XmlGetString(element, "param2", "");
    mParam3 = XmlGetString(element, "param3", "");
    mWeight = XmlGetInt(element, "weight", 0);
    mMinY = XmlGetInt(element, "miny", -10000);
    mLoadOnStart = XmlGetBool(element, "loadonstart", false);
    mApplySound = XmlGetString(element, "sound", "");
    mTakeSound = XmlGetString(element, "soundtake", "");

    mRtaa = ReadList(element, "rtaa", ',');
    mRtar = ReadList(element, "rtar", ',');
    mRoaa = ReadList(element, "roaa", ',');
    mRoar = ReadList(element, "roar", ',');
    mAoaa = ReadList(element, "aoaa", ',');
    mAoar = ReadList(element, "aoar", ',');

    std::string folder = XmlGetString(element, "folder", "");
    // Example: folder "axe" without "img" gives the image "textures/tools/axe/wnd"; with neither
    // attribute the name is "/wnd".
    if (!folder.empty())
        folder = "textures/tools/" + folder;
    const std::string img = XmlGetString(element, "img", "");
    mImageName = folder + (img.empty() ? "/wnd" : img);

    mInventoryImages.clear();
    for (const std::string& item : ReadList(element, "imginv", ','))
        mInventoryImages.push_back(InFolder(folder, item, ""));
    // Without "imginv" there is still exactly one inventory entry: folder + "/inv", or an empty
    // name when there is no folder.
    if (mInventoryImages.empty())
        mInventoryImages.push_back(folder.empty() ? std::string() : folder + "/inv");

    mFlightImages.clear();
    // Without a folder, flight images get the "textures/" prefix.
    for (const std::string& item : ReadList(element, "imgfly", ','))
        mFlightImages.push_back(InFolder(folder, item, "textures/"));

    mHotPoints.clear();
    mHandPoints.clear();
    ReadPoint(element, "hx", "hy", mHotPoints);
    ReadPoint(element, "handx", "handy", mHandPoints);

    mParts.clear();
    // Each child "tool" is a part whose inventory and flight images and points are appended after
    // the tool's own, so point i + 1 belongs to child i.
    for (TiXmlElement* e = element->FirstChildElement("tool"); e; e = e->NextSiblingElement("tool")) {
        TToolPart part;
        part.mId = XmlGetString(e, "id", "");
        part.mParam1 = XmlGetString(e, "param1", "");
        part.mParam2 = XmlGetString(e, "param2", "");
        part.mParam3 = XmlGetString(e, "param3", "");
        const std::string partImg = XmlGetString(e, "img", "");
        if (!partImg.empty())
            part.mImageName = "textures/" + partImg;
        const std::string inv = XmlGetString(e, "imginv", "");
        if (!inv.empty())
            mInventoryImages.push_back("textures/" + inv);
        const std::string fly = XmlGetString(e, "imgfly", "");
        if (!fly.empty())
            mFlightImages.push_back("textures/" + fly);
        ReadPoint(e, "hx", "hy", mHotPoints);
        ReadPoint(e, "handx", "handy", mHandPoints);
        mParts.push_back(std::move(part));
    }

    // The sprites are sized to the image lists but get no images until LoadTextures.
    mFlightSprites.assign(mFlightImages.size(), TSprite());
    mInventorySprites.assign(mInventoryImages.size(), TSprite());
    mFlightIndex = 0;

    mRoom = XmlGetString(element, "room", "");
    mToolNames = ReadList(element, "tool", ',');
    mToolFlags.assign(mToolNames.size(), 0);
    mSubPartsInOrder = XmlGetInt(element, "subpurtsdraw", 0);

    mSubParts.clear();
    std::vector<std::string> groups;
    // Groups are separated by ';' and each holds "name,first,second"; a group without exactly
    // three items is skipped, so "key,k1,k2;bad" gives one sub-part. Sub-part sprites get their
    // images here already.
    SplitString(XmlGetString(element, "subtools", ""), ';', groups);
    for (const std::string& group : groups) {
        std::vector<std::string> items;
        if (SplitString(group, ',', items) != 3)
            continue;
        TToolSubPart part;
        part.mName = items[0];
        part.mFirst.SetImage(InFolder(folder, items[1], "textures/"));
        part.mSecond.SetImage(InFolder(folder, items[2], "textures/"));
        mSubParts.push_back(std::move(part));
    }
}

void TTool::LoadTextures()
{
    // The flag makes repeated calls do nothing until UnloadTextures clears it.
    if (mImagesLoaded)
        return;
    for (size_t i = 0; i < mFlightSprites.size(); ++i)
        mFlightSprites[i].SetImage(mFlightImages[i]);
    for (size_t i = 0; i < mInventorySprites.size(); ++i)
        mInventorySprites[i].SetImage(mInventoryImages[i]);
    for (TToolPart& part : mParts)
        part.mSprite.SetImage(part.mImageName);
    for (TToolSubPart& part : mSubParts) {
        // A copy of the name is passed, so SetImage never receives a reference to the member it
        // may overwrite.
        part.mFirst.SetImage(std::string(part.mFirst.mImageName));
        part.mSecond.SetImage(std::string(part.mSecond.mImageName));
    }
    mImagesLoaded = true;
}

namespace {

void DropTexture(TSprite& sprite)
{
    // Only sprites that hold both a texture and a name are released.
    if (sprite.mTexture && !sprite.mImageName.empty())
        sprite.ReleaseImage();
}

} // namespace

void TTool::UnloadTextures()
{
    if (!mImagesLoaded)
        return;
    for (TSprite& sprite : mFlightSprites)
        DropTexture(sprite);
    for (TSprite& sprite : mInventorySprites)
        DropTexture(sprite);
    for (TToolPart& part : mParts)
        DropTexture(part.mSprite);
    for (TToolSubPart& part : mSubParts) {
        DropTexture(part.mFirst);
        DropTexture(part.mSecond);
    }
    mImagesLoaded = false;
}

void TTool::LoadImage()
{
    // The main image is loaded apart from LoadTextures and is not tracked by its flag.
    if (!mImageName.empty())
        mSprite.SetImage(mImageName);
}

void TTool::UnloadImage()
{
    if (!mImageName.empty())
        DropTexture(mSprite);
}

std::string TTool::GetActiveName() const
{
    // A restored current part may lie outside the parts: the id stands then.
    if (!mParts.empty() && !mConnected && mCurrentPart >= 0 && size_t(mCurrentPart) < mParts.size())
        return mParts[size_t(mCurrentPart)].mId;
    return mId;
}

namespace {

// The point the flight index selects (or the last flight sprite's), point 0
// when that position lies outside the points or the tool is not in flight.
TIntPoint FlightPoint(const TTool& tool, const std::vector<TIntPoint>& points)
{
    if (points.empty())
        return TIntPoint{};
    // Example: 3 points, flight index 5 and 2 flight sprites give points[1]; a connected tool, or
    // one without flight images, uses point 0.
    if (!tool.mFlightImages.empty() && !tool.mConnected) {
        int64_t at = tool.mFlightIndex;
        if (at < 0 || size_t(at) >= points.size())
            at = int64_t(tool.mFlightSprites.size()) - 1;
        if (at >= 0 && size_t(at) < points.size())
            return points[size_t(at)];
    }
    return points[0];
}

} // namespace

TIntPoint TTool::GetHandPoint() const
{
    return FlightPoint(*this, mHandPoints);
}

TIntPoint TTool::GetHotPoint() const
{
    return FlightPoint(*this, mHotPoints);
}

TSprite TTool::GetFlySprite() const
{
    // With no valid flight sprite, the inventory sprite for the collection count is used.
    if (!mFlightImages.empty() && mFlightIndex >= 0 && size_t(mFlightIndex) < mFlightSprites.size())
        return mFlightSprites[size_t(mFlightIndex)];
    return GetInventorySprite("");
}

TSprite TTool::GetInventorySprite(const std::string& name) const
{
    // The count picks the sprite: 2 collected selects index 1.
    const int64_t last = int64_t(mCollectedParts) - 1;
    if (!name.empty() || !mSubParts.empty()) {
        // In-order sub-parts are chosen by count; otherwise by name, and an unmatched name falls
        // through to the inventory sprites.
        if (mSubPartsInOrder != 0) {
            // Before anything is collected (or past the sub-parts) the tool's
            // own first inventory picture stands in.
            if (last >= 0 && size_t(last) < mSubParts.size())
                return mSubParts[size_t(last)].mSecond;
            return mInventorySprites.empty() ? TSprite() : mInventorySprites[0];
        } else {
            for (const TToolSubPart& part : mSubParts)
                if (part.mName == name)
                    return part.mSecond;
        }
    }
    if (last >= 0 && size_t(last) < mInventorySprites.size())
        return mInventorySprites[size_t(last)];
    return mInventorySprites.empty() ? TSprite() : mInventorySprites[0];
}

void TTool::SetPower(float level)
{
    // A positive level tweens from the level down to 0; any other level tweens from 0 to the
    // level, over the absolute power time.
    const float duration = std::fabs(mPowerTime);
    if (level > 0.0f)
        mPower.Start(level, 0.0f, duration, true);
    else
        mPower.Start(0.0f, level, duration, true);
    if (!mTakeEffectName.empty()) {
        delete mTakeEffect;
        mTakeEffect = MakeEffect(mTakeEffectName);
    }
}

std::vector<TTool*>& GlobalTools()
{
    static std::vector<TTool*> tools;
    return tools;
}

void FreeGlobalTools()
{
    // Every tool is deleted and the list emptied, so no pointer to a freed tool stays in it.
    for (TTool* tool : GlobalTools())
        delete tool;
    GlobalTools().clear();
}

namespace {

std::vector<TToolMaker>& ToolMakers()
{
    static std::vector<TToolMaker> makers;
    return makers;
}

} // namespace

void AddToolMaker(TToolMaker maker)
{
    // Null and duplicate makers are ignored; makers are asked in the order they were added.
    if (maker && std::find(ToolMakers().begin(), ToolMakers().end(), maker) == ToolMakers().end())
        ToolMakers().push_back(maker);
}

TTool* CreateTool(const std::string& type)
{
    // The first maker that returns a tool wins; if none does, a plain TTool is made.
    for (TToolMaker maker : ToolMakers())
        if (TTool* tool = maker(type))
            return tool;
    return new TTool();
}

void LoadTools(std::vector<TTool*>& tools, TiXmlElement* element, bool global, const std::string& owner)
{
    TiXmlElement* list = element ? element->FirstChildElement("tools") : nullptr;
    // Only the "tool" children of the first "tools" child are read.
    if (!list)
        return;
    for (TiXmlElement* e = list->FirstChildElement("tool"); e; e = e->NextSiblingElement("tool")) {
        const std::string type = XmlGetString(e, "type", "");
        // With a host factory the makers are not asked, and a null result skips the element.
        TTool* tool = HostToolFactory ? HostToolFactory->Create(type) : CreateTool(type);
        if (!tool)
            continue;
        tool->LoadFromXml(e);
        if (global) {
            tool->mGlobal = true;
            tool->mOwner = owner;
        }
        // Ids are checked against the whole list, including tools loaded before this call; a
        // duplicate is parsed, logged and deleted.
        if (FindToolByName(tools, tool->mId)) {
            TLogger::LogDebug("Duplicated tool %s", tool->mId.c_str());
            delete tool;
            continue;
        }
        tools.push_back(tool);
    }
}

TTool* FindToolByName(const std::vector<TTool*>& tools, const std::string& name)
{
    for (TTool* tool : tools)
        if (tool && tool->mId == name)
            return tool;
    return nullptr;
}

namespace {

template <typename Action>
void ForOwnedTools(std::vector<TTool*>& tools, bool ownerOnly, const std::string& owner, Action action)
{
    // Null entries are skipped; owner-only mode keeps just the global tools of the given owner.
    for (TTool* tool : tools)
        if (tool && (!ownerOnly || (tool->mGlobal && tool->mOwner == owner)))
            action(*tool);
}

} // namespace

void LoadToolTextures(std::vector<TTool*>& tools, bool ownerOnly, const std::string& owner)
{
    // Owner-only loading with an empty owner does nothing.
    if (ownerOnly && owner.empty())
        return;
    ForOwnedTools(tools, ownerOnly, owner, [](TTool& tool) { tool.LoadTextures(); });
}

void UnloadToolTextures(std::vector<TTool*>& tools, bool ownerOnly, const std::string& owner)
{
    ForOwnedTools(tools, ownerOnly, owner, [](TTool& tool) { tool.UnloadTextures(); });
}

std::vector<TToolRecord>& GivenToolRecords()
{
    static std::vector<TToolRecord> records;
    return records;
}
