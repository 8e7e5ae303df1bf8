/*
 * Checks ImageFont measuring and layout against two small descriptors that SetUp writes: kMetrics
 * gives known widths, offsets, spacing, kerning and a character map, and kSelection gives four
 * layers chosen by point range and tags. Each test builds the font straight from a descriptor
 * path, with no manager involved. The tests cover advances and widths, DrawText rectangles, scale
 * and point size, the 8-bit calls, the glyph pool limit, a missing descriptor, cloning and the
 * TMyFont base defaults. Expected numbers are worked from the descriptor values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/StringUtils.h"
#include "engine/text/ImageFont.h"
#include "tests/engine/text/FontTestUtil.h"

namespace {

// Widths: A 10, V 9, a 6, '.' 3, Ж 12; spacing 1; kerning AV -2, .a -100.
const char kMetrics[] =
    "SetDefaultPointSize 20;\n"
    "SetCharMap ('b') ('a');\n"
    "Define Chars ('A' 'V' 'a' '.' '\xC6');\n"  // 0xC6 stands for itself in a byte file
    "CreateLayer Main;\n"
    "LayerSetAscent Main 15; LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main 3;\n"
    "LayerSetSpacing Main 1;\n"
    "LayerSetCharWidths Main Chars (10 9 6 3 12);\n"
    "LayerSetCharOffsets Main Chars ((0 1) (0 1) (1 5) (0 12) (0 0));\n"
    "LayerSetKerningPairs Main ('AV' '.a') (-2 -100);\n";

// Layers told apart by their ascent: Small 1, Big 2, Shadow 4, Plain 8.
const char kSelection[] =
    "SetDefaultPointSize 10;\n"
    "CreateLayer Small; LayerPointRange Small 0 15; LayerSetAscent Small 1;\n"
    "CreateLayer Big; LayerPointRange Big 16 -1; LayerSetAscent Big 2;\n"
    "CreateLayer Shadow; LayerRequireTags Shadow ('shadow'); LayerSetAscent Shadow 4;\n"
    "CreateLayer Plain; LayerExcludeTags Plain ('Shadow'); LayerSetAscent Plain 8;\n";

class ImageFontMetrics : public FontFixtureDir {
protected:
    void SetUp() override
    {
        FontFixtureDir::SetUp();
        WriteAsset("fonts/metrics.txt", kMetrics);
        WriteAsset("fonts/selection.txt", kSelection);
    }
    // EnsureLayers comes first because the active list is refreshed lazily after SetPointSize or
    // tag changes; each layer is told apart by its ascent.
    static std::vector<int> ActiveIds(ImageFont& font)
    {
        font.EnsureLayers();
        std::vector<int> ids;
        for (const auto& a : font.ActiveLayers())
            ids.push_back(a.layer->mAscent);
        return ids;
    }
};

}  // namespace

TEST_F(ImageFontMetrics, WidthsAdvancesAndKerning)
{
    ImageFont font("fonts/metrics.txt");
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetAscentPadding(), 2);
    EXPECT_EQ(font.GetLineSpacing(), 3);

    struct Case {
        char16_t c, previous;
        int advance;
    } cases[] = {
        {u'A', 0, 10},
        {u'V', u'A', 8},    // 9 + spacing 1 + kerning -2
        {u'a', u'V', 7},    // 6 + spacing 1
        {u'a', u'.', 0},    // kerning larger than the width: never below 0
        {u'\xC6', 0, 12},
        {u'b', 0, 6},       // mapped to 'a'
        {u'Z', 0, 0},       // never defined: width 0
        {u'\u0416', 0, 0},  // no page
        {u'A', u'\u0416', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font.GetCharAdvance(c.c, c.previous), c.advance) << int(c.c) << " after " << int(c.previous);
    // Spacing and kerning apply only after a previous character, so both calls give V's bare 9.
    EXPECT_EQ(font.GetCharWidth('V'), font.GetCharAdvance('V', 0));
    EXPECT_EQ(font.GetTextWidth(u""), 0);
    // 10 for A, then 9 + 1 - 2 = 8 for V, then 6 + 1 = 7 for a: 25.
    EXPECT_EQ(font.GetTextWidth(u"AVa"), 25);
    // '.' gives 3, and the advance of 'a' is held at 0 rather than 6 + 1 - 100.
    EXPECT_EQ(font.GetTextWidth(u".a"), 3);
}

TEST_F(ImageFontMetrics, LayoutOfOneLine)
{
    ImageFont font("fonts/metrics.txt");
    std::vector<FontRect> rects;
    int width = -1;
    // Pen at 50 and baseline 100: A lands at x 50, y 100 + 1 - 15 = 86. V lands at 60 + 1 - 2 =
    // 59, y 86. a lands at 68 + 1 + offset 1 = 70, y 100 + 5 - 15 = 90.
    font.DrawText(50, 100, u"AVa", TColor32{0xFFFFFFFF}, nullptr, &rects, &width, false);
    EXPECT_EQ(width, font.GetTextWidth(u"AVa"));
    // x = pen + offset x; y = baseline + offset y - ascent.
    EXPECT_EQ(rects, (std::vector<FontRect>{{50, 86, 0, 0}, {59, 86, 0, 0}, {70, 90, 0, 0}}));

    // Negative kerning never moves the pen backwards.
    font.DrawText(0, 0, u".a", TColor32{0xFFFFFFFF}, nullptr, &rects, &width, false);
    // The step from '.' to 'a' (3 + 1 - 100) is held at 0, so 'a' starts at pen 0 (x 1 with its
    // offset) and the drawn width is 0 + 6 = 6, not GetTextWidth's 3.
    EXPECT_EQ(width, 6);
    EXPECT_EQ(rects[1].x, 1);

    // rects and width are replaced on each call, not appended to, so an empty string leaves both
    // empty.
    font.DrawText(0, 0, u"", TColor32{0xFFFFFFFF}, nullptr, &rects, &width, false);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(rects.empty());
}

TEST_F(ImageFontMetrics, ScaleAndPointSize)
{
    ImageFont font("fonts/metrics.txt");
    font.SetScale(2.0f);
    EXPECT_EQ(font.GetAscent(), 15);  // until the next measuring call
    // Every metric doubles: 2 x 25 = 50, and the ascent becomes 2 x 15 = 30.
    EXPECT_EQ(font.GetTextWidth(u"AVa"), 50);
    EXPECT_EQ(font.GetAscent(), 30);
    std::vector<FontRect> rects;
    int width = 0;
    font.DrawText(50, 100, u"AVa", TColor32{0xFFFFFFFF}, nullptr, &rects, &width, false);
    EXPECT_EQ(width, 50);
    // At scale 2, A's y is 100 + 2 - 30 = 72, and V's x is 50 + 20 + 2 x (1 - 2) = 68. a's x is 68
    // + 18 + 2 + 2 = 90 and its y is 100 + 10 - 30 = 80.
    EXPECT_EQ(rects, (std::vector<FontRect>{{50, 72, 0, 0}, {68, 72, 0, 0}, {90, 80, 0, 0}}));

    // A layer made at point size 20 scales by point size / 20 once the font's size differs.
    WriteAsset("fonts/sized.txt", std::string(kMetrics) + "LayerSetPointSize Main 20;\n");
    ImageFont sized("fonts/sized.txt");
    // At its own size 20 the layer is not scaled, so the width is 25 as before.
    EXPECT_EQ(sized.GetTextWidth(u"AVa"), 25);
    sized.SetPointSize(30);
    EXPECT_EQ(sized.GetPointSize(), 30);
    EXPECT_EQ(sized.GetDefaultPointSize(), 20);
    // Factor 30 / 20 = 1.5, so A is 10 x 1.5 = 15 and the ascent is 15 x 1.5 = 22.5, kept as 22.
    EXPECT_EQ(sized.GetCharWidth('A'), 15);
    EXPECT_EQ(sized.GetCharAdvance('V', 'A'), 13 - 1);  // 9*1.5 -> 13; (1-2)*1.5 -> -1
    EXPECT_EQ(sized.GetAscent(), 22);
}

TEST_F(ImageFontMetrics, PointRangeAndTagsSelectLayers)
{
    ImageFont font("fonts/selection.txt");
    // At the default size 10 Small (0 to 15) is active, and Plain is active because the font has
    // no Shadow tag; Shadow needs a tag it lacks.
    EXPECT_EQ(ActiveIds(font), (std::vector<int>{1, 8}));
    struct Case {
        int size;
        std::vector<int> ids;
    } sizes[] = {{15, {1, 8}}, {16, {2, 8}}, {200, {2, 8}}, {-1, {8}}};
    for (const auto& c : sizes) {
        font.SetPointSize(c.size);
        EXPECT_EQ(ActiveIds(font), c.ids) << c.size;
    }
    font.SetPointSize(10);
    // Tags match case-insensitively: the second add is a duplicate and returns false. The tag then
    // brings in Shadow and removes Plain, and GetAscent reports Shadow's 4 rather than Small's 1.
    EXPECT_TRUE(font.AddTag("sHaDoW"));
    EXPECT_FALSE(font.AddTag("SHADOW"));
    EXPECT_TRUE(font.HasTag("shadow"));
    EXPECT_EQ(ActiveIds(font), (std::vector<int>{1, 4}));
    EXPECT_EQ(font.GetAscent(), 4);
    EXPECT_TRUE(font.RemoveTag("Shadow"));
    EXPECT_FALSE(font.RemoveTag("Shadow"));
    EXPECT_EQ(ActiveIds(font), (std::vector<int>{1, 8}));
}

TEST_F(ImageFontMetrics, EightBitCallsUseLowBytesAndPageZero)
{
    ImageFont font("fonts/metrics.txt");
    EXPECT_EQ(font.GetTextWidth8(u"\u0141"), 10);  // low byte 'A'
    EXPECT_EQ(font.GetCharWidth8(u'\u0162'), 6);   // 'b', mapped to 'a'
    // Unlike the inherited call below, this one honours the previous character: 9 + 1 - 2 = 8.
    EXPECT_EQ(font.GetLayerCharAdvance8(u'\u0156', u'\u0141'), 8);
    EXPECT_EQ(font.GetCharAdvance8('V', 'A'), 9);  // the inherited call ignores the previous character
    EXPECT_EQ(font.GetTextWidth8(u"AVa"), font.GetTextWidth(u"AVa"));
    int width = 0;
    font.DrawText8(0, 0, u"\u0141\u0156", TColor32{0xFFFFFFFF}, nullptr, nullptr, &width, false);
    // Two glyphs, 10 then 8: 18.
    EXPECT_EQ(width, 18);
}

TEST_F(ImageFontMetrics, GlyphPoolBoundsOneCall)
{
    ImageFont font("fonts/metrics.txt");
    std::vector<FontRect> rects;
    int width = 0;
    // One call lays out at most kGlyphPoolSize glyphs, so both the rectangles and the width stop
    // there.
    font.DrawText(0, 0, std::u16string(5000, u'a'), TColor32{0xFFFFFFFF}, nullptr, &rects, &width, false);
    EXPECT_EQ(rects.size(), size_t(ImageFont::kGlyphPoolSize));
    EXPECT_EQ(width, ImageFont::kGlyphPoolSize * 7);
}

TEST_F(ImageFontMetrics, MissingDescriptorMeasuresNothing)
{
    // A font whose descriptor does not load reports 0 for every metric; its draw calls do nothing
    // except set width to 0.
    ImageFont font("fonts/none.txt");
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetTextWidth(u"AVa"), 0);
    EXPECT_EQ(font.GetAscent(), 0);
    int width = -1;
    font.DrawLine(0, 0, u"AVa", TColor32{0xFFFFFFFF}, nullptr, true);
    font.DrawText(0, 0, u"AVa", TColor32{0xFFFFFFFF}, nullptr, nullptr, &width, true);
    EXPECT_EQ(width, 0);
}

TEST_F(ImageFontMetrics, CloneSharesTheDescriptor)
{
    auto font = std::make_unique<ImageFont>("fonts/metrics.txt");
    font->SetScale(2.0f);
    font->AddTag("x");
    // The original is destroyed before the clone is used, so the clone must hold the descriptor
    // data itself; it also carries the scale (hence 50) and the tag.
    std::unique_ptr<TMyFont> copy(font->Clone());
    font.reset();
    auto* clone = static_cast<ImageFont*>(copy.get());
    EXPECT_TRUE(clone->HasTag("X"));
    EXPECT_EQ(clone->GetTextWidth(u"AVa"), 50);
    std::u16string text;
    // Define names match case-insensitively, and an unknown name empties the text that the earlier
    // call filled.
    clone->GetDefineText(text, "chars");
    EXPECT_EQ(ToUtf8(text), "(A, V, a, ., \xC3\x86)");
    clone->GetDefineText(text, "nothing");
    EXPECT_TRUE(text.empty());
}

TEST(MyFontBase, InheritedCalls)
{
    // Fixed overrides only GetTextWidth8, so the other calls show the TMyFont defaults. The
    // descent is height minus ascent (16 - 12 = 4), and the line height is height plus offset (16
    // - 2 = 14). GetCharAdvance gives the width of one character, 5, while GetTextWidth gives 0
    // and Clone gives nullptr.
    struct Fixed : TMyFont {
        Fixed()
        {
            mAscent = 12;
            mHeight = 16;
            mLineSpacingOffset = -2;
        }
        int GetTextWidth8(const std::u16string& t) override { return int(t.size()) * 5; }
    } font;
    EXPECT_EQ(font.GetDescent(), 4);
    EXPECT_EQ(font.GetLineHeight(), 14);
    EXPECT_EQ(font.GetCharAdvance8('a', 'b'), font.GetCharAdvance8('a', 0));
    EXPECT_EQ(font.GetCharAdvance('a', 'b'), 5);
    EXPECT_EQ(font.GetTextWidth(u"abc"), 0);
    EXPECT_EQ(font.Clone(), nullptr);
}
