// Tile sets: the file formats, the pair rule, the type lookup and switching
// sets with their pictures loaded once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/graphics/GraphicsTestSupport.h"
#include "game/layouts/TileSet.h"

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// 44 entries: 0-based entries 27..30 in group 1 except 29 (group 0), 35..38 in
// group 2, entry 43 in group 1 (still inside the group rule), then entries 44
// and 45 in group 1 beyond it; two entries of type 6 and one of type 1.
std::string RuleSet()
{
    std::string xml = "<tileset>";
    for (int i = 0; i < 46; ++i) {
        int group = 0;
        if ((i >= 27 && i <= 30 && i != 29) || i >= 43)
            group = 1;
        if (i >= 35 && i <= 38)
            group = 2;
        int type = 0;
        if (i == 40 || i == 42)
            type = 6;
        if (i == 41)
            type = 1;
        xml += "<tile group=\"" + std::to_string(group) + "\" type=\"" + std::to_string(type) + "\"/>";
    }
    return xml + "</tileset>";
}

class TileSetTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        TTileSetList::Destroy();
    }
    void TearDown() override
    {
        TTileSetList::Destroy();
        AssetFixture::TearDown();
    }
};

} // namespace

TEST_F(TileSetTest, PairRuleByGroupsInsideTheFirst44AndByEqualFaces)
{
    WriteText("assets/t/rules.xml", RuleSet());
    TTileSet set("t/rules.xml");
    ASSERT_EQ(set.Count(), 46);
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {28, 29, true},   // entries 27 and 28, both group 1
        {28, 31, true},   // entries 27 and 30
        {28, 30, false},  // entry 29 is group 0
        {36, 39, true},   // group 2 with group 2
        {28, 36, false},  // group 1 with group 2
        {1, 1, true},     // equal faces
        {30, 30, true},   // equal faces of group 0
        {5, 6, false},    // both group 0, different faces
        {28, 44, true},   // entry 43 is still inside the rule
        {28, 45, false},  // entry 44: its group no longer counts
        {45, 46, false},  // both beyond the rule
        {46, 46, true},   // equal faces beyond the rule
        {0, 0, false},    // face 0: no entry
        {0, 28, false},
        {28, 0, false},
        {47, 47, false},  // beyond the set
        {-3, -3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.CanMatch(c.a, c.b), c.match) << c.a << " with " << c.b;
}

TEST_F(TileSetTest, TypeLookupTakesTheHighestIndexAndZeroWhenNone)
{
    WriteText("assets/t/rules.xml", RuleSet());
    TTileSet set("t/rules.xml");
    EXPECT_EQ(set.FindTileSetEntryByType(6), 42); // two entries of type 6: the later one
    EXPECT_EQ(set.FindTileSetEntryByType(1), 41);
    EXPECT_EQ(set.FindTileSetEntryByType(5), 0);  // none: the first entry
    EXPECT_EQ(set.FindTileSetEntryByType(0), 45); // type 0 is a type like any other
    EXPECT_EQ(set.Entry(46), nullptr);
    EXPECT_EQ(set.Entry(-1), nullptr);
    EXPECT_EQ(set.EntryOfFace(0), nullptr);
    EXPECT_EQ(set.EntryOfFace(1), set.Entry(0));
}

TEST_F(TileSetTest, FileAttributesDefaultsAndBrokenFiles)
{
    WriteText("assets/t/a.xml", "<anyroot><tile group=\"777\" type=\"3\" mast=\"-1\" sprite=\"t/p\"/>"
                                "<other group=\"5\"/><tile/></anyroot>");
    TTileSet set("t/a.xml");
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Entry(0)->group, 777);
    EXPECT_EQ(set.Entry(0)->type, 3);
    EXPECT_EQ(set.Entry(0)->mast, -1);
    EXPECT_EQ(set.Entry(0)->spriteName, "t/p");
    EXPECT_EQ(set.Entry(1)->group, 0);
    EXPECT_EQ(set.Entry(1)->type, 0);
    EXPECT_EQ(set.Entry(1)->mast, 0);
    EXPECT_EQ(set.Entry(1)->spriteName, "");
    EXPECT_FALSE(set.loaded);

    WriteText("assets/t/broken.xml", "<tileset><tile group=");
    EXPECT_EQ(TTileSet("t/broken.xml").Count(), 0);
    EXPECT_EQ(TTileSet("t/missing.xml").Count(), 0);
}

TEST_F(TileSetTest, ListSelectsByIndexAndNameAndLoadsPicturesOnce)
{
    WritePng("t/one.png", 4, 4, [](int, int) { return 0xFF0000FFu; });
    WritePng("t/two.png", 4, 4, [](int, int) { return 0xFF00FF00u; });
    WritePng("t/prev.png", 8, 4, [](int, int) { return 0xFFFFFFFFu; });
    WriteText("assets/t/first.xml", "<s><tile sprite=\"t/one\"/><tile sprite=\"t/two\"/><tile/></s>");
    WriteText("assets/t/second.xml", "<s><tile sprite=\"t/two\"/></s>");
    WriteText("assets/t/list.xml", "<list><tileset name=\"first\" path=\"t/first.xml\" preview=\"t/prev\"/>"
                                   "<tileset name=\"second\" path=\"t/second.xml\"/>"
                                   "<tileset name=\"first\" path=\"t/second.xml\"/></list>");
    TTileSetList* list = TTileSetList::Instance();
    ASSERT_TRUE(list->Load("t/list.xml"));
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->At(0)->name, "first");
    ASSERT_TRUE(list->At(0)->Preview().GetTexture());
    EXPECT_EQ(list->At(0)->Preview().GetTexture()->GetWidth(), 8);
    EXPECT_FALSE(list->At(0)->loaded); // pictures wait for the first Select
    EXPECT_FALSE(list->At(0)->Entry(0)->picture.GetTexture());

    list->Select(0);
    TTileSet* first = list->Current();
    ASSERT_EQ(first, list->At(0));
    EXPECT_TRUE(first->loaded);
    CountedPtr<TTexture> picture = first->Entry(0)->picture.GetTexture();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(first->Entry(1)->picture.GetTexture());
    EXPECT_FALSE(first->Entry(2)->picture.GetTexture()); // no sprite name, no picture

    // Selecting again after the files are gone keeps the pictures: no reload.
    std::filesystem::remove("assets/t/one.png");
    list->SelectByName("second");
    EXPECT_EQ(list->CurrentIndex(), 1);
    list->Select(0);
    EXPECT_EQ(first->Entry(0)->picture.GetTexture().Get(), picture.Get());

    // The first set of a name wins; an unknown name changes nothing.
    list->SelectByName("second");
    list->SelectByName("first");
    EXPECT_EQ(list->CurrentIndex(), 0);
    list->SelectByName("nothing");
    EXPECT_EQ(list->CurrentIndex(), 0);
    list->SelectByName("");
    EXPECT_EQ(list->CurrentIndex(), 0);
    EXPECT_EQ(list->Find("first"), list->At(0));
    EXPECT_EQ(list->Find("third"), nullptr);

    // An index outside the list changes nothing.
    list->Select(3);
    list->Select(-1);
    EXPECT_EQ(list->CurrentIndex(), 0);
}

TEST_F(TileSetTest, EmptyListAndShortSetsAreLoggedAndGuarded)
{
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    TLogger::Destroy();
    WriteText("assets/t/short.xml", "<s><tile/><tile/></s>");
    WriteText("assets/t/list.xml", "<list><tileset name=\"short\" path=\"t/short.xml\"/></list>");
    TTileSetList* list = TTileSetList::Instance();
    EXPECT_FALSE(list->Load("t/none.xml"));
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Current(), nullptr);
    list->Select(0); // nothing to select: logged, no crash
    EXPECT_EQ(list->Current(), nullptr);

    EXPECT_TRUE(list->Load("t/list.xml"));
    list->Select(0);
    ASSERT_NE(list->Current(), nullptr);
    EXPECT_FALSE(list->Current()->CanMatch(3, 3)); // beyond its two entries

    const std::string log = gfxtest::ReadText(TLogger::Instance()->FilePath());
    EXPECT_NE(log.find("no tile sets in t/none.xml"), std::string::npos) << log;
    EXPECT_NE(log.find("no tile set 0 to select (0 sets)"), std::string::npos) << log;
    EXPECT_NE(log.find("tile set short holds 2 entries, fewer than the 42 faces of the deck"), std::string::npos) << log;
    TLogger::Destroy();
    TPlatform::Destroy();
}
