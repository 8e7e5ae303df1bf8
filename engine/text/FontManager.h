#pragma once
// The font registry: the fonts of "fonts.xml" by id, created once at start-up
// and owned until shutdown. Main thread only.
#include <map>
#include <memory>
#include <string>

class ImageFont;
class TiXmlElement;

class TFontManager {
public:
    static TFontManager* Instance();
    // Deletes every font and the registry; the next Instance makes an empty one.
    static void Delete();

    // One font per child element "font" ("name": descriptor file, "id"). A
    // later font of the same id takes the earlier one's place; a descriptor
    // that fails to load is registered all the same.
    void LoadFromXml(const TiXmlElement* root);
    // The font registered under id (exact, case-sensitive), null when none.
    ImageFont* GetFont(const std::string& id) const;
    size_t Count() const { return mFonts.size(); }

private:
    TFontManager() = default;
    ~TFontManager();

    std::map<std::string, std::unique_ptr<ImageFont>> mFonts;
};
