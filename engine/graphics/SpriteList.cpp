/*
 * Reads a flip-book's items from XML, holding each as a heap object freed by Clear. It then steps
 * the current index on a timer and draws only that item, at the list position plus the item's own
 * offset.
 */
#include "engine/graphics/SpriteList.h"

#include <tinyxml.h>

#include "engine/core/Xml.h"

bool TSpriteList::LoadFromFile(const std::string& logicalPath, bool loadImages)
{
    TiXmlDocument* doc = nullptr;
    TiXmlElement* root = XmlOpenDocument(logicalPath, doc);
    if (root)
        ReadFromXml(root, loadImages);
    // The document is freed whether or not a root was found.
    delete doc;
    return root != nullptr;
}

void TSpriteList::ReadItem(TiXmlElement* element)
{
    auto* item = new TSpriteListItem();
    item->mName = XmlGetString(element, "name", "");
    item->mX = XmlGetInt(element, "x", 0);
    item->mY = XmlGetInt(element, "y", 0);
    mItems.push_back(item);
}

void TSpriteList::ReadFromXml(TiXmlElement* element, bool loadImages)
{
    if (!element)
        return;
    mItemTime = XmlGetFloat(element, "time", 0.2f);
    mX = float(XmlGetInt(element, "x", 0));
    mY = float(XmlGetInt(element, "y", 0));
    for (TiXmlElement* child = element->FirstChildElement("item"); child;
         child = child->NextSiblingElement("item"))
        ReadItem(child);
    // Items are appended to any already held, and mCount counts them all.
    mCount = static_cast<int32_t>(mItems.size());
    for (TSpriteListItem* item : mItems) {
        if (loadImages)
            item->mSprite.SetImage(item->mName);
        item->mCentred = false;
        item->mListX = static_cast<int32_t>(mX);
        item->mListY = static_cast<int32_t>(mY);
    }
}

void TSpriteList::SetPosition(float x, float y, bool centred)
{
    mX = x;
    mY = y;
    for (TSpriteListItem* item : mItems) {
        item->mListX = static_cast<int32_t>(x);
        item->mListY = static_cast<int32_t>(y);
        item->mCentred = centred;
    }
}

void TSpriteList::Update(float dt)
{
    // Without items there is nothing to step through (and no last item).
    if (!mPlaying || mCount <= 0)
        return;
    mElapsed += dt;
    // The leftover time is dropped, so one update never moves more than one item, however large dt
    // is.
    if (mElapsed >= mItemTime) {
        ++mCurrent;
        mElapsed = 0.0f;
        if (mCurrent >= mCount)
            mCurrent = mStayOnLast ? mCount - 1 : 0;
    }
}

void TSpriteList::Draw(float alphaMultiplier)
{
    if (!mPlaying || mCurrent < 0 || static_cast<size_t>(mCurrent) >= mItems.size())
        return;
    TSpriteListItem* item = mItems[static_cast<size_t>(mCurrent)];
    TSprite& sprite = item->mSprite;
    // Placement is written into the sprite at each draw, so a SetPosition takes effect on the next
    // frame.
    sprite.mCentered = item->mCentred;
    sprite.mX = float(item->mListX + item->mX);
    sprite.mY = float(item->mListY + item->mY);
    sprite.Draw(alphaMultiplier * mAlpha);
}

void TSpriteList::Clear()
{
    for (TSpriteListItem* item : mItems)
        delete item;
    mItems.clear();
}
