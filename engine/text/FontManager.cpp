#include "engine/text/FontManager.h"

#include "engine/core/Xml.h"
#include "engine/text/ImageFont.h"

static TFontManager* gFontManager = nullptr;

TFontManager* TFontManager::Instance()
{
    if (!gFontManager)
        gFontManager = new TFontManager();
    return gFontManager;
}

void TFontManager::Delete()
{
    delete gFontManager;
    gFontManager = nullptr;
}

TFontManager::~TFontManager() = default;

void TFontManager::LoadFromXml(const TiXmlElement* root)
{
    if (!root)
        return;
    for (const TiXmlElement* e = root->FirstChildElement("font"); e; e = e->NextSiblingElement("font")) {
        const std::string name = XmlGetString(e, "name", "");
        const std::string id = XmlGetString(e, "id", "");
        // Nothing refers to a replaced font yet, so it goes at once.
        mFonts[id] = std::make_unique<ImageFont>(name);
    }
}

ImageFont* TFontManager::GetFont(const std::string& id) const
{
    auto it = mFonts.find(id);
    return it == mFonts.end() ? nullptr : it->second.get();
}
