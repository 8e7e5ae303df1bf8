/*
 * Checks the TFontManager registry, which builds fonts from the children of one XML element and
 * finds them by id. FontRegistry inherits FontFixtureDir, so each test writes its descriptor files
 * under assets/ in a fresh working folder and then loads its XML through LoadXml. The tests cover
 * replaced ids, exact lookup, ignored elements, descriptors that fail to load and fonts of one
 * descriptor sharing their layers.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"
#include "tests/engine/text/FontTestUtil.h"

namespace {

class FontRegistry : public FontFixtureDir {
protected:
    // The singleton is deleted before the base restores the working folder and destroys the
    // platform, so no font loaded in one test is still registered in the next.
    void TearDown() override
    {
        TFontManager::Delete();
        FontFixtureDir::TearDown();
    }
    // The parsed document is a local and is gone when this returns, so later lookups show that
    // LoadFromXml keeps nothing that points into it; text without a root element passes nullptr,
    // which gives an empty registry.
    static void LoadXml(const char* xml)
    {
        TiXmlDocument doc;
        doc.Parse(xml);
        TFontManager::Instance()->LoadFromXml(doc.RootElement());
    }
};

}  // namespace

TEST_F(FontRegistry, LaterIdWinsAndLookupIsExact)
{
    WriteAsset("fonts/one.txt", "CreateLayer L; LayerSetCharWidths L ('a') (1)");
    WriteAsset("fonts/two.txt", "CreateLayer L; LayerSetCharWidths L ('a') (2)");
    // Only elements named font count, so the other element is ignored, and an element without id
    // registers under the empty id. The second f replaces the first, and extra attributes are
    // ignored, which leaves f, the empty id and broken: 3 fonts.
    LoadXml("<anything>"
            "<font id='f' name='fonts/one.txt'/>"
            "<other id='g' name='fonts/one.txt'/>"
            "<font name='fonts/two.txt'/>"
            "<font id='f' name='fonts/two.txt' extra='1'/>"
            "<font id='broken' name='fonts/missing.txt'/>"
            "</anything>");
    TFontManager* fonts = TFontManager::Instance();
    EXPECT_EQ(fonts->Count(), 3u);
    ASSERT_NE(fonts->GetFont("f"), nullptr);
    EXPECT_EQ(fonts->GetFont("f")->GetTextWidth(u"a"), 2);
    ASSERT_NE(fonts->GetFont(""), nullptr);
    EXPECT_EQ(fonts->GetFont("")->GetTextWidth(u"a"), 2);
    // Lookup is case-sensitive: F does not find f.
    EXPECT_EQ(fonts->GetFont("F"), nullptr);
    EXPECT_EQ(fonts->GetFont("g"), nullptr);
    // A descriptor that does not load is registered and measures nothing.
    ASSERT_NE(fonts->GetFont("broken"), nullptr);
    EXPECT_EQ(fonts->GetFont("broken")->GetTextWidth(u"a"), 0);
}

TEST_F(FontRegistry, EmptyRegistryDeletesCleanly)
{
    // A null root registers nothing, a second Delete in a row is harmless, and Instance afterwards
    // makes a new empty manager.
    TFontManager::Instance()->LoadFromXml(nullptr);
    EXPECT_EQ(TFontManager::Instance()->Count(), 0u);
    TFontManager::Delete();
    TFontManager::Delete();
    EXPECT_EQ(TFontManager::Instance()->Count(), 0u);
}

TEST_F(FontRegistry, FontsOfOneDescriptorShareItsDataButNotTheirSettings)
{
    WriteAsset("fonts/one.txt",
               "SetDefaultPointSize 10; CreateLayer L; LayerSetPointSize L 10; LayerSetCharWidths L ('a') (4)");
    WriteAsset("fonts/two.txt", "CreateLayer L; LayerSetCharWidths L ('a') (2)");
    // The second a replaces the first, so five ids remain: a reads two.txt, b and c read one.txt,
    // and d and e read a missing file.
    LoadXml("<fonts>"
            "<font id='a' name='fonts/one.txt'/>"
            "<font id='b' name='fonts/one.txt'/>"
            "<font id='a' name='fonts/two.txt'/>"
            "<font id='c' name='fonts/one.txt'/>"
            "<font id='d' name='fonts/missing.txt'/>"
            "<font id='e' name='fonts/missing.txt'/>"
            "</fonts>");
    TFontManager* fonts = TFontManager::Instance();
    ASSERT_EQ(fonts->Count(), 5u);
    ImageFont* b = fonts->GetFont("b");
    ImageFont* c = fonts->GetFont("c");
    ASSERT_NE(b, c);
    ASSERT_EQ(b->ActiveLayers().size(), 1u);
    ASSERT_EQ(c->ActiveLayers().size(), 1u);
    // b and c are separate fonts, but their active layer is the same object, so one.txt was read
    // once and its data shared.
    EXPECT_EQ(b->ActiveLayers()[0].layer, c->ActiveLayers()[0].layer);
    EXPECT_EQ(fonts->GetFont("a")->GetTextWidth(u"a"), 2);
    // Each keeps its own size: the data is shared, the layout is not.
    b->SetPointSize(20);
    // one.txt defines 'a' as 4 wide at point size 10, so at size 20 the factor 20 / 10 makes each
    // 'a' 8 and "aa" 16, while c stays at 4 + 4 = 8.
    EXPECT_EQ(b->GetTextWidth(u"aa"), 16);
    EXPECT_EQ(c->GetTextWidth(u"aa"), 8);
    EXPECT_EQ(c->GetPointSize(), 10);
    for (const char* id : {"d", "e"}) {
        ASSERT_NE(fonts->GetFont(id), nullptr);
        EXPECT_FALSE(fonts->GetFont(id)->IsLoaded());
        EXPECT_EQ(fonts->GetFont(id)->GetTextWidth(u"a"), 0);
    }
}
