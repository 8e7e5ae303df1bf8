#pragma once
// One parsed font descriptor: the 8-bit character map, the glyph layers with
// their page images, and the defines of the file. Shared by every ImageFont
// made from it; nothing changes it after the load.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/text/DescParser.h"
#include "engine/text/FontImage.h"

class FontData;

// One character of one layer; all zero until a command sets it.
struct CharData {
    int x = 0, y = 0, w = 0, h = 0;  // where the glyph lies in the layer's image
    int offsetX = 0, offsetY = 0;    // where it is drawn relative to the pen
    // By the high byte of the following character: 256 signed offsets or none.
    std::vector<std::unique_ptr<std::array<int8_t, 256>>> kerning;
    int width = 0;  // advance
    int order = 0;  // added to the layer's base order

    // Kerning before the character next; 0 when none is kept.
    int KerningTo(char16_t next) const;
};

using GlyphPage = std::array<CharData, 256>;

class FontLayer {
public:
    explicit FontLayer(FontData* owner) : mOwner(owner) {}
    FontLayer(const FontLayer&) = delete;
    FontLayer& operator=(const FontLayer&) = delete;

    // Every field but the glyph pages.
    void CopySettingsFrom(const FontLayer& other);

    // The record of c, null when its page does not exist.
    const CharData* Find(char16_t c) const;
    bool HasPage(char16_t c) const { return mPages[c >> 8] != nullptr; }
    const GlyphPage* Page(int index) const { return mPages[size_t(index)].get(); }
    // The record of c, creating its page when missing.
    CharData& Make(char16_t c);

    FontData* mOwner;
    std::vector<std::u16string> mRequiredTags;
    std::vector<std::u16string> mExcludedTags;
    std::array<std::unique_ptr<GlyphPage>, 256> mPages;
    TColor32 mColorMult{0xFFFFFFFFu};
    TColor32 mColorAdd{0};
    FontImage mImage;
    int mDrawMode = -1;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1;
    int mPointSize = 0;  // size the glyphs were made at; 0: never scaled for point size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
};

class FontData : public DescParserW {
public:
    FontData();
    ~FontData() override;

    // Loads once; false (and nothing done) when already loaded.
    bool Load(const std::string& fileName);
    // Logs the failure with the file, line and command, and keeps its text;
    // always false.
    bool Error(const std::u16string& text) override;
    bool HandleCommand(ListDataElement& command) override;
    // The layer named by a single token; null (reported) otherwise.
    FontLayer* GetLayer(const DataElement* value);

    bool IsLoaded() const { return mLoaded; }
    // The text of a define of the loaded file (upper-cased name), or null.
    const std::u16string* DefineText(const std::u16string& name) const;
    const std::string& FileName() const { return mFileName; }
    int DefaultPointSize() const { return mDefaultPointSize; }
    uint8_t MapChar(unsigned c) const { return mCharMap[c & 0xFF]; }
    const std::vector<std::unique_ptr<FontLayer>>& Layers() const { return mLayers; }
    // The layer by name in any letter case, null when none.
    FontLayer* FindLayer(const std::u16string& name) const;

    int mUseCount = 0;  // ImageFonts sharing this data

private:
    struct Command;
    static const Command kCommands[];

    // A note that does not fail the command.
    void Report(const std::string& text);
    bool Finish(bool badType, bool sizeMismatch);
    bool ReadName(const DataElement* value, std::u16string& out);
    bool ReadInt(const DataElement* value, int& out);
    FontLayer* AddLayer(const std::u16string& name, FontLayer* layer);
    bool ReadColor(const DataElement* value, TColor32& out);
    bool SetCharInts(ListDataElement& cmd, int CharData::*field);

    bool CmdDefine(ListDataElement& cmd);
    bool CmdCreateHorzSpanRectList(ListDataElement& cmd);
    bool CmdSetDefaultPointSize(ListDataElement& cmd);
    bool CmdSetCharMap(ListDataElement& cmd);
    bool CmdCreateLayer(ListDataElement& cmd);
    bool CmdCreateLayerFrom(ListDataElement& cmd);
    bool CmdLayerRequireTags(ListDataElement& cmd);
    bool CmdLayerExcludeTags(ListDataElement& cmd);
    bool CmdLayerPointRange(ListDataElement& cmd);
    bool CmdLayerSetPointSize(ListDataElement& cmd);
    bool CmdLayerSetImage(ListDataElement& cmd);
    bool CmdLayerSetDrawMode(ListDataElement& cmd);
    bool CmdLayerSetColorMult(ListDataElement& cmd);
    bool CmdLayerSetColorAdd(ListDataElement& cmd);
    bool CmdLayerSetAscent(ListDataElement& cmd);
    bool CmdLayerSetAscentPadding(ListDataElement& cmd);
    bool CmdLayerSetLineSpacingOffset(ListDataElement& cmd);
    bool CmdLayerSetOffset(ListDataElement& cmd);
    bool CmdLayerSetCharWidths(ListDataElement& cmd);
    bool CmdLayerSetSpacing(ListDataElement& cmd);
    bool CmdLayerSetImageMap(ListDataElement& cmd);
    bool CmdLayerSetCharOffsets(ListDataElement& cmd);
    bool CmdLayerSetKerningPairs(ListDataElement& cmd);
    bool CmdLayerSetBaseOrder(ListDataElement& cmd);
    bool CmdLayerSetCharOrders(ListDataElement& cmd);
    bool SetLayerInt(ListDataElement& cmd, int FontLayer::*field);
    bool ReadTags(ListDataElement& cmd, std::vector<std::u16string> FontLayer::*field);

    bool mLoaded = false;
    int mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap;
    std::map<std::string, FontImage> mImageCache;
    std::map<std::u16string, std::u16string> mDefineTexts;
    std::vector<std::unique_ptr<FontLayer>> mLayers;
    std::map<std::u16string, FontLayer*> mLayerMap;
    std::string mFileName;
};
