/*
 * Reads the holder items from an XML file into the process-wide list. Load throws away any earlier
 * list, makes a fresh one and builds one item per "item" child, prefixing its picture names with
 * the "common" element's folder. Clear deletes the items, and also the list when asked. The shared
 * XML document is closed on both the failure and the success path.
 */
#include "game/board/ScoresHolder.h"

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"

TScoresHolderList* ScoresHolderItems = nullptr;

void TScoresHolderItem::LoadFromXml(TiXmlElement* element, const std::string& folder)
{
    id = XmlGetInt(element, "id", 0);
    sprite.mImageName = folder + XmlGetString(element, "image", "");
    topStrip.LoadFromXml(element, folder);
    bottomStrip.LoadFromXml(element, folder);
    tsy = XmlGetInt(element, "tsy", 0);
    tsx = XmlGetInt(element, "tsx", 0);
    bsy = XmlGetInt(element, "bsy", 0);
    bsx = XmlGetInt(element, "bsx", 0);
    alpha = XmlGetFloat(element, "alpha", 1.0f);
    // Must follow the offset reads above, since it copies tsx, tsy, bsx and bsy into the strips'
    // positions.
    PlaceSprites();
}

void TScoresHolderItem::PlaceSprites()
{
    sprite.mX = 0.0f;
    sprite.mY = 0.0f;
    sprite.mCentered = true;
    topStrip.mSprite.mX = float(tsx);
    topStrip.mSprite.mY = float(tsy);
    topStrip.mSprite.mCentered = false;
    bottomStrip.mSprite.mX = float(bsx);
    bottomStrip.mSprite.mY = float(bsy);
    bottomStrip.mSprite.mCentered = false;
}

void TScoresHolder::Load(const std::string& path)
{
    Clear(true);
    // A list is made even when the file fails, so ScoresHolderItems is non-null after any Load.
    ScoresHolderItems = new TScoresHolderList();
    TiXmlElement* root = XmlOpenShared(path);
    if (!root) {
        TLogger::Log("scoresholder: nothing read from %s", path.c_str());
        XmlCloseShared();
        return;
    }
    const TiXmlElement* common = root->FirstChildElement("common");
    const std::string folder = common ? XmlGetString(common, "folder", "") : std::string();
    for (TiXmlElement* child = root->FirstChildElement("item"); child; child = child->NextSiblingElement("item")) {
        auto* item = new TScoresHolderItem();
        item->LoadFromXml(child, folder);
        ScoresHolderItems->push_back(item);
    }
    XmlCloseShared();
}

void TScoresHolder::Clear(bool destroy)
{
    if (!ScoresHolderItems)
        return;
    for (TScoresHolderItem* item : *ScoresHolderItems)
        delete item;
    ScoresHolderItems->clear();
    if (destroy) {
        delete ScoresHolderItems;
        ScoresHolderItems = nullptr;
    }
}
