/*
 * Implements collectible items, the collection notes that display them, and the list that looks
 * them up. Collection data comes through two process-wide pointers, CollectionList and
 * CollectionEffectHost, which may be null and are checked at each use. Clicking an item credits
 * its points, marks its entry collected and starts an effect. The effect's done message, named
 * from the item id, then lets the host finish the collection. Notes dim to 0.3 of their alpha
 * until their collection or entry is collected, and entries fade in a points label on hover.
 */
#include "engine/objects/CollectionObjects.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/ObjectSupport.h"
#include "engine/ui/SimpleTextImage.h"

TProcessValue<TCollectionList*> CollectionList(nullptr);
TProcessValue<TCollectionEffectHost*> CollectionEffectHost(nullptr);

namespace {

// Joined with an item id, this forms the message name that the effect carries and the item
// subscribes to.
const char* const kEffectDone = "CollectionEffectDone";

// Alpha and sprite alpha become a x factor when that lies within 0 ... 1.
void ApplyFactor(TObject& object, float alpha, float factor)
{
    const float a = alpha * factor;
    // An out-of-range or NaN product leaves alpha untouched: alpha 1 with factor 0.3 gives 0.3,
    // but alpha 4 with factor 0.3 changes nothing.
    if (!(a >= 0.0f && a <= 1.0f))
        return;
    object.mAlpha = a;
    if (object.mSprite)
        object.mSprite->mAlpha = a;
}

} // namespace

TCollectionEntry* TCollectionList::FindItem(const std::string& name) const
{
    // Searches every collection in order, and with duplicate names the first entry found wins.
    for (const TCollection* collection : mCollections)
        for (TCollectionEntry* entry : collection->mEntries)
            if (entry->mName == name)
                return entry;
    return nullptr;
}

TCollection* TCollectionList::FindCollection(const std::string& name) const
{
    for (TCollection* collection : mCollections)
        if (collection->mName == name)
            return collection;
    return nullptr;
}

bool TCollectionList::HasCollectedItem(const TCollection& collection)
{
    return std::any_of(collection.mEntries.begin(), collection.mEntries.end(),
        [](const TCollectionEntry* e) { return e->mCollected; });
}

// ---- collection item ----

// The listener part unsubscribes itself when it goes.
TCollectionItemObject::~TCollectionItemObject() = default;

void TCollectionItemObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mItemId = XmlGetString(element, "iid", "");
    // Subscribes with the id just read, so the done message matches only this iid.
    TMyMessageManager::Instance()->Subscribe(this, kEffectDone + mItemId);
    mCursor = "active";
}

bool TCollectionItemObject::OnMouseDown(TMouseEvent& event)
{
    // The base must accept the press, and tool presses never collect.
    if (!TObject::OnMouseDown(event) || event.tool)
        return false;
    TCollectionEntry* entry = CollectionList ? CollectionList->FindItem(mItemId) : nullptr;
    if (!entry)
        return false;
    TUserInfo::Instance()->AddToCounter(entry->mPoints);
    entry->mCollected = true;
    PlayManagerSound("collection_item_catch");
    // The effect starts at the object's centre in whole units and carries the done message name,
    // the points and the id.
    if (CollectionEffectHost)
        CollectionEffectHost->StartCollectionEffect(TruncToInt(GetX()) + GetWidth() / 2,
            TruncToInt(GetY()) + GetHeight() / 2, mImageName, 0.5f, kEffectDone + mItemId, entry->mPoints, mItemId);
    SetVisible(false);
    return true;
}

void TCollectionItemObject::OnMessage(SharedPtr<TMyMessage> message)
{
    // Only the done message for this item's own id finishes its collection.
    if (message && message->GetName() == kEffectDone + mItemId && CollectionEffectHost)
        CollectionEffectHost->FinishCollection(mItemId);
}

// ---- collection note ----

void TNoteCollectionObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // The note is matched to a collection by its own object name. Without a list or a match, it
    // keeps the image from XML and its earlier factor.
    const TCollection* collection = CollectionList ? CollectionList->FindCollection(mName) : nullptr;
    if (!collection)
        return;
    mImageName = collection->mImageName;
    // Full alpha once any entry of the collection is collected, otherwise 0.3.
    mAlphaFactor = TCollectionList::HasCollectedItem(*collection) ? 1.0f : 0.3f;
}

void TNoteCollectionObject::LoadResources()
{
    TObject::LoadResources();
    // Applied after the base load so that the freshly loaded sprite is dimmed. The SetAlpha
    // override below keeps the factor for later alpha changes.
    ApplyFactor(*this, mAlpha, mAlphaFactor);
}

void TNoteCollectionObject::SetAlpha(float alpha)
{
    ApplyFactor(*this, alpha, mAlphaFactor);
}

// ---- collection note entry ----

TNoteCollectionItemObject::TNoteCollectionItemObject() : mLabel(std::make_unique<TSimpleTextImage>())
{
    mLabel->SetFont("default");
    mLabel->SetSize(100, 20);
    mLabel->mColor = TColorF{0.0f, 0.0f, 0.0f, 1.0f};
    // The label starts hidden, matching the fade tween at 0.
    mLabel->SetAlpha(0.0f);
    mTextFade.SetValue(0.0f);
}

TNoteCollectionItemObject::~TNoteCollectionItemObject() = default;

void TNoteCollectionItemObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mTextAlphaTime = XmlGetFloat(element, "text_alpha_time", 0.2f);
    const int ty = XmlGetInt(element, "ty", 0);
    const int tx = XmlGetInt(element, "tx", 0);
    mLabel->SetPos(tx, ty);
    mEntry = CollectionList ? CollectionList->FindItem(mName) : nullptr;
    if (!mEntry)
        return;
    mImageName = mEntry->mImageName;
    // Each entry stays dimmed until that entry itself is collected.
    mAlphaFactor = mEntry->mCollected ? 1.0f : 0.3f;
    char points[16];
    std::snprintf(points, sizeof points, "%d ", int(mEntry->mPoints));
    // The label reads the points, a space, then the "points" termin.
    mLabel->SetTextUtf8(points + ToUtf8(TTermins::Instance()->GetWText("points")));
    // Set only when an entry is found.
    mCheckOnlyBounds = true;
}

void TNoteCollectionItemObject::LoadResources()
{
    TObject::LoadResources();
    ApplyFactor(*this, mAlpha, mAlphaFactor);
}

void TNoteCollectionItemObject::SetAlpha(float alpha)
{
    ApplyFactor(*this, alpha, mAlphaFactor);
}

bool TNoteCollectionItemObject::Update(float dt)
{
    TObject::Update(dt);
    mTextFade.Update(dt);
    // The fade tween alone drives the label's alpha each frame.
    mLabel->SetAlpha(mTextFade.mValue);
    return false;
}

void TNoteCollectionItemObject::Draw()
{
    TObject::Draw();
    // Drawn after the object, so the label lies on top.
    mLabel->Draw();
}

void TNoteCollectionItemObject::OnMouseEnter(int x, int y)
{
    (void)x, (void)y;
    // Only collected entries show their label.
    if (!mEntry || !mEntry->mCollected)
        return;
    const float v = mTextFade.mValue;
    // The duration scales with the distance left, so a fade from 0.5 with a time of 0.2 takes 0.1
    // s, and a reversal midway keeps the same speed.
    mTextFade.Start(v, 1.0f, (1.0f - v) * mTextAlphaTime, true);
}

void TNoteCollectionItemObject::OnMouseLeave(int x, int y)
{
    (void)x, (void)y;
    const float v = mTextFade.mValue;
    // Always fades out; from 0 this takes no time.
    mTextFade.Start(v, 0.0f, v * mTextAlphaTime, true);
}
