// Page images, glyph maps and drawing onto the software renderer.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/text/FontTestUtil.h"

using namespace gfxtest;

namespace {

// Two solid 4 x 4 glyphs side by side: 'A' at (0, 0), 'B' at (4, 0).
const char kGlyphs[] =
    "CreateLayer Main; LayerSetImage Main 'page.png'; LayerSetAscent Main 4;\n"
    "LayerSetCharWidths Main ('A' 'B') (4 5);\n"
    "LayerSetImageMap Main ('A' 'B') ((0 0 4 4) (4 0 4 4));\n";

// Opaque pure red; multiplied with the white page it draws pure red pixels.
constexpr TColor32 kRedText{0xFFFF0000u};

class FontDraw : public AssetFixture {
protected:
    // The platform names and user folders are set before any font loads, and the all-white 8 x 4
    // page makes every mapped glyph rectangle fully lit, so lit pixels show exactly where glyphs
    // went.
    void SetUp() override
    {
        AssetFixture::SetUp();
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        std::filesystem::create_directories("assets/fonts");
        WritePng("fonts/page.png", 8, 4, [](int, int) { return 0xFFFFFFFFu; });
    }
    void TearDown() override
    {
        // The logger and platform singletons are destroyed so the next test starts with fresh
        // ones.
        TLogger::Destroy();
        TPlatform::Destroy();
        AssetFixture::TearDown();
    }
    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream("assets/" + name, std::ios::binary) << text;
    }
    // Every pixel is lit exactly where one of rects lies.
    ::testing::AssertionResult LitExactly(const std::vector<FontRect>& rects)
    {
        // A pixel counts as lit when any colour channel is non-zero; the first pixel that
        // disagrees with the union of rects is named in the failure.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool inside = false;
                for (const auto& r : rects)
                    inside = inside || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
                const Rgba p = Pixel(x, y);
                const bool lit = p.r + p.g + p.b > 0;
                if (lit != inside)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << (lit ? " lit" : " dark");
            }
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(FontDraw, ImageMapBoundsAndDefaultHeight)
{
    struct Case {
        const char* map;
        bool loads;
    } cases[] = {
        {"LayerSetImageMap Main ('A') ((0 0 8 4))", true},  // right edge on the image's width
        {"LayerSetImageMap Main ('A') ((1 0 8 4))", false},
        {"LayerSetImageMap Main ('A') ((0 1 8 4))", false},
        {"LayerSetImageMap Main ('A') ((-1 0 2 2))", false},
        {"LayerSetImageMap Main ('A') ((2 0 -1 2))", false},
    };
    // A map rectangle must fit the 8 x 4 page: (0 0 8 4) ends on the right edge, while shifting it
    // by one or using a negative x or width fails.
    for (const auto& c : cases) {
        WriteText("fonts/f.txt", std::string("CreateLayer Main; LayerSetImage Main 'page.png';") + c.map);
        FontData data;
        data.Load("fonts/f.txt");
        EXPECT_EQ(data.IsLoaded(), c.loads) << c.map;
        if (!c.loads) {
            EXPECT_EQ(ToUtf8(data.LastError()), "Image rectangle out of bounds") << c.map;
        }
    }

    // Earlier entries stay when a later one is out of bounds.
    WriteText("fonts/g.txt",
              "CreateLayer Main; LayerSetImage Main 'page.png'; LayerSetCharOffsets Main ('A') ((0 3));"
              "LayerSetImageMap Main ('A' 'B') ((0 0 4 2) (4 0 4 9))");
    FontData partial;
    partial.Load("fonts/g.txt");
    EXPECT_FALSE(partial.IsLoaded());
    // The failing second entry leaves 'A' mapped with width 4.
    EXPECT_EQ(partial.FindLayer(u"Main")->Find('A')->w, 4);

    WriteText("fonts/h.txt",
              "CreateLayer Main; LayerSetImage Main 'page.png'; LayerSetCharOffsets Main ('A' 'B') ((0 3) (0 -1));"
              "LayerSetImageMap Main ('A' 'B') ((0 0 4 2) (4 0 4 4))");
    FontData data;
    data.Load("fonts/h.txt");
    ASSERT_TRUE(data.IsLoaded());
    // The default height is the largest height plus vertical offset over the mapped glyphs: A
    // gives 2 + 3 = 5 and B gives 4 - 1 = 3.
    EXPECT_EQ(data.FindLayer(u"Main")->mDefaultHeight, 5);  // 2 + 3 beats 4 - 1
}

TEST_F(FontDraw, LayersNamingOneImageShareItsTexture)
{
    // Single quotes, double quotes and the "../fonts/" path all resolve to the same page name.
    WriteText("fonts/f.txt",
              "CreateLayer A; LayerSetImage A 'page.png'; CreateLayer B; LayerSetImage B \"page.png\";"
              "CreateLayer C; LayerSetImage C '../fonts/page.png'");
    FontData data;
    data.Load("fonts/f.txt");
    ASSERT_TRUE(data.IsLoaded());
    TTexture* a = data.FindLayer(u"A")->mImage.Texture();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(data.FindLayer(u"B")->mImage.Texture(), a);
    EXPECT_EQ(a->GetName(), "fonts/page.png");
    // Page images keep no hit-test map, and the switch is back on afterwards.
    EXPECT_FALSE(a->HasAlphaMap());
    EXPECT_TRUE(TextureKeepAlphaMaps);
}

TEST_F(FontDraw, ShortTextLightsExactlyItsGlyphRectangles)
{
    WriteText("fonts/f.txt", kGlyphs);
    ImageFont font("fonts/f.txt");
    ASSERT_TRUE(font.IsLoaded());
    // The height equals the ascent of 4.
    EXPECT_EQ(font.GetHeight(), 4);
    std::vector<FontRect> rects;
    int width = 0;
    // The text's top is y 20 - ascent 4 = 16. Advances 4, 5, 4 place the glyphs at x 10, 14 and 19
    // and total 13, while each drawn rectangle keeps the mapped 4 x 4 size.
    font.DrawText(10, 20, u"ABA", kRedText, nullptr, &rects, &width, true);
    EXPECT_EQ(width, 13);
    EXPECT_EQ(rects, (std::vector<FontRect>{{10, 16, 4, 4}, {14, 16, 4, 4}, {19, 16, 4, 4}}));
    EXPECT_TRUE(LitExactly(rects));
    EXPECT_TRUE(Near(Pixel(10, 16), {255, 0, 0, 255}, 0));

    // Measuring only draws nothing.
    Clear(0, 0, 0);
    // With false as the last argument the call only measures, so the cleared target stays dark.
    font.DrawText(10, 20, u"ABA", kRedText, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(LitExactly({}));
    font.DrawLine(30, 40, u"B", kRedText, nullptr, true);
    EXPECT_TRUE(LitExactly({{30, 36, 4, 4}}));
}

// Loading a font reads only its pages' headers: a page is decoded when a glyph
// is first drawn from it, measuring never decodes, and a page whose body
// cannot be decoded draws nothing and is logged once.
TEST_F(FontDraw, PagesAreDecodedWhenFirstDrawn)
{
    WriteText("fonts/f.txt", kGlyphs);
    ImageFont font("fonts/f.txt");
    ASSERT_TRUE(font.IsLoaded());
    // After loading, the page is not in the texture cache; measuring (4 + 5 = 9) and a
    // measure-only DrawText do not add it.
    EXPECT_FALSE(TextureCache::Instance().Find("fonts/page.png"));
    EXPECT_EQ(font.GetTextWidth(u"AB"), 9);
    font.DrawText(10, 20, u"A", kRedText, nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(TextureCache::Instance().Find("fonts/page.png"));
    font.DrawLine(10, 20, u"A", kRedText, nullptr, true);
    EXPECT_TRUE(TextureCache::Instance().Find("fonts/page.png"));
    EXPECT_TRUE(LitExactly({{10, 16, 4, 4}}));

    // The header of a good page, the body cut off.
    WritePng("fonts/cut.png", 8, 4, [](int, int) { return 0xFFFFFFFFu; });
    const std::string whole = ReadText("assets/fonts/cut.png");
    // The first 40 bytes of a valid PNG keep its header readable but cut off the body.
    std::ofstream("assets/fonts/cut.png", std::ios::binary) << whole.substr(0, 40);
    std::string cut = kGlyphs;
    // 8 is the length of "page.png", so the page name is swapped in the font text.
    cut.replace(cut.find("page.png"), 8, "cut.png");
    WriteText("fonts/cut.txt", cut);
    ImageFont damaged("fonts/cut.txt");
    ASSERT_TRUE(damaged.IsLoaded());
    // Width still comes from the font's metrics, so the damaged page does not change it.
    EXPECT_EQ(damaged.GetTextWidth(u"AB"), 9);
    Clear(0, 0, 0);
    damaged.DrawLine(10, 20, u"AB", kRedText, nullptr, true);
    // Drawing twice checks that the decode failure is logged once, not once per draw.
    damaged.DrawLine(10, 20, u"AB", kRedText, nullptr, true);
    EXPECT_TRUE(LitExactly({}));
    const std::string log = ReadText(TLogger::Instance()->FilePath());
    const std::string line = "font page fonts/cut.png could not be decoded";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(FontDraw, LayerColoursCombineWithTheTextColour)
{
    struct Case {
        const char* settings;
        uint32_t text;
        Rgba want;
    } cases[] = {
        {"", 0xFF204080u, {0x20, 0x40, 0x80, 255}},
        {"LayerSetColorAdd Main (1 1 1 0);", 0xFF204080u, {255, 255, 255, 255}},
        {"LayerSetColorMult Main (0 0 0 1); LayerSetColorAdd Main (0 0.5 0 0);", 0xFFFFFFFFu, {0, 127, 0, 255}},
        {"LayerSetColorMult Main (1 1 1 0.5);", 0xFFFF0000u, {128, 0, 0, 255}},  // half alpha over black
    };
    for (const auto& c : cases) {
        WriteText("fonts/f.txt", std::string(kGlyphs) + c.settings);
        ImageFont font("fonts/f.txt");
        Clear(0, 0, 0);
        font.DrawLine(10, 20, u"A", TColor32{c.text}, nullptr, true);
        // (11, 17) lies inside the glyph drawn at (10, 16) with size 4 x 4.
        EXPECT_TRUE(Near(Pixel(11, 17), c.want, 1)) << c.settings;
    }
}

TEST_F(FontDraw, DrawOrderFollowsLayerAndCharacterOrders)
{
    // Back draws blue 2 pixels left of the front glyph, so the second
    // character's back glyph overlaps the first character's front glyph at x 12.
    const std::string twoLayers =
        "CreateLayer Back; LayerSetImage Back 'page.png'; LayerSetAscent Back 4; LayerSetOffset Back (-2 0);"
        "LayerSetColorMult Back (0 0 0 1); LayerSetColorAdd Back (0 0 1 0);"
        "LayerSetCharWidths Back ('A') (4); LayerSetImageMap Back ('A') ((0 0 4 4));"
        "CreateLayer Front; LayerSetImage Front 'page.png'; LayerSetAscent Front 4;"
        "LayerSetCharWidths Front ('A') (4); LayerSetImageMap Front ('A') ((0 0 4 4));";
    struct Case {
        const char* orders;
        Rgba atOverlap;
    } cases[] = {
        {"LayerSetBaseOrder Back -1;", {255, 0, 0, 255}},  // every back glyph first
        {"", {0, 0, 255, 255}},                            // character by character
        {"LayerSetBaseOrder Front -200;", {0, 0, 255, 255}},
        {"LayerSetCharOrders Back ('A') (200);", {0, 0, 255, 255}},
        {"LayerSetBaseOrder Back -1; LayerSetCharOrders Front ('A') (-200);", {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        WriteText("fonts/f.txt", twoLayers + c.orders);
        ImageFont font("fonts/f.txt");
        ASSERT_TRUE(font.IsLoaded());
        Clear(0, 0, 0);
        font.DrawLine(10, 20, u"AA", kRedText, nullptr, true);
        EXPECT_TRUE(Near(Pixel(12, 17), c.atOverlap, 0)) << c.orders;
        EXPECT_TRUE(Near(Pixel(8, 17), {0, 0, 255, 255}, 0)) << c.orders;
        EXPECT_TRUE(Near(Pixel(16, 17), {255, 0, 0, 255}, 0)) << c.orders;
    }
}

TEST_F(FontDraw, ScaledLayersDrawScaledGlyphs)
{
    WriteText("fonts/f.txt", kGlyphs);
    ImageFont font("fonts/f.txt");
    font.SetScale(2.0f);
    std::vector<FontRect> rects;
    int width = 0;
    font.DrawText(10, 30, u"AB", kRedText, nullptr, &rects, &width, true);
    // At scale 2 the advances double to 8 and 10, giving 18; the top is 30 - 2 * 4 = 22 and each
    // glyph is 8 x 8.
    EXPECT_EQ(width, 18);
    EXPECT_EQ(rects, (std::vector<FontRect>{{10, 22, 8, 8}, {18, 22, 8, 8}}));
    EXPECT_TRUE(LitExactly(rects));

    // A layer made at point size 10 drawn at 15.
    WriteText("fonts/g.txt", std::string("SetDefaultPointSize 10;") + kGlyphs + "LayerSetPointSize Main 10;");
    ImageFont sized("fonts/g.txt");
    // A layer made at point size 10 drawn at 15 scales by 1.5: the 4 x 4 glyph becomes 6 x 6 with
    // its top at 30 - 6 = 24.
    sized.SetPointSize(15);
    Clear(0, 0, 0);
    sized.DrawText(10, 30, u"A", kRedText, nullptr, &rects, &width, true);
    EXPECT_EQ(rects, (std::vector<FontRect>{{10, 24, 6, 6}}));
    EXPECT_TRUE(LitExactly(rects));
}

// The game's own fonts, read from the data folder beside the tests.
class ShippedFonts : public RenderFixture {
protected:
    void TearDown() override
    {
        // The font manager is deleted along with the logger so fonts do not outlive the render
        // fixture.
        TFontManager::Delete();
        TLogger::Destroy();
        RenderFixture::TearDown();
    }
};

TEST_F(ShippedFonts, EveryFontLoadsAndDrawsItsWholeCharacterSet)
{
    TiXmlDocument* doc = nullptr;
    // The document handle is returned through doc and deleted once the manager has read it.
    TiXmlElement* root = XmlOpenDocument("fonts.xml", doc);
    ASSERT_NE(root, nullptr);
    TFontManager::Instance()->LoadFromXml(root);
    delete doc;

    // The set is printable ASCII, the upper Latin-1 range, the Cyrillic letters and a few
    // typographic marks.
    std::u16string all;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        all += c;
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        all += c;
    all += u'\u0401';
    for (char16_t c = 0x410; c < 0x450; ++c)
        all += c;
    all += u"\u0451\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2116";
    // Space, no-break space and soft hyphen may draw empty rectangles.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u00AD'; };

    for (const char* id : {"default", "default1", "big", "scores", "numbers", "title"}) {
        ImageFont* font = TFontManager::Instance()->GetFont(id);
        ASSERT_NE(font, nullptr) << id;
        ASSERT_TRUE(font->IsLoaded()) << id;
        // Each shipped font needs an ascent of at least 10 and a line height above it.
        EXPECT_GE(font->GetAscent(), 10) << id;
        EXPECT_GT(font->GetLineHeight(), font->GetAscent()) << id;
        const size_t layers = font->ActiveLayers().size();
        for (const ActiveFontLayer& layer : font->ActiveLayers())
            EXPECT_GT(layer.image.Width(), 0) << id;
        for (char16_t c : all) {
            std::vector<FontRect> rects;
            int width = 0;
            font->DrawText(0, 40, std::u16string(1, c), TColor32{0xFFFFFFFFu}, nullptr, &rects, &width, true);
            // Each character drawn alone must give one rectangle per active layer, so no layer
            // lacks a glyph for it.
            ASSERT_EQ(rects.size(), layers) << id << " U+" << std::hex << int(c);
            if (c != u'\u00AD') {  // the soft hyphen has no width
                EXPECT_GT(width, 0) << id << " U+" << std::hex << int(c);
            }
            if (!blank(c)) {
                for (const auto& r : rects)
                    EXPECT_TRUE(r.w > 0 && r.h > 0) << id << " U+" << std::hex << int(c);
            }
        }
        // Kerning from the font: "AV" is tighter than its letters apart.
        EXPECT_LT(font->GetTextWidth(u"AV"), font->GetCharWidth('A') + font->GetCharWidth('V')) << id;
    }
}
