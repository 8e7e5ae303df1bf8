// Everything the shipped fonts hold after the load, reduced to digests, so
// that work on the descriptor reader cannot change a single glyph, offset,
// kerning value, layer setting or define unnoticed. The expected values were
// taken from the reader as it stood before it was made faster; a deliberate
// change of the fonts (new data from tools/make_fonts.py) renews the table.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace gfxtest;

namespace {

// FNV-1a over 64-bit values.
class Digest {
public:
    // Feeds the eight bytes of v, lowest first, each xored in and then multiplied by the 64-bit
    // FNV prime. Digests therefore do not depend on byte order, and a negative value enters as its
    // two's-complement bytes.
    void Add(long long v)
    {
        for (int i = 0; i < 8; ++i) {
            mHash ^= (uint64_t(v) >> (8 * i)) & 0xFF;
            mHash *= 0x100000001B3ull;
        }
    }
    // Adding the length first keeps "ab" then "c" apart from "a" then "bc" when strings are added
    // one after another.
    void Add(const std::u16string& s)
    {
        Add((long long)s.size());
        for (char16_t c : s)
            Add(c);
    }
    uint64_t Value() const { return mHash; }

private:
    // The FNV offset basis; a digest with nothing added returns this value.
    uint64_t mHash = 0xCBF29CE484222325ull;
};

// One row of kExpected. Each of the five digests covers a separate part of the font, so a failed
// check names the part that changed.
struct FontDigest {
    const char* id;
    size_t layers;
    size_t glyphs;  // characters with a nonzero record in any layer
    uint64_t settings, records, defines, layout, scaled;
};

// Taken from the reader before it was made faster.
const FontDigest kExpected[] = {
    // clang-format off
    {"default", 1, 264, 0xA50567B65C5F2150ull, 0xDD1EAD96BD39CD8Eull, 0x227042734061F726ull, 0x14276DAB6685CE06ull, 0x170F6520A27985FBull},
    {"default1", 1, 264, 0x2F455678C18DB3FFull, 0xD0ECF23A1C1CACAAull, 0x0CA23C7D0CDD6DC2ull, 0xD6EE6DEE4A218BAEull, 0xEF156FF544F77CAAull},
    {"big", 2, 264, 0x7271DE9B6B51869Eull, 0xAE2B19E6E42336CDull, 0xAC7057E784EFF909ull, 0xBEB8DB6FAF660A13ull, 0xD38F342089CF57C5ull},
    {"scores", 2, 264, 0x88633FE2BCD5987Eull, 0xCE513E5142443B15ull, 0x89711C0E22525F83ull, 0x5A32892BD72CFAD9ull, 0x7AF397EC122A5A52ull},
    {"numbers", 2, 264, 0x589A1035B52163C2ull, 0xC134F827353A7FE5ull, 0x24A38220B8F14687ull, 0x27CE33738B227850ull, 0x5BBA8DC002655591ull},
    {"title", 2, 264, 0xE629A4879FD4C002ull, 0x7F70430B6DC6D435ull, 0xC3E9874E4732A05Cull, 0x076D288F4FABD580ull, 0x218E884B40903462ull},
    {"maproomname", 1, 264, 0xA50567B65C5F2150ull, 0xDD1EAD96BD39CD8Eull, 0x227042734061F726ull, 0x14276DAB6685CE06ull, 0x170F6520A27985FBull},
    // clang-format on
};

// A record counts as a glyph only if some field is nonzero or it has kerning tables; records that
// Find returns but that carry no data are not counted.
bool Defined(const CharData& ch)
{
    return ch.x || ch.y || ch.w || ch.h || ch.offsetX || ch.offsetY || ch.width || ch.order || !ch.kerning.empty();
}

// Adds the tag lists (count, then each tag), the colour values, the image's presence and size, the
// index of the first layer that uses the same image, and then the integer settings.
void AddLayerSettings(Digest& d, const FontLayer& layer, const std::vector<const FontLayer*>& layers)
{
    for (const auto* tags : {&layer.mRequiredTags, &layer.mExcludedTags}) {
        d.Add((long long)tags->size());
        for (const auto& t : *tags)
            d.Add(t);
    }
    d.Add(layer.mColorMult.value);
    d.Add(layer.mColorAdd.value);
    d.Add(layer.mImage.IsNull());
    d.Add(layer.mImage.Width());
    d.Add(layer.mImage.Height());
    // Which layer first used the same page image.
    long long shared = -1;
    for (size_t i = 0; i < layers.size() && shared < 0; ++i)
        if (layers[i]->mImage == layer.mImage)
            shared = (long long)i;
    d.Add(shared);
    for (int v : {layer.mDrawMode, layer.mOffsetX, layer.mOffsetY, layer.mSpacing, layer.mMinPointSize,
                  layer.mMaxPointSize, layer.mPointSize, layer.mAscent, layer.mAscentPadding, layer.mHeight,
                  layer.mDefaultHeight, layer.mLineSpacingOffset, layer.mBaseOrder})
        d.Add(v);
}

// Walks page numbers 0 to 255 and skips missing pages. Each page number is added so that equal
// records on another page hash differently. Each kerning entry adds whether its table exists and
// then its values.
void AddRecords(Digest& d, const FontLayer& layer)
{
    for (int p = 0; p < 256; ++p) {
        const GlyphPage* page = layer.Page(p);
        if (!page)
            continue;
        d.Add(p);
        for (const CharData& ch : *page) {
            for (int v : {ch.x, ch.y, ch.w, ch.h, ch.offsetX, ch.offsetY, ch.width, ch.order})
                d.Add(v);
            d.Add((long long)ch.kerning.size());
            for (const auto& table : ch.kerning) {
                d.Add(table != nullptr);
                if (table)
                    for (int8_t k : *table)
                        d.Add(k);
            }
        }
    }
}

// Metrics, active layers, advances of every pair of defined characters and
// the glyph rectangles of a line holding them all.
uint64_t LayoutDigest(ImageFont& font, const std::u16string& chars)
{
    // Settings first, so a size or scale change shows even when the glyphs do not move.
    Digest d;
    for (int v : {font.GetAscent(), font.GetAscentPadding(), font.GetDescent(), font.GetHeight(),
                  font.GetLineSpacing(), font.GetLineHeight(), font.GetPointSize(), font.GetDefaultPointSize()})
        d.Add(v);
    d.Add((long long)font.ActiveLayers().size());
    for (const ActiveFontLayer& active : font.ActiveLayers()) {
        d.Add(active.image.Width());
        d.Add(active.image.Height());
        for (const auto& page : active.pages) {
            d.Add((long long)page.size());
            for (const auto& r : page)
                for (int v : {r.x, r.y, r.w, r.h, r.outW, r.outH})
                    d.Add(v);
        }
    }
    // Every ordered pair is measured: for 264 characters that is 264 x 264 = 69696 advances.
    for (char16_t c : chars) {
        d.Add(font.GetCharWidth(c));
        d.Add(font.GetLayerCharWidth8(c));
        for (char16_t previous : chars)
            d.Add(font.GetCharAdvance(c, previous));
    }
    std::vector<FontRect> rects;
    int width = 0;
    // A single line holding every defined character, drawn at (3, 40), covers each glyph's
    // rectangle and offset at once.
    font.DrawText(3, 40, chars, TColor32{0xFFFFFFFFu}, nullptr, &rects, &width, false);
    d.Add(width);
    d.Add((long long)rects.size());
    for (const FontRect& r : rects)
        for (int v : {r.x, r.y, r.w, r.h})
            d.Add(v);
    d.Add(font.GetTextWidth(chars));
    d.Add(font.GetTextWidth8(chars));
    return d.Value();
}

class ShippedFontDigest : public RenderFixture {
protected:
    // The manager and the log are cleared before the render fixture tears down the state they were
    // loaded under.
    void TearDown() override
    {
        TFontManager::Delete();
        TLogger::Destroy();
        RenderFixture::TearDown();
    }
};

}  // namespace

TEST_F(ShippedFontDigest, EveryFontHoldsWhatItHeldBefore)
{
    TiXmlDocument* doc = nullptr;
    // The caller owns doc and deletes it once the ids are copied; LoadFromXml has read the
    // elements by then.
    TiXmlElement* root = XmlOpenDocument("fonts.xml", doc);
    ASSERT_NE(root, nullptr);
    TFontManager::Instance()->LoadFromXml(root);
    std::vector<std::string> ids;
    for (const TiXmlElement* e = root->FirstChildElement("font"); e; e = e->NextSiblingElement("font"))
        ids.push_back(XmlGetString(e, "id", ""));
    delete doc;

    std::string table;
    size_t checked = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        ImageFont* font = TFontManager::Instance()->GetFont(id);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->IsLoaded());
        ASSERT_FALSE(font->ActiveLayers().empty());
        // The shared FontData behind the first active layer; all of its layers are hashed, not
        // only the active ones.
        const FontData& data = *font->ActiveLayers()[0].layer->mOwner;

        Digest settings, records, defines;
        settings.Add(data.DefaultPointSize());
        for (unsigned c = 0; c < 256; ++c)
            settings.Add(data.MapChar(c));
        std::vector<const FontLayer*> layers;
        for (const auto& layer : data.Layers())
            layers.push_back(layer.get());
        settings.Add((long long)layers.size());
        for (const FontLayer* layer : layers) {
            // Each layer must point back to the data that lists it.
            EXPECT_EQ(layer->mOwner, &data);
            AddLayerSettings(settings, *layer, layers);
            AddRecords(records, *layer);
        }
        // Layer names in mixed case test FindLayer's matching. The result is an index, -2 when no
        // layer is found, or -1 when the found layer is not in the list.
        for (const char16_t* name : {u"MAIN", u"outline", u"Shadow", u"none"}) {
            const FontLayer* layer = data.FindLayer(name);
            long long index = -1;
            for (size_t i = 0; i < layers.size(); ++i)
                if (layers[i] == layer)
                    index = (long long)i;
            settings.Add(layer ? index : -2);
        }
        // Unknown names give empty text, which still adds a length of 0.
        for (const char* name : {"Chars", "widths", "OFFSETS", "Rects", "KernPairs", "KernValues", "Nothing"}) {
            std::u16string text;
            font->GetDefineText(text, name);
            defines.Add(text);
        }

        std::u16string chars;
        // Scans all 65536 code units across every layer, so chars holds each character defined in
        // any layer, in ascending order.
        for (unsigned c = 0; c < 0x10000; ++c) {
            bool defined = false;
            for (const FontLayer* layer : layers) {
                const CharData* ch = layer->Find(char16_t(c));
                defined = defined || (ch && Defined(*ch));
            }
            if (defined)
                chars.push_back(char16_t(c));
        }
        const uint64_t layout = LayoutDigest(*font, chars);
        // The clone shares the descriptor, and a scale of 1.5 with a size 3 points above the
        // default exercises the scaling path.
        std::unique_ptr<ImageFont> scaled(font->Clone());
        scaled->SetScale(1.5f);
        scaled->SetPointSize(font->GetDefaultPointSize() + 3);
        const uint64_t scaledLayout = LayoutDigest(*scaled, chars);

        // Formatted as a kExpected row, so the table printed on failure can replace the one above.
        char line[256];
        std::snprintf(line, sizeof line,
                      "    {\"%s\", %zu, %zu, 0x%016llXull, 0x%016llXull, 0x%016llXull, 0x%016llXull, "
                      "0x%016llXull},\n",
                      id.c_str(), layers.size(), chars.size(), (unsigned long long)settings.Value(),
                      (unsigned long long)records.Value(), (unsigned long long)defines.Value(),
                      (unsigned long long)layout, (unsigned long long)scaledLayout);
        table += line;

        // Rows are matched by id; if an id appears twice, the later row wins.
        const FontDigest* expected = nullptr;
        for (const FontDigest& f : kExpected)
            if (id == f.id)
                expected = &f;
        // A font without a row fails, and the loop goes on to check the rest.
        if (!expected) {
            ADD_FAILURE() << "no expected digest";
            continue;
        }
        ++checked;
        EXPECT_EQ(layers.size(), expected->layers);
        EXPECT_EQ(chars.size(), expected->glyphs);
        EXPECT_EQ(settings.Value(), expected->settings) << "layer settings, character map or layer names";
        EXPECT_EQ(records.Value(), expected->records) << "glyph records or kerning";
        EXPECT_EQ(defines.Value(), expected->defines) << "defines";
        EXPECT_EQ(layout, expected->layout) << "metrics, glyph rectangles or advances";
        EXPECT_EQ(scaledLayout, expected->scaled) << "the same at another size and scale";
    }
    // If a font disappears from fonts.xml, its row is never matched and this count falls short.
    EXPECT_EQ(checked, std::size(kExpected));
    if (HasFailure())
        std::printf("digests of the fonts as loaded now:\n%s", table.c_str());
}
