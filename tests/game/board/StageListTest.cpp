// The stage list: the file format, the level records, the queries over all
// stages and the tile-set rule per game type.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "UserDataFixture.h"
#include "game/board/StageList.h"

namespace {

// The singleton is destroyed both before and after each test. Load appends, so stages left by
// another test would change the counts.
class StageListTest : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        TStageList::Destroy();
    }
    void TearDown() override
    {
        TStageList::Destroy();
        UserDataFixture::TearDown();
    }
    // mDoc stays a member so a test can load the same root element a second time.
    TStageList* LoadText(const char* xml)
    {
        mDoc.Parse(xml);
        TStageList* list = TStageList::Instance();
        list->Load(mDoc.RootElement());
        return list;
    }
    TiXmlDocument mDoc;
};

// The first stage holds one level with defaults, one with every mahjong attribute and one of
// another kind. The second mixes kinds. The second tilesets entry for type 29 is there to show
// that the first entry wins.
const char* kTwoStages =
    "<stages folder=\"levels/\">"
    "  <stage mapimage=\"map/one\" slideshow=\"show1\" templeinfo=\"book1\">"
    "    <level filename=\"a1.xml\"/>"
    "    <level type=\"mahjong\" filename=\"sub/a2.lay\" laytype=\"29\" name=\"Second\" time=\"35.5\" tileset=\"redblue\"/>"
    "    <level type=\"xo\" filename=\"a3.xml\" name=\"ignored\"/>"
    "  </stage>"
    "  <stage>"
    "    <level type=\"click\" filename=\"b1\"/>"
    "    <level type=\"m3\" filename=\"b2\"/>"
    "    <level filename=\"b3.xml\" laytype=\"4\"/>"
    "    <level filename=\"b4.xml\"/>"
    "  </stage>"
    "  <back day=\"d1\" heroday=\"hd1\" night=\"n1\" heronight=\"hn1\" herox=\"12\" heroy=\"-4\"/>"
    "  <tilesets gametype=\"0\" canchange=\"1\" tilesets=\" ivory ,jade,  other \"/>"
    "  <tilesets gametype=\"29\" needreshuffle=\"true\" tilesets=\"redblue\"/>"
    "  <tilesets gametype=\"29\" tilesets=\"later\"/>"
    "</stages>";

} // namespace

TEST_F(StageListTest, LevelsTakeTheirRecordsAndDefaults)
{
    TStageList* list = LoadText(kTwoStages);
    ASSERT_EQ(list->StageCount(), 2);
    const TStageInfo* first = list->Stage(0);
    EXPECT_EQ(first->mapImage, "map/one");
    EXPECT_EQ(first->slideshow, "show1");
    EXPECT_EQ(first->templeInfo, "book1");
    ASSERT_EQ(first->levels.size(), 3u);

    // No type: a mahjong level of game type 0 and time 20.
    auto* a1 = dynamic_cast<TLevelInfoMahjong*>(first->levels[0]);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->kind, kLevelMahjong);
    // The stages' folder attribute is prefixed as written: "levels/" + "a1.xml".
    EXPECT_EQ(a1->fileName, "levels/a1.xml");
    // The base name drops both the folder and the extension: "sub/a2.lay" becomes "a2".
    EXPECT_EQ(a1->layoutBaseName, "a1");
    EXPECT_EQ(a1->layoutType, 0);
    EXPECT_FLOAT_EQ(a1->time, 20.0f);
    EXPECT_EQ(a1->tileSet, "");

    auto* a2 = dynamic_cast<TLevelInfoMahjong*>(first->levels[1]);
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->fileName, "levels/sub/a2.lay");
    EXPECT_EQ(a2->layoutBaseName, "a2");
    EXPECT_EQ(a2->layoutType, 29);
    EXPECT_EQ(a2->name, "Second");
    EXPECT_FLOAT_EQ(a2->time, 35.5f);
    EXPECT_EQ(a2->tileSet, "redblue");

    // Other kinds keep only the file name.
    const TLevelInfo* a3 = first->levels[2];
    // A non-mahjong level is a plain TLevelInfo, and its name attribute is not read.
    EXPECT_EQ(dynamic_cast<const TLevelInfoMahjong*>(a3), nullptr);
    EXPECT_EQ(a3->kind, kLevelXo);
    EXPECT_EQ(a3->fileName, "levels/a3.xml");
    EXPECT_EQ(a3->name, "");
    EXPECT_EQ(list->Stage(1)->levels[0]->kind, kLevelClick);
    EXPECT_EQ(list->Stage(1)->levels[1]->kind, kLevelM3);
    // Stage indexes outside 0..StageCount−1 answer nullptr at both ends.
    EXPECT_EQ(list->Stage(2), nullptr);
    EXPECT_EQ(list->Stage(-1), nullptr);
}

TEST_F(StageListTest, QueriesOverAllStages)
{
    TStageList* list = LoadText(kTwoStages);
    EXPECT_EQ(list->CountLevels(), 7);
    struct Case {
        int stage, level, global;
    };
    // The global index is the number of levels in the earlier stages plus the level. For example,
    // (1, 2) gives 3 + 2 = 5. Any stage past the last, or a negative one, answers the total of 7
    // whatever the level.
    const Case cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 0, 3}, {1, 2, 5}, {2, 0, 7}, {5, 1, 7}, {-1, 1, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(list->GlobalLevelIndex(c.stage, c.level), c.global) << c.stage << ", " << c.level;
    EXPECT_EQ(list->GetLevel(0), list->Stage(0)->levels[0]);
    EXPECT_EQ(list->GetLevel(3), list->Stage(1)->levels[0]);
    EXPECT_EQ(list->GetLevel(6), list->Stage(1)->levels[3]); // the last level of the second stage
    // The global index runs 0..6, and anything outside answers nullptr.
    EXPECT_EQ(list->GetLevel(7), nullptr);
    EXPECT_EQ(list->GetLevel(-1), nullptr);

    // Loading again appends the stages.
    list->Load(mDoc.RootElement());
    // The same root loaded twice doubles everything: 2 + 2 stages and 7 + 7 levels.
    EXPECT_EQ(list->StageCount(), 4);
    EXPECT_EQ(list->CountLevels(), 14);
}

TEST_F(StageListTest, BacksAndTileSetRules)
{
    TStageList* list = LoadText(kTwoStages);
    ASSERT_EQ(list->backs.size(), 1u);
    const TStageBack& back = list->Back(0);
    EXPECT_EQ(back.day, "d1");
    EXPECT_EQ(back.heroDay, "hd1");
    EXPECT_EQ(back.night, "n1");
    EXPECT_EQ(back.heroNight, "hn1");
    EXPECT_EQ(back.heroX, 12);
    EXPECT_EQ(back.heroY, -4);
    // The second stage has no back: an empty one, logged.
    const TStageBack& none = list->Back(1);
    EXPECT_EQ(none.day, "");
    EXPECT_EQ(none.heroX, 0);
    EXPECT_NE(ReadLog().find("stages: no backdrop for stage 1"), std::string::npos) << ReadLog();

    const TGameTypeTilesets* usual = list->FindGameTypeTilesets(0);
    ASSERT_NE(usual, nullptr);
    EXPECT_TRUE(usual->canChange);
    EXPECT_FALSE(usual->needReshuffle);
    // The tilesets attribute is split on commas, and spaces around each name are trimmed.
    EXPECT_EQ(usual->tilesets, (std::vector<std::string>{"ivory", "jade", "other"}));
    const TGameTypeTilesets* balance = list->FindGameTypeTilesets(29);
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(balance->needReshuffle);
    // Only the first entry for game type 29 counts, so "later" is never seen.
    EXPECT_EQ(balance->tilesets, (std::vector<std::string>{"redblue"})); // the first entry of a type
    EXPECT_EQ(list->FindGameTypeTilesets(4), nullptr);
}

TEST_F(StageListTest, UnusableLevelsAreSkippedWithALogLine)
{
    // The type match is case sensitive, so "Mahjong" is an unknown type. A missing filename
    // attribute drops the level, while an empty one keeps it.
    TStageList* list = LoadText("<stages><stage>"
                                "<level name=\"no file\"/>"
                                "<level type=\"Mahjong\" filename=\"x.xml\"/>"
                                "<level type=\"mahjong\" filename=\"\"/>"
                                "</stage></stages>");
    ASSERT_EQ(list->StageCount(), 1);
    ASSERT_EQ(list->Stage(0)->levels.size(), 1u); // an empty file name is still a file name
    EXPECT_EQ(list->Stage(0)->levels[0]->fileName, "");
    const std::string log = ReadLog();
    EXPECT_NE(log.find("stages: level without filename skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("stages: level of unknown type Mahjong skipped"), std::string::npos) << log;
}

TEST_F(StageListTest, TheShippedFileLoads)
{
    // The shipped stage file must give at least one back per stage and a tileset rule for type 0.
    // All of its levels must be mahjong.
    ASSERT_TRUE(LoadStages());
    TStageList* list = TStageList::Instance();
    ASSERT_GE(list->StageCount(), 1);
    EXPECT_GE(list->CountLevels(), 1);
    EXPECT_GE(list->backs.size(), size_t(list->StageCount()));
    ASSERT_NE(list->FindGameTypeTilesets(0), nullptr);
    for (int i = 0; i < list->CountLevels(); ++i)
        EXPECT_EQ(list->GetLevel(i)->kind, kLevelMahjong);
}
