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
    // One font per descriptor file read here; the others of the same file
    // are its copies and share its data, which nothing changes after the load.
    std::map<std::string, std::unique_ptr<ImageFont>> loaded;
    for (const TiXmlElement* e = root->FirstChildElement("font"); e; e = e->NextSiblingElement("font")) {
        const std::string name = XmlGetString(e, "name", "");
        const std::string id = XmlGetString(e, "id", "");
        std::unique_ptr<ImageFont>& first = loaded[name];
        if (!first)
            first = std::make_unique<ImageFont>(name);
        // Nothing refers to a replaced font yet, so it goes at once.
        mFonts[id].reset(first->Clone());
    }
}

ImageFont* TFontManager::GetFont(const std::string& id) const
{
    auto it = mFonts.find(id);
    return it == mFonts.end() ? nullptr : it->second.get();
}
